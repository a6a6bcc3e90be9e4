// The option and race-setup pages over the game's real layouts: every slider and
// check finds its widget, shows its setting, and a change made on the widget lands
// in the setting that the settings file saves under its key.
#include "GuiFixture.h"
#include "common/config/CfgFile.h"
#include "common/settings/Settings.h"
#include "common/gui/Check.h"
#include "common/gui/Slider.h"
#include "common/gui/SliderValue.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/gui/GuiOptionTable.h"
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

// The pages' widgets and the settings keys they edit; "" for values the file does not keep.
struct Row
{
    const char* widget;
    // Section and name joined by a dot, the form in which CfgFile::Get is asked for it.
    const char* key;
};
// Written out by hand rather than taken from the game's table, so a binding that is lost or tied
// to another setting fails. The test walks this list: a new slider is covered only once it has a
// row here.
const Row SliderRows[] = {
    {"SizeGaug", "hud_size.gauges"},         {"TypeGaug", "hud_size.gauges_type"},
    {"SizeMinimap", "hud_size.minimap"},     {"ZoomMinimap", "hud_size.mini_zoom"},
    {"SizeArrow", "hud_size.arrow"},         {"Particles", "graph_par.particles_len"},
    {"Trails", "graph_par.trail_len"},       {"VolMaster", "sound.volume"},
    {"VolEngine", "sound.vol_engine"},       {"VolTurbo", "sound.vol_turbo"},
    {"VolTires", "sound.vol_tires"},         {"VolSusp", "sound.vol_susp"},
    {"VolEnv", "sound.vol_env"},             {"VolFlSplash", "sound.vol_fl_splash"},
    {"VolFlCont", "sound.vol_fl_cont"},      {"VolCarCrash", "sound.vol_car_crash"},
    {"VolCarScrap", "sound.vol_car_scrap"},  {"VolHud", "sound.hud_vol"},
    {"CamBnc", "hud_size.cam_bnc_mul"},      {"Fov", "hud_size.fov"},
    {"FovBoost", "hud_size.fov_boost"},      {"FovSm", "hud_size.fov_smooth"},
    {"PaceNext", "pacenotes.next"},          {"PaceDist", "pacenotes.dist"},
    {"PaceSize", "pacenotes.size"},          {"PaceNear", "pacenotes.near"},
    {"PaceAlpha", "pacenotes.alpha"},        {"DbgTxtCnt", "hud_tweak.car_dbgtxtcnt"},
    {"DbgTxtClr", "hud_tweak.car_dbgtxtclr"}, {"CarPrv", ""},
    {"SimQuality", "sim.quality"},           {"DamageDec", "game.damage_dec"},
    {"Bmin", "game.boost_min"},              {"Bmax", "game.boost_max"},
    {"Bpow", "game.boost_power"},            {"BperKm", "game.boost_per_km"},
    {"BaddSec", "game.boost_add_sec"},       {"FntWnd", "font.wnds"},
    {"FntGui", "font.gui"},                  {"FntHud", "font.hud"},
    {"FntTimes", "font.times"},
};
// Same rule as for the sliders. Rows with an empty key are checked on the widget and its bool, not
// in the file.
const Row CheckRows[] = {
    {"ChkReverb", "sound.reverb"},          {"SndChk", "sound.hud_chk"},
    {"SndChkWr", "sound.hud_chk_wrong"},    {"ReverseOn", "game.trk_reverse"},
    {"ParticlesOn", "graph_par.particles"}, {"TrailsOn", "graph_par.trails"},
    {"Digits", "hud_show.show_digits"},     {"Gauges", "hud_show.gauges"},
    {"Arrow", "hud_show.check_arrow"},      {"ChkBeam", "hud_show.check_beam"},
    {"Minimap", "hud_show.trackmap"},       {"MiniRot", "hud_size.mini_rotated"},
    {"CamInfo", "hud_show.caminfo"},        {"CamTilt", "hud_show.cam_tilt"},
    {"CamLoop", "hud_size.cam_loop_chng"},  {"CamBounce", "hud_size.cam_bounce"},
    {"ChkPace", "pacenotes.show"},          {"ChkTrail", "pacenotes.trail"},
    {"Times", "hud_show.times"},            {"Wireframe", ""},
    {"HudOn", "misc.hud_on"},               {"ProfilerTxt", "tweak.profilerTxt"},
    {"SoundInfo", ""},                      {"BulletDebug", "tweak.bulletDebug"},
    {"BltLines", "tweak.bulletLines"},      {"BltProfTxt", "tweak.bulletProfilerTxt"},
    {"CarDbgTxt", "hud_tweak.car_dbgtxt"},  {"CarDbgSurf", "hud_tweak.car_dbgsurf"},
    {"CarTireVis", "hud_tweak.car_tirevis"}, {"Graphs", "hud_tweak.graphs"},
    {"DevKeys", "tweak.dev_keys"},          {"VegetCollis", "game.collis_veget"},
    {"CarCollis", "game.collis_cars"},      {"RoadWCollis", "game.collis_roadw"},
    {"DynamicObjects", "game.dyn_objects"}, {"DriveOnHorizons", "game.drive_horiz"},
    {"chkSplitVertically", "game.split_vertically"},
};

