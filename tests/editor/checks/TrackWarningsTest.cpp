// The track warnings on small tracks written into a temp folder and read by the
// program's own readers; the lines go out as in a batch run, through the program log.
#include "checks/TerrainHeights.h"
#include "checks/TrackWarnings.h"
#include "checks/WarningsLog.h"
#include "common/AxisConvert.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "LogLines.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace
{
// A track: its scene's parts, its road files and the heightmap's points per side.
struct Fixture
{
    // The defaults make a plain track: four layers, no horizon, and one road of 20 points with 4
    // checkpoints. A test changes just the parts its rule looks at.
    std::string terrains = Terrain(4, 0, 1.f);
    std::string veget = R"(<veget densTrees2="1" densGrass="1"/>)";
    std::string items;
    std::vector<std::string> roads = {Road(Checks(20, 5), "1.5 5 12")};
    // The reports give one less than the points per side: 513 is reported as 512, which is not
    // below the limit of 512, while 511 is reported as 510.
    int hmap = 513;
    std::string startRot = "0 0 0 1"; // simulation axes: x, y, z, w

    static std::string Terrain(int layers, int horizon, float tri, const std::string& more = "")
    {
        // `more` goes directly behind a closing quote, so it must begin with a space.
        std::string t = "<terrain triangle=\"" + std::to_string(tri) + "\" horiz=\"" + std::to_string(horizon) + "\"" +
                        more + ">";
        // Six textures are written whatever the count, the first `layers` of them on; 5 thus gives
        // one more than the supported 4.
        for (int i = 0; i < 6; ++i)
            t += "<texture on=\"" + std::to_string(i < layers ? 1 : 0) + "\" file=\"a.jpg\" surf=\"Grass\"/>";
        return t + "</terrain>";
    }
    // n points on a circle of radius 100 round (0, 0); every `every`-th is a checkpoint (radius 2).
    static std::string Checks(int n, int every, float radius = 2.f)
    {
        std::string p;
        for (int i = 0; i < n; ++i)
        {
            // Point 0 has angle 0 and lies at (100, 0, 0), exactly where Check puts the start.
            const float a = 6.2831853f * float(i) / float(n);
            // Testing `every` first makes 0 mean no checkpoints and avoids a division by zero.
            // With 20 points and every 5th, the checkpoints are 0, 5, 10 and 15, which the
            // warnings number from 1: 1, 6, 11 and 16.
            p += "<P pos=\"" + std::to_string(100.f * std::cos(a)) + " 0 " + std::to_string(100.f * std::sin(a)) +
                 "\" w=\"7\"" + (every && i % every == 0 ? " chkR=\"" + std::to_string(radius) + "\"" : "") + "/>";
        }
        return p;
    }
    // The second number of stBox is the start's height and the third its width, as the small start
    // box case shows. iChk1 is the index of the first checkpoint's point, counted from 0. The
    // length is always written as 600, whatever the points' positions.
    static std::string Road(const std::string& points, const std::string& stBox, int iChk1 = 0,
                            const std::string& mtr = "")
    {
        return "<SplineRoad><mtr road=\"r\"" + mtr + "/><geom stBox=\"" + stBox + "\" iChk1=\"" +
               std::to_string(iChk1) + "\"/><stats length=\"600\"/>" + points + "</SplineRoad>";
    }
};

// Check writes a Fixture to disk, loads it and runs the warnings; the tests then look at the
// returned text, count lines with Logged or read `quality`. The log and the result hold the latest
// Check only, so they must be read before the next one.
class TrackWarnings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        axes::InitFixedRotations();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("vl_warnings_" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the track, reads it as the editor does and checks it; the log's lines.
    std::string Check(const Fixture& f, bool trees = true, const TerrainHeights* heights = nullptr)
    {
        // A test may call Check many times; each starts from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "scene.xml") << "<scene><start pos=\"100 0 0\" rot=\"" << f.startRot << "\"/><terrains>"
                                         << f.terrains << "</terrains>" << f.veget << f.items << "</scene>";
        // resize_file needs an existing file, so an empty one is made first. The size is side x
        // side x 4 bytes: 4000 points give 64,000,000 bytes, the 61 MB of the big heightmap case,
        // without writing them.
        std::ofstream(dir / "heightmap.f32").close();
        fs::resize_file(dir / "heightmap.f32", uintmax_t(f.hmap) * uintmax_t(f.hmap) * 4u); // sparse
        vl::Scene sc;
        EXPECT_TRUE(sc.LoadXml((dir / "scene.xml").string()));
        // `owned` keeps the roads alive while the check uses the plain pointers; both end with
        // this call.
        std::vector<std::unique_ptr<SplineRoad>> owned;
        std::vector<SplineRoad*> roads;
        for (size_t i = 0; i < f.roads.size(); ++i)
        {
            // The first road is road.xml, the second road2.xml, the third road3.xml.
            const fs::path file = dir / ("road" + (i ? std::to_string(i + 1) : "") + ".xml");
            std::ofstream(file) << f.roads[i];
            owned.push_back(std::make_unique<SplineRoad>());
            EXPECT_TRUE(owned.back()->LoadFile(file.string(), true));
            roads.push_back(owned.back().get());
        }
        const NoTerrainHeights none;
        // Cleared after loading, so that the returned text holds only what the check itself
        // writes.
        log.text.clear();
        quality = CheckWarnings(out, {sc, roads, heights ? *heights : none, trees});
        return log.text;
    }
    // Counts each place where the text occurs, also inside a longer line, so a line's beginning is
    // enough to find it.
    int Logged(const std::string& line) const
    {
        int n = 0;
        for (size_t at = log.text.find(line); at != std::string::npos; at = log.text.find(line, at + 1)) ++n;
        return n;
    }

    fs::path dir;
    LogLines log{"warnings"};
    // A test must call SetBatch on this before Check, or nothing is checked, as the last test
    // shows.
    WarningsLog out;
    TrackQuality quality;
};

// `make` changes a default Fixture into the case's track. Entries in `absent` may be mere
// fragments: "Start" rules out every line containing that word.
struct Case
{
    const char* name;
    void (*make)(Fixture&);
    std::vector<std::string> present, absent; // whole lines with their level prefix
};

// Some cases stand on both sides of a limit: a start width of 139 is warned about and 140 is not;
// a radius of 0.99 is too small and does not count as a checkpoint, though it prints as 1.0, while
// exactly 1 counts. Two checkpoints on 40 points are a ratio of 0.05, below 0.1.
const Case Cases[] = {
    {"no roads", [](Fixture& f) { f.roads.clear(); },
     {"Info  Roads - count: 0\n", "Info  Road materials used: 0 Pipe materials: 0\n"},
     {"Start", "checkpoint"}},
    {"no checkpoints", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(20, 0), "1.5 5 139")}; },
     {"ERR   No checkpoints set  (use K,L on some road points)\n", "Info  Too few checkpoints, count 0 - add more\n",
      "WARN  Start  width small 139\n", "ERR   First checkpoint not set  (use ctrl-0)\n"},
     {"Closest road point"}},
    {"wide start box, no checkpoints", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(20, 0), "1.5 5 140")}; },
     {}, {"Start  width small"}},
    {"checkpoint below 1", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(20, 5, 0.99f), "1.5 5 12")}; },
     {"WARN  Too small checkpoint at road point 1, chkR = 1.0\n", "WARN  Too small checkpoint at road point 16, chkR = 1.0\n",
      "ERR   No checkpoints set"},
     {"Start to 1st check", "First checkpoint not set"}},
    {"checkpoint of exactly 1", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(20, 5, 1.f), "1.5 5 12")}; },
     {"Txt   Start to 1st check distance: ", "Txt   Road points to checkpoints ratio: 0.20  = 4/20\n"},
     {"Too small checkpoint", "First checkpoint not set", "checkpoints ratio (<"}},
    {"small start box", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(20, 5), "1.5 4 7")}; },
     {"WARN  Start  width small  7\n", "WARN  Start  height small  4\n"}, {}},
    {"checkpoint ratios", [](Fixture& f) {
         // Every second of 20 points gives 10/20 = 0.5, above 0.4. Roads are numbered from 0, so
         // the second one is "Road: 1".
         f.roads = {Fixture::Road(Fixture::Checks(20, 2), "1.5 5 12"), Fixture::Road(Fixture::Checks(20, 2), "1.5 5 12")};
     },
     {"WARN  High checkpoints ratio (> 0.4), remove not needed\n", "Info  ~~ Road: 1\n", "Info  Roads - count: 2\n"},
     {}},
    {"few checkpoints", [](Fixture& f) { f.roads = {Fixture::Road(Fixture::Checks(40, 20), "1.5 5 12")}; },
     {"WARN  Extremely low checkpoints ratio (< 0.1), add more\n", "Info  Too few checkpoints, count 2 - add more\n"},
     {}},
    {"first road empty", [](Fixture& f) {
         // A road of one point is not counted, hence one road from two files. The second road has
         // checkpoints and a tiny start box, yet no line on either may appear: those rules look at
         // the first road only.
         f.roads = {Fixture::Road("<P pos=\"0 0 0\"/>", "1.5 5 12"), Fixture::Road(Fixture::Checks(20, 5), "1 1 1")};
     },
     {"ERR   ---- Road: 0 empty, has < 2 points\n", "Info  Roads - count: 1\n"},
     {"Start", "checkpoint"}},
    {"far points, many materials", [](Fixture& f) {
         std::string p;
         // The materials run 0, 1, 2, 3, 0, 1, so four are used; points 4 and 5 are pipes with
         // materials 0 and 1, so two are pipe materials. The points are only 10 apart: the written
         // length of 600 over 6 points, 100 each, is what makes them far.
         for (int i = 0; i < 6; ++i)
             p += "<P pos=\"" + std::to_string(i * 10) + " 0 0\" mtr=\"" + std::to_string(i % 4) + "\"" +
                  (i > 3 ? " pipe=\"0.5\"" : "") + "/>";
         f.roads = {Fixture::Road(p, "1.5 5 12")};
     },
     {"WARN  Road points (on average) are very far (ratio > 85)\n", "Info  Road materials used: 4 Pipe materials: 2\n"},
     {}},
    {"terrain sizes", [](Fixture& f) {
         // Each terrain breaks its own rules: the first has triangles below 0.9 and few layers,
         // the second is a horizon without a veget value, and the third has triangles above 5 but
         // no horizon, and five layers.
         f.terrains = Fixture::Terrain(2, 0, 0.5f) + Fixture::Terrain(4, 3, 100.f) + Fixture::Terrain(5, 0, 6.f);
         f.hmap = 511;
     },
     {"Info  ---- Terrains - count: 3\n", "Info  Using too small < 512 heightmap: 510\n",
      "Info  triangle size < 0.9 Small:  0.50\n", "Info  Too few terrain layers used\n",
      "WARN  vegetation factor still 1, on horizon\n", "ERR   big triangle (> 5) but not set Horizon > 0\n",
      "ERR   Too many terrain layers used - max 4 are supported\n", "Info  HQ Horizon\n"},
     {"HQ Terrain", "horizon2", "No Horizon"}},
    {"big heightmap, no horizon", [](Fixture& f) { f.hmap = 4000; },
     {"WARN  using very big 2k heightmap: 3999, file size is: 61 MB !\n", "WARN  No Horizon terrain\n",
      "Info  HQ Terrain\n"},
     {"huge"}},
    {"horizon triangles", [](Fixture& f) {
         // 22 is just over the limit of 21 for the first horizon and 29 just under the 30 for the
         // second. veget="0" keeps the vegetation factor warning away.
         f.terrains = Fixture::Terrain(4, 0, 1.f) + Fixture::Terrain(1, 1, 22.f, " veget=\"0\"") +
                      Fixture::Terrain(1, 2, 29.f, " veget=\"0\"");
     },
     {"Info  horizon tri size > 21 Big: 22.00 - not recommended, better to make 2nd\n",
      "Info  horizon2 tri size < 30 Small: 29.00\n"},
     {"vegetation factor still 1"}},
    {"vegetation off", [](Fixture&) {},
     {"WARN  ---- Vegetation OFF, toggle V on - for proper check\n", "Note  ---- Grass - layers used: "},
     {"Total Models"}},
    {"six models, four grasses", [](Fixture& f) {
         f.veget = "<veget densTrees2=\"1\" densGrass=\"1\">";
         for (int i = 0; i < 4; ++i) f.veget += "<grass on=\"1\" mtr=\"g\"/>";
         // Six different meshes earn the quality line and still bring both lines about too few
         // models.
         for (int i = 0; i < 6; ++i) f.veget += "<layer on=\"1\" name=\"m" + std::to_string(i) + ".mesh\"/>";
         f.veget += "</veget>";
     },
     {"Note  ---- Vegetation - models used: 6\n", "Info  HQ Vegetation\n", "Info  Too few models used - feels empty :(\n",
      "WARN  Low models count - feels empty :(\n", "Info  HQ Grass\n"},
     {}},
    {"many objects, fluid, emitter", [](Fixture& f) {
         f.items = "<fluids><fluid name=\"water\" pos=\"0 0 0\" size=\"10 5 10\"/></fluids><objects>";
         // Of 61 objects the last repeats the name obj0, so the expected 60 counts different
         // names, not objects; it is also exactly the limit for the warning.
         for (int i = 0; i < 61; ++i) f.items += "<o name=\"obj" + std::to_string(i % 60) + "\" pos=\"0 0 0\"/>";
         f.items += "</objects><emitters><e name=\"dust\"/></emitters>";
     },
     {"Note  ---- Objects - used: 60\n", "WARN  Very many objects used (>= 60) - not recommended\nInfo  HQ objects (> 7 present)\n",
      "Info  HQ, particles present\n"},
     {}},
};
} // namespace

