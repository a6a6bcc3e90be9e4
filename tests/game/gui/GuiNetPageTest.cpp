#include "game/gui/GuiNetPage.h"
#include <gtest/gtest.h>

TEST(ParseNetPort, OnlyWholePortNumbersAreTaken)
{
    const struct
    {
        const char* text;
        bool ok;
        int port;
    } cases[] = {{"4243", true, 4243}, {"1", true, 1},       {"65535", true, 65535}, {"65536", false, 77},
                 {"0", false, 77},     {"", false, 77},       {"42a", false, 77},     {"-5", false, 77},
                 {" 80", false, 77},   {"123456", false, 77}, {"99999999999", false, 77}};
    for (const auto& c : cases)
    {
        int port = 77;
        EXPECT_EQ(ParseNetPort(c.text, port), c.ok) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(NetColumns, GameListKeepsTheColumnsThePageReads)
{
    EXPECT_STREQ(NetGameColumns()[NetColLocked].tag, "#{Locked}");
    EXPECT_STREQ(NetGameColumns()[NetColHost].tag, "#{NetHost}");
    EXPECT_STREQ(NetGameColumns()[NetColPort].tag, "#{NetPort}");
}
