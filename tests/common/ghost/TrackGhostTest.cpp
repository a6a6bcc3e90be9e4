/*
 * Saves, loads and looks up ghost tracks, with files on both sides of the format: one written by
 * the class and read back byte by byte, the others laid out by hand and given to the loader. One
 * helper makes a frame whose values all follow from its time, another turns frames into file
 * bytes, and a third reduces a ghost to the times it kept, so a case can state its result as a
 * short list. Loading comes after a frame was already added, which shows whether a ghost was
 * replaced or left alone.
 */
#include "../LogCapture.h"
#include "../TempDir.h"
#include "common/ghost/TrackGhost.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace vl;

namespace
{
TrackGhostFrame At(float t, float x = 0.f)
{
    TrackGhostFrame f;
    f.time = t;
    f.pos[0] = x;
    f.flags = static_cast<uint8_t>(static_cast<int>(t) & 1);
    f.steer = static_cast<int8_t>(-t);
    return f;
}

// A ghost file by hand: header word, frame size, frames cut to that size.
std::string GhoBytes(int32_t size, const std::vector<TrackGhostFrame>& fs, int32_t word = 1)
{
    std::string s(32, '\0');
    std::memcpy(&s[0], &word, 4);
    std::memcpy(&s[4], &size, 4);
    // The header keeps the size as given, but the bytes copied are held to 0..36 so that a bad
    // size never reads past the frame: 40 writes 36 bytes, -36 writes none.
    for (const auto& f : fs)
        s.append(reinterpret_cast<const char*>(&f), static_cast<size_t>(std::max(0, std::min(size, 36))));
    return s;
}

std::vector<float> Times(TrackGhost& g)
{
    std::vector<float> t;
    for (int i = 0; i < g.GetNumFrames(); ++i) t.push_back(g.GetFrameAt(i).time);
    return t;
}
} // namespace

TEST(TrackGhost, FileHasA32ByteHeaderAnd36ByteFrames)
{
    TempDir dir("gho_save");
    TrackGhost g;
    g.header = 1;
    for (float t : {0.5f, 1.f, 1.5f}) g.AddFrame(At(t, t * 2));
    ASSERT_TRUE(g.SaveFile(dir.str("a.gho")));
    const std::string s = ReadAll(dir.str("a.gho"));
    ASSERT_EQ(s.size(), 32u + 3 * 36);
    int32_t word, size;
    std::memcpy(&word, &s[0], 4);
    std::memcpy(&size, &s[4], 4);
    EXPECT_EQ(word, 1);
    EXPECT_EQ(size, 36);
    EXPECT_EQ(s.substr(8, 24), std::string(24, '\0'));
    float t, x, w;
    // The second frame starts at 32 + 36 = 68 and was made by At(1, 2). The float at offset 28 is
    // one that At never sets, so its 1 doesn't come from the helper.
    std::memcpy(&t, &s[32 + 36], 4);
    std::memcpy(&x, &s[32 + 36 + 4], 4);
    std::memcpy(&w, &s[32 + 36 + 28], 4);
    EXPECT_EQ(t, 1.f);
    EXPECT_EQ(x, 2.f);
    EXPECT_EQ(w, 1.f);
    EXPECT_EQ(static_cast<uint8_t>(s[32 + 36 + 32]), 1); // flags
    EXPECT_EQ(static_cast<int8_t>(s[32 + 36 + 33]), -1); // steer

    {
        // The block ends this capture before the next one begins. Only the start of the second log
        // line is compared.
        LogCapture log;
        TrackGhost r;
        ASSERT_TRUE(r.LoadFile(dir.str("a.gho")));
        EXPECT_EQ(Times(r), (std::vector<float>{0.5f, 1.f, 1.5f}));
        EXPECT_EQ(r.header, 1);
        EXPECT_EQ(r.GetTimeLength(), 1.5f);
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0], ">--- Load trk ghost --  file: " + dir.str("a.gho"));
        EXPECT_EQ(log.lines[1].rfind(":::* Time Load trk ghost: ", 0), 0u);
    }

    TrackGhost quiet;
    LogCapture none;
    EXPECT_TRUE(quiet.LoadFile(dir.str("a.gho"), false));
    EXPECT_TRUE(none.lines.empty());
}

