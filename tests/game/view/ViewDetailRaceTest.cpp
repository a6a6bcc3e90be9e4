// A split view's pictures are half as tall as a whole window's, so it draws detail that
// goes by distance as a whole window would twice as far away: a race on a shipped track
// with trees and grass, for one player and for four, logs what each view drew ("View
// detail" lines) beside what a whole window would draw from the same camera.
#include "GameRun.h"
#include "RaceHome.h"
#include "common/config/CfgFile.h"
#include "render/RenderFlight.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Detail
{
    int view = 0, views = 0;
    float scale = 0, lodBias = 0, grassReach = 0;
    int coarser = 0, finest = 0;
    long vertices = 0, wholeVertices = 0, squares = 0, wholeSquares = 0, trees = 0, coarseTrees = 0,
         wholeTrees = 0, batches = 0;
    // tree triangles at the finest level, the middle one, the coarsest: drawn, and what a
    // whole window would draw from the same camera; batches at the level the distance over
    // the view's bias picks
    long treeTris[3] = {0, 0, 0}, wholeTreeTris[3] = {0, 0, 0}, levelsByRule = 0;
    // road triangles of the levels the view picked, and of what a whole window picks from its camera
    long roadTris = -1, wholeRoadTris = -1;
    long TreeTriangles() const { return treeTris[0] + treeTris[1] + treeTris[2]; }
    long WholeTreeTriangles() const { return wholeTreeTris[0] + wholeTreeTris[1] + wholeTreeTris[2]; }
};

// What the game logs of software GL's passes in flight at its end.
struct Flight
{
    bool bound = false;
    long frames = 0, passes = 0, most = 0, waits = 0;
};

Flight FlightOf(const std::string& log)
{
    Flight f;
    f.bound = log.find("Render flight bound: llvmpipe") != std::string::npos;
    static const std::regex line(
        R"(Render flight: (\d+) frames, (\d+) passes fenced \(at most (\d+) in a frame\), (\d+) waits)");
    std::smatch m;
    if (std::regex_search(log, m, line))
        f.frames = std::stol(m[1]), f.passes = std::stol(m[2]), f.most = std::stol(m[3]), f.waits = std::stol(m[4]);
    return f;
}

std::vector<Detail> Details(const std::string& log)
{
    static const std::regex line(
        R"(View detail (\d+) of (\d+): scale (\S+)  lod bias (\S+)  terrain \+(\d+) finest (\d+) vertices (\d+) whole (\d+))"
        R"(  grass reach (\S+) squares (\d+) whole (\d+)  trees (\d+) coarse (\d+) whole (\d+) of (\d+))"
        R"(  tree triangles (\d+) (\d+) (\d+) whole (\d+) (\d+) (\d+)  levels by distance over bias (\d+))");
    std::vector<Detail> out;
    for (std::sregex_iterator i(log.begin(), log.end(), line), end; i != end; ++i)
    {
        const std::smatch& m = *i;
        Detail d;
        d.view = std::stoi(m[1]), d.views = std::stoi(m[2]);
        d.scale = std::stof(m[3]), d.lodBias = std::stof(m[4]);
        d.coarser = std::stoi(m[5]), d.finest = std::stoi(m[6]);
        d.vertices = std::stol(m[7]), d.wholeVertices = std::stol(m[8]);
        d.grassReach = std::stof(m[9]), d.squares = std::stol(m[10]), d.wholeSquares = std::stol(m[11]);
        d.trees = std::stol(m[12]), d.coarseTrees = std::stol(m[13]), d.wholeTrees = std::stol(m[14]);
        d.batches = std::stol(m[15]);
        for (int k = 0; k < 3; ++k) d.treeTris[k] = std::stol(m[16 + k]), d.wholeTreeTris[k] = std::stol(m[19 + k]);
        d.levelsByRule = std::stol(m[22]);
        static const std::regex road(R"(  road triangles (\d+) whole (\d+))");
        std::smatch r;
        const std::string rest = m.suffix().str(), ownLine = rest.substr(0, rest.find('\n'));
        if (std::regex_search(ownLine, r, road)) d.roadTris = std::stol(r[1]), d.wholeRoadTris = std::stol(r[2]);
        out.push_back(d);
    }
    return out;
}

// The race's first frame on For2-Hills (forest: trees, bushes, grass) with the shipped settings.
std::vector<Detail> RaceDetails(int players, std::string& log)
{
    const fs::path home = gamerun::FreshHome("vl_viewdetail_" + std::to_string(players) + "p_");
    fs::create_directories(home / "vellora3");
    CfgFile cfg;
    EXPECT_TRUE(cfg.Load(std::string(VL_SOURCE_DIR) + "/data/config/game-default.cfg"));
    cfg.Set("misc.autostart", true);
    cfg.Set("misc.show_welcome", false);
    cfg.Set("game.track", "For2-Hills");
    cfg.Set("game.track_user", false);
    cfg.Set("game.local_players", players);
    EXPECT_TRUE(cfg.Write((home / "vellora3" / "game.cfg").string()));
    EXPECT_TRUE(e2e::SetVideoMode(home, e2e::ShotWidth, e2e::ShotHeight));
    const fs::path shots = fs::path(VL_BIN_DIR).parent_path() / "tests" / "view_detail";
    fs::create_directories(shots);
    std::string out;
    const int code = gamerun::Run(
        home, {"--frames=40", "--screenshot=" + (shots / (std::to_string(players) + "p.png")).string()}, out);
    log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_EQ(code, 0) << out << gamerun::Tail(log);
    EXPECT_NE(log.find("Race started: For2-Hills"), std::string::npos) << gamerun::Tail(log);
    const std::vector<Detail> d = Details(log);
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
    return d;
}
}  // namespace

