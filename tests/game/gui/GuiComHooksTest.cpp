// The graphics options that apply at once, on a running game: the whole program is
// started in this process on the flat test track, then each option is changed through
// its slider or button of the options page and the picture's side is checked.
#include "common/settings/LoadSettings.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TrackColumns.h"
#include "common/gui/MenuPlacement.h"
#include "common/scene/SceneContainer.h"
#include "RaceHome.h"
#include "GameRun.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "vehicle/GameSim.h"
#include "common/gui/Check.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/gui/GuiCarList.h"
#include "OwnWindowResize.h"
#include "common/gui/Slider.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundScriptManager.h"
#include "OgreCommon/TrackGraphicsSystem.h"
#include "game/app/AppMain.h"
#include "game/view/RaceEffects.h"
#include "render/HlmsPbs.h"
#include "Terra/Terra.h"
#include <MyGUI.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreSubEntity.h>
#include <OgreSceneNode.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <vector>
#include <cstdlib>
#include <functional>
#include <unistd.h>

// MyGUI keeps a line's points to itself; an explicit instantiation may name them.
using LinePoints = std::vector<MyGUI::FloatPoint>;
LinePoints& PointsOf(MyGUI::PolygonalSkin& line);
template <LinePoints MyGUI::PolygonalSkin::*Points> struct LinePointsOf
{
    friend LinePoints& PointsOf(MyGUI::PolygonalSkin& line) { return line.*Points; }
};
template struct LinePointsOf<&MyGUI::PolygonalSkin::mLinePoints>;

namespace
{
namespace fs = std::filesystem;

// The lines the game logs from here on.
struct LogLines : Ogre::LogListener
{
    LogLines() { Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this); }
    ~LogLines() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        text += m + "\n";
    }
    std::string text;
};

// A graph's line as drawn, against the points the graph should have.
void ExpectLine(MyGUI::PolygonalSkin* line, const GraphPoints& want, const char* what)
{
    ASSERT_TRUE(line) << what;
    const LinePoints& got = PointsOf(*line);
    std::ostringstream drawn;
    for (const MyGUI::FloatPoint& p : got) drawn << " " << p.left << "," << p.top;
    ASSERT_EQ(got.size(), want.size()) << what << ":" << drawn.str();
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_FLOAT_EQ(got[i].left, want[i].first) << what << " point " << i;
        EXPECT_FLOAT_EQ(got[i].top, want[i].second) << what << " point " << i;
    }
}

// The header button of a multi-column list's column: the headers lie in its skin's
// "HeaderPlace", which MyGUI keeps to the widget itself.
struct SkinWidgets : MyGUI::Widget
{
    static MyGUI::VectorWidgetPtr Named(const MyGUI::Widget& w, const std::string& name)
    {
        return (w.*(&SkinWidgets::getSkinWidgetsByName))(name);
    }
};
MyGUI::Button* HeaderOf(MyGUI::Widget* list, size_t column)
{
    for (MyGUI::Widget* place : SkinWidgets::Named(*list, "HeaderPlace"))
        for (size_t i = 0; i < place->getChildCount(); ++i)
        {
            MyGUI::Widget* c = place->getChildAt(i);
            const size_t* at = c->_getInternalData<size_t>(false);
            if (auto* b = c->castType<MyGUI::Button>(false); b && at && *at == column) return b;
        }
    return nullptr;
}

// The parts of the entities under `node` (its children's too) drawn with the material.
int PartsWith(const Ogre::SceneNode* node, const Ogre::Material* material)
{
    int n = 0;
    for (const Ogre::MovableObject* o : node->getAttachedObjects())
        if (auto* e = dynamic_cast<const Ogre::Entity*>(o))
            for (unsigned i = 0; i < e->getNumSubEntities(); ++i) n += e->getSubEntity(i)->getMaterial().get() == material;
    for (const Ogre::Node* child : node->getChildren()) n += PartsWith(static_cast<const Ogre::SceneNode*>(child), material);
    return n;
}

class RunningGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_test1.cfg"));
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", gamerun::ShaderCacheDir(home).c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("CI", "1", 1); // no dialog waits for an answer
        app = new App();
        LoadSettings(app->pSet);
        Settings& s = *app->pSet;
        s.li_car = true; // front lights to brighten
        s.ter_lod = 2, s.horiz_lod = 2;
        gs = new TrackGraphicsSystem(app, app, GraphicsOptionsOf(*app), PathManager::UserConfigDir + "/", PathManager::CacheDir + "/",
                                    VL_BIN_DIR "/", VL_BIN_DIR "/");
        app->mGraphicsSystem = gs;
        gs->initialize("Vellora 3");
        ASSERT_FALSE(gs->getQuit());
        gs->createScene();
        gs->createSceneLate();
        for (int f = 0; f < 400 && !Racing(); ++f) Frame();
        ASSERT_TRUE(Racing()) << "the race on " << s.game.track << " did not start";
        ASSERT_TRUE(app->guiCom && app->gui && app->gui->bGuiReady);
    }
    void TearDown() override
    {
        if (gs)
        {
            gs->destroyScene();
            gs->deinitialize();
        }
        delete app;
        delete gs;
        fs::remove_all(home);
    }
    bool Racing() const
    {
        return !app->loadedTrack.empty() && !app->loading && app->framesAfterLoad == FramesRaceRunning;
    }
    void Frame()
    {
        gs->beginFrame();
        gs->update(1.f / 30.f);
        gs->endFrameParallel();
        gs->endFrame();
    }
    // As the user moves a slider of the options page.
    void Slide(const std::string& name, float v)
    {
        auto it = app->guiCom->graphSliders.find(name);
        ASSERT_NE(it, app->guiCom->graphSliders.end()) << name;
        if (it->second.pFloat)
            it->second.SetValueF(v);
        else
            it->second.SetValueI(int(v));
    }
    void Click(const std::string& name)
    {
        auto* b = app->mGui->findWidget<MyGUI::Button>(name, false);
        ASSERT_TRUE(b) << name;
        b->eventMouseButtonClick(b);
    }
    Ogre::Camera* CubeCamera() const
    {
        Ogre::SceneManager* sm = app->mSceneMgr;
        return sm->hasCamera("CubemapCam") ? sm->getCamera("CubemapCam") : nullptr;
    }
    // The car's own paint in the material editor: its name, or "" (with a failure).
    std::string EditCarPaint()
    {
        const std::string name = app->cars[0]->paintDb ? app->cars[0]->paintDb->getName() : std::string();
        if (!Paint(name))
        {
            ADD_FAILURE() << "no lit paint \"" << name << "\"";
            return "";
        }
        app->pSet->tweak_mtr = name;
        app->guiCom->UpdateMaterialInfo();
        EXPECT_EQ(app->guiCom->mtr.name, name);
        return name;
    }
    const vl::render::MaterialDesc* Paint(const std::string& name) const
    {
        vl::render::HlmsPbs* pbs = app->LitMaterials();
        return pbs ? pbs->GetDesc(name) : nullptr;
    }
    // The four floats of a fragment program constant of the material's pass, or none.
    static std::vector<float> FragmentConstant(const std::string& material, const std::string& constant)
    {
        Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(material);
        if (!mat || !mat->getNumTechniques() || !mat->getTechnique(0)->getPass(0)->hasFragmentProgram()) return {};
        const Ogre::GpuProgramParametersSharedPtr fs = mat->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
        const Ogre::GpuConstantDefinition* c = fs->_findNamedConstantDefinition(constant);
        if (!c) return {};
        const float* v = fs->getFloatPointer(c->physicalIndex);
        return {v, v + 4};
    }

    fs::path home = fs::temp_directory_path() / ("vl_hooks_" + std::to_string(::getpid()));
    App* app = nullptr;
    TrackGraphicsSystem* gs = nullptr;
};
} // namespace

