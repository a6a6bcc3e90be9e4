// The terrain brushes in the editor: the current brush's mask, the spot under the
// mouse and one stroke a frame on the current terrain.
#include "app/App.h"
#include "Terra/Terra.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/BrushWindow.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainPick.h"
#include <OgreCamera.h>
#include <OgreMath.h>
#include <OgreRay.h>
#include <OgreRenderWindow.h>
#include <algorithm>
#include <cmath>

// The reference is into modeBrushes, so edits through it stay with that mode's brush. It follows
// brushMode rather than editMode, and an index out of range falls back to the nearest mode.
TerrainBrush& App::CurBrush() { return modeBrushes[size_t(std::clamp(brushMode, 0, BrushModes - 1))]; }

Ogre::Terra* App::CurTerrain() const
{
    // terrains[k] is the scene's terrain k; another one never stands in for it
    if (!sc || terIndex < 0 || terIndex >= int(sc->terrains.size())) return nullptr;
    return sc->terrains[size_t(terIndex)];
}

void App::UpdateBrushPreview()
{
    brushMask.Build(CurBrush());
    // The kernel comes from the Filter mode's own brush, whichever mode is current, while the mask
    // above is built from the current brush.
    filterKernel.Update(modeBrushes[size_t(EditMode::Filter)].filter);
    if (brushWnd) brushWnd->UpdateCurrent();
}

void App::SetBrush(int index, bool update)
{
    if (index < 0 || index >= int(brushSet.brushes.size())) return;
    const TerrainBrush& s = brushSet.brushes[size_t(index)];
    // The mode has to change before CurBrush() is called below, since that picks the brush the
    // stored values land on. With Ctrl held the mode stays, and the current mode's brush takes
    // them.
    if (!ctrlDown) SetEditMode(EditMode(std::clamp(s.mode, 0, BrushModes - 1)));
    ApplyStoredBrush(s, CurBrush());
    if (update) UpdateBrushPreview();
}

void App::RandomBrush(bool noise)
{
    TerrainBrush& b = CurBrush();
    auto U = [](float a, float c) { return Ogre::Math::RangeRandom(a, c); };
    // Noise picks shape 3 or 4, otherwise 0 to 2: a random 0.5 gives 1.5, cut to 1. The min keeps
    // a random value of exactly 1 from giving 3.
    b.shape = noise ? (Ogre::Math::UnitRandom() > 0.5f ? 4 : 3) : std::min(int(Ogre::Math::UnitRandom() * 3.f), 2);
    b.power = U(0.2f, 6.f);
    // Squaring turns 0.2 to 0.9 into 0.04 to 0.81 and favours the low frequencies.
    b.frequency = std::pow(U(0.2f, 0.9f), 2.f);
    b.octaves = int(U(1.f, 9.f));
    b.offsetX = U(-20.f, 20.f), b.offsetY = U(-10.f, 10.f);
    UpdateBrushPreview();
}

void App::PickBrushSpot()
{
    // Cleared first, so each early return below reports no spot; brushHit itself keeps the last
    // position found.
    brushHitValid = false;
    Ogre::Terra* t = CurTerrain();
    if (!t || !mCamera || !mWindow || mWindow->getWidth() == 0) return;
    // The ray wants the pointer as a fraction of the window: pixel 480 of 1920 becomes 0.25.
    const Ogre::Ray ray = mCamera->getCameraToViewportRay(float(mouseX) / float(mWindow->getWidth()),
                                                          float(mouseY) / float(mWindow->getHeight()));
    const TerrainRay r{ray.getOrigin().x,    ray.getOrigin().y,    ray.getOrigin().z,
                       ray.getDirection().x, ray.getDirection().y, ray.getDirection().z};
    // The search advances by about one heightmap cell, with a floor so that a tiny spacing can't
    // make the steps vanish.
    const float step = std::max(t->getXZSpacing().x, 0.05f);
    float hit[3];
    auto heightAt = [t](float x, float z, float& y) {
        Ogre::Vector3 p(x, 0.f, z);
        if (!t->sampleHeight(p)) return false;
        y = p.y;
        return true;
    };
    // The reach is at least 100 units, which also covers a far distance of 0, Ogre's value for an
    // infinite one.
    if (!PickTerrain(r, std::max(mCamera->getFarClipDistance(), 100.f), step, heightAt, hit)) return;
    brushHit = Ogre::Vector3(hit[0], hit[1], hit[2]);
    brushHitValid = brushHitEver = true;
}

