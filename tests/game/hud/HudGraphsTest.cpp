// Debug graphs: the sample ring, title and grid placement, the graph sets of
// each type and the frame-rate samples, without a renderer.
#include "game/hud/HudGraphSet.h"
#include "common/settings/Settings.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
struct FakeFeed : GraphFeed
{
    int n = 0;
    std::map<int, std::vector<float>> vals;
    std::map<int, std::string> titles;
    int Count() const override { return n; }
    void AddVal(int g, float v) override { vals[g].push_back(v); }
    void SetUpdate(int) override {}
    void SetTitle(int g, const std::string& t) override { titles[g] = t; }
};
} // namespace

TEST(GraphView, RingKeepsTheNewestSamplesOldestFirst)
{
    GraphView g(nullptr, nullptr, nullptr);
    g.Create(4, "graph1", 0.4f); // 5 samples
    ASSERT_EQ(g.Size(), 5);
    for (int i = 1; i <= 8; ++i) g.AddVal(float(i)); // N + 3 values
    EXPECT_EQ(g.Index(), 3);
    EXPECT_EQ(g.Ordered(0), 4.f); // the fourth value ever written is the oldest kept
    EXPECT_EQ(g.Ordered(4), 8.f); // the newest last

    GraphView panel(nullptr, nullptr, nullptr);
    panel.Create(1, "graphA5", 0.3f);
    EXPECT_EQ(panel.Size(), 2);
    EXPECT_FALSE(panel.HasLine());
    GraphView empty(nullptr, nullptr, nullptr);
    empty.AddVal(1.f); // no ring yet: nothing happens
    EXPECT_EQ(empty.Size(), 0);
}

TEST(GraphView, ManualGraphsDrawFirstAndThenOnlyWhenAsked)
{
    GraphView g(nullptr, nullptr, nullptr);
    g.Create(10, "graph1", 0, true);
    EXPECT_TRUE(g.UpdatePending());
    GraphView a(nullptr, nullptr, nullptr);
    a.Create(10, "graph1", 0, false);
    EXPECT_FALSE(a.UpdatePending());
    a.SetUpdate();
    EXPECT_TRUE(a.UpdatePending());
}

TEST(GraphView, TitlePlacementByAlignCode)
{
    // window 1000 high: G = 1020; rectangle y 0.2, h 0.3: top 510, bottom 816
    struct Case
    {
        int8_t align;
        int top;
    } cases[] = {{-3, 534}, {-2, 510}, {0, 510}, {-1, 486}, {1, 816}, {2, 792}, {3, 768}, {5, -1}};
    for (const Case& c : cases) EXPECT_EQ(GraphView::TitleTop(c.align, 0.2f, 0.3f, 1000, 24), c.top) << int(c.align);
}

TEST(GraphView, GridLinesIncludeBothBorders)
{
    const std::vector<float> rows = GraphView::GridLines(4, 0);
    ASSERT_EQ(rows.size(), 5u * 4);
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(rows[size_t(k) * 4 + 1], 0.25f * float(k));
    EXPECT_EQ(GraphView::GridLines(10, 10).size(), 22u * 4);
    EXPECT_TRUE(GraphView::GridLines(0, 0).empty());
    const std::vector<float> cols = GraphView::GridLines(0, 2); // vertical only
    ASSERT_EQ(cols.size(), 3u * 4);
    EXPECT_FLOAT_EQ(cols[4], 0.5f);
    EXPECT_FLOAT_EQ(cols[7], 1.f);
}

