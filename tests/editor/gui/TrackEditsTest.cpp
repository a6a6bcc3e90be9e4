// The tools page's whole-track edits on the shipped tracks, read by the real loaders.
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "gui/TrackEdits.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The returned path is the track's folder in the source tree, so the tests load the shipped files
// where they lie and must save elsewhere.
std::string Track(const std::string& name)
{
    return std::string(VL_SOURCE_DIR) + "/data/tracks/" + name;
}

// Another value of the same kind: numbers (and each number of a vector) grow, names change.
std::string Changed(const std::string& v)
{
    std::istringstream in(v);
    std::string out;
    for (std::string word; in >> word;)
    {
        char* end = nullptr;
        const double d = std::strtod(word.c_str(), &end);
        // strtod stops at the first character it can't use, so only a word consumed to its
        // terminator counts as a number. A word read by >> is never empty, so an empty one can't
        // pass as a number here.
        const bool number = end && *end == '\0';
        // A number without a point or exponent is kept an integer: "12" becomes "13". Others move
        // a quarter of the way towards 1, so "0.5" becomes "0.625000" and a value between 0 and 1
        // stays in that range. A name such as "road" becomes "road_b".
        const bool whole = word.find_first_of(".eE") == std::string::npos;
        const std::string next = !number ? word + "_b"
                                 : whole ? std::to_string(int(d) + 1)
                                         : std::to_string(float(d) * 0.75f + 0.25f);
        out += (out.empty() ? "" : " ") + next;
    }
    // An empty attribute yields no words, so it gets a text of its own instead of staying empty.
    return out.empty() ? "b" : out;
}
} // namespace

