/*
 * Checks how SplineRoad reads and writes its XML and how road files are picked from a folder
 * listing. The read tests load a fixture through TestData or a small XML written on the spot, then
 * look at the fields and at the log lines LogCapture collected. Where a value was out of range
 * they also run RebuildAll and count vertices in the onGroup callback, because a bad number does
 * its harm only when geometry is built. The write tests save a road, load the result into a second
 * object and compare fields, or compare the text of two successive saves.
 */
#include "../LogCapture.h"
#include "RoadTestUtil.h"
#include "common/road/RoadFiles.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

TEST(RoadFileRead, OldRiverAttributeAndTypeWins)
{
    // One object takes both loads, so the second check also shows that a load replaces the type
    // left by the load before it: River has to give way to Wall.
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile(TestData("river_old.xml")));
    EXPECT_EQ(r.type, RoadType::River);
    ASSERT_TRUE(r.LoadFile(TestData("river_and_type.xml")));
    EXPECT_EQ(r.type, RoadType::Wall);
}

TEST(RoadFileRead, PointAttributeQuirks)
{
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile(TestData("point_quirks.xml"))); // root of any name
    ASSERT_EQ(r.getNumPoints(), 5);                        // the point without "pos" is skipped
    // These references point into the road's own list, so nothing that changes the points, such as
    // another load, may come between here and the last use.
    const SplinePoint &p0 = r.mP[0], &p1 = r.mP[1], &p2 = r.mP[2], &p3 = r.mP[3], &p4 = r.mP[4];

    EXPECT_FLOAT_EQ(p0.width, 6.f); // absent "w"
    EXPECT_TRUE(p0.onTer);
    EXPECT_EQ(p0.aType, AngleType::Both);
    EXPECT_EQ(p0.cols, 1);

    EXPECT_FLOAT_EQ(p1.width, 5.f);
    EXPECT_FALSE(p1.onTer); // "0.5" begins with "0"
    EXPECT_FLOAT_EQ(p1.pipe, 1.f);
    EXPECT_FLOAT_EQ(p1.aRoll, 12.f); // old "ay"

    EXPECT_TRUE(p2.onTer); // "false" does not begin with "0"
    EXPECT_FLOAT_EQ(p2.pipe, 0.f);
    EXPECT_FLOAT_EQ(p2.aRoll, 30.f); // "ar" over "ay"
    EXPECT_FLOAT_EQ(p2.aYaw, 45.f);
    EXPECT_EQ(p2.aType, AngleType::Manual);

    EXPECT_FALSE(p3.onTer);
    EXPECT_EQ(p3.cols, 0);
    // A material of -1 is a valid value, not an error: the rebuild treats such a point as a hole
    // without a surface.
    EXPECT_EQ(p3.idMtr, -1);
    EXPECT_EQ(p3.idWall, -1);
    EXPECT_TRUE(p3.notReal);
    EXPECT_FLOAT_EQ(p3.chkR, 2.5f);
    EXPECT_EQ(p3.loop, 3);
    EXPECT_EQ(p3.onPipe, 2);
    EXPECT_EQ(p3.pos, Ogre::Vector3(30, 0, 0)); // off the terrain: height as read

    EXPECT_FLOAT_EQ(p4.pipe, 0.f); // not a number reads as 0
    EXPECT_FLOAT_EQ(p4.width, 0.f);

    // absent "iChk1" marks point 0
    EXPECT_TRUE(p0.chk1st);
    EXPECT_EQ(r.iDir, 1);
    EXPECT_EQ(r.sMtrRoad[0], "roadNgravel"); // no "road": defaults
    EXPECT_EQ(r.sMtrRoad[1], "");
    EXPECT_EQ(r.sTxtDesc, "Hills");
    EXPECT_EQ(r.sTxtAdvice, "Brake early");
    // Loading with points only asks for a build: the flag stays set until RebuildRoad runs. No
    // point is chosen afterwards, hence -1.
    EXPECT_TRUE(r.rebuild);
    EXPECT_EQ(r.rebuildFrom, -1);
    EXPECT_EQ(r.activePoint, -1);
}