// The widgets are spread over these layouts; a row whose widget is in none of them fails with "the
// layouts lack".
const char* const GameLayouts[] = {"Common.layout",      "MaterialEditor.layout", "Game_Main.layout",
                                   "Game.layout",        "Game_Utils.layout",     "Game_Help.layout",
                                   "Game_Options.layout", "Game_Replay.layout",   "Game_Tweak.layout"};

// Loads the layouts and the default settings, then lets each test bind widgets to its own Settings
// object. The binding tables hold pointers into settings, wireframe and carPreview, so a change on
// a widget is read straight from these members and, through Saved, from the file.
class OptionBindings : public GuiTest
{
protected:
    void SetUp() override
    {
        for (const char* f : GameLayouts)
            for (MyGUI::Widget* w : MyGUI::LayoutManager::getInstance().loadLayout(f)) layout.push_back(w);
        // The widget helpers find the gui and the ready flag through static pointers, which must
        // be set before a test binds its first widget.
        SliderValue::gui = Check::gui = win->gui;
        // The flag is a member of this fixture, so its address is set anew for each test.
        SliderValue::guiInitialised = Check::guiInitialised = ComboBinder::guiInitialised = &ready;
        // Starts from the shipped defaults, so the result does not depend on a player's own
        // settings file.
        settings.Load(std::string(VL_SOURCE_DIR) + "/data/config/game-default.cfg");
    }
    void TearDown() override
    {
        // Does nothing when the test never saved, as only Saved creates the directory.
        fs::remove_all(dir);
        GuiTest::TearDown();
    }
    // The settings as the game saves them.
    CfgFile Saved()
    {
        // Writes and reads the file anew on each call, so a value found in it was really saved and
        // is not just the one in memory.
        fs::create_directories(dir);
        settings.Save((dir / "game.cfg").string());
        CfgFile f;
        // A failed load is reported, but the test goes on with the returned file.
        EXPECT_TRUE(f.Load((dir / "game.cfg").string()));
        return f;
    }
    // Searches the sliders and then the fonts, which the game keeps in two lists. The result
    // points into t, so t must outlive it; null means no binding.
    const OptionSlider* FindSlider(const OptionTables& t, const std::string& w)
    {
        for (const auto* list : {&t.sliders, &t.fonts})
            for (const OptionSlider& s : *list)
                if (w == s.widget) return &s;
        return nullptr;
    }

    bool ready = true;
    Settings settings;
    // Wireframe and the car preview are not part of Settings, so the tables get them separately.
    bool wireframe = false;
    int carPreview = 0;
    // The process id keeps test programs that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("vl_options_" + std::to_string(::getpid()));
};
} // namespace

