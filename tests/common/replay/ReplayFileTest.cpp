/*
 * Saves replays to a temporary folder, loads them back and patches the saved bytes, to check the
 * file layout, the refusal of bad headers, the dropping of bad frames and the replacement of an
 * existing file. MakeReplay builds the common two-player replay, ExpectSameFrame compares frames
 * and HasLine searches the messages a LogCapture has collected, which must exist before the load
 * it listens to. The patched offsets are computed from field sizes and name lengths, so a change
 * to the layout or to the sample names moves them.
 */
#include "../LogCapture.h"
#include "../TempDir.h"
#include "ReplayTestData.h"
#include "common/SafeSave.h"
#include "common/replay/Replay2.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

using namespace vl;

namespace
{
// Matches a part of a line, so a test need not know what surrounds it, such as the measured load
// time.
bool HasLine(const LogCapture& log, const std::string& part)
{
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void ExpectHalf(Half a, Half b, const char* what)
{
    // Raw bits are stricter than floats: 0 and -0 differ here, and a NaN equals itself.
    EXPECT_EQ(a.bits, b.bits) << what;
}

// Compares without tolerances, as saving must not change a bit. For scrapes and hits the list
// sizes and chosen fields of the first entry stand for the rest.
void ExpectSameFrame(const ReplayFrame& a, const ReplayFrame& b)
{
    EXPECT_EQ(a.time, b.time);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.pos[k], b.pos[k]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a.rot[k], b.rot[k]);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.gear, b.gear);
    ExpectHalf(a.rpm, b.rpm, "rpm");
    ExpectHalf(a.vel, b.vel, "vel");
    EXPECT_EQ(a.damage, b.damage);
    EXPECT_EQ(a.clutch, b.clutch);
    EXPECT_EQ(a.percent, b.percent);
    EXPECT_EQ(a.throttle, b.throttle);
    EXPECT_EQ(a.boost, b.boost);
    EXPECT_EQ(a.steer, b.steer);
    ExpectHalf(a.speed, b.speed, "speed");
    ExpectHalf(a.bodyVel, b.bodyVel, "bodyVel");
    ExpectHalf(a.fluidSplash, b.fluidSplash, "fluidSplash");
    ExpectHalf(a.hovAngle, b.hovAngle, "hovAngle");
    ExpectHalf(a.hitIntensity, b.hitIntensity, "hitIntensity");
    // A failed ASSERT leaves this function before the loop could index past the shorter list, but
    // the calling test goes on.
    ASSERT_EQ(a.wheels.size(), b.wheels.size());
    for (size_t w = 0; w < a.wheels.size(); ++w)
    {
        const auto &x = a.wheels[w], &y = b.wheels[w];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(x.pos[k], y.pos[k]);
        for (int k = 0; k < 4; ++k) ExpectHalf(x.rot[k], y.rot[k], "wheel rot");
        EXPECT_EQ(x.surfaceId, y.surfaceId);
        EXPECT_EQ(x.terMtr, y.terMtr);
        EXPECT_EQ(x.roadMtr, y.roadMtr);
        EXPECT_EQ(x.fluidType, y.fluidType);
        ExpectHalf(x.squeal, y.squeal, "squeal");
        ExpectHalf(x.squealPitch, y.squealPitch, "squealPitch");
        ExpectHalf(x.vel, y.vel, "wheel vel");
        ExpectHalf(x.suspVel, y.suspVel, "suspVel");
        ExpectHalf(x.suspDisp, y.suspDisp, "suspDisp");
        EXPECT_EQ(x.fluidDepth, y.fluidDepth);
        ExpectHalf(x.spin, y.spin, "spin");
        ExpectHalf(x.steer, y.steer, "wheel steer");
    }
    ASSERT_EQ(a.scrape.size(), b.scrape.size());
    if (!a.scrape.empty()) ExpectHalf(a.scrape[0].level[1], b.scrape[0].level[1], "scrape");
    ASSERT_EQ(a.hits.size(), b.hits.size());
    if (!a.hits.empty())
    {
        ExpectHalf(a.hits[0].force, b.hits[0].force, "force");
        ExpectHalf(a.hits[0].parVel, b.hits[0].parVel, "parVel");
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a.hits[0].normal[k], b.hits[0].normal[k]);
    }
}

