/*
 * Reads and writes the game's settings as two files: the settings file the caller names and a
 * paint file beside it, whose name PaintPath derives. Load and Save make a temporary CfgFile for
 * each and pass it through Serialize or SerializePaints. These run one key list in both
 * directions, the bool choosing whether members go into the CfgFile or come out of it, so the
 * names read and written cannot drift apart. Race options and paints belong to the gui setup; the
 * game setup is neither stored nor filled here.
 */
#include "common/settings/Settings.h"
#include "common/config/CfgFile.h"
#include "common/config/CfgParam.h"
#include "common/settings/PaintsIni.h"
#include <cstdio>

// The search covers the file name alone, so a directory called game is left as it is. In
// "cfg/game/game.cfg" the last slash is at 8, the search starts at 9 and the result is
// "cfg/game/paint.cfg".
std::string Settings::PaintPath(const std::string& settingsPath)
{
    const size_t slash = settingsPath.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string path = settingsPath;
    const size_t game = path.find("game", nameStart);
    // Replaces the first match in the name: "game_game.cfg" gives "paint_game.cfg". A name without
    // "game" comes back unchanged, so a settings file needs it in its name for the paints to get a
    // file of their own.
    if (game != std::string::npos) path.replace(game, 4, "paint");
    return path;
}

void Settings::Load(std::string path)
{
    CfgFile cfg;
    cfg.Load(path);
    Serialize(false, cfg);
    // A separate CfgFile, because the paint keys use prefixes such as "car1." that the settings'
    // own keys use as well.
    CfgFile paints;
    paints.Load(PaintPath(path));
    SerializePaints(false, paints);
}

void Settings::Save(std::string path)
{
    // With the default -1, and with 0, saving goes on; 1 or more returns. The check stands before
    // version is set, so a refused save leaves the object unchanged.
    if (instance >= 1 || saveDisabled) return;
    // Has to come before Serialize, which stores misc.version from this member. Otherwise the file
    // would get the number it was loaded with, or the default 100.
    version = Version;
    CfgFile cfg;
    // The CfgFile is a new one, not the one from Load, so Write receives just the keys set here. A
    // dev_tracks entry erased in memory therefore is not carried over from the old file.
    Serialize(true, cfg);
    cfg.Write(path);
    CfgFile paints;
    SerializePaints(true, paints);
    paints.Write(PaintPath(path));
}

void Settings::SerializePaints(bool write, CfgFile& cfg)
{
    // Key numbers start at 1 and the array at 0: n = 1 joins the prefix "car1." to gui.paints[0].
    for (int n = 1; n <= GameSetup::MaxPaints; ++n)
        PaintsIni::SerializePaint(write, cfg, "car" + std::to_string(n) + ".", gui.paints[n - 1]);
}