// Both roads are loaded from different shipped tracks, then the target is compared with the source
// for what must be copied and with its own earlier state for what must stay.
TEST(TrackEdits, CopyRoadParsTakesMaterialsAndValuesButNotPointsOrWalls)
{
    SplineRoad to, from;
    ASSERT_TRUE(to.LoadFile(Track("Test1-Flat") + "/road.xml", true));
    ASSERT_TRUE(from.LoadFile(Track("Des4-Canyon") + "/road.xml", true));
    // Set after loading, so these expectations don't hang on what the shipped road file holds.
    from.SetMaterial(2, "pipe_glass2"), from.widthSteps = 13, from.colN = 7;
    // Taken by value before the call, because CopyRoadPars changes the target in place.
    const auto points = to.mP;
    const std::string wall = to.sMtrWall;
    const bool loop = to.isLooped;
    trackedits::CopyRoadPars(from, to);
    EXPECT_EQ(to.sMtrRoad, from.sMtrRoad);
    EXPECT_EQ(to.sMtrPipe, from.sMtrPipe);
    EXPECT_TRUE(to.bMtrPipeGlass[2]) << "the glass flag follows the pipe";
    EXPECT_EQ(to.widthSteps, 13);
    EXPECT_EQ(to.colN, 7);
    EXPECT_FLOAT_EQ(to.heightOfs, from.heightOfs);
    EXPECT_FLOAT_EQ(to.visBehind, from.visBehind);
    EXPECT_EQ(to.sMtrWall, wall);
    EXPECT_EQ(to.isLooped, loop);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the old size.
    ASSERT_EQ(to.mP.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(to.mP[i].pos, points[i].pos) << i;
}

// The road as its file holds it, points and every value: saved, the copy is the source's file.
TEST(TrackEdits, CopyRoadTakesTheWholeRoadOfItsSource)
{
    const std::string dir = ::testing::TempDir();
    for (const char* source : {"Des4-Canyon", "For2-Hills"})
    {
        SCOPED_TRACE(source);
        SplineRoad to, from;
        ASSERT_TRUE(to.LoadFile(Track("Test1-Flat") + "/road.xml", true));
        ASSERT_TRUE(from.LoadFile(Track(source) + "/road.xml", true));
        // With equal counts, a copy that left the number of points alone could go unnoticed.
        ASSERT_NE(to.getNumPoints(), from.getNumPoints());
        to.selection.insert(0), to.activePoint = 1; // editing state of the road copied over
        trackedits::CopyRoad(from, to);
        EXPECT_TRUE(to.selection.empty());
        EXPECT_EQ(to.activePoint, -1);
        ASSERT_TRUE(from.SaveFile(dir + "/copy_from.xml"));
        ASSERT_TRUE(to.SaveFile(dir + "/copy_to.xml"));
        std::ifstream a(dir + "/copy_from.xml"), b(dir + "/copy_to.xml");
        std::stringstream fa, fb;
        fa << a.rdbuf(), fb << b.rdbuf();
        // Files that failed to open would give two empty texts, which compare equal; the size
        // check rules that out.
        EXPECT_GT(fa.str().size(), 200u);
        EXPECT_EQ(fb.str(), fa.str());
    }
}

// Each value the file holds, changed alone in the source, reaches the copy: a value added
// to road files later is copied without being named here.
TEST(TrackEdits, CopyRoadTakesEachValueOfTheFileChangedAlone)
{
    SplineRoad shipped;
    ASSERT_TRUE(shipped.LoadFile(Track("Des4-Canyon") + "/road.xml", true));
    tinyxml2::XMLDocument base;
    // Parsed from the text the road itself saves, so the loops below walk exactly the attributes
    // that saving writes.
    ASSERT_EQ(base.Parse(shipped.SaveText().c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = base.RootElement();
    ASSERT_NE(root, nullptr);
    int changed = 0;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const bool point = std::string(e->Name()) == "P";
        // The lookup by name further down returns the first P element, so it is the only point
        // whose attributes can be changed that way.
        if (point && e != root->FirstChildElement("P")) continue; // the first point stands for all
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        {
            SCOPED_TRACE(std::string(e->Name()) + " " + a->Name() + "=" + a->Value());
            tinyxml2::XMLDocument doc;
            // A fresh copy each round keeps the changes apart: every document differs from the
            // base in one attribute.
            base.DeepCopy(&doc);
            tinyxml2::XMLElement* at = doc.RootElement()->FirstChildElement(e->Name());
            at->SetAttribute(a->Name(), Changed(a->Value()).c_str());
            tinyxml2::XMLPrinter text;
            doc.Print(&text);
            SplineRoad from, to;
            ASSERT_TRUE(from.LoadText(text.CStr(), "changed road", true));
            ASSERT_TRUE(to.LoadFile(Track("Test1-Flat") + "/road.xml", true));
            trackedits::CopyRoad(from, to);
            EXPECT_EQ(to.SaveText(), from.SaveText());
            // Adds 1 only if the change survived loading and shows in the source's saved text. A
            // change lost on loading would let the comparison above pass without proving anything,
            // hence the minimum count after the loops.
            changed += from.SaveText() != shipped.SaveText();
        }
    }
    EXPECT_GT(changed, 20) << "the changes reach the source's own text";
}

// The list also holds a road that has no points to begin with and a null pointer; the call has to
// get through both.
TEST(TrackEdits, ClearRoadsLeavesEveryRoadWithoutPoints)
{
    SplineRoad a, b, empty;
    ASSERT_TRUE(a.LoadFile(Track("Test1-Flat") + "/road.xml", true));
    ASSERT_TRUE(b.LoadFile(Track("For2-Hills") + "/road.xml", true));
    ASSERT_GT(a.getNumPoints(), 2);
    trackedits::ClearRoads({&a, &b, &empty, nullptr});
    EXPECT_EQ(a.getNumPoints(), 0);
    EXPECT_EQ(b.getNumPoints(), 0);
    EXPECT_EQ(empty.getNumPoints(), 0);
}

// Horizontal sizes scale, heights stay; the factor never falls below 0.1.
TEST(TrackEdits, ScaleTrackScalesHorizontallyOnly)
{
    struct Case
    {
        float asked, used;
    };
    // The last two cases ask for 0.01 and -3 and must both be scaled by 0.1, so a negative factor
    // doesn't mirror the track.
    for (const Case c :
         {Case{2.f, 2.f}, Case{0.5f, 0.5f}, Case{1.f, 1.f}, Case{0.01f, 0.1f}, Case{-3.f, 0.1f}})
    {
        SCOPED_TRACE(c.asked);
        vl::Scene s;
        ASSERT_TRUE(s.LoadXml(Track("Isl6-Flooded") + "/scene.xml"));
        ASSERT_FALSE(s.fluids.empty());
        ASSERT_FALSE(s.tds.empty());
        // An object with known coordinates is added, so the scene surely has one to check. At
        // factor 2 it moves from (10, -20, 3) to (20, -40, 3).
        vl::SceneObject o;
        o.pos = {10.f, -20.f, 3.f};
        s.objects.push_back(o);
        // Copied after the object is added and before scaling, as the reference for the
        // expectations below.
        const vl::Scene was = s;
        SplineRoad r;
        ASSERT_TRUE(r.LoadFile(Track("Isl6-Flooded") + "/road.xml", true));
        for (SplinePoint& p : r.mP) p.onTer = false; // no terrain here: heights must stay
        const auto pts = r.mP;

        // The return value is the factor really applied, and the checks below use that one, not
        // the one asked for.
        EXPECT_FLOAT_EQ(trackedits::ScaleTrack(c.asked, s, {&r}), c.used);
        const float f = c.used;
        for (size_t i = 0; i < pts.size(); ++i)
        {
            EXPECT_NEAR(r.mP[i].pos.x, pts[i].pos.x * f, 1e-3f);
            EXPECT_NEAR(r.mP[i].pos.z, pts[i].pos.z * f, 1e-3f);
            EXPECT_FLOAT_EQ(r.mP[i].pos.y, pts[i].pos.y);
            EXPECT_FLOAT_EQ(r.mP[i].width, pts[i].width * f);
        }
        // Fluid boxes, like road points, have y as their height, so x and z scale here, while the
        // object and the start positions below keep z.
        const vl::FluidBox &fb = s.fluids[0], &fw = was.fluids[0];
        EXPECT_FLOAT_EQ(fb.pos.x, fw.pos.x * f);
        EXPECT_FLOAT_EQ(fb.size.z, fw.size.z * f);
        EXPECT_FLOAT_EQ(fb.pos.y, fw.pos.y);
        EXPECT_FLOAT_EQ(fb.size.y, fw.size.y) << "depth stays";
        EXPECT_EQ(s.objects.back().pos, Ogre::Vector3(10.f * f, -20.f * f, 3.f)) << "simulation axes: z up";
        EXPECT_FLOAT_EQ(s.tds[0].fTriangleSize, was.tds[0].fTriangleSize * f);
        // Both sides are read from the scaled scene: the world size has to be brought in line with
        // the new triangle size, not left at its old value.
        EXPECT_FLOAT_EQ(s.tds[0].fTerWorldSize, float(s.tds[0].iVertsX) * s.tds[0].fTriangleSize);
        // The second start position is checked for scaling and the first for its height, so
        // scaling only the first entry would fail.
        EXPECT_FLOAT_EQ(s.startPos[1].x, was.startPos[1].x * f);
        EXPECT_FLOAT_EQ(s.startPos[0].z, was.startPos[0].z);
    }
}
