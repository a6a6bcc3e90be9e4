// The scene check over all tracks: content the data does not provide, odd values.
#include "checks/AllTracks.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/data/ReverbsXml.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <algorithm>
#include <cctype>

namespace
{
using alltracks::Padded;

// Asks for a file name in the resource locations of all groups, so the name needs its extension.
bool Known(const std::string& resource)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(resource);
}

// Drops the last tail characters: "rock.jpg" with 4 gives "rock". A string no longer than tail
// gives an empty one, which keeps the subtraction from wrapping around.
std::string Cut(const std::string& s, size_t tail) { return s.size() > tail ? s.substr(0, s.size() - tail) : ""; }

// Ignores case, so "Road2.xml" passes. The lambda takes unsigned char because tolower is undefined
// for negative char values.
bool StartsWithRoad(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string head = name.substr(0, 4);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return head == "road";
}

// A scene without a reverb name and one with an unknown name get different messages. An id of 0
// counts as not found, just like a missing entry.
void Reverb(const vl::Scene& sc, const vl::ReverbsXml& reverbs, const std::string& pad)
{
    if (sc.sReverbs.empty())
    {
        LogO("No reverb! " + pad);
        return;
    }
    const auto it = reverbs.nameToId.find(sc.sReverbs);
    if (it == reverbs.nameToId.end() || it->second == 0) LogO("Reverb not found! " + pad + "  " + sc.sReverbs);
}

// Joins the texts of the six range checks, so a track gets at most one colour line however many
// values are reported.
void Colours(const vl::Scene& sc, const std::string& pad)
{
    const std::string s = sc.lAmb.CheckRange("amb") + sc.lDiff.CheckRange("dif") + sc.lSpec.CheckRange("spc") +
                          sc.fogClr.CheckRange("fog") + sc.fogClr2.CheckRange("fog2") + sc.fogClrH.CheckRange("foh");
    if (!s.empty()) LogO("CLR CHK! " + pad + "  " + s);
}

// Goes through all layers of all terrains, switched off ones included; only the default surface
// test asks whether the layer is on.
void TerrainLayers(const vl::Scene& sc, const vl::PresetsXml& presets, const std::string& pad)
{
    for (const vl::TerrainData& td : sc.tds)
        for (const vl::TerrainLayer& l : td.layersAll)
        {
            if (!l.texFile.empty() && !Known(l.texFile)) LogO(pad + " Ter layer Not Found !!!  " + l.texFile);
            if (!l.texNorm.empty() && !Known(l.texNorm)) LogO(pad + " Ter layer Not Found !!!  " + l.texNorm);
            // Presets name a texture by its file name or by its stem, as the terrain looks them up.
            if (!l.texFile.empty() && !presets.GetTer(Cut(l.texFile, 4)) && !presets.GetTer(l.texFile))
                LogO(pad + " Ter layer Not Found in presets !!!  " + l.texFile);
            if (!l.texFile.empty() && l.on && l.surfName == "Default")
                LogO(pad + " Default surface !!!  " + l.texFile);
        }
}

// Checks the road files of one track for uneven loop checkpoints and for materials without a
// preset.
void Roads(const std::string& folder, const vl::PresetsXml& presets, const std::string& pad)
{
    std::vector<std::string> files;
    PathManager::DirList(folder, files, "xml");
    for (const std::string& file : files)
    {
        // The folder listing returns other xml files too, such as scene.xml.
        if (!StartsWithRoad(file)) continue;
        SplineRoad road;
        if (!road.LoadFile(folder + file, true)) continue; // the reader said why
        // Counts points that have both a checkpoint radius and a loop number. The test below
        // expects them in pairs: 2 or 4 pass, 3 is reported, and 0 passes as even.
        const auto loops = std::count_if(road.mP.begin(), road.mP.end(),
                                         [](const SplinePoint& p) { return p.chkR > 0.f && p.loop > 0; });
        if (loops % 2 == 1) LogO(pad + " " + file + " Not even loop chks count !  ");
        // Empty material slots are unused, so they are passed over rather than looked up.
        for (const std::string& m : road.sMtrRoad)
            if (!m.empty() && !presets.GetRoad(m)) LogO(pad + " " + file + " Road Not Found in presets !!!  " + m);
        for (const std::string& m : road.sMtrPipe)
            if (!m.empty() && !presets.GetRoad(m)) LogO(pad + " " + file + " Pipe Not Found in presets !!!  " + m);
    }
}

