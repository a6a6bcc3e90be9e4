// The terrain textures in RoR's layouts: diffuse with specular in alpha, normal with height in alpha.
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <algorithm>

using namespace exporttext;

namespace
{
std::string TerrainTexDir() { return PathManager::DataDir + "/textures/terrain/"; }

// An RGBA image holds its alpha only as PNG: a name with another extension gets the
// layout's suffix and ".png" (the codecs write an RGBA JPEG as an empty file).
std::string RorTexName(const std::string& src, const char* from, const char* to)
{
    if (src.empty()) return src;
    const std::string s = ReplaceAll(src, from, to);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) return s;
    const size_t dot = s.find_last_of('.');
    return (dot == std::string::npos ? s : s.substr(0, dot)) + std::string(to).substr(0, std::string(to).size() - 4) + ".png";
}

bool Exists(const std::string& file) { return !file.empty() && PathManager::FileExists(TerrainTexDir() + file); }

// Every pixel of src into a new RGBA8 image of its size, by f; saved as file.
template <class F> void Combine(const std::string& src, const std::string& file, F f)
{
    Ogre::Image in;
    in.load(src, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::Image out;
    out.create(Ogre::PF_BYTE_RGBA, in.getWidth(), in.getHeight());
    for (uint32_t y = 0; y < in.getHeight(); ++y)
        for (uint32_t x = 0; x < in.getWidth(); ++x) out.setColourAt(f(in.getColourAt(x, y, 0)), x, y, 0);
    out.save(file);
}
} // namespace

std::pair<std::string, std::string> ExportRoR::ConvertTerrainTex(const std::string& D, const std::string& N,
                                                                  const std::string& folder, bool convert)
{
    const std::string ds = RorTexName(D, "_d.jpg", "_ds.png"), nh = RorTexName(N, "_n.jpg", "_nh.png");
    if (!convert) return {ds, nh};
    Log(warn::Txt, " diff, norm:  " + D + "  " + N);

    // Specular beside the diffuse or the normal map, else the diffuse itself.
    std::string S = ReplaceAll(D, "_d.", "_s.");
    if (!Exists(S))
    {
        S = ReplaceAll(N, "_n.", "_s.");
        if (!Exists(S)) S = D, Log(warn::Txt, " spec:  " + D);
    }
    try
    {
        Ogre::Image spec;
        spec.load(S, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME); // read, as the layout's source
        Combine(D, Join(folder, ds), [](Ogre::ColourValue c) { return Ogre::ColourValue(c.r, c.g, c.b, 0.f); });
    }
    catch (const Ogre::Exception&)
    {
        Log(warn::Warn, "Exception in combine DS, save to:\n" + Join(folder, ds));
        ++errors;
    }
    if (N.empty()) // a flat layer: nothing to combine
    {
        Log(warn::Note, "No normal map for: " + D);
        return {ds, nh};
    }
    try
    {
        Combine(N, Join(folder, nh),
                [](Ogre::ColourValue c) { return Ogre::ColourValue(c.r, c.g, c.b, std::max(0.f, 1.f - 0.2f * (c.r + c.g))); });
    }
    catch (const Ogre::Exception&)
    {
        Log(warn::Warn, "Exception in combine NH, save to:\n" + Join(folder, nh));
        ++errors;
    }
    return {ds, nh};
}

void ExportRoR::ConvertTerrainTextures()
{
    Ogre::Timer timer;
    const std::string dir = Join(pSet->rorPathExport, "terrain");
    if (!StartTool("Convert Terrain", 0.5f, "Started Convert Terrain Textures ..", dir)) return;
    Log(warn::Note, "All from presets.xml, in: " + TerrainTexDir());
    TakeScene();
    errors = 0;
    int count = 0;
    for (const vl::PTer& t : pre ? pre->ter.list : std::vector<vl::PTer>())
    {
        if (!t.texFile.empty() && t.texFile[0] == '-') continue;
        ++count;
        // The presets name their files with the extension; a bare name is a ".jpg".
        auto file = [](const std::string& s) { return s.empty() || s.find('.') != std::string::npos ? s : s + ".jpg"; };
        ConvertTerrainTex(file(t.texFile), file(t.texNorm), dir, true);
    }
    Log(warn::Info, "Count all: " + std::to_string(count));
    if (errors > 0) Log(warn::Warn, "Errors: " + std::to_string(errors));
    Log(warn::Info, "Ended Convert Terrain Textures");
    Log(warn::Info, "Time: " + Secs(timer) + " s");
}