TEST(GraphSets, GraphsOfEachType)
{
    struct Case
    {
        int type, wheels;
        size_t graphs;
    } cases[] = {{0, 4, 2},  {1, 4, 3},  {2, 4, 3},  {3, 4, 6},  {4, 4, 5},  {5, 4, 2},  {6, 4, 8}, {7, 2, 4},
                 {8, 4, 18}, {9, 2, 6},  {10, 4, 6}, {11, 4, 12}, {12, 4, 2}, {13, 4, 4}, {14, 4, 0}, {-1, 4, 0},
                 {6, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GraphSpecs(c.type, c.wheels).size(), c.graphs) << "type " << c.type;
}

TEST(GraphSets, PlacementRules)
{
    const auto susp = GraphSpecs(6, 4);
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(susp[size_t(k)].y, k < 4 ? 0.24f : 0.5f) << k;
    EXPECT_EQ(susp[1].text, "|  suspension pos");
    EXPECT_EQ(susp[5].text, "|  susp vel");
    EXPECT_EQ(susp[0].align, -2); // 4 / 2 - 0 - 4
    EXPECT_EQ(susp[2].align, -3);

    const auto tires = GraphSpecs(9, 2); // two wheels: both panels at x 0
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(tires[size_t(k)].x, 0.f);
    EXPECT_FLOAT_EQ(tires[0].y, 0.655f);
    EXPECT_FLOAT_EQ(tires[1].y, 0.41f);

    const auto edit = GraphSpecs(8, 4); // the reference tire's curves only with their setting
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(edit[size_t(k)].shown == GraphSpec::Reference, k >= 8) << k;
    const auto snd = GraphSpecs(4, 4);
    EXPECT_EQ(snd[3].shown, GraphSpec::SoundInfo);
    EXPECT_EQ(snd[2].shown, GraphSpec::Always);
}

TEST(GraphSets, FrameRateSamples)
{
    FakeFeed f;
    f.n = 2;
    FpsGraphValues(f, 60.f, 1.f / 120.f);
    FpsGraphValues(f, 30.f, 0.f); // no frame time: the top
    ASSERT_EQ(f.vals[0].size(), 2u);
    EXPECT_FLOAT_EQ(f.vals[0][0], 0.5f);
    EXPECT_FLOAT_EQ(f.vals[1][0], 1.f);
    EXPECT_FLOAT_EQ(f.vals[0][1], 0.25f);
    EXPECT_FLOAT_EQ(f.vals[1][1], 1.f);
    FakeFeed small;
    small.n = 1; // fewer graphs than the type needs: nothing
    FpsGraphValues(small, 60.f, 0.01f);
    EXPECT_TRUE(small.vals.empty());
}

TEST(GraphSets, FeedRunsOnlyWhileASetExistsAndTitlesWait)
{
    GraphSet set;
    Settings s;
    bool ran = false;
    set.Feed([&](GraphFeed&) { ran = true; });
    EXPECT_FALSE(ran);
    set.Create(13, 4, s, nullptr, nullptr, nullptr);
    set.Create(0, 4, s, nullptr, nullptr, nullptr); // a second call keeps the first set
    EXPECT_EQ(set.Type(), 13);
    set.Feed(
        [&](GraphFeed& f)
        {
            ran = true;
            EXPECT_EQ(f.Count(), 4);
            f.AddVal(3, 0.5f);
            f.SetTitle(0, "Rpm");
            f.AddVal(9, 1.f); // past the set: ignored
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(set.At(3)->Ordered(set.At(3)->Size() - 1), 0.5f);
    set.Update(); // applies the pending title (no GUI here) and draws
    set.Destroy();
    EXPECT_TRUE(set.Empty());
}

TEST(GraphValues, CheckpointsAndPaceNotesTitles)
{
    const struct
    {
        CheckpointsInfo c;
        const char* want;
    } cases[] = {
        // in no checkpoint: an empty relative index; no trail
        {{-1, -1, 0, 0, 12, 3, false, false, 0, 0},
         "\nCheckpoints  #F0F0D0 in -1  | \n cur -1 next  0 all  0=12 1st 3\nNo trail"},
        // in 1 of 12 from the first 3: relative 10; in the start box; a trail
        {{1, 0, 1, 5, 12, 3, true, true, 240, 7},
         "\nCheckpoints  #F0F0D0 in  1  | 10 inSt\n cur  0 next  1 all  5=12 1st 3\nTrail  #F0D0A0 all 240 id 7"},
    };
    for (const auto& t : cases) EXPECT_EQ(CheckpointsTitle(t.c), t.want);

    FakeFeed f;
    f.n = 2;
    const PaceInfo pace{4, 31, 2};
    PaceGraphValues(f, &pace, cases[0].c);
    EXPECT_EQ(f.titles[0], "Pacenotes\n#E0F0FF cur 4  all 31  st 2");
    EXPECT_EQ(f.titles[1], CheckpointsTitle(cases[0].c));
    FakeFeed none; // no pace notes for the player: graph 0 keeps its title
    none.n = 2;
    PaceGraphValues(none, nullptr, cases[1].c);
    EXPECT_EQ(none.titles.count(0), 0u);
    FakeFeed small; // fewer graphs than the type needs: nothing
    small.n = 1;
    PaceGraphValues(small, &pace, cases[0].c);
    EXPECT_TRUE(small.titles.empty());
}

TEST(GraphValues, SoundTitles)
{
    SoundsInfo s;
    s.reverb = "CAVE", s.prevSlots = 40, s.ranked = 12, s.hwSources = 64, s.instances = 77, s.bound = 9;
    for (const bool details : {false, true})
    {
        SCOPED_TRACE(details);
        s.details = details;
        FakeFeed f;
        f.n = 5;
        SoundGraphValues(f, s);
        EXPECT_EQ(f.titles[0], "Sounds Info\nCAVE");
        EXPECT_EQ(f.titles[1], "\nbuf: 40 /1024\nsrc: 12 /64  inst: 77");
        EXPECT_EQ(f.titles[2], "hw:  9 /256");
        EXPECT_EQ(f.titles.count(3), details ? 1u : 0u);
        EXPECT_TRUE(f.vals.empty());
    }
    FakeFeed small;
    small.n = 4;
    SoundGraphValues(small, s);
    EXPECT_TRUE(small.titles.empty());
}