TEST_F(RunningGame, SlidersOfTheOptionsPageChangeThePictureAtOnce)
{
    ASSERT_FALSE(app->sc->terrains.empty());
    Ogre::Terra* ter = app->sc->terrains[0];
    ASSERT_EQ(ter->mMaxLodLevel, 4) << "6 - ter_lod 2 at load";
    ASSERT_TRUE(CubeCamera());
    ASSERT_FALSE(app->cars.empty());
    const CarModel& car = *app->cars[0];
    auto frontLights = [&](float bright) {
        int n = 0;
        for (const CarLight& l : car.lights)
            if (l.kind == LI_Front)
            {
                EXPECT_FLOAT_EQ(l.light->getPowerScale(), bright * l.basePower);
                ++n;
            }
        EXPECT_GT(n, 0) << "the car has front lights";
    };
    const struct
    {
        const char* slider;
        float value;
        std::function<void()> check;
    } cases[] = {
        {"TerLod", 4, [&] { EXPECT_EQ(ter->mMaxLodLevel, 2); }},
        {"TerLod", 0, [&] { EXPECT_EQ(ter->mMaxLodLevel, 6); }},
        {"ReflDist", 2500, [&] { EXPECT_FLOAT_EQ(CubeCamera()->getFarClipDistance(), 2500.f); }},
        {"ReflLod", 1.5f, [&] { EXPECT_FLOAT_EQ(CubeCamera()->getLodBias(), 1.5f); }},
        {"CarLightBright", 2, [&] { frontLights(2.f); }},
        {"CarLightBright", 0.5f, [&] { frontLights(0.5f); }},
        {"Fps", 4,
         [&] {
             EXPECT_TRUE(app->bckFps->getVisible() && app->txFps->getVisible());
             EXPECT_EQ(app->bckFps->getSize(), MyGUI::IntSize(234, 78));
         }},
        {"Fps", 1, [&] { EXPECT_EQ(app->bckFps->getSize(), MyGUI::IntSize(76, 28)); }},
        {"Fps", 0, [&] { EXPECT_FALSE(app->bckFps->getVisible() || app->txFps->getVisible()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        Slide(c.slider, c.value);
        c.check();
        Frame(); // and the game draws on
    }
}

TEST_F(RunningGame, ButtonsOfTheOptionsPageApplyShadowsReflectionsAndTheCarListView)
{
    Settings& s = *app->pSet;
    const RaceEffects* fx = app->raceView.Effects();
    ASSERT_TRUE(fx);
    const struct
    {
        int type, filter, applied;
    } shadows[] = {{2, 1, 5}, {1, 3, 3}, {1, 0, 0}};
    for (const auto& c : shadows)
    {
        s.shadow_type = c.type, s.shadow_filter = c.filter;
        Click("ApplyShadows");
        EXPECT_EQ(fx->GetShadows().Filter(), c.applied) << c.type << " " << c.filter;
    }

    auto& tm = Ogre::TextureManager::getSingleton();
    const struct
    {
        int size;
        float dist;
        unsigned pixels;
    } cubes[] = {{2, 800.f, 1024}, {2, 900.f, 1024}, {0, 300.f, 256}};
    for (const auto& c : cubes)
    {
        const Ogre::TexturePtr before = tm.getByName("DynamicCubemap", Ogre::RGN_DEFAULT); // kept alive
        ASSERT_TRUE(before);
        s.refl_size = c.size, s.refl_dist = c.dist;
        Click("ApplyRefl");
        Ogre::TexturePtr tex = tm.getByName("DynamicCubemap", Ogre::RGN_DEFAULT);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->getWidth(), c.pixels) << c.size;
        if (tex->getWidth() != before->getWidth()) EXPECT_NE(tex, before) << "a new texture of the new size";
        ASSERT_TRUE(CubeCamera());
        EXPECT_FLOAT_EQ(CubeCamera()->getFarClipDistance(), c.dist);
        for (int f = 0; f < 5; ++f) Frame(); // the cubemap renders again after three frames
    }
    int cubeRecords = 0;
    for (const auto& w : app->raceView.GetViews()->Workspaces()) cubeRecords += w->definition == "ZA3_ReflCubemap";
    EXPECT_EQ(cubeRecords, 1) << "made again, the cubemap keeps its one workspace";
    // In the race it renders, a face every few frames, around the first car.
    const int renders = fx->Cube()->Renders();
    for (int f = 0; f < 12; ++f) Frame();
    EXPECT_GT(fx->Cube()->Renders(), renders);
    ASSERT_TRUE(app->cars[0]->ndMain);
    EXPECT_LT(CubeCamera()->getDerivedPosition().distance(app->cars[0]->ndMain->getPosition()), 0.01f);

    // The car list's view buttons: the first four columns, or all, sized with the options window.
    MyGUI::MultiList2* cars = app->gui->carList;
    auto* opts = app->mGui->findWidget<MyGUI::Widget>("OptionsWnd", false);
    ASSERT_TRUE(cars && opts && cars->getColumnCount() > 5);
    const int n = int(cars->getColumnCount());
    auto listWidth = [&](int view) {
        int w = 8;
        for (int c : vl::CarListWidths(opts->getWidth(), n, view)) w += c;
        return w;
    };
    ASSERT_GT(listWidth(1), listWidth(0));
    for (int view : {1, 0})
    {
        Click(view ? "CarView2" : "CarView1");
        EXPECT_EQ(s.cars_view, view);
        EXPECT_EQ(cars->getWidth(), listWidth(view)) << view;
    }
}

// The material editor on the car's own paint: its sliders start from the paint's clear
// lacquer, and moving them rebuilds the paint with the new lacquer for the shader.
TEST_F(RunningGame, TheMaterialEditorsClearCoatReachesTheCarsPaint)
{
    const std::string name = EditCarPaint();
    ASSERT_FALSE(name.empty());
    const float own = Paint(name)->clearCoat;
    CGuiCom& com = *app->guiCom;
    EXPECT_FLOAT_EQ(com.mtr.values.clearCoat, own);

    const float coat = own > 0.5f ? 0.2f : 0.9f;
    com.mtr.sliders.at("ClearCoat").SetValueF(coat);
    com.mtr.sliders.at("ClearRough").SetValueF(0.25f);
    ASSERT_TRUE(Paint(name));
    EXPECT_FLOAT_EQ(Paint(name)->clearCoat, coat);
    EXPECT_FLOAT_EQ(Paint(name)->clearCoatRough, 0.25f);
    const std::vector<float> c = FragmentConstant(name, "clearCoat");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FLOAT_EQ(c[0], coat) << "the shader's lacquer";
    EXPECT_FLOAT_EQ(c[1], 0.25f);
    for (int f = 0; f < 3; ++f) Frame(); // the rebuilt paint draws
}

// The material editor's user sliders on the car's own paint are its look's colours: the
// sliders start from them, and a moved one reaches the paint shader's colour and mix.
TEST_F(RunningGame, TheMaterialEditorsUserSlidersChangeThePaintsLook)
{
    const std::string name = EditCarPaint();
    ASSERT_FALSE(name.empty());
    const vl::render::MaterialDesc::Colour own = Paint(name)->paintColours[1];
    CGuiCom& com = *app->guiCom;
    for (size_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(com.mtr.values.user[1][c], own[c]) << c;

    const float red = own[0] > 0.5f ? 0.1f : 0.9f;
    com.mtr.sliders.at("User10").SetValueF(red);
    com.mtr.sliders.at("User13").SetValueF(0.75f);
    ASSERT_TRUE(Paint(name));
    const vl::render::MaterialDesc::Colour now = Paint(name)->paintColours[1];
    EXPECT_FLOAT_EQ(now[0], red);
    EXPECT_FLOAT_EQ(now[3], 0.75f);
    EXPECT_FLOAT_EQ(now[1], own[1]) << "the other channels stay";
    const std::vector<float> c = FragmentConstant(name, "paint1");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FLOAT_EQ(c[0], red) << "the shader's second colour";
    EXPECT_FLOAT_EQ(c[3], 0.75f);
    for (int f = 0; f < 3; ++f) Frame(); // the rebuilt paint draws
}

// The material editor's bump slider on a shipped material with a normal map: it starts
// from the material's weight, and a moved one reaches the lit program that bends the
// surface by the map.
TEST_F(RunningGame, TheMaterialEditorsBumpSliderReachesTheNormalMapWeight)
{
    const std::string name = "rock_boulder";
    ASSERT_TRUE(Paint(name)) << "the shipped rock material is loaded";
    EXPECT_EQ(Paint(name)->normalMap.texture, "rock_n.tga");
    app->pSet->tweak_mtr = name;
    CGuiCom& com = *app->guiCom;
    com.UpdateMaterialInfo();
    ASSERT_EQ(com.mtr.name, name);
    EXPECT_FLOAT_EQ(com.mtr.values.bumpScale, 1.f) << "the shipped weight";

    for (const float weight : {3.f, 0.f})
    {
        SCOPED_TRACE(weight);
        com.mtr.sliders.at("BumpScale").SetValueF(weight);
        ASSERT_TRUE(Paint(name));
        EXPECT_FLOAT_EQ(Paint(name)->normalWeight, weight);
        const std::vector<float> c = FragmentConstant(name, "normalWeight");
        ASSERT_FALSE(c.empty()) << "the program reads the weight";
        EXPECT_FLOAT_EQ(c[0], weight);
        Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name);
        ASSERT_TRUE(mat);
        Ogre::Pass* pass = mat->getTechnique(0)->getPass(0);
        const Ogre::TextureUnitState* tu = pass->getTextureUnitState(vl::render::NormalUnitName);
        ASSERT_TRUE(tu) << "the normal map is bound";
        EXPECT_EQ(tu->getTextureName(), "rock_n.tga");
        EXPECT_NE(pass->getFragmentProgramName().find("normal_map"), std::string::npos) << pass->getFragmentProgramName();
        for (int f = 0; f < 3; ++f) Frame(); // the rebuilt material draws
        EXPECT_FALSE(pass->getFragmentProgram()->hasCompileError());
    }
}

// The checkpoint step's sounds reach the game's voices: a wrong checkpoint warns.
TEST_F(RunningGame, TheCheckpointSoundsOfTheRacePlay)
{
    GameSim& sim = *app->gameSim;
    ASSERT_TRUE(app->lapRace.playSound);
    const struct
    {
        const char* name;
        const std::unique_ptr<SoundVoice>& voice;
    } sounds[] = {{"hud/chk", sim.hudChk}, {"hud/chkwrong", sim.hudChkWrong}, {"hud/lap", sim.hudLap}};
    for (const auto& s : sounds)
    {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.voice) << "the game's sound is on";
        app->lapRace.playSound(s.name); // as the checkpoint step calls it
        bool played = s.voice->isPlaying();
        for (int f = 0; f < 30 && !played; ++f) // it gets its source at the sound system's next pass
            Frame(), played = s.voice->isPlaying();
        EXPECT_TRUE(played);
    }
}

// The player picks the pace notes and checkpoints graphs and turns graphs on: their
// titles tell where the first car is on the track's checkpoints.
TEST_F(RunningGame, TheCheckpointsGraphTellsTheFirstCarsCheckpoints)
{
    ComboBinder& type = app->gui->Cb("CmbGraphsType");
    ASSERT_TRUE(type.combo);
    type.combo->eventComboChangePosition(type.combo, 5);
    ASSERT_EQ(app->pSet->graphs_type, 5);
    Check& on = app->gui->Ck("Graphs");
    ASSERT_TRUE(on.button);
    if (!app->pSet->graphs) on.button->eventMouseButtonClick(on.button);
    ASSERT_TRUE(app->pSet->graphs);
    for (int f = 0; f < 5; ++f) Frame();
    ASSERT_FALSE(app->graphs.Empty());
    ASSERT_EQ(app->graphs.Type(), 5);
    ASSERT_TRUE(app->sc->road);
    const CarModel& car = *app->cars[0];
    const std::string title = app->graphs.At(1)->Title()->getCaption();
    EXPECT_NE(title.find("\nCheckpoints"), std::string::npos) << title;
    EXPECT_NE(title.find(" next " + vl::IntToStr(car.nextChk, 2)), std::string::npos) << title;
    EXPECT_NE(title.find("=" + std::to_string(app->sc->road->mChks.size()) + " 1st " +
                         std::to_string(app->sc->road->iChkId1)),
              std::string::npos)
        << title;
    EXPECT_TRUE(app->graphs.At(1)->Title()->getVisible());
}

// The sound graphs name the game's sound system: its sources and instances.
TEST_F(RunningGame, TheSoundGraphsTellTheSoundSystemsCounts)
{
    ComboBinder& type = app->gui->Cb("CmbGraphsType");
    ASSERT_TRUE(type.combo);
    type.combo->eventComboChangePosition(type.combo, 4);
    Check& on = app->gui->Ck("Graphs");
    ASSERT_TRUE(on.button);
    if (!app->pSet->graphs) on.button->eventMouseButtonClick(on.button);
    for (int f = 0; f < 5; ++f) Frame();
    ASSERT_EQ(app->graphs.Type(), 4);
    EXPECT_EQ(std::string(app->graphs.At(0)->Title()->getCaption()).rfind("Sounds Info\n", 0), 0u);
    const std::string src = app->graphs.At(1)->Title()->getCaption();
    ASSERT_TRUE(app->gameSim->sound && app->gameSim->sound->getBaseMgr()) << "the game's sound is on";
    const vl::SoundBaseMgr& mgr = *app->gameSim->sound->getBaseMgr();
    EXPECT_NE(src.find(" /" + std::to_string(mgr.getHwSourceCount()) + "  inst: "), std::string::npos) << src;
    EXPECT_GT(mgr.getHwSourceCount(), 0);
    EXPECT_EQ(std::string(app->graphs.At(2)->Title()->getCaption()).rfind("hw: ", 0), 0u);
}

// The countdown slider's right button gives back the first countdown, 2 s.
TEST_F(RunningGame, TheCountdownSlidersResetIsTwoSeconds)
{
    auto* s = app->mGui->findWidget<MyGUI::Slider>("CountdownTime", false);
    ASSERT_TRUE(s);
    auto* text = app->mGui->findWidget<MyGUI::TextBox>("CountdownTimeVal", false);
    ASSERT_TRUE(text);
    s->eventMouseButtonPressed(s, s->getAbsoluteLeft() + 2, s->getAbsoluteTop() + 2, MyGUI::MouseButton::Left);
    ASSERT_LT(app->pSet->gui.pre_time, 1.f) << "the left end";
    s->eventMouseButtonPressed(s, s->getAbsoluteLeft() + 2, s->getAbsoluteTop() + 2, MyGUI::MouseButton::Right);
    EXPECT_FLOAT_EQ(app->pSet->gui.pre_time, 2.f);
    EXPECT_FLOAT_EQ(s->getValue(), 0.4f);
    EXPECT_NE(std::string(text->getCaption()).find('2'), std::string::npos) << text->getCaption();
}

// A resolution chosen in the options and applied sizes the window, the picture and the
// GUI's view, and the race goes on.
TEST_F(RunningGame, AnAppliedResolutionSizesTheWindowAndTheRaceGoesOn)
{
    MyGUI::ComboBox* res = app->guiCom->resList;
    ASSERT_TRUE(res);
    const unsigned w0 = app->mWindow->getWidth();
    size_t pick = MyGUI::ITEM_NONE;
    int w = 0, h = 0;
    for (size_t i = 0; i < res->getItemCount() && pick == MyGUI::ITEM_NONE; ++i)
        if (vl::VideoModeSize(res->getItemNameAt(i), w, h) && w != int(w0)) pick = i;
    if (pick == MyGUI::ITEM_NONE) // Xvfb offers its one screen size only
    {
        w = w0 == 1024 ? 1280 : 1024, h = w == 1024 ? 768 : 720;
        vl::VideoModeEntry e;
        ASSERT_TRUE(vl::ParseVideoMode(std::to_string(w) + " x " + std::to_string(h), e));
        res->addItem(e.text);
        pick = res->getItemCount() - 1;
    }
    res->setIndexSelected(pick);
    Click("ResChange");
    for (int f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(int(app->mWindow->getWidth()), w);
    EXPECT_EQ(int(app->mWindow->getHeight()), h);
    EXPECT_EQ(MyGUI::RenderManager::getInstance().getViewSize().width, w);
    EXPECT_TRUE(Racing());
}

// The material editor's transparency on the car's opaque paint: below 1 the paint blends
// with what lies behind it, and back at 1 it is opaque again, as it was made.
TEST_F(RunningGame, TheMaterialEditorsTranspSliderGoesBackToAnOpaquePaint)
{
    const std::string name = EditCarPaint();
    ASSERT_FALSE(name.empty());
    auto blend = [&]
    {
        Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name);
        const Ogre::Pass* pass = mat ? mat->getTechnique(0)->getPass(0) : nullptr;
        return pass ? std::make_pair(pass->getSourceBlendFactor(), pass->getDestBlendFactor())
                    : std::make_pair(Ogre::SBF_ZERO, Ogre::SBF_ZERO);
    };
    const auto opaque = std::make_pair(Ogre::SBF_ONE, Ogre::SBF_ZERO),
               alpha = std::make_pair(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    ASSERT_EQ(blend(), opaque) << "the shipped paint";
    CGuiCom& com = *app->guiCom;
    auto* info = app->mGui->findWidget<MyGUI::EditBox>("MtrInfo", false);
    ASSERT_TRUE(info);
    for (const float transp : {0.5f, 1.f, 0.8f, 1.f})
    {
        SCOPED_TRACE(transp);
        com.mtr.sliders.at("Transp").SetValueF(transp);
        ASSERT_TRUE(Paint(name));
        EXPECT_FLOAT_EQ(Paint(name)->diffuse[3], transp);
        EXPECT_EQ(blend(), transp < 1.f ? alpha : opaque);
        com.UpdateMaterialInfo();
        const std::string mode = transp < 1.f ? "  mode: transp" : "  mode: none";
        EXPECT_NE(std::string(info->getOnlyText()).find(mode), std::string::npos) << info->getOnlyText();
        for (int f = 0; f < 3; ++f) Frame(); // the rebuilt paint draws
    }
}

// The material editor's count of renderables is of the parts drawn with the material:
// the car's paint on the car's body parts, and none for a material nothing on the flat
// test track wears.
TEST_F(RunningGame, TheMaterialEditorCountsThePartsDrawnWithAMaterial)
{
    const std::string name = EditCarPaint();
    ASSERT_FALSE(name.empty());
    auto* info = app->mGui->findWidget<MyGUI::EditBox>("MtrInfo", false);
    ASSERT_TRUE(info);
    const CarModel& car = *app->cars[0];
    ASSERT_TRUE(car.ndMain && car.paintDb);
    const int parts = PartsWith(car.ndMain, car.paintDb);
    ASSERT_GT(parts, 0);
    auto shown = [&] { return std::string(info->getOnlyText()); };
    EXPECT_NE(shown().find("Renderables:  " + std::to_string(parts) + "  Hash:  " + name), std::string::npos) << shown();

    const std::string unused = "rock_boulder"; // a shipped rock: the flat track has none
    ASSERT_TRUE(Paint(unused));
    app->pSet->tweak_mtr = unused;
    app->guiCom->UpdateMaterialInfo();
    EXPECT_NE(shown().find("Renderables:  0  Hash:  " + unused), std::string::npos) << shown();
}

// The window made smaller or larger from outside, as a window manager does: the game
// says so, lays its menus out again and draws the options page's steering graph and
// the car's speed graph anew in the options window's new size.
TEST_F(RunningGame, AResizedWindowDrawsTheSteeringAndSpeedGraphsForItsSize)
{
    CGui& gui = *app->gui;
    ASSERT_TRUE(app->mWndOpts && gui.carList);
    ASSERT_NE(gui.carList->getIndexSelected(), MyGUI::ITEM_NONE);
    // the chosen car's figures, as the player's own performance run leaves them
    const Settings& s = *app->pSet;
    const fs::path stats = fs::path(PathManager::UserDataDir) / "data" / "carsim" / s.gui.sim_mode / "cars" /
                           (gui.selectedCar + "_stats.xml");
    fs::create_directories(stats.parent_path());
    std::ofstream(stats) << "<stats><car mass=\"1200\"/><top speed=\"210\"/>"
                            "<velGraph><p t=\"1\" v=\"15\"/><p t=\"5\" v=\"90\"/><p t=\"12\" v=\"160\"/></velGraph></stats>\n";
    CarStats figures;
    ASSERT_TRUE(figures.Load(stats.string()) && figures.hasRoot && figures.velGraph.size() == 3);
    const unsigned w0 = app->mWindow->getWidth();
    const int w = w0 == 1024 ? 1280 : 1024, h = w == 1024 ? 768 : 720;
    const MyGUI::IntSize before = app->mWndOpts->getSize();
    LogLines log;
    std::string error;
    ASSERT_TRUE(xwindow::ResizeFromOutside(gs->getSdlWindow(), w, h, error)) << error;
    for (int f = 0; f < 100 && int(app->mWindow->getWidth()) != w; ++f) Frame();
    ASSERT_EQ(int(app->mWindow->getWidth()), w);
    ASSERT_EQ(int(app->mWindow->getHeight()), h);
    Frame();
    EXPECT_NE(log.text.find("[]-- WindowResized\n"), std::string::npos) << log.text;
    const float ow = float(app->mWndOpts->getWidth()), oh = float(app->mWndOpts->getHeight());
    ASSERT_NE(app->mWndOpts->getSize(), before) << "the options window follows the window";

    const int k = std::clamp(gui.steerSet, 0, 2);
    const GraphLines steer = SteerGraphLines(s.steer_range[k], s.sss_velfactor[k], s.sss_effect[k], ow, oh);
    ExpectLine(gui.graphLines[2], steer.grid, "steering grid");
    ExpectLine(gui.graphLines[3], steer.curve, "steering curve");
    const GraphLines speed = VelGraphLines(figures, ow, oh);
    ExpectLine(gui.graphLines[0], speed.grid, "speed grid");
    ExpectLine(gui.graphLines[1], speed.curve, "speed curve");
    EXPECT_TRUE(Racing());
}

// Antialiasing chosen on the options page is kept for the next start; the running
// window, whose samples OGRE 1.12 can't change, and the race go on.
TEST_F(RunningGame, AChosenAntialiasingIsKeptAndTheRaceGoesOn)
{
    auto* aa = app->mGui->findWidget<MyGUI::ComboBox>("CmbAntiAliasing", false);
    ASSERT_TRUE(aa);
    ASSERT_GT(aa->getItemCount(), 0u) << "the render system offers its sample counts";
    const size_t pick = aa->getIndexSelected() == 0 ? aa->getItemCount() - 1 : 0;
    aa->setIndexSelected(pick);
    aa->eventComboAccept.m_event(aa, pick); // as a choice in the list
    for (int f = 0; f < 10; ++f) Frame();
    Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
    EXPECT_EQ(rs->getConfigOptions().at("FSAA").currentValue, aa->getItemNameAt(pick).asUTF8());
    EXPECT_TRUE(Racing());
}

// A click on the car list's name header sorts the cars by name, a second one the other
// way round; the settings keep the column and the direction.
TEST_F(RunningGame, TheCarListsNameHeaderSortsTheCarsBothWays)
{
    MyGUI::MultiList2* cars = app->gui->carList;
    ASSERT_TRUE(cars && cars->getItemCount() > 2);
    MyGUI::Button* name = HeaderOf(cars, 1);
    ASSERT_TRUE(name);
    auto ids = [&]
    {
        std::vector<std::string> v;
        for (size_t r = 0; r < cars->getItemCount(); ++r) v.push_back(cars->getItemNameAt(r));
        return v;
    };
    name->eventMouseButtonClick(name);
    Frame();
    EXPECT_EQ(app->pSet->cars_sort, 1);
    const bool up = app->pSet->cars_sortup;
    const std::vector<std::string> once = ids();
    name->eventMouseButtonClick(name);
    Frame();
    EXPECT_EQ(app->pSet->cars_sort, 1);
    EXPECT_NE(app->pSet->cars_sortup, up);
    std::vector<std::string> twice = ids();
    std::reverse(twice.begin(), twice.end());
    EXPECT_EQ(twice, once);
    EXPECT_NE(ids(), once) << "the rows were refilled in the other order";
}
