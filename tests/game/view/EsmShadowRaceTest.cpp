// Exponential shadow maps in a race on the shipped flat test track, the game running in
// this process with graph_shadow.type 2: the race's set-up gives both log-space blurs the
// game's kernel, the maps are blurred each frame, and seen from above the car's shadow
// darkens the ground with a softer edge than the depth maps' (type 1) of the same map
// resolution. Look at esm_shadow_*.png in the build's tests folder.
#include "ShadowPrograms.h"
#include "ShadowRace.h"
#include "TopView.h"
#include "GameRun.h"
#include "OgreCommon/MiscUtils.h"
#include "common/scene/Scene.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/view/RaceEffects.h"
#include "render/EsmBlur.h"
#include "render/Shadows.h"
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <gtest/gtest.h>
#include <algorithm>

namespace esmrace
{
struct Blur
{
    std::string defines;
    std::vector<float> weights;
};

Blur BlurOf(const char* material)
{
    Blur b;
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    if (!m || !m->getTechnique(0)) return b;
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    b.defines = p->getFragmentProgram()->getParameter("preprocessor_defines");
    const Ogre::GpuProgramParametersSharedPtr fs = p->getFragmentProgramParameters();
    if (const Ogre::GpuConstantDefinition* d = fs->_findNamedConstantDefinition("weights"))
    {
        const float* v = fs->getFloatPointer(d->physicalIndex);
        b.weights.assign(v, v + d->arraySize * d->elementSize);
    }
    return b;
}

float Luma(const Ogre::ColourValue& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The car's shadow seen from straight above: how much it darkens the ground at most,
// and the width of its two edges across the row through its middle.
struct Edge
{
    bool raced = false;
    float darkest = 0.f;  // 1 - shaded / lit luma
    int edgePixels = 0, shadowPixels = 0;
    std::string log;
    Blur h, v;
    uint64_t blurred = 0;
    shadowprograms::Seen programs;  // the lit and ground programs' shadow lookups
};

constexpr int Size = 240;

Edge ShadowEdge(int type, int sizeIndex, const std::string& name)
{
    e2e::RemovedAtEnd home{std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))};
    EXPECT_TRUE(raceframe::PrepareShadowRaceHome(home.folder, "race_esm.cfg", {type, sizeIndex, 3, 100.f, 1}));

    Edge e;
    e2e::InProcessGame game;
    if (!game.Start(home.folder) || !raceframe::FramesUntilRace(game)) return e;
    App& app = game.app();
    for (int f = 0; f < 30; ++f) game.Frame(1.0 / 30.0);  // the car settles
    e.raced = true;
    e.h = BlurOf(vl::render::EsmFilterH), e.v = BlurOf(vl::render::EsmFilterV);
    e.programs = shadowprograms::InRace(app, true);

    raceframe::TopView view(app.SceneMgr(), name + "view", Size, 40.f);
    raceframe::SkipQueues skip;
    skip.sm = app.SceneMgr(), skip.vp = view.vp;
    const std::vector<Ogre::Entity*>& car = app.cars[0]->items;
    Ogre::Vector3 at = Ogre::Vector3::ZERO;
    for (Ogre::Entity* it : car) skip.queues.insert(it->getRenderQueueGroup());
    for (Ogre::Entity* it : car) at = it->getParentSceneNode()->_getDerivedPosition();
    app.SceneMgr()->addRenderQueueListener(&skip);
    const Ogre::Vector3 above = at + Ogre::Vector3(0, 12, 0);
    const Ogre::Image shaded = view.Shot(above, name + "shaded.png");
    for (Ogre::Entity* it : car) it->setVisible(false);
    const Ogre::Image bare = view.Shot(above, name + "bare.png");
    for (Ogre::Entity* it : car) it->setVisible(true);
    app.SceneMgr()->removeRenderQueueListener(&skip);