// One frame of the current mode while a button is held over the terrain.
void App::BrushStroke(float dt)
{
    if (!IsTerrainMode(editMode) || cameraMode || guiShown) return;
    // A resized or replaced heightmap waits for its update: the built terrain is the old one.
    if (trackRequest.Pending() == TrackRequest::Update)
    {
        if (mouseLeft || mouseRight) LogO("Brush: stroke held back while the track update waits");
        return;
    }
    // While locked, the spot and its valid flag stay as the last pick left them.
    if (!brushLocked) PickBrushSpot();
    if (!brushHitValid || !(mouseLeft || mouseRight)) return;
    Ogre::Terra* t = CurTerrain();
    if (!t) return;
    // Shift wins over Ctrl when both are held.
    const float k = shiftDown ? 0.25f : ctrlDown ? 4.f : 1.f;
    const Ogre::Vector3 o = t->getTerrainOrigin();
    const Ogre::Vector2 dim = t->getXZDimensions();
    // The grid takes the terrain's centre, origin plus half the size: origin -500 and size 1000
    // give 0. The brushes write straight into the terrain's own heights through the pointer.
    HeightGrid g{&t->editHeights(), int(t->getWidth()), dim.x, o.x + dim.x * 0.5f, o.z + dim.y * 0.5f};
    if (g.side < 2 || t->getDepth() != t->getWidth()) return; // the brushes edit square heightmaps
    TerrainBrush& b = CurBrush();
    const float x = brushHit.x, z = brushHit.z;
    DirtyRect d;
    switch (editMode)
    {
    // The left button wins when both are held; the right one alone reverses the sign.
    case EditMode::Deform: d = Deform(g, b, brushMask, x, z, dt, mouseLeft ? k : -k); break;
    case EditMode::Smooth:
        if (mouseLeft) d = Smooth(g, b, brushMask, x, z, dt);
        break;
    case EditMode::Height:
        if (mouseLeft) d = SetHeight(g, b, brushMask, x, z, dt, k);
        break;
    case EditMode::Filter:
        if (mouseLeft) d = Filter(g, b, brushMask, filterKernel, x, z, dt, k);
        break;
    default: break;
    }
    if (d.Empty()) return;
    t->updateHeightRect(uint32_t(d.x0), uint32_t(d.z0), uint32_t(d.x1), uint32_t(d.z1));
    CopyHeightsToTrack(d);
}

// The scene's copy (file row order) follows, so a save or a rebuild keeps the stroke.
void App::CopyHeightsToTrack(const DirtyRect& d)
{
    Ogre::Terra* t = CurTerrain();
    if (!t || !scene || terIndex < 0 || terIndex >= int(scene->tds.size())) return;
    if (trackRequest.Pending() == TrackRequest::Update) return; // the records are ahead of the terrain
    std::vector<float>& file = scene->tds[size_t(terIndex)].hfHeight;
    const uint32_t w = t->getWidth(), depth = t->getDepth();
    const int stride = scene->tds[size_t(terIndex)].iTerSize;
    // The file's rows may be longer than the terrain's, and the last needs just w values: w and
    // depth 1024 with stride 1025 need 1023 * 1025 + 1024 floats.
    if (stride < int(w) || file.size() < size_t(depth - 1) * size_t(stride) + w) return;
    const std::vector<float>& h = t->getHeightData();
    // Rows run in opposite order: with depth 1024, terrain row 0 goes to file row 1023. x1 and z1
    // are exclusive.
    for (int z = d.z0; z < d.z1; ++z)
        std::copy_n(&h[size_t(z) * w + size_t(d.x0)], d.x1 - d.x0,
                    &file[size_t(depth - 1 - uint32_t(z)) * size_t(stride) + size_t(d.x0)]);
}

void App::RefreshCurrentTerrain()
{
    if (Ogre::Terra* t = CurTerrain()) t->updateHeightRect(0, 0, t->getWidth(), t->getDepth());
}
