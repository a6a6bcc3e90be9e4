/*
 * Tests a settings store that keeps values under "section.name" keys and reads them as text,
 * number, flag or vector. Text goes in through Load or Set and comes out through Get, the listings
 * or Write, and the tests follow it both ways, with odd lines, rounding and failed loads. Scratch
 * folders hold the files, and a log capture catches the message for a missing required key. The
 * numeric format must not depend on the process locale, which one test changes for a while.
 */
#include "LogCapture.h"
#include "TempDir.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>

namespace
{
// Uses EXPECT because ASSERT can't be used in a function that returns a value. The file name is
// fixed, so a second call with the same folder overwrites the first text.
CfgFile FromText(const std::string& text, TempDir& dir)
{
    WriteAll(dir.str("in.cfg"), text);
    CfgFile cfg;
    EXPECT_TRUE(cfg.Load(dir.str("in.cfg")));
    return cfg;
}
} // namespace

TEST(CfgFile, LinesOfAFile)
{
    TempDir dir("cfg_lines");
    // A line is split at its first "=", so "key = a = b" gives "a = b". A header loses its first
    // "[" and last "]": "[a[1]]" becomes a[1] and "[ x ] y" becomes "x  y" with two spaces. "[]"
    // returns to the part without a section, and a line with neither "=" nor brackets, like
    // "plain", opens a section.
    const std::string text = "version = 3\n"
                             "[ game ]\n"
                             "# a comment line\n"
                             "   \t \n"
                             "key = a = b\n"
                             "title =   two words  \n"
                             "color = #ff8000\n"
                             "track = Test1 # after the value\n"
                             " = nameless\n"
                             "crlf = yes\r\n"
                             "dup = 1\n"
                             "dup = 2\n"
                             "[a[1]]\n"
                             "x = 1\n"
                             "[ x ] y\n"
                             "z = 2\n"
                             "[]\n"
                             "free = 5\n"
                             "plain\n"
                             "w = 6\n";
    CfgFile cfg = FromText(text, dir);

    struct Case
    {
        // Keys outside a section can be asked for with or without the leading dot.
        const char* key;
        const char* text;
    };
    const Case present[] = {
        {"version", "3"},        {".version", "3"},    {"game.key", "a = b"}, {"game.title", "two words"},
        {"game.track", "Test1"}, {"game.crlf", "yes"}, {"game.dup", "2"},     {"a[1].x", "1"},
        {"x  y.z", "2"},         {"free", "5"},        {"plain.w", "6"}};
    for (const auto& c : present)
    {
        std::string s = "?";
        EXPECT_TRUE(cfg.Get(c.key, s)) << c.key;
        EXPECT_EQ(s, c.text) << c.key;
    }
    // The value of color starts with #, so it is cut as a comment and nothing is stored. Names are
    // case-sensitive, and a key outside the sections is not found through one.
    for (const char* absent : {"game.color", "game.", "nameless", "GAME.key", "game.version"})
    {
        // Get must leave the caller's value alone when the key is absent, so callers can set
        // defaults first.
        std::string s = "kept";
        EXPECT_FALSE(cfg.Get(absent, s)) << absent;
        EXPECT_EQ(s, "kept");
    }
    int i = -1;
    // True means the key exists, not that its text is a number: "a = b" reads as 0.
    EXPECT_TRUE(cfg.Get("game.key", i));
    EXPECT_EQ(i, 0);
}

