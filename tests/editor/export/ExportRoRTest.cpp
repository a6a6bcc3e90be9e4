// The exporter's frame without a window: its folder checks, the pack index, the copy,
// the descriptor's names and the road sampling, on a scene filled as a test track's would be.
#include "GameRun.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/TrackGuid.h"
#include "vehicle/TrackSurface.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;
// Counts the log lines that hold the text, so a line with two hits still counts once. ExportTrack
// starts the log afresh: the pack test finds the listing message once after one export and not at
// all after the next.
int Lines(const ExportLog& log, const std::string& text)
{
    int n = 0;
    for (const std::string& l : log.lines) n += l.find(text) != std::string::npos;
    return n;
}
} // namespace

// The exporter gets the addresses of the settings, scene and log, so a test changes these between
// calls and the next export sees the new values.
class ExportRoRTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("vl_export_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed test leaves its folder behind, and a later process may get the same id.
        fs::remove_all(dir);
        // The same rock.mesh lies in a pack of each mods folder, so the pack name found for it
        // tells which folder was indexed. vl-plain has a mesh but no .assetpack.
        for (const char* p : {"mods/vl-a/a.assetpack", "mods/vl-a/rock.mesh", "mods2/VL-b/b.AssetPack",
                              "mods2/VL-b/rock.mesh", "mods/vl-plain/rock2.mesh"})
        {
            fs::create_directories((dir / p).parent_path());
            std::ofstream(dir / p) << "x";
        }
        set.track = "Trk";
        // Without a separator at its end, which ExportTrack adds. Tests that call a converter
        // directly append the "/" themselves.
        set.rorPathExport = (dir / "mods").string();
        set.rorPathOldVL = (dir / "old").string();
    }
    void TearDown() override
    {
        // After a failure the written files stay for a look at them.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
    EditorSettings set;
    SceneContainer scene{nullptr, {}};
    ExportLog log;
    // Declared last, so that what it points to is built before it and destroyed after it.
    ExportRoR ex{&set, &scene, &log};
};

TEST(TrackGuid, NameHashIsFnv1aOfTheNameLow48Bits)
{
    // With no characters to mix in, the hash stays at the offset basis; dropping its top four hex
    // digits, cbf2, leaves these twelve.
    EXPECT_EQ(TrackNameHash(""), "9CE484222325");  // offset basis cbf29ce484222325
    EXPECT_EQ(TrackNameHash("a"), "DC4C8601EC8C"); // af63dc4c8601ec8c
    EXPECT_EQ(TrackNameHash("Isl6-Flooded"), TrackNameHash(std::string("Isl6-") + "Flooded"));
}

TEST_F(ExportRoRTest, PacksAreListedOnlyForAGoodFolderAndAgainForAnotherOne)
{
    const std::string mods = set.rorPathExport;
    // An empty path must stop the export before packs are listed or a track folder is made.
    set.rorPathExport.clear();
    ex.ExportTrack();
    EXPECT_EQ(Lines(log, "ERR   Export path empty. Need to set export RoR path first."), 1);
    EXPECT_EQ(Lines(log, "Started List RoR packs.."), 0);
    EXPECT_FALSE(fs::exists(dir / "mods" / "_Trk"));

    set.rorPathExport = mods; // no separator at its end: one is added
    ex.ExportTrack();
    // The corrected path is written back to the settings, not just used for this run.
    EXPECT_EQ(set.rorPathExport, mods + "/");
    EXPECT_EQ(Lines(log, "Started List RoR packs.."), 1);
    EXPECT_EQ(ex.meshPacks.at("rock.mesh"), "vl-a");
    EXPECT_EQ(ex.meshPacks.count("rock2.mesh"), 0u) << "no .assetpack: no pack";
    EXPECT_TRUE(fs::exists(dir / "mods" / "_Trk" / "Trk.terrn2"));

    ex.ExportTrack(); // the same folder: the index stays
    EXPECT_EQ(Lines(log, "Started List RoR packs.."), 0);

    set.rorPathExport = (dir / "mods2").string() + "/";
    ex.ExportTrack();
    EXPECT_EQ(Lines(log, "Started List RoR packs.."), 1);
    // The second folder's index replaces the first: the same key gave vl-a before.
    EXPECT_EQ(ex.meshPacks.at("rock.mesh"), "VL-b") << "prefix and ending matched without case";
    EXPECT_TRUE(ex.MeshInPacks("rock.mesh"));
    EXPECT_FALSE(ex.MeshInPacks("Rock.mesh")) << "lookups are exact";
}