TEST(TrackGhost, ReadingKeepsRisingTimesAndRefusesBadSizes)
{
    TempDir dir("gho_load");
    struct Case
    {
        const char* name;
        std::string data;
        bool ok;
        std::vector<float> times;
    } cases[] = {
        {"header", GhoBytes(36, {}), true, {}},
        {"short",
         std::string("\x01\0\0\0\x24\0", 6),
         true,
         {}}, // missing header bytes count as zero... size 36
        {"equal", GhoBytes(36, {At(1), At(2), At(2), At(3)}), true, {1, 2, 3}},
        {"back", GhoBytes(36, {At(1), At(3), At(2), At(4)}), true, {1, 3, 4}},
        {"tail", GhoBytes(36, {At(1), At(2)}) + "abc", true, {1, 2}},
        {"first", GhoBytes(36, {At(0), At(-1), At(1)}), true, {0, 1}},
        {"size32", GhoBytes(32, {At(1), At(3)}), true, {1, 3}},
        {"zero", GhoBytes(0, {At(1)}), false, {9}},
        {"negative", GhoBytes(-36, {At(1)}), false, {9}},
        {"large", GhoBytes(40, {At(1)}), false, {9}},
        {"tiny", GhoBytes(8, {At(1)}), false, {9}},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.str(std::string(c.name) + ".gho");
        WriteAll(path, c.data);
        TrackGhost g;
        // A frame at 9 is there before each load: success replaces it, a refused size leaves {9}.
        // Times are compared with the last one kept, so 1, 3, 2, 4 loses only the 2. The first
        // frame in a file is taken even at time 0.
        g.AddFrame(At(9));
        LogCapture log;
        EXPECT_EQ(g.LoadFile(path, false), c.ok) << c.name;
        EXPECT_EQ(Times(g), c.times) << c.name;
        if (!c.ok) EXPECT_FALSE(log.lines.empty()) << c.name;
    }
    // Frames of 32 bytes end just before flags and steer, so both read as 0 although At gave them
    // 1 and -3.
    TrackGhost g32;
    ASSERT_TRUE(g32.LoadFile(dir.str("size32.gho"), false));
    EXPECT_EQ(g32.GetFrameAt(0).flags, 0);
    EXPECT_EQ(g32.GetFrameAt(1).steer, 0);

    TrackGhost kept;
    kept.AddFrame(At(5));
    EXPECT_FALSE(kept.LoadFile(dir.str("missing.gho")));
    EXPECT_EQ(kept.GetNumFrames(), 1);
}

TEST(TrackGhost, AddingAndLookup)
{
    TrackGhost g;
    EXPECT_EQ(g.GetTimeLength(), 0.f);
    g.AddFrame(At(0));
    // Unlike loading, adding refuses a first frame at time 0, and also a time equal to the last.
    EXPECT_EQ(g.GetNumFrames(), 0);
    g.AddFrame(At(0.1f));
    g.AddFrame(At(0.1f));
    EXPECT_EQ(g.GetNumFrames(), 1);
    TrackGhostFrame out;
    // One frame is not enough for a lookup, and the 42 shows that a failed one leaves its output
    // untouched.
    out.pos[0] = 42.f;
    EXPECT_FALSE(g.GetFrame(0.1f, out));
    EXPECT_EQ(out.pos[0], 42.f);

    // Frames at 1, 2, 3, 4 with x = 10 t, turning 0.2 rad a frame about z.
    TrackGhost h;
    for (int j = 0; j < 4; ++j)
    {
        TrackGhostFrame f = At(1.f + j, 10.f * (1 + j));
        // A quaternion holds the sine and cosine of half the angle, so 0.1 j here turns by 0.2 j.
        // The check below doubles atan2 to get it back.
        f.rot[2] = std::sin(0.1f * j);
        f.rot[3] = std::cos(0.1f * j);
        h.AddFrame(f);
    }
    struct Case
    {
        float t, x, angle;
        int steer;
    } cases[] = {
        {0.f, 10.f, 0.f, -1},  {1.f, 10.f, 0.f, -1},   {1.5f, 10.f, 0.f, -1}, {2.5f, 25.f, 0.3f, -2},
        {3.f, 30.f, 0.4f, -3}, {3.5f, 35.f, 0.5f, -3}, {4.f, 40.f, 0.6f, -3}, {9.f, 40.f, 0.6f, -3},
    };
    // Both directions use the same ghost, so an answer that depended on the previous lookup would
    // show.
    for (bool backwards : {false, true})
        for (int k = 0; k < 8; ++k)
        {
            const Case& c = cases[backwards ? 7 - k : k];
            // At 2.5 the position is midway between 20 and 30 and the angle between 0.2 and 0.4,
            // while steer stays that of the earlier frame, -2. At 1.5 the first frame is still
            // given unblended, and past the end the last position holds with the steer of the
            // frame before it, -3.
            out = TrackGhostFrame();
            ASSERT_TRUE(h.GetFrame(c.t, out)) << c.t;
            EXPECT_NEAR(out.pos[0], c.x, 1e-4) << c.t;
            EXPECT_NEAR(2 * std::atan2(out.rot[2], out.rot[3]), c.angle, 1e-4) << c.t;
            EXPECT_EQ(out.steer, c.steer) << c.t;
        }

    h.Clear();
    EXPECT_EQ(h.GetNumFrames(), 0);
    EXPECT_FALSE(h.GetFrame(1.f, out));
}

TEST(TrackGhost, FailedSaveKeepsTheOldGhost)
{
    TempDir dir("gho_fail");
    TrackGhost g;
    g.AddFrame(At(1));
    EXPECT_FALSE(g.SaveFile(dir.str("none/x.gho")));
    std::filesystem::create_directories(dir.str("dir.gho"));
    EXPECT_FALSE(g.SaveFile(dir.str("dir.gho")));
}
