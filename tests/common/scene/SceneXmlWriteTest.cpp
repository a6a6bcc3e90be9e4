// The scene writer against the reader: every shipped track read, written and read
// again gives the same values; the omitted-when-default attributes stay out.
#include "TempDir.h"
#include "common/scene/Scene.h"
#include "LogLines.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace tinyxml2;

namespace
{
// Reads the bytes as they are. Binary mode avoids line end conversion, so comparing two results
// compares the files themselves.
std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The numbers of an attribute ("1 2.5 3"), or none when it is a name.
bool Numbers(const char* text, std::vector<float>& out)
{
    out.clear();
    std::istringstream in(text);
    std::string word;
    while (in >> word)
    {
        // strtof must use up the whole word: "2.5" passes, while "2x" stops early and makes the
        // text a name. After a false result out may still hold the numbers read before that word,
        // so callers must not use it then.
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        if (end == word.c_str() || *end) return false;
        out.push_back(v);
    }
    // An empty text has no numbers and counts as a name, so SameValue compares it as a string.
    return !out.empty();
}

// Attributes the writer leaves out when they hold the reader's default, with that default.
const std::map<std::string, std::string> OmittedDefaults = {
    {"car@damage", "1"},      {"car@road1mtr", "1"},   {"car@gravity", "9.81"},  {"car@noWrongChks", "0"},
    {"car@needLights", "0"},  {"car@denyRev", "0"},    {"sound@vol", "1"},       {"sky@windAmt", "0"},
    {"sky@skyYaw", "0"},      {"fogH@dmg", "0"},       {"terrain@posX", "0"},    {"terrain@posZ", "0"},
    {"terrain@specPowEm", "2"}, {"terrain@horiz", "0"}, {"terrain@collis", "1"}, {"terrain@veget", "1"},
    {"terrain@emissive", "0"}, {"terrain@reflect", "0"}, {"texture@dmg", "0"},   {"o@sc", "1 1 1"},
    {"o@sh", "1"},            {"o@stat", "0"},         {"o@mat", ""},           {"terrain@bL", "1"},
    {"terrain@bR", "1"},      {"terrain@bF", "1"},     {"terrain@bB", "1"},
    {"texture@on", "1"}}; // road surfaces carry no switch

// The child of b that stands for a's child c: the same name and place among its
// namesakes; road surface textures by their road number.
const XMLElement* Counterpart(const XMLElement* c, const XMLElement* b, std::map<std::string, const XMLElement*>& next)
{
    const std::string name = c->Name();
    // Road textures are matched by the text of their road attribute and not by place, so their
    // order among the other textures does not matter.
    if (const char* road = c->Attribute("road"))
    {
        for (const XMLElement* x = b->FirstChildElement("texture"); x; x = x->NextSiblingElement("texture"))
            if (x->Attribute("road") && std::string(x->Attribute("road")) == road) return x;
        return nullptr;
    }
    // A reference into the map, so moving it on also records the last match for this name. The
    // entry is null on the first call, which starts the search at the first child.
    const XMLElement*& in = next[name];
    // The loop header does all the work: it steps to the next namesake and passes over road
    // textures. With textures plain, road, plain in b, the second plain one of a is paired with
    // the third element.
    for (in = in ? in->NextSiblingElement(name.c_str()) : b->FirstChildElement(name.c_str());
         in && name == "texture" && in->Attribute("road"); in = in->NextSiblingElement(name.c_str()))
    {
    }
    return in;
}

// Two texts that are both numbers are compared as float lists, so "1.0" equals "1" and "1 2"
// differs from "1 2 0". If either is a name, the texts must match exactly.
bool SameValue(const char* x, const char* y)
{
    std::vector<float> a, b;
    if (Numbers(x, a) && Numbers(y, b)) return a == b;
    return std::string(x) == y;
}

// Every attribute of the original is in the written file with the same value (or
// left out holding the default), element by element; returns the differences found.
void SameAttributes(const XMLElement* a, const XMLElement* b, const std::string& path, std::vector<std::string>& diffs)
{
    // Only the attributes of a are walked, so something extra in the written file is not reported
    // here. That allows the writer to add attributes that the track's file never had.
    for (const XMLAttribute* at = a->FirstAttribute(); at; at = at->Next())
    {
        const std::string key = std::string(a->Name()) + "@" + at->Name();
        if (key == "ver@num") continue; // always the current version
        const char* other = b->Attribute(at->Name());
        const auto omitted = OmittedDefaults.find(key);
        // Leaving an attribute out is accepted only if the original held the default. A missing
        // car@damage is fine for "1" or "1.0" but is listed as a difference for "0.5".
        if (!other && omitted != OmittedDefaults.end() && SameValue(at->Value(), omitted->second.c_str())) continue;
        if (!other)
            diffs.push_back(path + "@" + at->Name() + " missing");
        else if (!SameValue(at->Value(), other))
            diffs.push_back(path + "@" + at->Name() + ": " + at->Value() + " -> " + other);
    }
    // Made anew for each parent, so that the places of namesakes are counted within one element
    // and not across the whole tree.
    std::map<std::string, const XMLElement*> next;
    for (const XMLElement* c = a->FirstChildElement(); c; c = c->NextSiblingElement())
    {
        const XMLElement* in = Counterpart(c, b, next);
        // The old single "terrain" of the scene is written into "terrains".
        if (!in && std::string(c->Name()) == "terrain" && b->FirstChildElement("terrains"))
            in = b->FirstChildElement("terrains")->FirstChildElement("terrain");
        // A missing element is one difference. Its attributes and children are skipped, as there
        // is nothing to compare them with.
        if (!in)
        {
            diffs.push_back(path + "/" + c->Name() + " missing");
            continue;
        }
        SameAttributes(c, in, path + "/" + c->Name(), diffs);
    }
}

// Lists the folders that hold a scene.xml. A directory iterator gives no fixed order, so the list
// is sorted to run the tracks in the same order each time.
std::vector<fs::path> ShippedTracks()
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(VL_SOURCE_DIR) / "data" / "tracks"))
        if (fs::exists(e.path() / "scene.xml")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(SceneXmlWrite, EveryShippedTrackReadsBackTheSame)
{
    const auto tracks = ShippedTracks();
    // Keeps the loop below from passing without having compared anything.
    ASSERT_GE(tracks.size(), 3u);
    for (const fs::path& trk : tracks)
    {
        SCOPED_TRACE(trk.filename().string());
        TempDir tmp("scene_write_" + trk.filename().string());
        // The first scene is read beside its own heightmaps, but the second is read from this
        // folder. Without the copies its terrain sizes, and the tree density scaled by them, could
        // come out differently and the two written files would not match.
        for (const auto& e : fs::directory_iterator(trk)) // heightmaps give the terrains' sizes
            if (e.path().extension() == ".f32") fs::copy_file(e.path(), tmp.path() / e.path().filename());

        vl::Scene first;
        ASSERT_TRUE(first.LoadXml((trk / "scene.xml").string()));
        const std::string once = tmp.str("scene.xml");
        ASSERT_TRUE(first.SaveXml(once));

        // The XML is compared directly as well, because a value that both reader and writer ignore
        // would be missing from both written files and their comparison would not show it.
        XMLDocument orig, saved;
        ASSERT_EQ(orig.LoadFile((trk / "scene.xml").c_str()), XML_SUCCESS);
        ASSERT_EQ(saved.LoadFile(once.c_str()), XML_SUCCESS);
        std::vector<std::string> diffs;
        SameAttributes(orig.RootElement(), saved.RootElement(), "scene", diffs);
        EXPECT_TRUE(diffs.empty()) << ::testing::PrintToString(diffs);

        // Read back and written again: the same file, so every written value survived.
        vl::Scene second;
        ASSERT_TRUE(second.LoadXml(once));
        const std::string twice = tmp.str("scene2.xml");
        ASSERT_TRUE(second.SaveXml(twice));
        EXPECT_EQ(ReadFile(once), ReadFile(twice));
        // These compare with the scene read from the original file. The equal files above prove
        // only that nothing changed after the first writing.
        EXPECT_EQ(second.tds.size(), first.tds.size());
        EXPECT_EQ(second.objects.size(), first.objects.size());
        EXPECT_EQ(second.startPos[0], first.startPos[0]);
        EXPECT_EQ(second.startRot[0], first.startRot[0]);
    }
}

TEST(SceneXmlWrite, DefaultsLeaveTheirAttributesOutAndOthersIn)
{
    TempDir tmp("scene_write_defaults");
    vl::Scene sc;
    // Two entries in each list: the first object stays at its defaults and the second gets a
    // changed scale, so one file shows both the omitted and the written form.
    sc.tds.resize(2);
    sc.objects.resize(2);
    // Only z differs, and by very little. The attribute must still be written, so all three axes
    // count and the default is not matched with a wide tolerance.
    sc.objects[1].scale = Ogre::Vector3(1.f, 1.f, 1.0001f);
    sc.fields.resize(4);
    // One field of each type from 0 to 3, in the order in which the dir and target tables below
    // are indexed.
    for (int i = 0; i < 4; ++i) sc.fields[size_t(i)].type = i;
    // Only the last component is off its default, which is enough for the colour to be written.
    sc.grLayers[1].tcl = vl::HsvColour(0.f, 0.f, 1.f, 1.f, 0.001f);
    sc.lAmb.a = 4.5f;
    ASSERT_TRUE(sc.SaveXml(tmp.str("scene.xml")));
    XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(tmp.str("scene.xml").c_str()), XML_SUCCESS);
    const XMLElement* root = doc.RootElement();

    const XMLElement* car = root->FirstChildElement("car");
    for (const char* absent : {"damage", "gravity", "road1mtr", "denyRev"}) EXPECT_FALSE(car->Attribute(absent)) << absent;
    EXPECT_FALSE(root->FirstChildElement("sound")->Attribute("vol"));
    EXPECT_FALSE(root->FirstChildElement("fogH")->Attribute("dmg"));
    // No fluids, emitters or collectibles were added, yet their elements are expected, so an empty
    // list is still written as an empty element.
    for (const char* list : {"fluids", "objects", "emitters", "collectible", "fields"})
        EXPECT_TRUE(root->FirstChildElement(list)) << list;

    int terrains = 0;
    for (const XMLElement* t = root->FirstChildElement("terrains")->FirstChildElement("terrain"); t;
         t = t->NextSiblingElement("terrain"), ++terrains)
    {
        int textures = 0, roads = 0;
        for (const XMLElement* x = t->FirstChildElement("texture"); x; x = x->NextSiblingElement("texture"))
            (x->Attribute("road") ? roads : textures)++;
        // Each terrain carries its six layers and the four road layers, including those never
        // touched.
        EXPECT_EQ(textures, 6);
        EXPECT_EQ(roads, 4);
        EXPECT_TRUE(t->FirstChildElement("par"));
        EXPECT_FALSE(t->Attribute("specPowEm"));
        EXPECT_FALSE(t->Attribute("bL"));
    }
    EXPECT_EQ(terrains, 2);

    const XMLElement* o = root->FirstChildElement("objects")->FirstChildElement("o");
    // The first object has the default scale and leaves it out; the second is the one changed
    // above.
    EXPECT_FALSE(o->Attribute("sc"));
    EXPECT_TRUE(o->NextSiblingElement("o")->Attribute("sc"));

    // Fields: a direction only for type 1, a target only for type 2.
    const XMLElement* f = root->FirstChildElement("fields")->FirstChildElement("f");
    const bool dir[4] = {false, true, false, false}, target[4] = {false, false, true, false};
    for (int i = 0; i < 4; ++i, f = f->NextSiblingElement("f"))
    {
        EXPECT_EQ(f->Attribute("yaw") != nullptr, dir[i]) << i;
        EXPECT_EQ(f->Attribute("pos2") != nullptr, target[i]) << i;
    }

    const XMLElement* grass = root->FirstChildElement("veget")->FirstChildElement("grass");
    EXPECT_FALSE(grass->Attribute("cl"));
    EXPECT_TRUE(grass->NextSiblingElement("grass")->Attribute("cl"));
    int layers = 0;
    for (const XMLElement* l = root->FirstChildElement("veget")->FirstChildElement("layer"); l;
         l = l->NextSiblingElement("layer"), ++layers)
        EXPECT_FALSE(l->Attribute("name")) << "an untouched slot is only on=0";
    // All slots are written, even the unused ones, so the place of a layer element matches its
    // index in vegLayers.
    EXPECT_EQ(layers, vl::Scene::kVeget);
    // The alpha of 4.5 set above is written as 3.000, the limit for saved colours; the other
    // components are the scene's defaults.
    EXPECT_STREQ(root->FirstChildElement("light")->Attribute("ambient"), "0.160 0.000 0.450 3.000 0.000");
}