// Two players (4 and 6 wheels), networked, frames cycling through the optional parts.
Replay2 MakeReplay()
{
    Replay2 r;
    r.InitHeader("Test1-Flat", true, false);
    // Neither Clear nor ResizePlayerLists is given a count, so the number of players is set before
    // them.
    r.numPlayers = 2;
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars = {"ES", "HI"};
    r.numWheels = {4, 6};
    r.nicks = {"anna", "bo"};
    r.networked = 1;
    r.numLaps = 3;
    r.trees = 1.5f;
    r.simMode = "normal";
    // No flags, single optional parts and the low five bits together. The index (j + p) % 6 gives
    // the two players different sets at the same time, and each player meets each set twice in 12
    // frames.
    const uint8_t flagSets[] = {0, RF_Braking | RF_Scrape, RF_Hit, RF_Fluid, RF_Angle, 0x1f};
    // Times run from 0.5 to 1.6 s. The seed j * 3 + p differs between frames and players, so a
    // swapped frame shows up in its positions.
    for (int j = 0; j < 12; ++j)
        for (int p = 0; p < 2; ++p)
            r.AddFrame(MakeFrame(0.5f + j * 0.1f, r.numWheels[p], flagSets[(j + p) % 6], j * 3.f + p), p);
    return r;
}
} // namespace

TEST(ReplayFile, RoundTripKeepsEveryField)
{
    TempDir dir("rpl_round");
    Replay2 r = MakeReplay();
    ASSERT_TRUE(r.SaveFile(dir.str("a.rpl")));

    LogCapture log;
    Replay2 q;
    ASSERT_TRUE(q.LoadFile(dir.str("a.rpl")));
    EXPECT_EQ(q.track, "Test1-Flat");
    EXPECT_EQ(q.trackUser, 1);
    EXPECT_EQ(q.numPlayers, 2);
    EXPECT_EQ(q.cars, r.cars);
    EXPECT_EQ(q.numWheels, r.numWheels);
    EXPECT_EQ(q.nicks, r.nicks);
    EXPECT_EQ(q.trees, 1.5f);
    EXPECT_EQ(q.numLaps, 3);
    EXPECT_EQ(q.networked, 1);
    EXPECT_EQ(q.simMode, "normal");
    EXPECT_EQ(q.time, r.time);
    ASSERT_EQ(q.frames.size(), 2u);
    for (int p = 0; p < 2; ++p)
    {
        ASSERT_EQ(q.frames[p].size(), 12u);
        for (size_t j = 0; j < 12; ++j) ExpectSameFrame(q.frames[p][j], r.frames[p][j]);
    }
    // The length is the time of the last frame, 0.5 + 11 * 0.1 = 1.60. The next line counts frames
    // per player, so 12 and not 24.
    EXPECT_TRUE(HasLine(log, ">- Load replay2  Test1-Flat  0:01.60  ES HI  4 6  anna bo  "));
    EXPECT_TRUE(HasLine(log, ">- Load replay2  plr: 2  t1st: 0.50000  time:  1.60  frames: 12"));
    EXPECT_TRUE(HasLine(log, ":::* Time Replay2 Load: "));
}

TEST(ReplayFile, BytesFollowTheFileLayout)
{
    TempDir dir("rpl_bytes");
    Replay2 r;
    r.InitHeader("T", false, false);
    r.numPlayers = 1;
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars = {"C"};
    r.numWheels = {1};
    r.simMode = "m";
    // With these flags and one wheel, each optional part is present once and adds to the expected
    // size.
    ReplayFrame f = MakeFrame(2.f, 1, RF_Angle | RF_Fluid | RF_Hit | RF_Scrape, 0.f);
    r.AddFrame(f, 0);
    ASSERT_TRUE(r.SaveFile(dir.str("b.rpl")));
    const std::string s = ReadAll(dir.str("b.rpl"));

    // magic 5, ver 2, time 4, "T" 2, user 1, players 1, "C" 2, wheels 1, trees 4, laps 1, net 1, "m" 2
    ASSERT_EQ(s.substr(0, 5), std::string("VL/^\0", 5));
    EXPECT_EQ(static_cast<uint8_t>(s[5]), 30);
    // Adds up to 26. A name is a length byte followed by its characters, so T, C and m take 2
    // bytes each; no nick is stored here.
    const size_t frameAt = 5 + 2 + 4 + 2 + 1 + 1 + 2 + 1 + 4 + 1 + 1 + 2;
    // The frame's time, 4 bytes, comes before the player's data, which therefore starts at 30.
    const size_t player = frameAt + 4;
    // Position 12, rotation 16, flags and gear 1 each, rpm and vel 2 each, six single bytes, 4 for
    // speed and bodyVel, then the two optional halves: 48 bytes, so the wheel starts at 78.
    const size_t wheel = player + 12 + 16 + 1 + 1 + 2 + 2 + 6 + 4 + 2 + 2; // after hovAngle, splash
    // The wheel takes 39 bytes: position, four rotation halves, four single bytes, five halves,
    // fluidDepth, then spin and steer. After it come 4 for the scrape levels, 2 for hitIntensity,
    // and for the hit three halves and two float vectors. The total is 153.
    const size_t expected = wheel + (12 + 8 + 4 + 10 + 1 + 4) + 4 + 2 + (6 + 24);
    ASSERT_EQ(s.size(), expected);
    float t;
    // Copying the bytes avoids reading through a pointer that may not be aligned for the type.
    std::memcpy(&t, &s[frameAt], 4);
    EXPECT_EQ(t, 2.f);
    EXPECT_EQ(static_cast<uint8_t>(s[player + 28]), f.flags);
    EXPECT_EQ(static_cast<int8_t>(s[player + 29]), -1);  // gear
    EXPECT_EQ(static_cast<uint8_t>(s[player + 34]), 11); // damage, clutch, percent, throttle
    EXPECT_EQ(static_cast<uint8_t>(s[player + 37]), 44);
    EXPECT_EQ(static_cast<int8_t>(s[player + 38]), -66); // steer before boost
    EXPECT_EQ(static_cast<uint8_t>(s[player + 39]), 55);
    uint16_t h;
    std::memcpy(&h, &s[player + 44], 2);
    EXPECT_EQ(h, Half(-1.5f).bits); // hovAngle before fluidSplash
    std::memcpy(&h, &s[player + 46], 2);
    EXPECT_EQ(h, Half(0.75f).bits);
    // Offset 34 is 12 + 8 + 4 + 10, the wheel's fields up to suspDisp.
    EXPECT_EQ(static_cast<uint8_t>(s[wheel + 34]), 3); // fluidDepth after suspDisp
    std::memcpy(&h, &s[wheel + 35], 2);
    EXPECT_EQ(h, Half(40.f).bits); // then spin
}

