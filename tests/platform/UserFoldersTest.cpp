/*
 * Sets XDG_CONFIG_HOME and HOME through EnvGuard and checks which folder is chosen for settings:
 * an absolute XDG path first, then .config under HOME, else an empty path with an error text.
 * GetEnv, which must tell an empty variable from an unset one, is tested as well.
 */
#include "EnvGuard.h"
#include "platform/Environment.h"
#include "platform/UserFolders.h"
#include <gtest/gtest.h>

using namespace vl::platform;

TEST(UserFolders, XdgConfigHomeComesFirst)
{
    // The slash at the end must not be doubled when the application's name is joined on.
    EnvGuard xdg("XDG_CONFIG_HOME", "/tmp/xdgcfg/");
    EnvGuard home("HOME", "/home/someone");
    EXPECT_EQ(AppConfigFolder("vellora3").path, "/tmp/xdgcfg/vellora3");
}

TEST(UserFolders, HomeDotConfigWithoutXdg)
{
    EnvGuard xdg("XDG_CONFIG_HOME", nullptr);
    EnvGuard home("HOME", "/home/someone");
    EXPECT_EQ(AppConfigFolder("vellora3").path, "/home/someone/.config/vellora3");
}

TEST(UserFolders, RelativeOrEmptyXdgIsIgnored)
{
    EnvGuard home("HOME", "/home/someone");
    // The XDG rules ask for an absolute path, so these values count as unset and HOME decides.
    for (const char* bad : {"", "relative/cfg"})
    {
        EnvGuard xdg("XDG_CONFIG_HOME", bad);
        EXPECT_EQ(UserConfigRoot().path, "/home/someone/.config") << bad;
    }
}

TEST(UserFolders, RootHomeIsNotAFolderForSettings)
{
    EnvGuard xdg("XDG_CONFIG_HOME", nullptr);
    EnvGuard home("HOME", "/");
    UserFolder f = AppConfigFolder("vellora3");
    EXPECT_TRUE(f.path.empty());
    EXPECT_NE(f.error.find("HOME"), std::string::npos);
}

TEST(Environment, SetEmptyAndUnset)
{
    {
        EnvGuard g("VL_TEST_VAR", "x y");
        EXPECT_EQ(GetEnv("VL_TEST_VAR").value_or("?"), "x y");
    }
    {
        EnvGuard g("VL_TEST_VAR", "");
        // Must hold before the next line, which dereferences the optional.
        ASSERT_TRUE(GetEnv("VL_TEST_VAR").has_value());
        EXPECT_EQ(*GetEnv("VL_TEST_VAR"), "");
    }
    EnvGuard g("VL_TEST_VAR", nullptr);
    EXPECT_FALSE(GetEnv("VL_TEST_VAR").has_value());
}
