// The forest hills' tree shadows in a race of the shipped track, the game running in this
// process with the sun's shadows on: seen from above with the trees themselves left out of
// the view (they still cast), the shadow of a tall pine moves on the ground in a strong
// wind and stands still in calm air. Look at tree_shadows_*.png in the build's tests folder.
#include "ShadowRace.h"
#include "TopView.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "render/RenderQueue.h"
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <regex>

namespace
{
// A camera looking straight down into a texture of its own; the trees are out of its
// picture but cast their shadows into it.
struct GroundView : raceframe::TopView
{
    static constexpr int Size = 200;
    raceframe::SkipQueues skip; // the trees' queues
    explicit GroundView(Ogre::SceneManager* s) : raceframe::TopView(s, "treeShadowView", Size, 40.f)
    {
        skip.sm = sm, skip.vp = vp;
        skip.queues = {vl::render::RenderQueue(70), vl::render::RenderQueue(83)};
        sm->addRenderQueueListener(&skip);
    }
    ~GroundView() { sm->removeRenderQueueListener(&skip); }
};

// Near the middle: clear of the HUD's parts, drawn into this view too.
constexpr int Lo = GroundView::Size / 6, Hi = GroundView::Size - GroundView::Size / 6;

bool Differ(const Ogre::ColourValue& p, const Ogre::ColourValue& q)
{
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06f;
}

// Pixels that differ between a and b among those the trees darken (where `bare`, the
// ground with no trees at all, differs from `shaded`).
int ShadowPixelsChanged(const Ogre::Image& a, const Ogre::Image& b, const Ogre::Image& shaded, const Ogre::Image& bare)
{
    int n = 0;
    for (int y = Lo; y < Hi; ++y)
        for (int x = Lo; x < Hi; ++x)
            n += Differ(bare.getColourAt(x, y, 0), shaded.getColourAt(x, y, 0)) &&
                 Differ(a.getColourAt(x, y, 0), b.getColourAt(x, y, 0));
    return n;
}

int ShadowPixels(const Ogre::Image& shaded, const Ogre::Image& bare)
{
    int n = 0;
    for (int y = Lo; y < Hi; ++y)
        for (int x = Lo; x < Hi; ++x) n += Differ(bare.getColourAt(x, y, 0), shaded.getColourAt(x, y, 0));
    return n;
}

// The tall pines by their trunks, nearest the start first (simulation axes, z up).
std::vector<btVector3> TallTrunks(App& app)
{
    std::vector<btVector3> trunks;
    std::lock_guard<std::mutex> lock(app.physicsMutex);
    for (const btCollisionObject* co : app.sc->vegetBodies)
        if (co->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
            static_cast<const btCapsuleShape*>(co->getCollisionShape())->getHalfHeight() > 3.f)
            trunks.push_back(co->getWorldTransform().getOrigin());
    const Ogre::Vector3 s = app.scene->startPos[0];
    const btVector3 start(s.x, s.y, s.z);
    std::sort(trunks.begin(), trunks.end(),
              [&](const btVector3& a, const btVector3& b) { return a.distance2(start) < b.distance2(start); });
    return trunks;
}

void ShowTrees(SceneContainer& sc, bool on)
{
    for (Ogre::Entity* e : sc.vegetItems) e->setVisible(on);
}

// Sub-entities of the trees whose material casts with the swaying caster, of all.
std::pair<int, int> SwayingCasters(SceneContainer& sc)
{
    int swaying = 0, all = 0;
    for (const Ogre::Entity* e : sc.vegetItems)
        for (size_t i = 0; i < e->getNumSubEntities(); ++i, ++all)
        {
            const Ogre::MaterialPtr& m = e->getSubEntity(i)->getMaterial();
            const Ogre::Technique* t = m ? m->getBestTechnique() : nullptr;
            swaying += t && t->getShadowCasterMaterial() &&
                       t->getShadowCasterMaterial()->getName().find("tree_wind") != std::string::npos;
        }
    return {swaying, all};
}

struct Moved
{
    int shadow = 0;   // pixels the trees' shadows cover
    int changed = -1; // of those, changed over 1.1 s; -1: the race did not start
    std::pair<int, int> casters; // tree parts with the swaying caster, of all
};

// A race on a copy of the forest hills without its rain, with the sun's shadows, in a
// wind of this offset and amplitude.
Moved ShadowsMovingIn(float windOfs, float windAmp, const std::string& name)
{
    e2e::RemovedAtEnd home{std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))};
    // One sharp map near the camera: the sway of a crown moves its shadow by a few pixels.
    EXPECT_TRUE(raceframe::PrepareShadowRaceHome(home.folder, "race_trees_wind.cfg", {1, 4, 1, 120.f, 0}));
    raceframe::WindyForestCopy(home.folder, windOfs, windAmp);

    Moved m;
    e2e::InProcessGame game;
    if (!game.Start(home.folder) || !raceframe::FramesUntilRace(game)) return m;
    App& app = game.app();
    SceneContainer& sc = *app.sc;
    m.casters = SwayingCasters(sc);
    const std::vector<btVector3> trunks = TallTrunks(app);
    if (trunks.size() < 2) return m;
    // The cars, and their shadows, roll about: out of the picture.
    for (const auto& car : app.cars)
        for (Ogre::Entity* e : car->items) e->setVisible(false);
    GroundView view(app.SceneMgr());
    m.changed = 0;
    for (int i = 0; i < 2; ++i)
    {
        const btVector3& t = trunks[size_t(i)];
        const Ogre::Vector3 above(t.x(), sc.TerrainHeight(t.x(), -t.y()) + 60.f, -t.y());
        ShowTrees(sc, false);
        const Ogre::Image bare = view.Shot(above, name + std::to_string(i) + "bare.png");
        ShowTrees(sc, true);
        const Ogre::Image a = view.Shot(above, name + std::to_string(i) + "a.png");
        for (int f = 0; f < 33; ++f) game.Frame(1.0 / 30.0);
        const Ogre::Image b = view.Shot(above, name + std::to_string(i) + "b.png");
        ShowTrees(sc, false);
        const Ogre::Image bareAfter = view.Shot(above, name + std::to_string(i) + "bare_after.png");
        ShowTrees(sc, true);
        m.shadow += ShadowPixels(a, bare);
        m.changed += ShadowPixelsChanged(a, b, a, bare) + ShadowPixelsChanged(b, a, b, bareAfter);
    }
    return m;
}
} // namespace

TEST(TreeShadowWindRace, ShadowsOfBatchedTreesMoveInAStrongWindAndStandStillInCalmAir)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const Moved windy = ShadowsMovingIn(0.5f, 1.5f, "tree_shadows_wind_");
    ASSERT_GE(windy.changed, 0) << "the windy race did not start";
    EXPECT_GT(windy.casters.first, 0) << "no tree part casts with the swaying caster, of " << windy.casters.second;
    EXPECT_GT(windy.shadow, 400) << "the pines cast shadows on the ground";
    EXPECT_GT(windy.changed, 60) << "the shadows move in the wind (of " << windy.shadow << " shadow pixels)";
    const Moved calm = ShadowsMovingIn(0.f, 0.f, "tree_shadows_calm_");
    ASSERT_GE(calm.changed, 0) << "the calm race did not start";
    EXPECT_LT(calm.changed * 10, windy.changed)
        << "calm air leaves them still: " << calm.changed << " pixels moved, " << windy.changed << " in the wind";
}