TEST(ReplayFile, RefusedFilesLeaveTheReplayAlone)
{
    TempDir dir("rpl_refuse");
    Replay2 good = MakeReplay();
    ASSERT_TRUE(good.SaveFile(dir.str("good.rpl")));
    const std::string bytes = ReadAll(dir.str("good.rpl"));
    // Magic, version, time, the length byte of the track name, the name and the user flag put the
    // player count at byte 23.
    const size_t playersAt = 5 + 2 + 4 + 1 + 10 + 1; // "Test1-Flat" is 10 characters

    struct Case
    {
        const char* name;
        std::string data;
        const char* line;
    };
    std::string manyPlayers = bytes, noWheels = bytes, nineWheels = bytes;
    manyPlayers[playersAt] = 17;
    // Past the count byte lie the two car names of 3 bytes each, ES and HI with their length
    // bytes; then comes one wheel count per player.
    noWheels[playersAt + 1 + 3 + 3] = 0;
    nineWheels[playersAt + 1 + 3 + 3 + 1] = 9;
    // The count is read as a signed byte, so 0xff has to be reported as -1. The last case ends
    // right after player 0's car name, where player 1's should follow.
    const Case cases[] = {
        {"old", std::string("VL\\_\0", 5) + bytes.substr(5), "  Error: Old format not supported"},
        {"unknown", "RIFF1234567890", "  Error: Unknown header"},
        {"short", "VL/", "  Error: Unknown header"},
        {"players", manyPlayers, "  Error: Bad player count 17"},
        {"negative", bytes.substr(0, playersAt) + std::string(1, '\xff') + bytes.substr(playersAt + 1),
         "  Error: Bad player count -1"},
        {"nowheels", noWheels, "  Error: Bad wheel count 0 of player 0"},
        {"ninewheels", nineWheels, "  Error: Bad wheel count 9 of player 1"},
        {"header", bytes.substr(0, playersAt + 4), "  Error: File ends inside the header"},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.str(std::string(c.name) + ".rpl");
        WriteAll(path, c.data);
        // Filled anew for each case: a refused load must leave the players, frames and track it
        // had before, not a half-read header.
        Replay2 r = MakeReplay();
        LogCapture log;
        EXPECT_FALSE(r.LoadFile(path)) << c.name;
        EXPECT_TRUE(HasLine(log, ">- Load replay2: " + path + c.line)) << c.name;
        EXPECT_EQ(r.numPlayers, 2) << c.name;
        EXPECT_EQ(r.GetNumFrames(), 12) << c.name;
        EXPECT_EQ(r.track, "Test1-Flat") << c.name;
    }
    Replay2 r;
    EXPECT_FALSE(r.LoadFile(dir.str("missing.rpl")));
}