TEST(SceneXmlWrite, AnUnwritableFileIsReported)
{
    LogLines log;
    vl::Scene sc;
    // The folder does not exist and the writer does not create it, so saving returns false and the
    // message names the full path.
    EXPECT_FALSE(sc.SaveXml("/nonexistent-folder/scene.xml"));
    EXPECT_NE(log.text.find("!Error: Can't save scene.xml: /nonexistent-folder/scene.xml\n"), std::string::npos)
        << log.text;
}

namespace
{
// The element at a path of names from the root ("terrains/terrain/texture"), the first of each.
const XMLElement* At(const XMLElement* root, const std::string& path)
{
    // Goes down one name at a time and stops with null as soon as a step is missing. An empty path
    // gives the root itself.
    const XMLElement* e = root;
    std::istringstream in(path);
    for (std::string name; e && std::getline(in, name, '/');) e = e->FirstChildElement(name.c_str());
    return e;
}

// A rule is checked twice on one scene, first untouched and then after set has run. The expected
// texts have three forms: null for an absent attribute, an empty text for present with any value,
// and otherwise the exact text.
struct AttrRule
{
    const char* path;
    const char* attr;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must make
    // the whole change through the scene they get.
    void (*set)(vl::Scene&);
    const char* byDefault; // nullptr: left out
    const char* whenSet;   // nullptr: left out
};

// One case per attribute that the writer writes only under a condition, with the value forms.
const AttrRule AttrRules[] = {
    {"car", "damage", [](vl::Scene& s) { s.damageMul = 0.5f; }, nullptr, "0.5"},
    {"car", "road1mtr", [](vl::Scene& s) { s.road1mtr = false; }, nullptr, "0"},
    {"car", "noWrongChks", [](vl::Scene& s) { s.noWrongChks = true; }, nullptr, "1"},
    {"car", "needLights", [](vl::Scene& s) { s.needLights = true; }, nullptr, "1"},
    {"car", "denyRev", [](vl::Scene& s) { s.denyReversed = true; }, nullptr, "1"},
    {"car", "gravity", [](vl::Scene& s) { s.gravity = 9.8f; }, nullptr, "9.8"},
    {"car", "tires", [](vl::Scene& s) { s.asphalt = true; }, "0", "1"},
    {"sound", "vol", [](vl::Scene& s) { s.sAmbVol = 0.25f; }, nullptr, "0.25"},
    {"sky", "rainName", [](vl::Scene& s) { s.rainEmit[0] = 100, s.rainName[0] = "Rain"; }, nullptr, "Rain"},
    {"sky", "rainEmit", [](vl::Scene& s) { s.rainEmit[0] = 100, s.rainName[0] = "Rain"; }, nullptr, "100"},
    {"sky", "rainName", [](vl::Scene& s) { s.rainEmit[0] = 0, s.rainName[0] = "Rain"; }, nullptr, nullptr},
    {"sky", "rainEmit", [](vl::Scene& s) { s.rainEmit[0] = 100, s.rainName[0].clear(); }, nullptr, nullptr},
    {"sky", "rain2Name", [](vl::Scene& s) { s.rainEmit[1] = 7, s.rainName[1] = "Snow"; }, nullptr, "Snow"},
    {"sky", "rain2Emit", [](vl::Scene& s) { s.rainEmit[1] = 7, s.rainName[1] = "Snow"; }, nullptr, "7"},
    {"sky", "windAmt", [](vl::Scene& s) { s.windAmt = 0.1f; }, nullptr, "0.1"},
    {"sky", "skyYaw", [](vl::Scene& s) { s.skyYaw = -45.f; }, nullptr, "-45"},
    {"fogH", "dmg", [](vl::Scene& s) { s.fogHDmg = 2.f; }, nullptr, "2"},
    {"fogH", "dmg", [](vl::Scene& s) { s.fogHDmg = -1.f; }, nullptr, nullptr},
    {"light", "ambient", [](vl::Scene& s) { s.lAmb = vl::HsvColour(0.16f, 0.5f, 0.2f, 4.5f, 0.f); }, "",
     "0.160 0.500 0.200 3.000 0.000"},
    {"terrains/terrain", "posX", [](vl::Scene& s) { s.tds[0].posX = 1024.f; }, nullptr, "1024"},
    {"terrains/terrain", "posZ", [](vl::Scene& s) { s.tds[0].posZ = -0.125f; }, nullptr, "-0.125"},
    {"terrains/terrain", "emissive", [](vl::Scene& s) { s.tds[0].emissive = true; }, nullptr, "1"},
    {"terrains/terrain", "reflect", [](vl::Scene& s) { s.tds[0].reflect = 2; }, nullptr, "2"},
    {"terrains/terrain", "specPowEm", [](vl::Scene& s) { s.tds[0].specularPowEm = 3.5f; }, nullptr, "3.5"},
    {"terrains/terrain", "horiz", [](vl::Scene& s) { s.tds[0].iHorizon = 1; }, nullptr, "1"},
    {"terrains/terrain", "collis", [](vl::Scene& s) { s.tds[0].collis = false; }, nullptr, "0"},
    {"terrains/terrain", "bL", [](vl::Scene& s) { s.tds[0].bL = false; }, nullptr, "0"},
    {"terrains/terrain", "bR", [](vl::Scene& s) { s.tds[0].bR = false; }, nullptr, "0"},
    {"terrains/terrain", "bF", [](vl::Scene& s) { s.tds[0].bF = false; }, nullptr, "0"},
    {"terrains/terrain", "bB", [](vl::Scene& s) { s.tds[0].bB = false; }, nullptr, "0"},
    {"terrains/terrain", "veget", [](vl::Scene& s) { s.tds[0].vegetMul = 0.3f; }, nullptr, "0.3"},
    {"terrains/terrain", "diff", [](vl::Scene& s) { s.tds[0].clrDiff = Ogre::Vector3(0.5f, 1.f, 2.f); }, "",
     "0.5 1 2"},
    {"terrains/terrain/texture", "dmg", [](vl::Scene& s) { s.tds[0].layersAll[0].fDamage = 1.5f; }, nullptr, "1.5"},
    {"terrains/terrain/texture", "triplanar", [](vl::Scene& s) { s.tds[0].layersAll[0].triplanar = true; }, nullptr,
     "1"},
    {"terrains/terrain/par", "flWater", [](vl::Scene& s) { s.sFluidWater = "FluidWater2"; }, nullptr, "FluidWater2"},
    {"terrains/terrain/par", "flMud", [](vl::Scene& s) { s.sFluidMud = "Mud2"; }, nullptr, "Mud2"},
    {"terrains/terrain/par", "flMudSoft", [](vl::Scene& s) { s.sFluidMudSoft = "Soft2"; }, nullptr, "Soft2"},
    {"veget/grass", "cl", [](vl::Scene& s) { s.grLayers[0].tcl.n = 0.001f; }, nullptr, "0.000 0.000 1.000 1.000 0.001"},
    {"veget/layer", "name", [](vl::Scene& s) { s.vegLayers[0].dens = 0.2f; }, nullptr, ""},
    {"veget/layer", "mtr", [](vl::Scene& s) { s.vegLayers[0].on = true, s.vegLayers[0].material = "m"; }, nullptr, "m"},
    {"objects/o", "stat", [](vl::Scene& s) { s.objects[0].isStatic = true; }, nullptr, "1"},
    {"objects/o", "mat", [](vl::Scene& s) { s.objects[0].material = "rock"; }, nullptr, "rock"},
    {"objects/o", "sc", [](vl::Scene& s) { s.objects[0].scale.z = 1.0001f; }, nullptr, "1 1 1.0001"},
    {"objects/o", "sh", [](vl::Scene& s) { s.objects[0].shadow = false; }, nullptr, "0"},
    {"objects/o", "rot", [](vl::Scene& s) { s.objects[0].rot = Ogre::Vector4(0.1f, 0.2f, 0.3f, 0.9f); }, "0 -1 0 0",
     "0.1 0.2 0.3 0.9"},
    {"fields/f", "yaw", [](vl::Scene& s) { s.fields[0].type = 1, s.fields[0].yaw = 30.f; }, nullptr, "30"},
    {"fields/f", "pt", [](vl::Scene& s) { s.fields[0].type = 1; }, nullptr, "90"},
    {"fields/f", "pos2", [](vl::Scene& s) { s.fields[0].type = 2; }, nullptr, "0 0 0"},
    {"fields/f", "dir2", [](vl::Scene& s) { s.fields[0].type = 2; }, nullptr, "0 0 0 1"},
    {"fields/f", "yaw", [](vl::Scene& s) { s.fields[0].type = 3; }, nullptr, nullptr},
    {"fluids/fluid", "tile", [](vl::Scene& s) { s.fluids[0].tile = Ogre::Vector2(0.02f, 1e-7f); }, "0.01 0.01",
     "0.02 1e-07"},
};

// Returns void because the fatal ASSERT macros need that. A failed one leaves only this function,
// so the remaining rules are still checked.
void ExpectAttr(const XMLElement* e, const char* attr, const char* value, const std::string& what)
{
    ASSERT_TRUE(e) << what;
    const char* got = e->Attribute(attr);
    // Null has to be tested before the text is looked at. The attribute is printed only if it
    // exists, as streaming a null text is not valid.
    if (!value) EXPECT_FALSE(got) << what << ": " << (got ? got : "");
    else if (!*value) EXPECT_TRUE(got) << what; // present, any value
    else EXPECT_STREQ(got, value) << what;
}
} // namespace

