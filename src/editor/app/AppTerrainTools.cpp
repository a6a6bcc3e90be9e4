// Whole-terrain tools: the noise generator and the horizon alignment, and the
// working-copy heightmap they write.
#include "app/App.h"
#include "Terra/HeightmapFile.h"
#include "Terra/HeightmapWriter.h"
#include "Terra/Terra.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainAlign.h"
#include "terrain/TerrainGenerator.h"
#include <OgreTimer.h>

// Writes heights to the current terrain's file, with edited choosing which of its two file names
// is used. ReplaceHeights calls this before it touches the terrain record, so a false return lets
// it stop with the old heights still in place.
bool App::WriteHeightmap(const float* heights, size_t bytes, bool noWorkingIndex, bool edited)
{
    const std::string dir = TrackDir();
    if (dir.empty() || !sc) return false;
    const std::string file = vl::HeightmapFileName(dir, terIndex, edited);
    if (!vl::WriteHeightmapFile(file, heights, bytes))
    {
        ShowStatus("#{Terrain}: " + file, 1.f, 0.3f, 0.2f);
        return false; // nothing changed: the terrain keeps its file and its sizes
    }
    // Set only after the write succeeded; -1 means no terrain counts as having a working copy.
    sc->editedTerrain = noWorkingIndex ? -1 : terIndex;
    return true;
}

void App::GenerateTerrain(const std::string& buttonName)
{
    if (!scene || terIndex < 0 || terIndex >= int(scene->tds.size())) return;
    vl::TerrainData& td = scene->tds[size_t(terIndex)];
    const int n = td.iTerSize;
    // A record whose heights were not read can be shorter than its side says, and the n * n copy
    // below would run past its end.
    if (n < 2 || td.hfHeight.size() < size_t(n) * size_t(n)) return;
    TerrainGenParams p;
    p.scale = pSet->genScale, p.ofsX = pSet->genOfsX, p.ofsY = pSet->genOfsY, p.freq = pSet->genFreq;
    p.octaves = pSet->genOct, p.persist = pSet->genPersist, p.pow = pSet->genPow, p.mul = pSet->genMul;
    p.ofsH = pSet->genOfsH, p.minH = pSet->genTerMinH, p.maxH = pSet->genTerMaxH, p.smoothH = pSet->genTerSmH;
    Ogre::Timer t;
    // The generator works on a copy, so a failed write leaves the record untouched. Exactly n * n
    // values are taken because ReplaceHeights refuses any other count.
    std::vector<float> h(td.hfHeight.begin(), td.hfHeight.begin() + ptrdiff_t(size_t(n) * size_t(n)));
    ::GenerateTerrain(h, n, p, GeneratorOpOf(buttonName));
    LogO(":::* Time Ter Gen: " + vl::FloatToStr(float(t.getMilliseconds()), 0, 3) + " ms");
    t.reset();
    if (!ReplaceHeights(h, n, td.fTriangleSize)) return;
    LogO(":::* Time Ter Gen save: " + vl::FloatToStr(float(t.getMilliseconds()), 0, 3) + " ms");
}

// Unlike the generator, this changes the live terrain's heights in place, with no file written
// first.
void App::AlignHorizon(int base, float depth)
{
    if (!sc || base == terIndex || base < 0 || base >= int(sc->terrains.size()) || !sc->terrains[size_t(base)])
    {
        LogO("Align Horiz: base ter == current, or out of range");
        return;
    }
    Ogre::Terra* cur = CurTerrain();
    Ogre::Terra* b = sc->terrains[size_t(base)];
    if (!cur || cur->getWidth() != cur->getDepth()) return;
    const int n = int(cur->getWidth());
    const Ogre::Vector3 o = cur->getTerrainOrigin();
    const float w = cur->getXZDimensions().x;
    // cells placed around the current terrain's centre
    const float cx = o.x + w * 0.5f, cz = o.z + cur->getXZDimensions().y * 0.5f;
    // The callback gets x and z relative to the terrain's centre: with origin x 200 and width
    // 1000, cx is 700, so x = -500 samples the base at 200.
    AlignBelow(cur->editHeights(), n, w, depth, [&](float x, float z, float& y) {
        Ogre::Vector3 p(x + cx, 0.f, z + cz);
        if (!b->sampleHeight(p)) return false;
        y = p.y;
        return true;
    });
    cur->updateHeightRect(0, 0, uint32_t(n), uint32_t(n));
    DirtyRect all;
    all.x1 = all.z1 = n;
    // The edit went into the renderer's heights; this carries it over to the track's own.
    CopyHeightsToTrack(all);
}