TEST_F(TrackWarnings, EachRuleWritesItsLine)
{
    out.SetBatch();
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.make(f);
        // The vegetation flag is chosen by the case's name, so renaming that case would switch its
        // vegetation on and fail it.
        const std::string text = Check(f, std::string(c.name) != "vegetation off");
        for (const std::string& line : c.present) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        for (const std::string& word : c.absent) EXPECT_EQ(text.find(word), std::string::npos) << word << "\n" << text;
    }
}

TEST_F(TrackWarnings, StartFacingAwayAndRoadDirectionAreReported)
{
    // The start turned half round, and the road's direction reversed: each way once wrong.
    out.SetBatch();
    // Four tracks are checked, two rotations by two directions. A total of 2 means half of them
    // were reported, without fixing which value is the wrong one.
    int facingAway = 0, dirWrong = 0;
    // The second rotation is a half turn about z, the up axis of the simulation.
    for (const char* rot : {"0 0 0 1", "0 0 1 0"})
        for (const char* dir : {"1", "-1"})
        {
            Fixture f;
            f.startRot = rot;
            // The first checkpoint is point 5, a quarter round the circle. Point 0 lies on the
            // start itself and would give no direction to face.
            std::string road = Fixture::Road(Fixture::Checks(20, 5), "1.5 5 12", 5);
            // Road has no parameter for the direction, so the attribute is slipped into the geom
            // tag before iChk1.
            road.replace(road.find("iChk1"), 0, std::string("iDir=\"") + dir + "\" ");
            f.roads = {road};
            Check(f);
            facingAway += Logged("WARN  Start isn't facing first checkpoint\n (wrong direction or first checkpoint)");
            dirWrong += Logged("WARN  Road dir check wrong, road dir is likely opposite\n");
            // Shows on each track that the first checkpoint was found and the start rules did run.
            EXPECT_EQ(Logged("Txt   Start to 1st check distance: "), 1) << log.text;
        }
    EXPECT_EQ(facingAway, 2) << log.text;
    EXPECT_EQ(dirWrong, 2) << log.text;
}