    std::vector<float> dark(size_t(Size * Size), 0.f);
    long sumY = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            const float lit = Luma(bare.getColourAt(x, y, 0));
            const float d = lit > 0.02f ? 1.f - Luma(shaded.getColourAt(x, y, 0)) / lit : 0.f;
            dark[size_t(y * Size + x)] = d;
            e.darkest = std::max(e.darkest, d);
        }
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (dark[size_t(y * Size + x)] > 0.5f * e.darkest) ++e.shadowPixels, sumY += y;
    if (e.shadowPixels == 0) return e;
    // The row through the shadow's middle, averaged with its neighbours over the depth
    // maps' dither; its edges' widths from a fifth to four fifths of its darkest.
    const int row = std::clamp(int(sumY / e.shadowPixels), 4, Size - 5);
    std::vector<float> p(size_t(Size), 0.f);
    for (int x = 0; x < Size; ++x)
        for (int y = row - 4; y <= row + 4; ++y) p[size_t(x)] += dark[size_t(y * Size + x)] / 9.f;
    const float top = *std::max_element(p.begin(), p.end());
    auto first = [&](float share, int from, int step) {
        for (int x = from; x >= 0 && x < Size; x += step)
            if (p[size_t(x)] > share * top) return x;
        return from;
    };
    e.edgePixels = (first(0.8f, 0, 1) - first(0.2f, 0, 1)) + (first(0.2f, Size - 1, -1) - first(0.8f, Size - 1, -1));
    if (const vl::render::EsmBlur* b = app.raceView.Effects() ? app.raceView.Effects()->GetShadows().Esm() : nullptr)
        e.blurred = b->Blurred();
    e.log = gamerun::ReadText(home.folder / "vellora3" / "Ogre.log");
    return e;
}
}  // namespace esmrace

TEST(EsmShadowRace, TheCarsShadowIsBlurredInLogSpaceAndSofterThanDepthMaps)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // The same near map of 256 pixels: depth maps' first split is S, the exponential ones' S / 2.
    const esmrace::Edge esm = esmrace::ShadowEdge(2, 1, "esm_shadow_type2_");
    ASSERT_TRUE(esm.raced) << "the race with exponential shadows did not start";
    EXPECT_EQ(esm.log.find("ESM drawn as depth shadow maps"), std::string::npos);
    EXPECT_NE(esm.log.find("Shadows: ShadowMapFromCodeEsmShadowNode"), std::string::npos);
    const std::vector<float> kernel = MiscUtils::GaussianWeights(8, 0.5f);
    EXPECT_EQ(esm.h.defines, "NUM_WEIGHTS=9,K=80,HORIZONTAL_STEP=1,VERTICAL_STEP=0");
    EXPECT_EQ(esm.v.defines, "NUM_WEIGHTS=9,K=80,HORIZONTAL_STEP=0,VERTICAL_STEP=1");
    EXPECT_EQ(esm.h.weights, kernel);
    EXPECT_EQ(esm.v.weights, kernel);
    EXPECT_GT(esm.blurred, 0u) << "the maps are blurred as they are drawn";
    EXPECT_GT(esm.darkest, 0.25f) << "the car's shadow darkens the ground";
    EXPECT_GT(esm.shadowPixels, 200);
    EXPECT_GT(esm.programs.lit, 10);
    EXPECT_GT(esm.programs.ground, 0);
    EXPECT_TRUE(esm.programs.wrong.empty()) << "without shadow taps: " << shadowprograms::Joined(esm.programs.wrong);

    const esmrace::Edge depth = esmrace::ShadowEdge(1, 0, "esm_shadow_type1_");
    ASSERT_TRUE(depth.raced) << "the race with depth shadows did not start";
    EXPECT_EQ(depth.blurred, 0u);
    EXPECT_GT(depth.darkest, 0.25f);
    EXPECT_GT(depth.programs.ground, 0);
    EXPECT_TRUE(depth.programs.wrong.empty()) << "without shadow taps: " << shadowprograms::Joined(depth.programs.wrong);
    EXPECT_GT(esm.edgePixels, depth.edgePixels + 2)
        << "the exponential shadow's edge is softer: " << esm.edgePixels << " pixels across, the depth maps' "
        << depth.edgePixels;
}
