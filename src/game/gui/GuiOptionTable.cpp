#include "game/gui/GuiOptionTable.h"
#include "common/settings/Settings.h"
#include "common/gui/SliderValue.h"
#include <cmath>

OptionTables OptionBindings(Settings& s, bool& wireframe, int& carPreview)
{
    // NaN marks a slider without a reset value. It compares unequal even to itself, so
    // BindOptionSlider has to test it with isnan.
    const float no = NAN;
    // The numbers after the pointer are minimum, maximum, power, digits, width and reset value.
    // Particles, for example, runs from 0 to 4 with power 2, two digits, width 4 and a reset to
    // 1.5.
    auto F = [](const char* w, float* p, float a, float b, float pw, int d, int wd, float r,
                const char* u = "") { return OptionSlider{w, p, nullptr, a, b, pw, d, wd, r, u}; };
    // The int range travels as float and is cast back when bound, which small whole numbers such
    // as 0 to 5 survive unchanged. Digits and width stay 0 because the int path does not read
    // them.
    auto I = [](const char* w, int* p, int a, int b, float r)
    { return OptionSlider{w, nullptr, p, float(a), float(b), 1.f, 0, 0, r}; };
    GameSetup& g = s.gui;
    OptionTables t;
    t.sliders = {
        //  HUD sizes
        F("SizeGaug", &s.size_gauges, 0.1f, 0.3f, 1, 3, 4, 0.19f),
        I("TypeGaug", &s.gauges_type, 0, 5, 5),
        F("SizeMinimap", &s.size_minimap, 0.05f, 0.3f, 1, 3, 4, 0.165f),
        F("ZoomMinimap", &s.zoom_minimap, 0.9f, 4.f, 1, 2, 4, 1.6f),
        F("SizeArrow", &s.size_arrow, 0.1f, 0.5f, 1, 3, 4, 0.26f),
        //  effects and sound
        F("Particles", &s.particles_len, 0, 4, 2, 2, 4, 1.5f),
        F("Trails", &s.trail_len, 0, 4, 2, 2, 4, 3),
        F("VolMaster", &s.vol_master, 0, 2, 1, 2, 4, 1.55f),
        F("VolEngine", &s.vol_engine, 0, 1.4f, 1, 2, 4, 0.58f),
        F("VolTurbo", &s.vol_turbo, 0, 1.6f, 1, 2, 4, 1),
        F("VolTires", &s.vol_tires, 0, 1.4f, 1, 2, 4, 0.856f),
        F("VolSusp", &s.vol_susp, 0, 1.4f, 1, 2, 4, 0.474f),
        F("VolEnv", &s.vol_env, 0, 1.4f, 1, 2, 4, 0.748f),
        F("VolFlSplash", &s.vol_fl_splash, 0, 1.4f, 1, 2, 4, 0.636f),
        F("VolFlCont", &s.vol_fl_cont, 0, 1.4f, 1, 2, 4, 0.878f),
        F("VolCarCrash", &s.vol_car_crash, 0, 1.4f, 1, 2, 4, 0.608f),
        F("VolCarScrap", &s.vol_car_scrap, 0, 1.4f, 1, 2, 4, 0.915f),
        F("VolHud", &s.vol_hud, 0, 2, 1, 2, 4, 0.75f),
        //  camera and pace notes
        F("CamBnc", &s.cam_bnc_mul, 0, 2, 1, 2, 4, no),
        F("Fov", &s.fov_min, 50, 180, 1, 1, 4, 90),
        F("FovBoost", &s.fov_boost, 0, 15, 1, 1, 4, 5),
        F("FovSm", &s.fov_smooth, 0, 15, 1.5f, 2, 4, 5),
        I("PaceNext", &s.pace_next, 2, 8, 4),
        F("PaceDist", &s.pace_dist, 20, 1000, 2, 0, 3, 200),
        F("PaceSize", &s.pace_size, 0.1f, 2, 1, 2, 4, 1),
        F("PaceNear", &s.pace_near, 0.1f, 2, 1, 2, 4, 1),
        F("PaceAlpha", &s.pace_alpha, 0.3f, 1, 1, 2, 4, 1),
        //  debug
        I("DbgTxtCnt", &s.car_dbgtxtcnt, 0, 8, no),
        I("DbgTxtClr", &s.car_dbgtxtclr, 0, 1, no),
        I("CarPrv", &carPreview, 0, 3, no),
        I("SimQuality", &s.sim_quality, 0, 3, no), // shows names, see the options page
        //  game rules and boost
        F("DamageDec", &g.damage_dec, 0, 100, 1, 0, 1, 40, " %"),
        F("Bmin", &g.boost_min, 0, 10, 1, 1, 3, 2),
        F("Bmax", &g.boost_max, 2, 20, 1, 1, 3, 11),
        F("Bpow", &g.boost_power, 0, 2.5f, 1, 1, 3, 0.8f),
        F("BperKm", &g.boost_per_km, 0, 4, 1, 1, 3, 1),
        F("BaddSec", &g.boost_add_sec, 0, 1, 1, 2, 4, 0.1f),
    };
    // Only wireframe is the caller's own variable; the other flags live in the settings or in
    // their gui part.
    t.checks = {
        {"ChkReverb", &s.snd_reverb},
        {"SndChk", &s.snd_chk},
        {"SndChkWr", &s.snd_chkwrong},
        {"ReverseOn", &g.trk_reverse},
        {"ParticlesOn", &s.particles},
        {"TrailsOn", &s.trails},
        {"Digits", &s.show_digits},
        {"Gauges", &s.show_gauges},
        {"Arrow", &s.check_arrow},
        {"ChkBeam", &s.check_beam},
        {"Minimap", &s.trackmap},
        {"MiniRot", &s.mini_rotated},
        {"CamInfo", &s.show_cam},
        {"CamTilt", &s.cam_tilt},
        {"CamLoop", &s.cam_loop_chng},
        {"CamBounce", &s.cam_bounce},
        {"ChkPace", &s.pace_show},
        {"ChkTrail", &s.trail_show},
        {"Times", &s.show_times},
        {"Wireframe", &wireframe},
        {"HudOn", &s.hud_on},
        {"ProfilerTxt", &s.profilerTxt},
        {"SoundInfo", &s.sounds_info},
        {"BulletDebug", &s.bulletDebug},
        {"BltLines", &s.bulletLines},
        {"BltProfTxt", &s.bulletProfilerTxt},
        {"CarDbgTxt", &s.car_dbgtxt},
        {"CarDbgSurf", &s.car_dbgsurf},
        {"CarTireVis", &s.car_tirevis},
        {"Graphs", &s.graphs},
        {"DevKeys", &s.dev_keys},
        {"VegetCollis", &g.collis_veget},
        {"CarCollis", &g.collis_cars},
        {"RoadWCollis", &g.collis_roadw},
        {"DynamicObjects", &g.dyn_objects},
        {"DriveOnHorizons", &g.drive_horiz},
        {"chkSplitVertically", &s.split_vertically},
    };
    // FntWnd has a range that reaches below zero and resets to 0, while the other three resets are
    // 1.
    t.fonts = {
        F("FntWnd", &s.font_wnds, -0.1f, 0.2f, 1, 2, 4, 0),
        F("FntGui", &s.font_gui, 0.8f, 1.2f, 1, 2, 4, 1),
        F("FntHud", &s.font_hud, 0.6f, 1.5f, 1, 2, 4, 1),
        F("FntTimes", &s.font_times, 0.6f, 1.5f, 1, 2, 4, 1),
    };
    return t;
}

// One of the two pointers must be set: when pF is null, pI is handed on as it is.
void BindOptionSlider(SliderValue& sv, const OptionSlider& o)
{
    if (o.pF)
    {
        sv.InitFull(o.widget, o.pF, o.min, o.max, o.power, o.digits, o.width, 1.f, o.unit);
        // VolMaster gets 1.55 as its default here, while CamBnc holds NaN and skips the call.
        if (!std::isnan(o.reset)) sv.SetDefaultF(o.reset);
    }
    else
    {
        sv.Init(o.widget, o.pI, int(o.min), int(o.max), o.power);
        // The NaN test has to come before the cast, since converting NaN to int is undefined.
        // PaceNext passes 4.0 and gets 4.
        if (!std::isnan(o.reset)) sv.SetDefaultI(int(o.reset));
    }
}
