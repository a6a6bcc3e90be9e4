#pragma once
#include "common/settings/GameSetup.h"
#include "common/settings/SettingsCom.h"
#include <array>
#include <map>
#include <string>

// The game's settings: the shared ones, the game's own keys (section.name beside each)
// and two game setups. One object per process, created by LoadSettings.
class Settings : public SettingsCom
{
public:
    static constexpr int Version = 3203; // current settings file version

    //  game
    int menu = 0;                          // game.menu, menu screen last shown
    int ymain = 0, ySetup = 0, yGames = 0; // game.ymain, game.ySetup, game.yGames
    int difficulty = 0;                    // game.difficulty
    bool ch_all = false;                   // game.ch_all
    bool split_vertically = true;          // game.split_vertically
    //  car1
    bool autotrans = true, autorear = true, autorear_inv = true; // car1.autotrans, .autorear, .autorear_inv
    bool abs = false, tcs = false;                               // car1.abs, car1.tcs
    std::array<float, 3> sss_effect{0.574f, 0.65f, 0.3f};        // car1.sss_effect, +A, +H
    std::array<float, 3> sss_velfactor{0.626f, 0.734f, 0.3f};    // car1.sss_velfactor, +A, +H
    std::array<float, 3> steer_range{1.f, 0.76f, 0.9f};          // car1.steer_range, +A, +H
    float steer_sim_easy = 0.65f, steer_sim_normal = 0.9f;       // car1.steer_sim_easy, car1.steer_sim_normal
    std::array<int, GameSetup::MaxLocalPlayers> cam_view{9, 9, 9, 9, 9, 9}; // carN.camera
    //  graphs
    float tc_r = 6000.f, tc_xr = 1.f;                                     // graphs.tc_r, graphs.tc_xr
    float te_yf = 8000.f, te_xfx = 12.f, te_xfy = 160.f, te_xf_pow = 1.f; // graphs.te_*
    bool te_reference = false, te_common = true; // graphs.te_reference, graphs.te_common
    //  hud_show
    bool show_mph = false;    // hud_show.mph
    bool show_gauges = true;  // hud_show.gauges
    bool show_digits = true;  // hud_show.show_digits
    bool trackmap = true;     // hud_show.trackmap
    bool show_times = true;   // hud_show.times
    bool show_cam = true;     // hud_show.caminfo
    bool cam_tilt = true;     // hud_show.cam_tilt
    bool check_arrow = false; // hud_show.check_arrow
    bool check_beam = true;   // hud_show.check_beam
    //  hud_size
    float size_gauges = 0.19f; // hud_size.gauges
    float size_minimap = 0.2f; // hud_size.minimap
    float size_minipos = 0.1f; // hud_size.minipos
    float size_arrow = 0.2f;   // hud_size.arrow
    float zoom_minimap = 4.f;  // hud_size.mini_zoom
    bool mini_zoomed = true, mini_rotated = true, mini_terrain = true, mini_border = true; // hud_size.mini_*
    int gauges_type = 1;       // hud_size.gauges_type
    bool cam_loop_chng = true; // hud_size.cam_loop_chng
    int cam_in_loop = 1;       // hud_size.cam_in_loop
    bool cam_bounce = true;    // hud_size.cam_bounce
    float cam_bnc_mul = 1.f;   // hud_size.cam_bnc_mul
    float fov_min = 90.f;      // hud_size.fov, degrees
    float fov_boost = 5.f;     // hud_size.fov_boost
    float fov_smooth = 5.f;    // hud_size.fov_smooth
    //  hud_tweak
    bool car_dbgtxt = false, car_dbgsurf = false, car_tirevis = false; // hud_tweak.car_*
    int car_dbgtxtclr = 1, car_dbgtxtcnt = 0; // hud_tweak.car_dbgtxtclr, .car_dbgtxtcnt
    bool graphs = false;                      // hud_tweak.graphs
    int graphs_type = 0;                      // hud_tweak.graphs_type, index into GraphTypeNames
    //  font
    float font_hud = 1.f, font_times = 1.f; // font.hud, font.times
    //  gui
    int cars_view = 0, cars_sort = 1;                  // gui.cars_view, gui.cars_sort
    int champ_tab = 0, chall_tab = 0, collect_tab = 0; // gui.champ_tab, gui.chall_tab, gui.collect_tab
    bool champ_info = true;                            // gui.champ_info
    int car_ed_tab = 0, tweak_tab = 0;                 // gui.car_ed_tab, gui.tweak_tab
    int car_clr = -1;                                  // gui.car_clr
    //  pacenotes
    bool pace_show = true; // pacenotes.show
    int pace_next = 4;     // pacenotes.next
    //  graph_par
    bool particles = true, trails = true;        // graph_par.particles, graph_par.trails
    float particles_len = 1.5f, trail_len = 1.f; // graph_par.particles_len, graph_par.trail_len
    //  misc
    int version = 100;        // misc.version; Save writes Version
    bool show_welcome = true; // misc.show_welcome
    bool paintAdj = false;    // misc.paintAdj
    //  tweak
    bool dev_keys = false, dev_no_prvs = false;          // tweak.dev_keys, tweak.dev_no_prvs
    bool bulletDebug = false, bulletLines = false;       // tweak.bulletDebug, tweak.bulletLines
    bool bulletProfilerTxt = false, profilerTxt = false; // tweak.bulletProfilerTxt, tweak.profilerTxt
    //  network
    std::string nickname = "Player";                                       // network.nickname
    std::string netGameName = "Default Game";                              // network.game_name
    std::string master_server_address;                                     // network.master_server_address
    std::string connect_address = "localhost";                             // network.connect_address
    int master_server_port = 4243, local_port = 4243, connect_port = 4243; // network.*_port
    //  replay
    bool rpl_rec = true;                           // replay.record
    bool rpl_ghost = true;                         // replay.ghost
    bool rpl_bestonly = true;                      // replay.bestonly
    bool rpl_ghostother = true;                    // replay.ghostother
    bool rpl_trackghost = true;                    // replay.trackghost
    bool rpl_ghostpar = false;                     // replay.ghostpar
    bool rpl_ghostrewind = true;                   // replay.ghostrewind
    bool rpl_listghosts = false;                   // replay.listghosts
    bool rpl_hideHudAids = false;                  // replay.hideHudAids
    int rpl_listview = 0;                          // replay.listview
    int rpl_numViews = 4;                          // replay.num_views
    float ghoHideDist = 5.f, ghoHideDistTrk = 5.f; // replay.ghoHideDist, replay.ghoHideDistTrk
    //  sim
    float game_fq = 160.f;       // sim.game_freq, ticks per second
    float blt_fq = 160.f;        // sim.bullet_freq
    int blt_iter = 24;           // sim.bullet_iter
    int dyn_iter = 60;           // sim.dynamics_iter
    int thread_sleep = 5;        // sim.thread_sleep, ms
    float perf_speed = 100000.f; // sim.perf_speed
    //  sound
    std::string snd_device;                                   // sound.device, empty for the default
    bool snd_reverb = true;                                   // sound.reverb
    float vol_master = 1.f, vol_hud = 1.f, vol_ambient = 1.f; // sound.volume, sound.hud_vol, sound.ambient
    float vol_engine = 0.6f, vol_turbo = 1.f, vol_tires = 1.f, vol_susp = 1.f, vol_env = 1.f; // sound.vol_*
    float vol_fl_splash = 1.f, vol_fl_cont = 1.f, vol_car_crash = 1.f, vol_car_scrap = 1.f;   // sound.vol_*
    bool snd_chk = false, snd_chkwrong = true; // sound.hud_chk, sound.hud_chk_wrong

    GameSetup game, gui;                    // the race being played; the menus' setup (stored)
    std::map<char, std::string> dev_tracks; // tweak_tracks.<0-9,A-Z>

    int instance = -1;         // extra local instance number; 1 or more: Save writes nothing
    bool saveDisabled = false; // no usable user folder: Save writes nothing
    bool cars_sortup = true;   // car list sort direction, not stored
    bool sounds_info = false;  // sound information graph, not stored

    Settings() = default;

    void Load(std::string path);
    void Save(std::string path);
    void Serialize(bool write, CfgFile& cfg);
    void SerializePaints(bool write, CfgFile& cfg);
    // The paint file beside a settings file: "game" in the file name becomes "paint".
    static std::string PaintPath(const std::string& settingsPath);
};
