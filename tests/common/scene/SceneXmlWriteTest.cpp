// The scene writer against the reader: every shipped track read, written and read
// again gives the same values; the omitted-when-default attributes stay out.
#include "TempDir.h"
#include "common/scene/Scene.h"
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
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        if (end == word.c_str() || *end) return false;
        out.push_back(v);
    }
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
    if (const char* road = c->Attribute("road"))
    {
        for (const XMLElement* x = b->FirstChildElement("texture"); x; x = x->NextSiblingElement("texture"))
            if (x->Attribute("road") && std::string(x->Attribute("road")) == road) return x;
        return nullptr;
    }
    const XMLElement*& in = next[name];
    for (in = in ? in->NextSiblingElement(name.c_str()) : b->FirstChildElement(name.c_str());
         in && name == "texture" && in->Attribute("road"); in = in->NextSiblingElement(name.c_str()))
    {
    }
    return in;
}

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
    for (const XMLAttribute* at = a->FirstAttribute(); at; at = at->Next())
    {
        const std::string key = std::string(a->Name()) + "@" + at->Name();
        if (key == "ver@num") continue; // always the current version
        const char* other = b->Attribute(at->Name());
        const auto omitted = OmittedDefaults.find(key);
        if (!other && omitted != OmittedDefaults.end() && SameValue(at->Value(), omitted->second.c_str())) continue;
        if (!other)
            diffs.push_back(path + "@" + at->Name() + " missing");
        else if (!SameValue(at->Value(), other))
            diffs.push_back(path + "@" + at->Name() + ": " + at->Value() + " -> " + other);
    }
    std::map<std::string, const XMLElement*> next;
    for (const XMLElement* c = a->FirstChildElement(); c; c = c->NextSiblingElement())
    {
        const XMLElement* in = Counterpart(c, b, next);
        // The old single "terrain" of the scene is written into "terrains".
        if (!in && std::string(c->Name()) == "terrain" && b->FirstChildElement("terrains"))
            in = b->FirstChildElement("terrains")->FirstChildElement("terrain");
        if (!in)
        {
            diffs.push_back(path + "/" + c->Name() + " missing");
            continue;
        }
        SameAttributes(c, in, path + "/" + c->Name(), diffs);
    }
}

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
    ASSERT_GE(tracks.size(), 3u);
    for (const fs::path& trk : tracks)
    {
        SCOPED_TRACE(trk.filename().string());
        TempDir tmp("scene_write_" + trk.filename().string());
        for (const auto& e : fs::directory_iterator(trk)) // heightmaps give the terrains' sizes
            if (e.path().extension() == ".f32") fs::copy_file(e.path(), tmp.path() / e.path().filename());

        vl::Scene first;
        ASSERT_TRUE(first.LoadXml((trk / "scene.xml").string()));
        const std::string once = tmp.str("scene.xml");
        ASSERT_TRUE(first.SaveXml(once));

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
    sc.tds.resize(2);
    sc.objects.resize(2);
    sc.objects[1].scale = Ogre::Vector3(1.f, 1.f, 1.0001f);
    sc.fields.resize(4);
    for (int i = 0; i < 4; ++i) sc.fields[size_t(i)].type = i;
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
    for (const char* list : {"fluids", "objects", "emitters", "collectible", "fields"})
        EXPECT_TRUE(root->FirstChildElement(list)) << list;

    int terrains = 0;
    for (const XMLElement* t = root->FirstChildElement("terrains")->FirstChildElement("terrain"); t;
         t = t->NextSiblingElement("terrain"), ++terrains)
    {
        int textures = 0, roads = 0;
        for (const XMLElement* x = t->FirstChildElement("texture"); x; x = x->NextSiblingElement("texture"))
            (x->Attribute("road") ? roads : textures)++;
        EXPECT_EQ(textures, 6);
        EXPECT_EQ(roads, 4);
        EXPECT_TRUE(t->FirstChildElement("par"));
        EXPECT_FALSE(t->Attribute("specPowEm"));
        EXPECT_FALSE(t->Attribute("bL"));
    }
    EXPECT_EQ(terrains, 2);

    const XMLElement* o = root->FirstChildElement("objects")->FirstChildElement("o");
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
    EXPECT_EQ(layers, vl::Scene::kVeget);
    EXPECT_STREQ(root->FirstChildElement("light")->Attribute("ambient"), "0.160 0.000 0.450 3.000 0.000");
}

TEST(SceneXmlWrite, AnUnwritableFileIsReported)
{
    vl::Scene sc;
    EXPECT_FALSE(sc.SaveXml("/nonexistent-folder/scene.xml"));
}