// A new setting takes one Param line, which serves both directions; its member must be an int,
// float, bool or std::string. Renaming a key means that values saved under the old name are no
// longer found.
void Settings::Serialize(bool w, CfgFile& c)
{
    // The shared settings use the same CfgFile and partly the same sections, such as misc, tweak
    // and graph_veget, so a key added below must not repeat one from SerializeCom.
    SerializeCom(w, c);
    GameSetup& g = gui;

    // Inside this class Param means the static overloads inherited from SettingsCom, which hide
    // the free function of the same name.
    Param(c, w, "game.menu", menu);
    Param(c, w, "game.ymain", ymain);
    Param(c, w, "game.ySetup", ySetup);
    Param(c, w, "game.yGames", yGames);
    Param(c, w, "game.difficulty", difficulty);
    Param(c, w, "game.ch_all", ch_all);
    Param(c, w, "game.split_vertically", split_vertically);

    Param(c, w, "game.track", g.track);
    Param(c, w, "game.track_user", g.track_user);
    Param(c, w, "game.trk_reverse", g.trk_reverse);
    // These two go to the setup's densities, not to the inherited trees and bushes, which are
    // separate members that SerializeCom leaves out. A change to one pair does not reach the
    // other.
    Param(c, w, "graph_veget.trees", g.trees);
    Param(c, w, "graph_veget.bushes", g.bushes);
    Param(c, w, "game.local_players", g.local_players);
    Param(c, w, "game.num_laps", g.num_laps);
    Param(c, w, "game.sim_mode", g.sim_mode);
    Param(c, w, "game.collis_veget", g.collis_veget);
    Param(c, w, "game.collis_cars", g.collis_cars);
    Param(c, w, "game.collis_roadw", g.collis_roadw);
    Param(c, w, "game.dyn_objects", g.dyn_objects);
    Param(c, w, "game.drive_horiz", g.drive_horiz);
    Param(c, w, "game.boost_type", g.boost_type);
    Param(c, w, "game.flip_type", g.flip_type);
    Param(c, w, "game.damage_type", g.damage_type);
    Param(c, w, "game.rewind_type", g.rewind_type);
    Param(c, w, "game.damage_dec", g.damage_dec);
    Param(c, w, "game.boost_power", g.boost_power);
    Param(c, w, "game.boost_max", g.boost_max);
    Param(c, w, "game.boost_min", g.boost_min);
    Param(c, w, "game.boost_per_km", g.boost_per_km);
    Param(c, w, "game.boost_add_sec", g.boost_add_sec);
    Param(c, w, "game.champ_num", g.champ_num);
    Param(c, w, "game.chall_num", g.chall_num);
    Param(c, w, "game.champ_rev", g.champ_rev);
    Param(c, w, "game.pre_time", g.pre_time);
    Param(c, w, "game.start_order", g.start_order);

    // One value for the whole game in spite of the car1 prefix; the keys that exist for each
    // player are in the loop further down.
    Param(c, w, "car1.autotrans", autotrans);
    Param(c, w, "car1.autorear", autorear);
    Param(c, w, "car1.autorear_inv", autorear_inv);
    Param(c, w, "car1.abs", abs);
    Param(c, w, "car1.tcs", tcs);
    Param(c, w, "car1.steer_sim_easy", steer_sim_easy);
    Param(c, w, "car1.steer_sim_normal", steer_sim_normal);

    Param(c, w, "graphs.tc_r", tc_r);
    Param(c, w, "graphs.tc_xr", tc_xr);
    Param(c, w, "graphs.te_yf", te_yf);
    Param(c, w, "graphs.te_xfx", te_xfx);
    Param(c, w, "graphs.te_xfy", te_xfy);
    Param(c, w, "graphs.te_xf_pow", te_xf_pow);
    Param(c, w, "graphs.te_reference", te_reference);
    Param(c, w, "graphs.te_common", te_common);

    Param(c, w, "hud_show.mph", show_mph);
    Param(c, w, "hud_show.gauges", show_gauges);
    Param(c, w, "hud_show.show_digits", show_digits);
    Param(c, w, "hud_show.trackmap", trackmap);
    Param(c, w, "hud_show.times", show_times);
    Param(c, w, "hud_show.caminfo", show_cam);
    Param(c, w, "hud_show.cam_tilt", cam_tilt);
    Param(c, w, "hud_show.check_arrow", check_arrow);
    Param(c, w, "hud_show.check_beam", check_beam);

    Param(c, w, "hud_size.gauges", size_gauges);
    Param(c, w, "hud_size.minimap", size_minimap);
    Param(c, w, "hud_size.minipos", size_minipos);
    Param(c, w, "hud_size.arrow", size_arrow);
    Param(c, w, "hud_size.mini_zoom", zoom_minimap);
    Param(c, w, "hud_size.mini_zoomed", mini_zoomed);
    Param(c, w, "hud_size.mini_rotated", mini_rotated);
    Param(c, w, "hud_size.mini_terrain", mini_terrain);
    Param(c, w, "hud_size.mini_border", mini_border);
    Param(c, w, "hud_size.gauges_type", gauges_type);
    Param(c, w, "hud_size.cam_loop_chng", cam_loop_chng);
    Param(c, w, "hud_size.cam_in_loop", cam_in_loop);
    Param(c, w, "hud_size.cam_bounce", cam_bounce);
    Param(c, w, "hud_size.cam_bnc_mul", cam_bnc_mul);
    Param(c, w, "hud_size.fov", fov_min);
    Param(c, w, "hud_size.fov_boost", fov_boost);
    Param(c, w, "hud_size.fov_smooth", fov_smooth);

    Param(c, w, "hud_tweak.car_dbgtxt", car_dbgtxt);
    Param(c, w, "hud_tweak.car_dbgsurf", car_dbgsurf);
    Param(c, w, "hud_tweak.car_tirevis", car_tirevis);
    Param(c, w, "hud_tweak.car_dbgtxtclr", car_dbgtxtclr);
    Param(c, w, "hud_tweak.car_dbgtxtcnt", car_dbgtxtcnt);
    Param(c, w, "hud_tweak.graphs", graphs);
    Param(c, w, "hud_tweak.graphs_type", graphs_type);

    Param(c, w, "font.hud", font_hud);
    Param(c, w, "font.times", font_times);

    Param(c, w, "gui.cars_view", cars_view);
    Param(c, w, "gui.cars_sort", cars_sort);
    Param(c, w, "gui.champ_tab", champ_tab);
    Param(c, w, "gui.chall_tab", chall_tab);
    Param(c, w, "gui.collect_tab", collect_tab);
    Param(c, w, "gui.champ_info", champ_info);
    Param(c, w, "gui.car_ed_tab", car_ed_tab);
    Param(c, w, "gui.tweak_tab", tweak_tab);
    Param(c, w, "gui.car_clr", car_clr);

    Param(c, w, "pacenotes.show", pace_show);
    Param(c, w, "pacenotes.next", pace_next);

    Param(c, w, "graph_par.particles", particles);
    Param(c, w, "graph_par.trails", trails);
    Param(c, w, "graph_par.particles_len", particles_len);
    Param(c, w, "graph_par.trail_len", trail_len);

    // A read puts the file's number here, not the constant Version, so after Load the member tells
    // which version the file was saved with.
    Param(c, w, "misc.version", version);
    Param(c, w, "misc.show_welcome", show_welcome);
    Param(c, w, "misc.paintAdj", paintAdj);

    Param(c, w, "tweak.dev_keys", dev_keys);
    Param(c, w, "tweak.dev_no_prvs", dev_no_prvs);
    Param(c, w, "tweak.bulletDebug", bulletDebug);
    Param(c, w, "tweak.bulletLines", bulletLines);
    Param(c, w, "tweak.bulletProfilerTxt", bulletProfilerTxt);
    Param(c, w, "tweak.profilerTxt", profilerTxt);

    ParamText(c, w, "network.nickname", nickname);
    ParamText(c, w, "network.game_name", netGameName);
    Param(c, w, "network.master_server_address", master_server_address);
    Param(c, w, "network.connect_address", connect_address);
    Param(c, w, "network.master_server_port", master_server_port);
    Param(c, w, "network.local_port", local_port);
    Param(c, w, "network.connect_port", connect_port);

    Param(c, w, "replay.record", rpl_rec);
    Param(c, w, "replay.ghost", rpl_ghost);
    Param(c, w, "replay.bestonly", rpl_bestonly);
    Param(c, w, "replay.ghostother", rpl_ghostother);
    Param(c, w, "replay.trackghost", rpl_trackghost);
    Param(c, w, "replay.ghostpar", rpl_ghostpar);
    Param(c, w, "replay.ghostrewind", rpl_ghostrewind);
    Param(c, w, "replay.listghosts", rpl_listghosts);
    Param(c, w, "replay.hideHudAids", rpl_hideHudAids);
    Param(c, w, "replay.listview", rpl_listview);
    Param(c, w, "replay.num_views", rpl_numViews);
    Param(c, w, "replay.ghoHideDist", ghoHideDist);
    Param(c, w, "replay.ghoHideDistTrk", ghoHideDistTrk);

    Param(c, w, "sim.game_freq", game_fq);
    Param(c, w, "sim.bullet_freq", blt_fq);
    Param(c, w, "sim.bullet_iter", blt_iter);
    Param(c, w, "sim.dynamics_iter", dyn_iter);
    Param(c, w, "sim.thread_sleep", thread_sleep);
    Param(c, w, "sim.perf_speed", perf_speed);
    Param(c, w, "sim.quality", sim_quality);

    Param(c, w, "sound.device", snd_device);
    Param(c, w, "sound.reverb", snd_reverb);
    Param(c, w, "sound.volume", vol_master);
    Param(c, w, "sound.hud_vol", vol_hud);
    Param(c, w, "sound.ambient", vol_ambient);
    Param(c, w, "sound.vol_engine", vol_engine);
    Param(c, w, "sound.vol_turbo", vol_turbo);
    Param(c, w, "sound.vol_tires", vol_tires);
    Param(c, w, "sound.vol_susp", vol_susp);
    Param(c, w, "sound.vol_env", vol_env);
    Param(c, w, "sound.vol_fl_splash", vol_fl_splash);
    Param(c, w, "sound.vol_fl_cont", vol_fl_cont);
    Param(c, w, "sound.vol_car_crash", vol_car_crash);
    Param(c, w, "sound.vol_car_scrap", vol_car_scrap);
    Param(c, w, "sound.hud_chk", snd_chk);
    Param(c, w, "sound.hud_chk_wrong", snd_chkwrong);

    // Player numbers in keys start at 1: for n = 2 the keys car2.car and car2.camera belong to
    // g.car[1] and cam_view[1].
    for (int n = 1; n <= GameSetup::MaxLocalPlayers; ++n)
    {
        const std::string pre = "car" + std::to_string(n) + ".";
        Param(c, w, pre + "car", g.car[n - 1]);
        Param(c, w, pre + "camera", cam_view[n - 1]);
    }
    // The position of a suffix is the index in the three arrays: i = 1 joins car1.steer_rangeA to
    // steer_range[1]. Reordering the suffixes would give saved values to other elements.
    const char* suffix[3] = {"", "A", "H"};
    for (int i = 0; i < 3; ++i)
    {
        Param(c, w, std::string("car1.sss_effect") + suffix[i], sss_effect[i]);
        Param(c, w, std::string("car1.sss_velfactor") + suffix[i], sss_velfactor[i]);
        Param(c, w, std::string("car1.steer_range") + suffix[i], steer_range[i]);
    }

    // The map has no fixed set of entries, so it cannot be bound by one line for both directions:
    // writing walks the entries present, reading tries each possible key.
    if (w)
    {
        // The map's character becomes the end of the key, so 'A' is stored as tweak_tracks.A.
        // Entries under characters outside the list below would be written but not read back.
        for (auto& [ch, trk] : dev_tracks) c.Set(std::string("tweak_tracks.") + ch, trk);
        return;
    }
    // Emptied first, so that a second Load does not keep entries the file no longer has.
    dev_tracks.clear();
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (char ch : chars)
    {
        std::string trk;
        // An entry is made only for a key that was found; assigning without the test would fill
        // the map with 36 entries, mostly empty texts.
        if (c.Get(std::string("tweak_tracks.") + ch, trk)) dev_tracks[ch] = trk;
    }
}