TEST(SceneXmlWrite, EachConditionalAttributeFollowsItsRule)
{
    TempDir tmp("scene_write_rules");
    const std::string file = tmp.str("scene.xml");
    for (const AttrRule& r : AttrRules)
    {
        const std::string what = std::string(r.path) + "@" + r.attr;
        // Each rule gets a new scene, so that a change made by one rule cannot alter the defaults
        // that the next one expects.
        vl::Scene sc;
        // One entry in each list gives the paths something to find, and the set functions an
        // element at index 0 to change.
        sc.tds.resize(1), sc.objects.resize(1), sc.fields.resize(1), sc.fluids.resize(1);
        // The default pass has to come first, since set changes the same scene for good. The file
        // is overwritten by each save.
        for (bool set : {false, true})
        {
            // Some rules expect the attribute to stay out even after the change. A rain name with
            // emission 0 is one, emission 100 without a name another, so both are needed before
            // either is written.
            if (set) r.set(sc);
            ASSERT_TRUE(sc.SaveXml(file));
            XMLDocument doc;
            ASSERT_EQ(doc.LoadFile(file.c_str()), XML_SUCCESS);
            ExpectAttr(At(doc.RootElement(), r.path), r.attr, set ? r.whenSet : r.byDefault,
                       what + (set ? " set" : " default"));
        }
    }
}

