// SSAO in a race. The game running in this process: the race's set-up gives the two
// blurs the game's Gaussian kernel (its weights, radius and direction in their programs),
// and a kernel of another radius makes their programs anew with their other constants
// kept, the race drawing on through them. The game program: a race with SSAO on loads
// on a track with a terrain and the run ends as every run does.
#include "e2e/InProcessRace.h"
#include "GameRun.h"
#include "OgreCommon/MiscUtils.h"
#include "UserSettings.h"
#include "game/view/RaceEffects.h"
#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
Ogre::Pass* BlurPass(const char* name)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    return m && m->getTechnique(0) ? m->getTechnique(0)->getPass(0) : nullptr;
}

std::string Defines(Ogre::Pass& p) { return p.getFragmentProgram()->getParameter("preprocessor_defines"); }

std::vector<float> Floats(Ogre::Pass& p, const char* name)
{
    const Ogre::GpuProgramParametersSharedPtr fs = p.getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* d = fs->_findNamedConstantDefinition(name);
    if (!d) return {};
    const float* v = fs->getFloatPointer(d->physicalIndex);
    return std::vector<float>(v, v + d->arraySize * d->elementSize);
}

int Int(Ogre::Pass& p, const char* name)
{
    const Ogre::GpuProgramParametersSharedPtr fs = p.getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* d = fs->_findNamedConstantDefinition(name);
    return d ? *fs->getIntPointer(d->physicalIndex) : -1;
}
} // namespace

TEST_F(InProcessRace, SsaoBlursTakeTheGaussianKernel)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_ssao.cfg"));
    for (int f = 0; f < 3; ++f) game.Frame(dt);

    const struct
    {
        const char* material;
        const char* step; // the blur's direction
    } blurs[] = {{"SSAO/BlurH", "HORIZONTAL_STEP=1,VERTICAL_STEP=0"}, {"SSAO/BlurV", "HORIZONTAL_STEP=0,VERTICAL_STEP=1"}};
    const std::vector<float> kernel = MiscUtils::GaussianWeights(RaceEffects::SsaoBlurRadius, RaceEffects::SsaoBlurDeviation);
    ASSERT_EQ(kernel.size(), 4u);
    for (const auto& b : blurs)
    {
        Ogre::Pass* p = BlurPass(b.material);
        ASSERT_TRUE(p) << b.material;
        EXPECT_EQ(Defines(*p), std::string("NUM_WEIGHTS=4,K=0,") + b.step);
        EXPECT_EQ(Floats(*p, "weights"), kernel) << b.material << ": the game's kernel";
    }

    // A wider kernel: the program is made anew for seven weights, the rest stays.
    Ogre::Pass* h = BlurPass("SSAO/BlurH");
    const std::vector<float> proj = Floats(*h, "projectionParams");
    ASSERT_EQ(proj.size(), 2u);
    EXPECT_GT(proj[0], 0.f) << "set by the game's SSAO";
    MiscUtils::SetGaussianMaterialParams("SSAO/BlurH", 6, 0.5f, 0);
    h = BlurPass("SSAO/BlurH");
    EXPECT_EQ(Defines(*h), "NUM_WEIGHTS=7,K=0,HORIZONTAL_STEP=1,VERTICAL_STEP=0");
    EXPECT_EQ(Floats(*h, "weights"), MiscUtils::GaussianWeights(6, 0.5f));
    EXPECT_EQ(Floats(*h, "projectionParams"), proj);
    EXPECT_EQ(Int(*h, "aoTex"), 0);
    EXPECT_EQ(Int(*h, "depthTex"), 1);
    EXPECT_EQ(Defines(*BlurPass("SSAO/BlurV")), "NUM_WEIGHTS=4,K=0,HORIZONTAL_STEP=0,VERTICAL_STEP=1")
        << "the other blur has a program of its own";
    EXPECT_FALSE(h->getFragmentProgram()->hasCompileError()) << "the wider kernel compiles and draws";
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    EXPECT_TRUE(RaceRuns());

    // and back to the game's kernel, as the next race sets it
    MiscUtils::SetGaussianMaterialParams("SSAO/BlurH", RaceEffects::SsaoBlurRadius, RaceEffects::SsaoBlurDeviation, 0);
    EXPECT_EQ(Floats(*BlurPass("SSAO/BlurH"), "weights"), kernel);
}

TEST(SsaoRace, AProgramRunWithSsaoOnRacesAndEndsAsEveryRun)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::filesystem::path home = gamerun::FreshHome("vl_ssao_run_");
    std::string out;
    ASSERT_TRUE(gamerun::PrepareAutostart(home, out)) << gamerun::Tail(out);
    const std::filesystem::path cfg = home / "vellora3" / "game.cfg";
    std::string text = gamerun::ReadText(cfg);
    const size_t at = text.find("\nssao = off");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "\nssao = on");
    std::ofstream(cfg) << text;

    out.clear();
    EXPECT_EQ(gamerun::Run(home, {"--frames=60"}, out), 0) << gamerun::Tail(out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    size_t pos = log.find("Race started: Test1-Flat");
    ASSERT_NE(pos, std::string::npos) << gamerun::Tail(log);
    for (const char* line : {">>>>>>>> Destroy VL done ----", "*-*-* OGRE Shutdown"})
    {
        pos = log.find(line, pos);
        ASSERT_NE(pos, std::string::npos) << line << "\n" << gamerun::Tail(log);
    }
    std::filesystem::remove_all(home);
}