TEST(ReplayFile, CutOffAndOutOfOrderFramesAreDropped)
{
    TempDir dir("rpl_cut");
    Replay2 r = MakeReplay();
    // Out of order for both players: frame 5 goes back in time.
    r.frames[0][5].time = r.frames[1][5].time = 0.2f;
    // Frame 4 is at 0.9 s, so 0.2 lies behind it.
    ASSERT_TRUE(r.SaveFile(dir.str("a.rpl")));
    std::string bytes = ReadAll(dir.str("a.rpl"));
    WriteAll(dir.str("cut.rpl"), bytes.substr(0, bytes.size() - 7)); // inside player 1's last frame

    LogCapture log;
    Replay2 q;
    ASSERT_TRUE(q.LoadFile(dir.str("cut.rpl")));
    // The cut lies in player 1's data, yet the frame is dropped for player 0 as well, so both
    // lists stay equally long.
    EXPECT_EQ(q.frames[0].size(), 10u); // 12 less the out-of-order one less the cut one
    EXPECT_EQ(q.frames[1].size(), 10u);
    EXPECT_TRUE(HasLine(log, ">- Load replay2  =time  id:5  plr:0  t-1:0.90000 => t:0.20000"));
    EXPECT_TRUE(HasLine(log, ">- Load replay2  =time  id:5  plr:1"));
    EXPECT_TRUE(HasLine(log, "cut off frame at the end dropped"));

    Replay2 h;
    // With true as second argument just the header is loaded: both players get a list, but no
    // frames.
    ASSERT_TRUE(h.LoadFile(dir.str("a.rpl"), true));
    EXPECT_EQ(h.numPlayers, 2);
    EXPECT_EQ(h.GetNumFrames(), 0);
    EXPECT_EQ(h.frames.size(), 2u);
}

// A header length no race has (or no number) is logged and taken from the frames;
// the same for an absurd vegetation multiplier, which would flood the scene.
TEST(ReplayFile, AbsurdHeaderTimeAndTreesAreReplaced)
{
    TempDir dir("rpl_time");
    Replay2 r = MakeReplay();
    r.time = 1e30f;
    // NaN compares false with any number, so a test for too small or too large alone would let it
    // through.
    r.trees = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(r.SaveFile(dir.str("a.rpl")));
    LogCapture log;
    Replay2 q;
    ASSERT_TRUE(q.LoadFile(dir.str("a.rpl")));
    // The load succeeds in spite of both bad values; the length becomes that of frame 11, 1.6 s.
    EXPECT_FLOAT_EQ(q.time, 0.5f + 11 * 0.1f);
    EXPECT_EQ(q.trees, 1.f);
    const std::string pre = ">- Load replay2: " + dir.str("a.rpl") + "  Error: ";
    EXPECT_TRUE(HasLine(log, pre + "Bad time 1e+30, taken from the frames"));
    EXPECT_TRUE(HasLine(log, pre + "Bad vegetation multiplier nan, set to 1"));
}

TEST(ReplayFile, LongNamesAreCutAndLocalRacesHaveNoNicks)
{
    TempDir dir("rpl_names");
    Replay2 r = MakeReplay();
    r.networked = 0;
    r.track = std::string(300, 'x');
    ASSERT_TRUE(r.SaveFile(dir.str("a.rpl")));
    Replay2 q;
    ASSERT_TRUE(q.LoadFile(dir.str("a.rpl")));
    // One length byte can hold no more than 255. The frame count below shows that the data after
    // the cut name is still read from the right place.
    EXPECT_EQ(q.track, std::string(255, 'x'));
    // MakeReplay set anna and bo; a local race brings back one empty nick per player.
    EXPECT_EQ(q.nicks, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(q.GetNumFrames(), 12);
}

TEST(ReplayFile, FailedSaveKeepsThePreviousFile)
{
    TempDir dir("rpl_fail");
    Replay2 r = MakeReplay();
    // Saving does not create missing folders.
    EXPECT_FALSE(r.SaveFile(dir.str("no/such/folder/a.rpl")));

    // A target that can't be replaced (a folder) fails and leaves no temporary file.
    std::filesystem::create_directories(dir.str("busy.rpl"));
    EXPECT_FALSE(r.SaveFile(dir.str("busy.rpl")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.str("busy.rpl")));
    size_t files = 0;
    // The folder busy.rpl is an entry too, but not a regular file, so a leftover temporary file
    // would be the one thing counted.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 0u);

    // A stream that fails after writing reports failure and the old file stays.
    WriteAll(dir.str("old.rpl"), "previous");
    // The text is written before the stream turns bad, so success has to be judged by the stream's
    // state after the callback, and the target touched only then.
    EXPECT_FALSE(SaveReplacing(dir.str("old.rpl"),
                               [](std::ostream& os)
                               {
                                   os << "partial";
                                   os.setstate(std::ios::badbit);
                               }));
    EXPECT_EQ(ReadAll(dir.str("old.rpl")), "previous");
    EXPECT_TRUE(SaveReplacing(dir.str("old.rpl"), [](std::ostream& os) { os << "new"; }));
    EXPECT_EQ(ReadAll(dir.str("old.rpl")), "new");
}