TEST_F(OptionBindings, SlidersShowTheirSettingAndWriteItBack)
{
    // The leading :: picks the game's function; inside the test the plain name means the fixture
    // class. The table has to live as long as the pointers taken from it.
    const OptionTables t = ::OptionBindings(settings, wireframe, carPreview);
    for (const Row& r : SliderRows)
    {
        SCOPED_TRACE(r.widget);
        const OptionSlider* o = FindSlider(t, r.widget);
        ASSERT_TRUE(o) << "no binding";
        SliderValue sv;
        // a value a quarter into the range shows as that slider position
        const float quarter = o->min + (o->max - o->min) * 0.25f;
        // A binding edits a float through pF or, when that is null, an int through pI. An int is
        // rounded: a range of 0 to 5 has its quarter at 1.25 and stores 1.
        if (o->pF) *o->pF = quarter;
        else *o->pI = int(std::lround(quarter));
        BindOptionSlider(sv, *o);
        ASSERT_TRUE(sv.slider) << "the layouts lack the slider";
        ASSERT_TRUE(sv.text) << "the layouts lack its value text";
        // Read back from the setting, so a rounded int is compared as what it became, 1 and not
        // 1.25.
        const float shown = o->pF ? *o->pF : float(*o->pI);
        // The expected position comes from the slider's map and not from a plain 0.25, since
        // rounding can move an int off the quarter.
        EXPECT_NEAR(sv.slider->getValue(), sv.map.ToPos(shown), 1e-4f);
        EXPECT_FALSE(sv.text->getCaption().empty());

        // the player drags it to the far end: the setting follows, and so does the file
        const std::string before = sv.text->getCaption();
        // Position 1 is the far end, which the map must turn into max. The event is raised by
        // hand, as setting the position from code is not a player's drag.
        sv.slider->eventValueChanged(sv.slider, 1.f);
        const float now = o->pF ? *o->pF : float(*o->pI);
        // The tolerance grows with the range and keeps a small fixed part: 0.01001 for a max of
        // 100, and still 0.00001 for a max of 0.
        EXPECT_NEAR(now, o->max, std::fabs(o->max) * 1e-4f + 1e-5f);
        EXPECT_NE(sv.text->getCaption(), before) << "the value text did not follow";
        if (!*r.key) continue;
        const CfgFile saved = Saved();
        if (o->pF)
        {
            // A start value far from any expected one, so a Get that reports success without
            // writing v is noticed.
            float v = -1e9f;
            ASSERT_TRUE(saved.Get(r.key, v)) << r.key;
            EXPECT_NEAR(v, o->max, std::fabs(o->max) * 1e-4f + 1e-5f) << r.key;
        }
        else
        {
            int v = -12345;
            ASSERT_TRUE(saved.Get(r.key, v)) << r.key;
            EXPECT_EQ(v, int(o->max)) << r.key;
        }
    }
}

TEST_F(OptionBindings, ChecksShowTheirSettingAndWriteItBack)
{
    const OptionTables t = ::OptionBindings(settings, wireframe, carPreview);
    for (const Row& r : CheckRows)
    {
        SCOPED_TRACE(r.widget);
        const OptionCheck* o = nullptr;
        // Matched by widget name; without a row's binding o stays null and the assert below stops
        // the test.
        for (const OptionCheck& c : t.checks)
            if (std::string(c.widget) == r.widget) o = &c;
        ASSERT_TRUE(o) << "no binding";
        // Both starting states are tried, as a check stuck on or off would pass with one of them.
        for (bool start : {false, true})
        {
            *o->pB = start;
            Check ck;
            // Init ties the button to the bool and must take its state from it, which is looked at
            // before the click.
            ck.Init(r.widget, o->pB);
            ASSERT_TRUE(ck.button) << "the layouts lack the check";
            EXPECT_EQ(ck.button->getStateSelected(), start);
            ck.button->eventMouseButtonClick(ck.button);
            EXPECT_EQ(*o->pB, !start);
            EXPECT_EQ(ck.button->getStateSelected(), !start);
            if (!*r.key) continue;
            // Starts as the opposite of the expected value, so a v left unwritten fails.
            bool v = start;
            ASSERT_TRUE(Saved().Get(r.key, v)) << r.key;
            EXPECT_EQ(v, !start) << r.key;
        }
    }
}