// Switched off grass and vegetation layers are not checked, unlike the terrain layers above.
void Vegetation(const vl::Scene& sc, const vl::PresetsXml& presets, const std::string& pad)
{
    for (const vl::GrassLayer& g : sc.grLayers)
        if (g.on && !g.material.empty() && !presets.GetGrass(g.material))
            LogO(pad + " Grass Not Found in presets !!!  " + g.material);
    for (const vl::VegetLayer& l : sc.vegLayers)
    {
        if (!l.on || l.name.empty()) continue;
        if (!Known(l.name)) LogO(pad + " Veget Not Found !!!  " + l.name);
        // Presets are looked up by the name without ".mesh", hence 5 characters, while the
        // resource test before it needs the full file name.
        if (!presets.GetVeget(Cut(l.name, 5))) LogO(pad + " Veget Not Found in presets !!!  " + l.name);
    }
}

// Object names are stored without an extension, so ".mesh" is added for the lookup; vegetation
// names already carry theirs.
void ObjectsFluids(const vl::Scene& sc, const std::string& pad)
{
    // Materials are defined inside scripts, so they are looked up by name in the material manager
    // and not as files.
    auto& materials = Ogre::MaterialManager::getSingleton();
    for (const vl::SceneObject& o : sc.objects)
    {
        if (!Known(o.name + ".mesh")) LogO(pad + " Obj mesh Not Found !  " + o.name);
        if (!o.material.empty() && !materials.resourceExists(o.material))
            LogO(pad + " Obj mat Not Found !  " + o.material + "  mesh  " + o.name);
    }
    for (const vl::FluidBox& f : sc.fluids)
    {
        if (f.solid) continue;
        const float depth = f.size.y;
        // The smaller limit has to be tested first: 0.5 is very shallow, 5 is shallow, and 20 or
        // more is not reported. Solid boxes were skipped above.
        if (depth < 1.f)
            LogO(pad + " ! Very shallow fluid: " + f.name + "  depth: size.y= " + vl::FloatToStr(depth, 2, 4));
        else if (depth < 20.f)
            LogO(pad + " Shallow fluid: " + f.name + "  depth: size.y= " + vl::FloatToStr(depth, 2, 4));
    }
}
} // namespace

// Loads the tracks one after another and passes each scene through the same checks. The scene
// lives for one turn of the loop, so nothing carries over between tracks.
void CheckAllTracksScene(const AllTracksContext& c)
{
    alltracks::Start("))) ALL tracks scene =========");
    const vl::PresetsXml& presets = *c.data.presets;
    for (const vl::TrackInfo& t : c.data.tracks->trks)
    {
        const std::string pad = Padded(t.name), folder = TrackDir(t.name, false);
        // Skipped entirely, since the checks would otherwise report on default values. A valid
        // folder with an unreadable scene is still checked with the defaults.
        if (folder.empty())
        {
            LogO(pad + " Track name is no plain folder name, skipped");
            continue;
        }
        vl::Scene sc;
        alltracks::LoadScene(c, folder, sc);
        Reverb(sc, *c.data.reverbs, pad);
        Colours(sc, pad);
        TerrainLayers(sc, presets, pad);
        Roads(folder, presets, pad);
        Vegetation(sc, presets, pad);
        ObjectsFluids(sc, pad);
    }
    LogO("))) ALL tracks scene --------- End");
}