TEST(SceneXmlWrite, AttributesComeInTheirOrderAndTheFileHasNoDeclaration)
{
    TempDir tmp("scene_write_order");
    vl::Scene sc;
    // Conditional attributes must be off their defaults to appear at all, and only then can their
    // place among the others be checked.
    sc.damageMul = 2.f, sc.road1mtr = false, sc.noWrongChks = sc.needLights = sc.denyReversed = true, sc.gravity = 5.f;
    // Both rain slots get a name and an emission, as one without the other would leave both
    // attributes out.
    sc.rainEmit[0] = sc.rainEmit[1] = 1, sc.rainName[0] = sc.rainName[1] = "R", sc.windAmt = sc.skyYaw = 1.f;
    sc.objects.resize(1);
    sc.objects[0].isStatic = true, sc.objects[0].material = "m", sc.objects[0].scale.x = 2.f, sc.objects[0].shadow = false;
    ASSERT_TRUE(sc.SaveXml(tmp.str("scene.xml")));
    const std::string text = ReadFile(tmp.path() / "scene.xml");
    // The file must begin with the root element, so an XML declaration in front of it would fail
    // here. On failure the first 80 characters are shown.
    EXPECT_EQ(text.rfind("<scene>\n", 0), 0u) << text.substr(0, 80);

    XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(tmp.str("scene.xml").c_str()), XML_SUCCESS);
    // For each path, the complete attribute list in the order of writing. Attributes left at their
    // default, such as the sound volume and the fogH damage, are not in the lists because the
    // writer omits them.
    const std::vector<std::pair<const char*, std::vector<std::string>>> orders = {
        {"ver", {"num", "baseTrk", "secEd"}},
        {"car", {"tires", "damage", "road1mtr", "noWrongChks", "needLights", "denyRev", "gravity"}},
        {"start", {"pos", "rot", "pos2", "rot2"}},
        {"ror1", {"aA", "lA", "lD", "lS", "fg", "wtr", "yW", "tr", "gr"}},
        {"ror2", {"rtx", "col", "d", "a", "h", "wx", "wy", "v", "sc", "oy"}},
        {"sound", {"ambient", "reverbs"}},
        {"sky", {"material", "rainName", "rainEmit", "rain2Name", "rain2Emit", "windAmt", "skyYaw"}},
        {"fog", {"color", "color2", "linStart", "linEnd"}},
        {"fogH", {"color", "height", "dens", "linStart", "linEnd"}},
        {"light", {"pitch", "yaw", "ambient", "diffuse", "specular"}},
        {"wind", {"ofs", "amp", "fq", "yaw"}},
        {"veget", {"densGrass", "densTrees2", "grDensSmooth", "trRdDist"}},
        {"cam", {"pos", "dir"}},
        {"objects/o", {"name", "stat", "mat", "pos", "rot", "sc", "sh"}},
    };
    std::vector<std::string> elements;
    for (const XMLElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        elements.push_back(e->Name());
    // The whole sequence is compared, so an added, lost or moved element fails. The empty fluids,
    // terrains and emitters keep their places too.
    EXPECT_EQ(elements, (std::vector<std::string>{"ver", "car", "start", "ror1", "ror2", "sound", "sky", "fog", "fogH",
                                                  "light", "wind", "fluids", "terrains", "veget", "cam", "objects",
                                                  "emitters", "collectible", "fields"}));
    for (const auto& [path, names] : orders)
    {
        std::vector<std::string> got;
        for (const XMLAttribute* a = At(doc.RootElement(), path)->FirstAttribute(); a; a = a->Next())
            got.push_back(a->Name());
        // Comparing the full lists also catches an attribute that is written without being
        // expected, not only a wrong order.
        EXPECT_EQ(got, names) << path;
    }
}