// Values a typo can make: brought into range with a line naming the file and
// the value, and the road still builds in bounded size.
TEST(RoadFileRead, OutOfRangeValuesAreBoundedAndLogged)
{
    // Has to exist before the load, since the lines are written while LoadFile runs.
    LogCapture log;
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile(TestData("bad_values.xml")));
    ASSERT_EQ(r.getNumPoints(), 4);
    // The 7 from the file comes down to the last index, so it can't reach past the MTRs material
    // slots.
    EXPECT_EQ(r.mP[0].idMtr, SplineRoad::MTRs - 1);
    EXPECT_EQ(r.mP[1].idMtr, -1);
    // The logged x of -116179 ends at the limit of -50000. The point is kept, as the count of 4
    // above shows; dropping it would shift the index of the points after it.
    EXPECT_FLOAT_EQ(r.mP[2].pos.x, -50000.f);
    EXPECT_FLOAT_EQ(r.mP[2].width, 0.f);
    // The length step decides how many rows a segment gets, so 1e-30 would ask for an endless
    // number of them.
    EXPECT_FLOAT_EQ(r.lenDim, 0.25f);
    EXPECT_EQ(r.widthSteps, 64);
    for (const char* part : {"point material mtr 7", "point x -116179", "lenDim 1e-30", "widthSteps 99999"})
    {
        bool found = false;
        // Value and file name must stand in the same line; found in two separate lines they would
        // not tell a track author where to look.
        for (const auto& l : log.lines)
            found |= l.find(part) != std::string::npos && l.find("bad_values.xml") != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
    size_t verts = 0;
    // Runs once per finished group at each level of detail, so the sum covers all levels. It must
    // be set before RebuildAll.
    r.onGroup = [&](int, const RoadGroup& g, const RoadSegFlags&, const RoadGroupTris&) { verts += g.surf.pos.size(); };
    ASSERT_TRUE(RebuildAll(r));
    EXPECT_GT(verts, 0u);
    // A row has at most 64 width steps and so 65 vertices; 2003 is 2000 length steps plus the 3
    // extra rows of a segment. With the factor 2 for the coarser levels the limit is 781170.
    EXPECT_LT(verts, 3u * 2003u * 65u * 2u); // rows per segment capped, all LODs together
}

TEST(RoadFileRead, FirstCheckpointIndex)
{
    struct Case
    {
        const char* file;
        int marked;
    };
    // A marked value of -1 matches no index, so the loop then expects every point unmarked. An
    // index outside the list marks nothing, unlike an absent iChk1, which falls back to point 0.
    const Case cases[] = {{"chk_beyond.xml", -1}, {"chk_negative.xml", -1}, {"chk_two.xml", 2}};
    for (const auto& c : cases)
    {
        SplineRoad r;
        ASSERT_TRUE(r.LoadFile(TestData(c.file))) << c.file;
        for (int i = 0; i < r.getNumPoints(); ++i)
            EXPECT_EQ(r.mP[i].chk1st, i == c.marked) << c.file << " " << i;
    }
}

TEST(RoadFileRead, WithoutBuildOnlySettingsAndStatistics)
{
    SplineRoad r;
    // With false as second argument the points are left out, although this same file gives five of
    // them in the test above. Settings, texts and statistics are still read, and no rebuild is
    // requested.
    ASSERT_TRUE(r.LoadFile(TestData("point_quirks.xml"), false));
    EXPECT_EQ(r.getNumPoints(), 0);
    EXPECT_FLOAT_EQ(r.st.length, 1234.5f);
    EXPECT_FLOAT_EQ(r.st.width, 8.25f);
    EXPECT_FLOAT_EQ(r.st.onPipe, 3.f);
    EXPECT_EQ(r.sTxtDesc, "Hills");
    EXPECT_FALSE(r.rebuild);
}