TEST_F(ExportRoRTest, DescriptorNamesOnlyTheFilesWritten)
{
    // No terrain, road, objects or plants: the sky script alone beside the descriptor.
    ex.ExportTrack();
    const std::string d = ReadText(dir / "mods" / "_Trk" / "Trk.terrn2");
    EXPECT_NE(d.find("\n[Objects]\n\n"), std::string::npos) << d;
    EXPECT_EQ(d.find("[Scripts]"), std::string::npos) << d;
    EXPECT_EQ(d.find("stat4"), std::string::npos) << d;
    // The blank line right after it shows that no WaterLine is written without water.
    EXPECT_NE(d.find("\nWater=0\n\n"), std::string::npos) << d;
    // The 48-bit hash gives twelve hex digits, just the length of a GUID's last group; the groups
    // before it are fixed here.
    EXPECT_NE(d.find("\nGUID = 11223344-5566-7788-0000-" + TrackNameHash("Trk") + "\n"), std::string::npos) << d;
    // These packs are named although the test's mods folder holds none of them.
    EXPECT_NE(d.find("\nvl-checkpoint-v1.assetpack=\nvl-grass-v1.assetpack=\nvl-materials-v1.assetpack=\n"),
              std::string::npos)
        << d;
    EXPECT_TRUE(fs::exists(dir / "mods" / "_Trk" / "Trk.os"));
    EXPECT_FALSE(fs::exists(dir / "mods" / "_Trk" / "Trk.raw"));
}

TEST_F(ExportRoRTest, CopyReplacesItsTargetAndAFailedCopyKeepsIt)
{
    fs::create_directories(dir / "c");
    std::ofstream(dir / "c" / "to") << "old";
    // The target may not be emptied before the source is known to be readable, or a failed copy
    // would lose the old file.
    EXPECT_FALSE(ex.CopyDataFile((dir / "c" / "missing").string(), (dir / "c" / "to").string()));
    EXPECT_EQ(ReadText(dir / "c" / "to"), "old");
    std::ofstream(dir / "c" / "from") << "new";
    EXPECT_TRUE(ex.CopyDataFile((dir / "c" / "from").string(), (dir / "c" / "to").string()));
    EXPECT_EQ(ReadText(dir / "c" / "to"), "new");
}

TEST_F(ExportRoRTest, ZeroRoadStepsAddNoSamples)
{
    auto road = std::make_unique<SplineRoad>();
    SplineRoad* r = road.get();
    scene.roads.push_back(r); // borrowed: the editor's teardown frees the roads, not the container
    for (const Ogre::Vector3& p : {Ogre::Vector3(0, 5, 0), Ogre::Vector3(100, 5, 0), Ogre::Vector3(50, 5, 80)})
    {
        SplinePoint sp;
        sp.pos = p, sp.onTer = false, sp.aRoll = 30.f, sp.aType = AngleType::Manual;
        r->mP.push_back(sp);
    }
    r->mP[1].aRoll = -30.f;
    r->isLooped = true;
    // Called after the points and the loop flag are set, so that the tangents fit the final closed
    // shape.
    r->RecalcTangents();
    scene.scn->rorExport.d = 0.f, scene.scn->rorExport.a = 0.f;
    ex.ExportTrack();
    EXPECT_EQ(Lines(log, "Roads: 1  total divs: 4"), 1) << "one sample for each of the 3 + 1 segments";
    EXPECT_TRUE(ex.hasRoad);
    const std::string tobj = ReadText(dir / "mods" / "_Trk" / "Trk-road.tobj");
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the line.
    EXPECT_EQ(tobj.rfind("rot_yxz\n", 0), 0u) << tobj;
    EXPECT_NE(ReadText(dir / "mods" / "_Trk" / "Trk.terrn2").find("\nTrk-road.tobj=\n"), std::string::npos);
    // The road is freed when this test body ends, but the scene lives on in the fixture; clearing
    // the list keeps it from holding a dangling pointer.
    scene.roads.clear();
}