TEST_F(TrackWarnings, QualityCountsItsPointsAndTheLowQualityLineCountsOnlyInTheLog)
{
    out.SetBatch();
    Fixture f; // four layers, no horizon, nothing else: 2 points
    Check(f);
    EXPECT_EQ(quality.quality, 2);
    EXPECT_EQ(quality.horizons, 0);
    EXPECT_EQ(Logged("Note  ---- HQ Overall: 2  of 10 max\n"), 1) << log.text;
    EXPECT_EQ(Logged("WARN  Low quality (< 5)"), 1);
    // The low quality line raises the count written to the log but not the one returned, so the
    // two differ by one here.
    EXPECT_EQ(Logged("Warnings: " + std::to_string(quality.warnings + 1) + "\n"), 1) << log.text;

    // Every point: terrain (2), horizon, grass, vegetation, river, particles, fluid, objects.
    f.terrains = Fixture::Terrain(4, 0, 1.f) + Fixture::Terrain(1, 1, 8.f, " veget=\"0\"");
    f.veget = "<veget densTrees2=\"1\" densGrass=\"1\">";
    for (int i = 0; i < 4; ++i) f.veget += "<grass on=\"1\" mtr=\"g\"/>";
    for (int i = 0; i < 6; ++i) f.veget += "<layer on=\"1\" name=\"m" + std::to_string(i) + ".mesh\"/>";
    f.veget += "</veget>";
    f.items = "<fluids><fluid name=\"water\" pos=\"0 0 0\" size=\"10 30 10\"/></fluids><objects>";
    // Eight objects, as the quality point needs more than 7.
    for (int i = 0; i < 8; ++i) f.items += "<o name=\"obj" + std::to_string(i) + "\"/>";
    f.items += "</objects><emitters><e name=\"dust\"/></emitters>";
    // Added as a second road, so the first keeps its start and checkpoints. It has two points
    // because a road with fewer counts as empty.
    f.roads.push_back("<SplineRoad><mtr river=\"1\"/><P pos=\"0 0 0\"/><P pos=\"50 0 0\"/></SplineRoad>");
    Check(f);
    // Two points for the terrain and one for each of the seven other things make 9, also above the
    // 8 of the very high line.
    EXPECT_EQ(quality.quality, 9);
    EXPECT_EQ(quality.horizons, 1);
    EXPECT_EQ(Logged("Note  ---- HQ Overall: 9  of 10 max\n"), 1) << log.text;
    EXPECT_EQ(Logged("Info  HQ, River present :)\n"), 1);
    EXPECT_EQ(Logged("Quality very high (> 8)"), 1);
}