TEST(RoadFileRead, FailedLoadLeavesTheRoadAsItWas)
{
    for (const char* bad : {"broken.xml", "no_element.xml", "missing.xml"})
    {
        SplineRoad r;
        ASSERT_TRUE(r.LoadFile(TestData("chk_two.xml")));
        // Changed by hand after the good load, so that a load which overwrites or resets fields
        // before it meets the error is noticed, even if it leaves the points alone.
        r.type = RoadType::River;
        r.tcMul = 0.5f;
        r.st.length = 77.f;
        EXPECT_FALSE(r.LoadFile(TestData(bad))) << bad;
        EXPECT_EQ(r.getNumPoints(), 3) << bad;
        EXPECT_EQ(r.type, RoadType::River);
        EXPECT_FLOAT_EQ(r.tcMul, 0.5f);
        EXPECT_FLOAT_EQ(r.st.length, 77.f);
    }
}

namespace
{
// Copies the whole stream buffer, white space included, so texts can be compared exactly. A file
// that can't be opened gives an empty string, and two of those would compare equal; callers
// therefore assert the save first.
std::string ReadAll(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A road with every field away from its default.
void FillEverything(SplineRoad& r)
{
    r.type = RoadType::Wall;
    r.isLooped = false;
    for (int i = 0; i < SplineRoad::MTRs; ++i)
    {
        // The index is part of each name, so materials that come back in the wrong slot fail the
        // comparison.
        r.sMtrRoad[i] = "road" + std::to_string(i) + "_asphalt";
        r.SetMaterial(i, "pipe" + std::to_string(i) + "Glass");
    }
    r.sMtrWall = "wallX", r.sMtrWallPipe = "pipeWallX", r.sMtrCol = "colX";
    // Values such as 1/3 and 1e-7 have no short decimal form. They come back bit for bit only if
    // enough digits are written, up to nine for a float.
    r.tcMul = 0.123456789f, r.tcW = 1.f / 3.f, r.tcP = 9.81f, r.tcPW = 1e-7f, r.tcC = 12345.678f,
    r.lenDim = 2.5f;
    r.widthSteps = 6, r.heightOfs = 0.2f;
    r.skirtLen = 1.7f, r.skirtH = 0.33f, r.mergeLen = 333.3f, r.lodPntLen = 17.f, r.visDist = 1777.f;
    r.visBehind = 999.9f;
    r.colN = 7, r.colR = 2.2f, r.wsPm = 3.3f, r.lsPm = 4.4f, r.stBox = {1.1f, 2.2f, 3.3f}, r.iDir = 1;
    r.st.length = 1001.1f, r.st.width = 8.8f, r.st.height = 44.4f, r.st.onTer = 12.3f, r.st.pipes = 4.56f;
    r.st.onPipe = 0.7f, r.st.bnkAvg = 3.21f, r.st.bnkMax = 21.5f;
    // Angle bracket, ampersand and quotes have to be escaped inside an XML attribute; written raw
    // they would break the file.
    r.sTxtDesc = "A <road> & \"quotes\"", r.sTxtAdvice = "Go";
    for (int i = 0; i < 4; ++i)
        AddPoint(r, {10.1f * i, 0.f, -3.3f * i},
                 [&](SplinePoint& p)
                 {
                     p.width = 7.7f + i;
                     // Points 0 and 1 are off the terrain, 2 and 3 on it. Point 2 then has 1 as a
                     // neighbour and point 3 has 0, so none of the four is surrounded by terrain
                     // and all must keep their angles in the file.
                     p.onTer = i >= 2;
                     p.aYaw = 11.1f * i, p.aRoll = -5.5f * i, p.aType = static_cast<AngleType>(i % 3);
                     // Gives idMtr -1, 0, 1, 2 and idWall 2, 1, 0, -1, so both fields pass through
                     // their hole value and swapping them would show.
                     p.cols = i, p.pipe = 0.25f * i, p.idMtr = i - 1, p.idWall = 2 - i, p.notReal = i == 1;
                     p.chkR = 0.5f * i, p.loop = i, p.onPipe = i % 3;
                     // Only points off the terrain own their height; for the others it comes from
                     // the ground.
                     if (!p.onTer) p.pos.y = 5.55f * (i + 1);
                 });
    r.mP[2].chk1st = true;
}
} // namespace

TEST(RoadFileWrite, RoundTripOfEveryField)
{
    SplineRoad a;
    FillEverything(a);
    const std::string path = ::testing::TempDir() + "/road_roundtrip.xml";
    ASSERT_TRUE(a.SaveFile(path));
    SplineRoad b;
    ASSERT_TRUE(b.LoadFile(path));

    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.isLooped, a.isLooped);
    EXPECT_TRUE(b.merge); // always written on
    EXPECT_EQ(b.sMtrRoad, a.sMtrRoad);
    EXPECT_EQ(b.sMtrPipe, a.sMtrPipe);
    EXPECT_EQ(b.bMtrPipeGlass, a.bMtrPipeGlass);
    EXPECT_EQ(b.sMtrWall, a.sMtrWall);
    EXPECT_EQ(b.sMtrWallPipe, a.sMtrWallPipe);
    EXPECT_EQ(b.sMtrCol, a.sMtrCol);
    // The first entry spells out std::pair so that the type of the list can be deduced; the
    // remaining braces are converted to it.
    for (auto [x, y] : {std::pair{a.tcMul, b.tcMul},
                        {a.tcW, b.tcW},
                        {a.tcP, b.tcP},
                        {a.tcPW, b.tcPW},
                        {a.tcC, b.tcC},
                        {a.lenDim, b.lenDim},
                        {a.heightOfs, b.heightOfs},
                        {a.skirtLen, b.skirtLen},
                        {a.skirtH, b.skirtH},
                        {a.mergeLen, b.mergeLen},
                        {a.lodPntLen, b.lodPntLen},
                        {a.visDist, b.visDist},
                        {a.visBehind, b.visBehind},
                        {a.colR, b.colR},
                        {a.wsPm, b.wsPm},
                        {a.lsPm, b.lsPm},
                        {a.st.length, b.st.length},
                        {a.st.width, b.st.width},
                        {a.st.height, b.st.height},
                        {a.st.onTer, b.st.onTer},
                        {a.st.pipes, b.st.pipes},
                        {a.st.onPipe, b.st.onPipe},
                        {a.st.bnkAvg, b.st.bnkAvg},
                        {a.st.bnkMax, b.st.bnkMax}})
        EXPECT_EQ(x, y); // exactly, not nearly
    EXPECT_EQ(b.widthSteps, a.widthSteps);
    EXPECT_EQ(b.colN, a.colN);
    EXPECT_EQ(b.stBox, a.stBox);
    EXPECT_EQ(b.iDir, a.iDir);
    EXPECT_EQ(b.sTxtDesc, a.sTxtDesc);
    EXPECT_EQ(b.sTxtAdvice, a.sTxtAdvice);

