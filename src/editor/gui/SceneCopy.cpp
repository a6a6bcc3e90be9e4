/*
 * Copies one group of settings from another track's scene into the loaded one. CopyFromTrack first
 * has CheckSource classify the file, then loads it into a temporary scene and only at the end
 * hands both scenes to Copy. Because the target is written last, any failure before that leaves it
 * as it was.
 */
#include "gui/SceneCopy.h"
#include "common/data/XmlSalvage.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include <tinyxml2.h>
#include <algorithm>
#include <filesystem>

namespace scenecopy
{
void Copy(Kind kind, const vl::Scene& s, vl::Scene& d)
{
    switch (kind)
    {
    case Kind::Sun:
        d.skyMtr = s.skyMtr, d.skyYaw = s.skyYaw;
        for (int i = 0; i < 2; ++i) d.rainName[i] = s.rainName[i], d.rainEmit[i] = s.rainEmit[i];
        d.fogClr = s.fogClr, d.fogClr2 = s.fogClr2, d.fogStart = s.fogStart, d.fogEnd = s.fogEnd;
        d.fogClrH = s.fogClrH, d.fogHeight = s.fogHeight, d.fogHDensity = s.fogHDensity;
        d.fogHStart = s.fogHStart, d.fogHEnd = s.fogHEnd; // the height fog's damage stays
        d.ldPitch = s.ldPitch, d.ldYaw = s.ldYaw, d.lAmb = s.lAmb, d.lDiff = s.lDiff, d.lSpec = s.lSpec;
        break;
    case Kind::TerLayers:
        // Both scenes need a terrain for the layers; without one, just the particle names below
        // are copied.
        if (!s.tds.empty() && !d.tds.empty())
        {
            std::copy(std::begin(s.tds[0].layersAll), std::end(s.tds[0].layersAll), std::begin(d.tds[0].layersAll));
            // The list of used layers depends on the layers just overwritten, so it is rebuilt
            // after the copy.
            d.tds[0].UpdateLayers();
        }
        d.sParDust = s.sParDust, d.sParMud = s.sParMud, d.sParSmoke = s.sParSmoke;
        break;
    case Kind::Veget:
        d.densGrass = s.densGrass, d.densTrees = s.densTrees, d.trRdDist = s.trRdDist;
        std::copy(std::begin(s.grLayers), std::end(s.grLayers), std::begin(d.grLayers));
        std::copy(std::begin(s.vegLayers), std::end(s.vegLayers), std::begin(d.vegLayers));
        d.UpdateVegetLayers();
        break;
    }
}

Source CheckSource(const std::string& trackDir)
{
    const std::string file = trackDir + "/scene.xml";
    std::error_code ec;
    // With the error code given, a path that can't be examined counts as unreadable instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return Source::Unreadable;
    tinyxml2::XMLDocument doc;
    bool salvaged = false;
    if (!vl::LoadXmlSalvaged(doc, file, salvaged) || !doc.RootElement()) return Source::Unreadable;
    return salvaged ? Source::CutShort : Source::Good;
}

bool CopyFromTrack(Kind kind, const std::string& trackDir, vl::Scene& to)
{
    const std::string file = trackDir + "/scene.xml";
    const Source source = CheckSource(trackDir);
    vl::Scene from;
    // The temporary scene takes over the target's fluid and reverb pointers before it loads.
    from.pFluidsXml = to.pFluidsXml, from.pReverbsXml = to.pReverbsXml;
    // The load is skipped unless the check said Good, so a salvaged file never gets as far as
    // Copy.
    if (source != Source::Good || !from.LoadXml(file))
    {
        LogO("!Error: can't copy from " + file + (source == Source::CutShort ? " (cut short)" : "") +
             ", nothing changed");
        return false;
    }
    Copy(kind, from, to);
    return true;
}
} // namespace scenecopy