TEST(CfgFile, TypedReadingsOfAValue)
{
    struct Case
    {
        // The readings are independent: "2e3" is 2 as an integer, which stops at the e, but 2000
        // as a float. The flag is true here for on and true in mixed case and where the integer
        // reading is 1, so "1.9" is true and "2" is false. An empty vector part counts as 0 and
        // keeps its place, a fourth part is dropped, and too large an integer stays at INT32_MAX.
        const char* text;
        int i;
        float f;
        bool b;
        std::array<float, 3> v;
    };
    const Case cases[] = {
        {"1.5", 1, 1.5f, true, {1.5f, 0, 0}},
        {"12abc", 12, 12.f, false, {12, 0, 0}},
        {"abc", 0, 0.f, false, {0, 0, 0}},
        {"ON", 0, 0.f, true, {0, 0, 0}},
        {"True", 0, 0.f, true, {0, 0, 0}},
        {"1", 1, 1.f, true, {1, 0, 0}},
        {"1.9", 1, 1.9f, true, {1.9f, 0, 0}},
        {"2", 2, 2.f, false, {2, 0, 0}},
        {"-1", -1, -1.f, false, {-1, 0, 0}},
        {"yes", 0, 0.f, false, {0, 0, 0}},
        {"offx", 0, 0.f, false, {0, 0, 0}},
        {"OFF", 0, 0.f, false, {0, 0, 0}},
        {"1,2", 1, 1.f, true, {1, 2, 0}},
        {"7", 7, 7.f, false, {7, 0, 0}},
        {"1,2,3,4", 1, 1.f, true, {1, 2, 3}},
        {"1, 2", 1, 1.f, true, {1, 2, 0}},
        {"1,,3", 1, 1.f, true, {1, 0, 3}},
        {"2e3", 2, 2000.f, false, {2000, 0, 0}},
        {"99999999999", INT32_MAX, 1e11f, false, {1e11f, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CfgValue v;
        v.Parse(c.text);
        EXPECT_EQ(v.intValue, c.i) << c.text;
        EXPECT_FLOAT_EQ(v.floatValue, c.f) << c.text;
        EXPECT_EQ(v.boolValue, c.b) << c.text;
        EXPECT_EQ(v.vecValue, c.v) << c.text;
    }
}

TEST(CfgFile, NumbersIgnoreTheProcessLocale)
{
    // The returned pointer may become invalid with the next setlocale call, so the name is copied
    // before the locale changes.
    const char* old = setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
    CfgFile cfg;
    cfg.Set("a.f", 0.5f);
    std::string s;
    cfg.Get("a.f", s);
    float f = 0;
    cfg.Get("a.f", f);
    // Restored ahead of the checks, so the German locale does not reach later tests. With its
    // decimal comma, a locale-bound conversion would give "0,500000".
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(s, "0.500000");
    EXPECT_EQ(f, 0.5f);
}

TEST(CfgFile, SetStoresText)
{
    CfgFile cfg;
    // Floats are stored with six decimals, so 1e-7 turns into zero and can't be read back.
    cfg.Set("s.f", 0.1f);
    cfg.Set("s.small", 1e-7f);
    cfg.Set("s.b", true);
    cfg.Set("s.i", -5);
    cfg.Set("s.t", std::string("  padded  "));
    // Only the first dot separates the section: this is key b.c in section a, as the listing below
    // shows.
    cfg.Set("a.b.c", std::string("deep"));
    struct Case
    {
        const char* key;
        const char* text;
    };
    const Case cases[] = {{"s.f", "0.100000"}, {"s.small", "0.000000"}, {"s.b", "on"},
                          {"s.i", "-5"},       {"s.t", "padded"},       {"a.b.c", "deep"}};
    for (const auto& c : cases)
    {
        std::string s;
        EXPECT_TRUE(cfg.Get(c.key, s)) << c.key;
        EXPECT_EQ(s, c.text);
    }
    std::vector<std::string> names;
    cfg.ListKeys(names, "a");
    EXPECT_EQ(names, std::vector<std::string>{"b.c"});
}

TEST(CfgFile, WriteOrderAndRoundTrip)
{
    TempDir dir("cfg_write");
    CfgFile cfg;
    // Keys are set out of order to show that Write sorts them. Those without a section must come
    // first, since after a header they would read back as part of that section.
    cfg.Set("video.windowx", 800);
    cfg.Set("game.track", std::string("Test1"));
    cfg.Set("game.laps", 2);
    cfg.Set("version", 3203);
    cfg.Set("!early.k", 1); // sorts before "." yet must keep its own section
    cfg.Set("game.empty", std::string(""));
    cfg.Set("a.b.c", std::string("deep"));
    ASSERT_TRUE(cfg.Write(dir.str("out.cfg")));
    EXPECT_EQ(ReadAll(dir.str("out.cfg")), "version = 3203\n"
                                           "\n[ !early ]\nk = 1\n"
                                           "\n[ a ]\nb.c = deep\n"
                                           "\n[ game ]\nempty = \nlaps = 2\ntrack = Test1\n"
                                           "\n[ video ]\nwindowx = 800\n");
    CfgFile back;
    ASSERT_TRUE(back.Load(dir.str("out.cfg")));
    int v = 0;
    EXPECT_TRUE(back.Get("version", v));
    EXPECT_EQ(v, 3203);
    // Still holds "deep" after the failed Get below, as an absent key changes nothing.
    std::string s;
    EXPECT_TRUE(back.Get("a.b.c", s));
    EXPECT_EQ(s, "deep");
    EXPECT_FALSE(back.Get("game.empty", s)); // empty values do not read back
    std::vector<std::string> secs;
    back.ListSections(secs);
    EXPECT_EQ(secs, (std::vector<std::string>{"", "!early", "a", "game", "video"}));

    CfgFile empty;
    // Nothing to write is still a success and leaves an empty file.
    ASSERT_TRUE(empty.Write(dir.str("empty.cfg")));
    EXPECT_EQ(ReadAll(dir.str("empty.cfg")), "");
    // Write does not create missing folders; it reports failure.
    EXPECT_FALSE(empty.Write(dir.str("no/such/folder.cfg")));
}

// What a save writes reads back as the same keys and values, for names and values
// a hand-edited file can hold.
TEST(CfgFile, WriteThenLoadKeepsEveryKeyAndValue)
{
    TempDir dir("cfg_lossless");
    // Carriage returns vanish even inside a name or value, so "in\rside" becomes "inside". "[[c]"
    // gives section "[c", and "[d = 2" has no closing bracket, so it is a key and not a header.
    const std::string text = "top = 1\r\r\n"
                             "[]]s]]\n"
                             "k = v\r\r\n"
                             "[ a]b ]\n"
                             "x\r = in\rside\n"
                             "[[c]\n"
                             "[d = 2\n";
    CfgFile first = FromText(text, dir);
    ASSERT_TRUE(first.Write(dir.str("saved.cfg")));
    CfgFile second;
    ASSERT_TRUE(second.Load(dir.str("saved.cfg")));
    std::vector<std::string> keys1, keys2;
    first.ListKeys(keys1, "");
    second.ListKeys(keys2, "");
    // Checked against fixed names as well, since two equally wrong lists would pass the comparison
    // that follows.
    EXPECT_EQ(keys1, (std::vector<std::string>{".top", "[c.[d", "]]s].k", "a]b.x"}));
    EXPECT_EQ(keys1, keys2);
    for (const auto& k : keys1)
    {
        std::string a, b;
        EXPECT_TRUE(first.Get(k, a) && second.Get(k, b)) << k;
        EXPECT_EQ(a, b) << k;
    }
    std::string v;
    EXPECT_TRUE(second.Get("]]s].k", v));
    EXPECT_EQ(v, "v");
    EXPECT_TRUE(second.Get("a]b.x", v));
    EXPECT_EQ(v, "inside");
}

TEST(CfgFile, LongLineDoesNotHideLaterKeys)
{
    TempDir dir("cfg_long");
    // If the long line were read in pieces, a piece without "=" would open a section, as "plain"
    // does above, and last would no longer belong to a.
    std::string text = "[ a ]\nfirst = 1\nlong = " + std::string(2000, 'x') + "\nlast = 2\n[ b ]\nk = 3\n";
    CfgFile cfg = FromText(text, dir);
    int i = 0;
    EXPECT_TRUE(cfg.Get("a.last", i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(cfg.Get("b.k", i));
    std::string s;
    EXPECT_TRUE(cfg.Get("a.long", s));
    EXPECT_EQ(s.size(), 2000u);
}

TEST(CfgFile, LoadMergesAndMissingFileKeepsValues)
{
    TempDir dir("cfg_merge");
    WriteAll(dir.str("1.cfg"), "[g]\na = 1\nb = 1\n");
    WriteAll(dir.str("2.cfg"), "[g]\nb = 2\n");
    CfgFile cfg;
    EXPECT_TRUE(cfg.Load(dir.str("1.cfg")));
    // The second file overrides b and leaves a alone, so a * 10 + b below is 12 only if both hold.
    EXPECT_TRUE(cfg.Load(dir.str("2.cfg")));
    EXPECT_FALSE(cfg.Load(dir.str("missing.cfg")));
    // The name is taken over even when loading fails, so that GetRequired can report which file
    // was meant.
    EXPECT_EQ(cfg.fileName, dir.str("missing.cfg"));
    int a = 0, b = 0;
    EXPECT_TRUE(cfg.Get("g.a", a));
    EXPECT_TRUE(cfg.Get("g.b", b));
    EXPECT_EQ(a * 10 + b, 12);
    cfg.Clear();
    EXPECT_TRUE(cfg.fileName.empty());
    EXPECT_FALSE(cfg.Get("g.a", a));
    cfg.Set("g.a", 4); // still usable after Clear
    EXPECT_TRUE(cfg.Get("g.a", a));
}

TEST(CfgFile, GetRequiredLogsKeyAndFile)
{
    LogCapture log;
    CfgFile cfg;
    // Fails on purpose: the values stay empty, but the file name is kept for the message.
    cfg.Load("/nonexistent/car.cfg");
    float f = 7.f;
    EXPECT_FALSE(cfg.GetRequired(".engine.rpm", f));
    EXPECT_EQ(f, 7.f);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "CFG Error: no parameter \".engine.rpm\" in file: /nonexistent/car.cfg");
    cfg.Set("engine.rpm", 7000);
    // Counted after the failed lookup, so the successful one must add no line.
    size_t n = log.lines.size();
    EXPECT_TRUE(cfg.GetRequired(".engine.rpm", f));
    EXPECT_EQ(f, 7000.f);
    EXPECT_EQ(log.lines.size(), n);
}

TEST(CfgFile, ListingsAndPoints)
{
    CfgFile cfg;
    for (const char* k : {"game.a", "game.B", "game.p10", "other.x"}) cfg.Set(k, 1);
    // ListKeys replaces old content, so "stale" must be gone. Order is by byte value, which puts B
    // before a.
    std::vector<std::string> out{"stale"};
    cfg.ListKeys(out, "game");
    EXPECT_EQ(out, (std::vector<std::string>{"B", "a", "p10"}));
    // An empty section name lists all keys with their sections, not just those outside a section.
    cfg.ListKeys(out, "");
    EXPECT_EQ(out, (std::vector<std::string>{"game.B", "game.a", "game.p10", "other.x"}));

    // p1 is set before p0, but the points come out in key order. q0 has another prefix and is
    // skipped, and the third number of p0 is ignored.
    CfgFile curve;
    curve.Set("torque.p1", std::string("2000, 150"));
    curve.Set("torque.p0", std::string("1000,100,9"));
    curve.Set("torque.q0", std::string("5,5"));
    // Unlike ListKeys, GetPointList appends: the starting pair stays first, which makes three.
    std::vector<std::pair<double, double>> pts{{-1, -1}};
    curve.GetPointList("torque", "p", pts);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1], std::make_pair(1000.0, 100.0));
    EXPECT_EQ(pts[2], std::make_pair(2000.0, 150.0));
}
