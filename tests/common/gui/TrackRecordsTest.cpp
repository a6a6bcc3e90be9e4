/*
 * Checks where a track's records file lies and how its best lap is read. The stored lap is looked
 * up by car and direction and compared with the player's own lap. Reading must neither create nor
 * change a file.
 */
#include "../TempDir.h"
#include "common/gui/TrackRecords.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(TrackRecords, PathHoldsTheSimulationMode)
{
    EXPECT_EQ(vl::TrackRecordsPath("/u", "easy", "For2-Hills"), "/u/records/easy/For2-Hills.txt");
}

TEST(TrackRecords, StoredBestAgainstTheOwnLapAndNothingIsWritten)
{
    TempDir dir("trackrecords");
    const std::string file = dir.str("Isl6-Flooded.txt");
    const std::string text = "[HI]\nsector 0 = 65.2\n[HI_rev]\nsector 0 = 70.5\n";
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(file) << text;
    }
    // The smaller time wins, with 0 meaning none: a stored 65.2 against 64 gives 64, and XZ, which
    // has no section, gives the own lap of 12.
    struct Case
    {
        const char* car;
        bool reversed;
        float own, best;
    } cases[] = {
        {"HI", false, 0.f, 65.2f},  {"HI", false, 64.f, 64.f}, {"HI", false, 66.f, 65.2f},
        {"HI", true, 0.f, 70.5f},   {"XZ", false, 0.f, 0.f},   {"XZ", true, 12.f, 12.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(vl::StoredBestLap(file, c.car, c.reversed, c.own), c.best) << c.car << c.reversed;

    const auto missing = dir.str("none.txt");
    EXPECT_FLOAT_EQ(vl::StoredBestLap(missing, "HI", false), 0.f);
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
}