// One whole window keeps its full detail: the finest terrain cells, the grass to the set
// distance, every tree batch to its own distance, the set mesh bias. A quarter view at the
// same place picks terrain cells a level coarser (about a quarter of the vertices), fades
// its grass out at half the distance, cuts its tree batches at half their distances,
// halves its mesh bias (trees and grass go to their coarser levels twice as near) and
// takes the road's coarser levels at half the distance.
TEST(ViewDetailRace, QuarterViewsDrawCoarserTerrainAndNearerVegetationWholeWindowKeepsItsDetail)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    std::string log;
    const std::vector<Detail> one = RaceDetails(1, log);
    ASSERT_EQ(one.size(), 1u) << gamerun::Tail(log);
    const Flight oneFlight = FlightOf(log);
    const Detail& w = one[0];
    EXPECT_EQ(w.views, 1);
    EXPECT_FLOAT_EQ(w.scale, 1.f);
    EXPECT_FLOAT_EQ(w.lodBias, 1.f) << "graph_detail.lod_bias of the shipped settings";
    EXPECT_EQ(w.coarser, 0);
    EXPECT_EQ(w.finest, 0);
    EXPECT_GT(w.vertices, 0);
    EXPECT_EQ(w.vertices, w.wholeVertices);
    EXPECT_FLOAT_EQ(w.grassReach, 70.f) << "graph_veget.grass_dist 0.7";
    EXPECT_GT(w.squares, 0);
    EXPECT_EQ(w.squares, w.wholeSquares);
    EXPECT_GT(w.trees, 0);
    EXPECT_EQ(w.trees, w.wholeTrees);
    EXPECT_EQ(w.levelsByRule, w.trees) << "every batch at the level its distance picks";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.treeTris[k], w.wholeTreeTris[k]) << "level band " << k;
    EXPECT_GT(w.treeTris[0], 0) << "the trees by the start at their finest";
    EXPECT_GT(w.treeTris[2], 0) << "far ones at their coarsest";
    EXPECT_GT(w.roadTris, 0) << "the road's levels are picked as the view draws";
    EXPECT_EQ(w.roadTris, w.wholeRoadTris);

    const std::vector<Detail> four = RaceDetails(4, log);
    ASSERT_EQ(four.size(), 4u) << gamerun::Tail(log);
    // Software GL draws a few parts while the next is binned, never a frame's passes all held at once: each
    // part (shadow maps, reflections, views, render queues) waits for the one three back; four views fence more.
    const Flight fourFlight = FlightOf(log);
    for (const Flight& f : {oneFlight, fourFlight})
    {
        EXPECT_TRUE(f.bound) << gamerun::Tail(log);
        EXPECT_GE(f.frames, 40);
        EXPECT_EQ(f.waits, f.passes - long(vl::render::RenderFlight::PartsInFlight));
    }
    EXPECT_GE(oneFlight.most, 3) << "shadow map, view, GUI";
    EXPECT_GE(fourFlight.most, 9) << "a shadow map and a view each, the GUI";
    EXPECT_GT(fourFlight.most, oneFlight.most);
    long trees = 0, wholeTrees = 0, squares = 0, wholeSquares = 0;
    for (const Detail& q : four)
    {
        SCOPED_TRACE("view " + std::to_string(q.view));
        EXPECT_EQ(q.views, 4);
        EXPECT_FLOAT_EQ(q.scale, 0.5f);
        EXPECT_FLOAT_EQ(q.lodBias, 0.5f);
        EXPECT_EQ(q.coarser, 1);
        EXPECT_EQ(q.finest, 1);
        EXPECT_GT(q.vertices, 0);
        EXPECT_LT(q.vertices, q.wholeVertices / 3);
        // the road's coarser levels come at half the distance
        EXPECT_GT(q.roadTris, 0);
        EXPECT_LT(q.roadTris, q.wholeRoadTris);
        EXPECT_FLOAT_EQ(q.grassReach, 35.f);
        EXPECT_LE(q.squares, q.wholeSquares);
        EXPECT_LE(q.trees, q.wholeTrees);
        EXPECT_EQ(q.batches, w.batches) << "the same trees are made for any number of views";
        // a quarter view takes each level at half the distance a whole window does: at its
        // picture's half height a tree there looks as large as in a whole window twice as far
        EXPECT_EQ(q.levelsByRule, q.trees);
        EXPECT_LT(q.TreeTriangles(), q.WholeTreeTriangles() * 3 / 4);
        EXPECT_LT(q.treeTris[0], q.wholeTreeTris[0]) << "fewer trees at their finest";
        trees += q.trees, wholeTrees += q.wholeTrees, squares += q.squares, wholeSquares += q.wholeSquares;
    }
    EXPECT_LT(trees, wholeTrees);
    EXPECT_LT(squares, wholeSquares);
    // the first player's view stands where the single view stood
    EXPECT_LT(four[0].vertices, w.vertices / 3);
    EXPECT_LT(four[0].trees, w.trees);
}