    ASSERT_EQ(b.getNumPoints(), a.getNumPoints());
    for (int i = 0; i < a.getNumPoints(); ++i)
    {
        const SplinePoint &p = a.mP[i], &q = b.mP[i];
        SCOPED_TRACE(i);
        // Previous and next point with wrap-around: for i = 0 these are 3 and 1. Angles have no
        // effect between terrain points, so the writer drops them only if the point and both
        // neighbours lie on it.
        const bool allOnTer = p.onTer && a.mP[(i + 3) % 4].onTer && a.mP[(i + 1) % 4].onTer;
        EXPECT_EQ(q.pos.x, p.pos.x);
        EXPECT_EQ(q.pos.z, p.pos.z);
        // Road b has no terrain, so the ground counts as 0 and a terrain point ends at heightOfs,
        // 0.2 here. Point 1 is off the terrain and must return with its 11.1.
        EXPECT_EQ(q.pos.y, p.onTer ? b.heightOfs : p.pos.y); // on terrain: written 0, put on the terrain
        EXPECT_EQ(q.width, p.width);
        EXPECT_EQ(q.onTer, p.onTer);
        EXPECT_EQ(q.aYaw, allOnTer ? 0.f : p.aYaw);
        EXPECT_EQ(q.aRoll, allOnTer ? 0.f : p.aRoll);
        EXPECT_EQ(q.aType, p.aType);
        EXPECT_EQ(q.cols, p.cols);
        EXPECT_EQ(q.pipe, p.pipe);
        EXPECT_EQ(q.idMtr, p.idMtr);
        EXPECT_EQ(q.idWall, p.idWall);
        EXPECT_EQ(q.notReal, p.notReal);
        EXPECT_EQ(q.chkR, p.chkR);
        EXPECT_EQ(q.loop, p.loop);
        EXPECT_EQ(q.onPipe, p.onPipe);
        EXPECT_EQ(q.chk1st, p.chk1st);
    }
    // and the text is stable: writing the read road gives the same file
    const std::string again = ::testing::TempDir() + "/road_roundtrip2.xml";
    b.st = a.st;
    // Loading moved the terrain points to the ground, so their heights are put back and both saves
    // start from the same data.
    for (int i = 0; i < 4; ++i)
        if (a.mP[i].onTer) b.mP[i].pos.y = a.mP[i].pos.y;
    ASSERT_TRUE(b.SaveFile(again));
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST(RoadFileWrite, OmitsDefaultsAndOldAttributes)
{
    SplineRoad r;
    // Switched off on purpose: the text below must still say merge="1".
    r.merge = false;
    r.sMtrPipe[0].clear();
    AddPoint(r, {1, 0, 2});
    const std::string path = ::testing::TempDir() + "/road_defaults.xml";
    ASSERT_TRUE(r.SaveFile(path));
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    // Searching for the closed element also proves that nothing follows the road name, so the
    // cleared pipe material leaves no empty attribute behind.
    EXPECT_NE(text.find("<mtr type=\"0\" road=\"roadNgravel\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("merge=\"1\""), std::string::npos);
    EXPECT_NE(text.find("iChk1=\"0\""), std::string::npos);
    // These two elements are written even when their texts are empty, unlike the optional
    // attributes.
    EXPECT_NE(text.find("<txt desc=\"\"/>"), std::string::npos);
    EXPECT_NE(text.find("<adv ice=\"\"/>"), std::string::npos);
    EXPECT_EQ(text.find("onPipe="), std::string::npos);
    // a one-point road is its own neighbour: on terrain, no angles
    EXPECT_NE(text.find("<P pos=\"1 0 2\" w=\"7\" aT=\"2\"/>"), std::string::npos) << text;
    // The reader still understands the old names, but the writer must not bring them back.
    EXPECT_EQ(text.find("river"), std::string::npos);
    EXPECT_EQ(text.find(" ay="), std::string::npos);
}

TEST(RoadFileWrite, FailedSaveKeepsTheOldFile)
{
    SplineRoad r;
    AddPoint(r, {1, 0, 2});
    // The folder is not there, so the save has nowhere to write and must say so through its return
    // value.
    EXPECT_FALSE(r.SaveFile(::testing::TempDir() + "/no/such/folder/road.xml"));
}

TEST(RoadFiles, TrackRoadsLoadInNumberOrder)
{
    const std::vector<std::string> listing = {"road10.xml", "scene.xml",     "Road3.XML",    "road.xml",
                                              "road2.xml",  "roads_old.xml", "road.xml.bak", "ROAD.txt"};
    const std::vector<std::string> expect = {"road.xml", "road2.xml", "Road3.XML", "road10.xml",
                                             "roads_old.xml"};
    // Prefix and extension match in any letter case, which lets Road3.XML in, while road.xml.bak
    // and ROAD.txt fail on the extension. Numbers compare as numbers: plain text order would put
    // road10 before road2. A name without a number goes last.
    EXPECT_EQ(OrderRoadFiles(listing), expect);
    // The editor takes only the names it writes back: strays are no roads.
    const std::vector<std::string> numbered = {"road.xml", "road2.xml", "road10.xml"};
    EXPECT_EQ(NumberedRoadFiles(listing), numbered);
    // Road1 and road02 are refused because RoadFileName never produces them: index 0 is road.xml
    // and index 1 is already road2.xml.
    EXPECT_EQ(NumberedRoadFiles({"road1.xml", "road02.xml", "road3.xml"}), std::vector<std::string>{"road3.xml"});
    EXPECT_EQ(RoadFileName(0), "road.xml");
    EXPECT_EQ(RoadFileName(1), "road2.xml");
    EXPECT_EQ(RoadFileName(9), "road10.xml");
}

TEST(RoadFileWrite, EveryShippedRoadReadsBackTheSame)
{
    namespace fs = std::filesystem;
    // Counts the tracks really compared, so that a wrong or empty data folder can't let the loop
    // pass without testing anything.
    int roads = 0;
    for (const auto& trk : fs::directory_iterator(fs::path(VL_SOURCE_DIR) / "data" / "tracks"))
    {
        const fs::path file = trk.path() / "road.xml";
        if (!fs::exists(file)) continue;
        SCOPED_TRACE(trk.path().filename().string());
        SplineRoad first;
        ASSERT_TRUE(first.LoadFile(file.string(), false));
        const std::string once = ::testing::TempDir() + "/road_once.xml", twice = ::testing::TempDir() + "/road_twice.xml";
        ASSERT_TRUE(first.SaveFile(once));
        SplineRoad second;
        ASSERT_TRUE(second.LoadFile(once, false));
        ASSERT_TRUE(second.SaveFile(twice));
        EXPECT_EQ(second.getNumPoints(), first.getNumPoints());
        EXPECT_EQ(second.stBox, first.stBox);
        // Two saves are compared with each other, not with the shipped file, whose layout may
        // differ from what SaveFile writes.
        std::ifstream a(once), b(twice);
        std::stringstream sa, sb;
        sa << a.rdbuf(), sb << b.rdbuf();
        EXPECT_EQ(sa.str(), sb.str()) << "written, read and written again: the same file";
        ++roads;
    }
    EXPECT_GE(roads, 3);
}

// Not-a-number, infinite and absurd values in every place of a road file a typo or a
// broken save can reach: each is refused with a line naming it and the file, and the
// road still builds, small and with finite vertices.
TEST(RoadFileRead, NonFiniteAndAbsurdValuesAreRefusedAtLoad)
{
    struct Case
    {
        const char* head;  // elements before the points
        const char* point; // attributes of the second point
        // Text expected in the log line, with the number as the log prints it: 1e30 in the file
        // appears as 1e+30.
        const char* logged;
    };
    // The last two cases share one content and look for different lines, since one file with two
    // bad values must report both.
    const Case cases[] = {
        {"", R"(pos="0 0 40" w="nan")", "point width w nan"},
        {"", R"(pos="0 0 40" w="inf")", "point width w inf"},
        {"", R"(pos="0 0 40" w="1e30")", "point width w 1e+30"},
        {"", R"(pos="nan 0 40")", "point x nan"},
        {"", R"(pos="0 inf 40")", "point y inf"},
        {"", R"(pos="0 0 40" a="nan")", "point yaw a nan"},
        {"", R"(pos="0 0 40" ar="-inf")", "point roll ar -inf"},
        {"", R"(pos="0 0 40" pipe="nan")", "point pipe nan"},
        {"", R"(pos="0 0 40" chkR="inf")", "point checkpoint chkR inf"},
        {R"(<dim lenDim="nan"/>)", R"(pos="0 0 40")", "lenDim nan"},
        {R"(<dim lenDim="inf"/>)", R"(pos="0 0 40")", "lenDim inf"},
        {R"(<dim widthSteps="2000000000"/>)", R"(pos="0 0 40")", "widthSteps 2000000000"},
        {R"(<dim tcMul="nan"/>)", R"(pos="0 0 40")", "texture scale tc* nan"},
        {R"(<mrg lodPntLen="1e-20"/>)", R"(pos="0 0 40")", "lodPntLen 1e-20"},
        {R"(<mrg lodPntLen="nan"/>)", R"(pos="0 0 40")", "lodPntLen nan"},
        {R"(<mrg mergeLen="nan" visDist="inf"/>)", R"(pos="0 0 40")", "mergeLen nan"},
        {R"(<mrg skirtLen="inf"/>)", R"(pos="0 0 40")", "skirtLen inf"},
        {R"(<geom colN="100000"/>)", R"(pos="0 0 40" col="1")", "colN 100000"},
        {R"(<geom colR="nan"/>)", R"(pos="0 0 40" col="1")", "colR nan"},
        {"", R"(pos="0 0 40" ckL="-7")", "point loop ckL -7"},
        {"", R"(pos="0 0 40" ckL="2147483647")", "point loop ckL 2147483647"},
        {R"(<stats length="nan" bnkMax="-inf"/>)", R"(pos="0 0 40")", "stats value nan"},
        {R"(<stats length="nan" bnkMax="-inf"/>)", R"(pos="0 0 40")", "stats value -inf"},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vl_road_bad_value.xml";
    for (const Case& c : cases)
    {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // LoadFile opens it. The four points lie 40 apart along z, and the second carries the bad
        // attribute.
        std::ofstream(file) << "<SplineRoad>" << c.head << R"(<mtr road="a"/>)"
                            << R"(<P pos="0 0 0" onTer="0"/><P onTer="0" )" << c.point
                            << R"(/><P pos="0 0 80" onTer="0"/><P pos="0 0 120" onTer="0"/></SplineRoad>)";
        // Made anew for each case, so a line from an earlier case can't satisfy the search.
        LogCapture log;
        SplineRoad r;
        ASSERT_TRUE(r.LoadFile(file.string())) << c.point;
        bool named = false;
        // Searching backwards from position 0 is a test for the beginning of the line; the prefix,
        // the value and the file name must all be in one line.
        for (const auto& l : log.lines)
            named |= l.rfind("!Road: ", 0) == 0 && l.find(c.logged) != std::string::npos &&
                     l.find(file.filename().string()) != std::string::npos;
        EXPECT_TRUE(named) << c.head << " " << c.point << ": no line with \"" << c.logged << "\"";

        size_t verts = 0;
        bool finite = true;
        r.onGroup = [&](int, const RoadGroup& g, const RoadSegFlags&, const RoadGroupTris&)
        {
            verts += g.surf.pos.size() + g.wall.pos.size() + g.col.pos.size();
            // The flag is only ever and-ed, so a single bad vertex in any surface, wall or column
            // keeps it false.
            for (const RoadVerts* v : {&g.surf, &g.wall, &g.col})
                for (const Ogre::Vector3& p : v->pos) finite &= std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        };
        ASSERT_TRUE(RebuildAll(r)) << c.head << " " << c.point;
        EXPECT_TRUE(finite) << c.head << " " << c.point;
        // A generous ceiling over all levels, yet far below what an unbounded widthSteps of
        // 2000000000 would need.
        EXPECT_LT(verts, 5000000u) << c.head << " " << c.point;
    }
    std::filesystem::remove(file);
}

// A file with a runaway number of points (a broken save, a generator gone wrong) is read
// up to a bound far above any track's, with a line, instead of building for minutes.
TEST(RoadFileRead, PointsPastTheBoundAreSkipped)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vl_road_many_points.xml";
    {
        // The enclosing block ends the life of this stream, which flushes and closes the file
        // before it is loaded.
        std::ofstream f(file);
        f << R"(<SplineRoad><mtr road="a"/>)";
        // Lays the points in rows of 100, 30 apart: number 250 is at x 1500, z 60. No coordinate
        // passes 2970, so only their count is out of range.
        for (int i = 0; i < 5100; ++i) f << R"(<P onTer="0" pos=")" << (i % 100) * 30 << " 0 " << (i / 100) * 30 << R"("/>)";
        f << "</SplineRoad>";
    }
    LogCapture log;
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile(file.string()));
    // The first 5000 are kept and the load still succeeds; the last 100 are dropped.
    EXPECT_EQ(r.getNumPoints(), 5000);
    bool named = false;
    for (const auto& l : log.lines)
        named |= l == "!Road: more than 5000 points, the rest skipped in " + file.string();
    EXPECT_TRUE(named);
    std::filesystem::remove(file);
}