// A bowl 10 deep at the middle: a lake there needs its full depth.
class Bowl : public TerrainHeights
{
public:
    bool AnyLoaded() const override { return true; }
    // There is only one ground here, so both heights are the same.
    float Height(float x, float z) const override { return FirstHeight(x, z); }
    // Half the distance from the middle, less 10: -10 at the middle, 0 at a distance of 20, and 50
    // - 10 = 40 at the start's 100.
    float FirstHeight(float x, float z) const override { return std::sqrt(x * x + z * z) * 0.5f - 10.f; }
};

TEST_F(TrackWarnings, ShallowFluidsAreReportedByNumberAndTheStartStandsOnTheTerrain)
{
    out.SetBatch();
    Fixture f;
    // Both lakes have their surface at 0 over ground at -10 and so need a depth of 10: 4 is too
    // shallow, 12 is enough. The log numbers fluids from 1.
    f.items = "<fluids><fluid name=\"water\" pos=\"0 0 0\" size=\"10 4 10\"/>"
              "<fluid name=\"water\" pos=\"0 0 0\" size=\"10 12 10\"/></fluids>";
    const Bowl bowl;
    Check(f, true, &bowl);
    EXPECT_EQ(Logged("WARN  Fluid 1 - too shallow, doesn't reach lowest terrain depth\n water  depth: 4.00  needed: 10.00\n"),
              1)
        << log.text;
    EXPECT_EQ(Logged("Fluid 2"), 0);
    // The start at (100, 0, 0) stands 40 below the bowl's rim there.
    EXPECT_EQ(Logged("ERR   Start below terrain - Whoa :o\n"), 1);
}

// The same default track earns 2 points in a batch; the zeros and the empty log here come only
// from leaving out SetBatch.
TEST_F(TrackWarnings, WithoutAListOrBatchNothingIsChecked)
{
    Fixture f;
    Check(f);
    EXPECT_EQ(quality.quality, 0);
    EXPECT_EQ(quality.warnings, 0);
    EXPECT_TRUE(log.text.empty()) << log.text;
}