// The lists whose setting is the chosen item's index.
const Row ComboRows[] = {
    {"CmbBoost", "game.boost_type"},   {"CmbFlip", "game.flip_type"},
    {"CmbDamage", "game.damage_type"}, {"CmbRewind", "game.rewind_type"},
    {"CmbGraphsType", "hud_tweak.graphs_type"},
};

TEST_F(OptionBindings, CombosShowTheirSettingWithinTheirItemsAndWriteItBack)
{
    // The pointers taken below lead into this vector, which therefore stays alive and unchanged
    // for the whole test.
    const std::vector<OptionCombo> combos = OptionCombos(settings);
    for (const Row& r : ComboRows)
    {
        SCOPED_TRACE(r.widget);
        const OptionCombo* o = nullptr;
        for (const OptionCombo& c : combos)
            if (std::string(c.widget) == r.widget) o = &c;
        ASSERT_TRUE(o) << "no binding";
        const int last = int(o->items.size()) - 1;
        // At least two items are needed, or picking the first and the last would be the same pick.
        ASSERT_GT(last, 0);
        // what a hand-edited settings file may hold, and the item it must select
        const struct
        {
            // With four items last is 3: a stored 10 must select and become 3, and a stored -3
            // must become 0.
            int stored, shown;
        } cases[] = {{1, 1}, {last, last}, {last + 7, last}, {-3, 0}};
        ComboBinder cb; // one per widget, as the game keeps it
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.stored);
            *o->pI = c.stored;
            ASSERT_TRUE(cb.Init(win->gui, *o)) << "the layouts lack the combo box";
            // The same binder is initialised once per case, so Init has to replace the items;
            // adding to them would double the count in the second case.
            ASSERT_EQ(cb.combo->getItemCount(), o->items.size());
            EXPECT_EQ(cb.combo->getIndexSelected(), size_t(c.shown));
            EXPECT_EQ(*o->pI, c.shown) << "the setting was not limited to the items";
            for (size_t i = 0; i < cb.combo->getItemCount(); ++i)
            {
                const std::string item = cb.combo->getItemNameAt(i);
                EXPECT_FALSE(item.empty());
                EXPECT_EQ(item.find("#{"), std::string::npos) << "untranslated: " << item;
            }
            // The limited value must reach the file too, not the one that was stored before Init.
            int v = -1;
            ASSERT_TRUE(Saved().Get(r.key, v));
            EXPECT_EQ(v, c.shown);
        }

        // the player picks the first item, then the last: setting and file follow, once each
        int fired = 0;
        // Attached after the Init calls above, so only the picks are counted. The 1 is an id for
        // the delegate, which MyGUI needs because std::function objects cannot be compared.
        cb.eventChanged += MyGUI::newDelegate(std::function<void(ComboBinder*)>([&](ComboBinder*) { ++fired; }), 1);
        for (int pick : {0, last})
        {
            // Raises the event with the item's index, as the box does when a player picks.
            cb.combo->eventComboChangePosition(cb.combo, size_t(pick));
            EXPECT_EQ(*o->pI, pick);
            int v = -1;
            ASSERT_TRUE(Saved().Get(r.key, v));
            EXPECT_EQ(v, pick);
        }
        // Init ran four times on this binder. Had each run added another handler, the two picks
        // would have counted 8.
        EXPECT_EQ(fired, 2);
    }
}