TEST_F(ExportRoRTest, SurfacesFileNamesThisGameAndTheWheelEffects)
{
    std::vector<TrackSurface> surf(2);
    surf[0].name = "roadWet", surf[0].frictionTread = 0.9f;
    surf[1].name = "Stone", surf[1].frictionTread = 1.f;
    // Only the address is handed over, so the vector has to outlive the conversion.
    ex.surfaces = &surf;
    set.rorPathExport += "/";
    ex.ConvertSurfaces();
    const std::string s = ReadText(dir / "mods" / "vl-checkpoint-v1" / "vl-surfaces.cfg");
    EXPECT_EQ(s.rfind("[general]\nversion = 3\ndescription = Ground models for all Vellora tracks. Converted from "
                      "vellora3 surfaces.cfg\n\n",
                      0),
              0u)
        << s;
    EXPECT_NE(s.find("[vl-roadWet]\nadhesion velocity = 3\nstatic friction coefficient = 1\n"
                     "sliding friction coefficient = 0.9\nhydrodynamic friction = 0.001\nstribeck velocity = 4\n\n"
                     "fx_particle_name = vl-WetRoad\n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("[vl-Stone]\n"), std::string::npos);
    // A surface without a wheel effect leaves an empty line where roadWet has its
    // fx_particle_name. The value 0.006 sets this block apart from roadWet's, which has 0.001.
    EXPECT_NE(s.find("hydrodynamic friction = 0.006\nstribeck velocity = 4\n\n\n"), std::string::npos) << s;
}

TEST_F(ExportRoRTest, MaterialsBecomeRoRScriptsByTheirLineRules)
{
    fs::create_directories(dir / "old" / "materials" / "scene");
    std::ofstream(dir / "old" / "materials" / "scene" / "grass.mat")
        << "ambient 9 9 9\n"                        // above the first material: dropped by it
        << "material grassA {\n"                    // the file's first: no " : grass"
        << "  diffuseMap grassA.png }\n"
        << "  alpha_rejection greater 128\n"
        << "material grassB parent base\n"          // a parent: no " : grass"
        << "  diffuse true\n"                       // a switch, not a colour
        << "material grassC\n"
        << "  diffuse 0.5 0.5 0.5\n"
        << "  cull_hardware none\n";
    set.rorPathExport += "/";
    ex.ConvertMaterials();
    const std::string m = ReadText(dir / "mods" / "materials" / "grass.material");
    // The brace after grassA.png is cut from the texture name and does not end the material: the
    // alpha_rejection line below it still lands in grassA. The texture unit is written after the
    // pass's other lines, though its source line came first. For grassC, with neither a parent nor
    // first place, the file's name becomes the parent, and its cull_hardware none brings a
    // cull_software none along.
    EXPECT_EQ(m, "material grassA\n{\n\ttechnique\n\t{\n\t\tpass\n\t\t{\n\t\t\talpha_rejection greater 128\n"
                 "\t\t\ttexture_unit\n\t\t\t{\n\t\t\t\ttexture\tgrassA.png\n\t\t\t\ttex_address_mode clamp\n\t\t\t}\n"
                 "\t\t}\n\t}\n}\n\n"
                 "material grassB : base\n{\n\ttechnique\n\t{\n\t\tpass\n\t\t{\n\t\t}\n\t}\n}\n\n"
                 "material grassC : grass\n{\n\ttechnique\n\t{\n\t\tpass\n\t\t{\n\t\t\tdiffuse 0.5 0.5 0.5\n"
                 "\t\t\tcull_hardware none\n\t\t\tcull_software none\n\t\t}\n\t}\n}\n\n");
    // The searched text starts with a line feed, so the count stands inside a log entry of several
    // lines.
    EXPECT_EQ(Lines(log, "\nCount: 3"), 1) << "only the materials written count";
    EXPECT_TRUE(fs::exists(dir / "mods" / "materials" / "rocks.material")) << "a missing source gives an empty file";
}

TEST_F(ExportRoRTest, EveryMeshGetsADefinitionBesideItAndKeepsItsOwnFile)
{
    fs::create_directories(dir / "mods" / "trees");
    std::ofstream(dir / "mods" / "trees" / "pine.mesh") << "m";
    // The ending is matched without case; the definition keeps the stem's case and gets a
    // lower-case .odef.
    std::ofstream(dir / "mods" / "trees" / "OAK.MESH") << "m";
    set.rorPathExport += "/";
    ex.CreateOdefs();
    EXPECT_EQ(ReadText(dir / "mods" / "trees" / "pine.odef"),
              "pine.mesh\n1, 1, 1\n\nbeginmesh\nmesh pine.mesh\nstdfriction concrete\nendmesh\n\nend\n");
    EXPECT_TRUE(fs::exists(dir / "mods" / "trees" / "OAK.odef"));
    EXPECT_EQ(ReadText(dir / "mods" / "trees" / "OAK.MESH"), "m");
    // The meshes SetUp put into vl-a and vl-plain are not among the two.
    EXPECT_EQ(Lines(log, "Count all: 2"), 1);
}

// The names a terrain layer's textures take in RoR's layouts: always PNG, which keeps
// the alpha the layouts need; only the names, nothing written or logged.
TEST_F(ExportRoRTest, TerrainTextureNamesAreThoseOfRoRsLayouts)
{
    struct Row
    {
        const char *diff, *norm, *ds, *nh;
    };
    // In a .jpg name a final _d or _n turns into _ds or _nh; a .jpg diffuse name without _d gets
    // _ds appended. The .tga names keep their _d and _n and get the ending after it, so dirt_d.tga
    // gives dirt_d_ds.png. Names already in the target form pass unchanged, and an empty normal
    // map name stays empty.
    const Row rows[] = {
        {"rock_d.jpg", "rock_n.jpg", "rock_ds.png", "rock_nh.png"},
        {"grass_green.jpg", "grass_green_n.jpg", "grass_green_ds.png", "grass_green_nh.png"},
        {"dirt_d.tga", "dirt_n.tga", "dirt_d_ds.png", "dirt_n_nh.png"},
        {"done_ds.png", "done_nh.png", "done_ds.png", "done_nh.png"},
        {"flat_grid.jpg", "", "flat_grid_ds.png", ""},
    };
    for (const Row& r : rows)
    {
        const auto names = ex.ConvertTerrainTex(r.diff, r.norm, (dir / "out").string(), false);
        EXPECT_EQ(names.first, r.ds) << r.diff;
        EXPECT_EQ(names.second, r.nh) << r.norm;
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// A flat terrain has no height range: every sample is 0, not a division by zero.
TEST_F(ExportRoRTest, FlatTerrainWritesZeroHeights)
{
    vl::TerrainData td;
    td.iTerSize = td.iVertsX = 4, td.fTriangleSize = 2.f;
    // 4 x 4 heights, all 5: highest minus lowest is 0, and scaling by that range would compute 0 /
    // 0.
    td.hfHeight.assign(16, 5.f);
    scene.scn->tds.push_back(td);
    ex.ExportTrack();
    const std::string raw = ReadText(dir / "mods" / "_Trk" / "Trk.raw");
    // Comparing with a string of 50 zero bytes checks the file's length along with its content.
    EXPECT_EQ(raw, std::string(5 * 5 * 2, '\0')) << "(4 + 1) x (4 + 1) samples of 0";
    const std::string otc = ReadText(dir / "mods" / "_Trk" / "Trk.otc");
    EXPECT_NE(otc.find("\nWorldSizeY=0\n"), std::string::npos) << otc;
    EXPECT_NE(otc.find("\nHeightmap.0.0.raw.size=5\n"), std::string::npos) << otc;
}

// Mesh names come from a scene file: only a plain name becomes a file name.
TEST_F(ExportRoRTest, ObjectMeshNamesThatAreNoPlainNamesWriteNothing)
{
    // A path that climbs out of the track folder, one into a subfolder, and a bare parent folder
    // name.
    for (const char* bad : {"../../evil", "sub/rock", ".."})
    {
        vl::SceneObject o;
        // Static, because dynamic objects get no definition anyway and would not show that the
        // name is what stops it.
        o.name = bad, o.isStatic = true;
        scene.scn->objects.push_back(o);
    }
    ex.ExportTrack();
    EXPECT_EQ(Lines(log, "object mesh name is no plain file name: "), 3);
    // Where "../../evil-0.odef" would land when taken from mods/_Trk.
    EXPECT_FALSE(fs::exists(dir / "evil-0.odef"));
    EXPECT_FALSE(fs::exists(dir / "mods" / "_Trk" / "sub"));
    // Refused objects still count as objects; only the definition and mesh counts stay at 0.
    EXPECT_EQ(Lines(log, "Objects: 3  odef: 0  meshes: 0"), 1);
}
