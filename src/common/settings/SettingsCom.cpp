/*
 * Holds the defaults and the key list of the settings shared by the game and the editor. A derived
 * class calls SerializeCom with its own CfgFile, as Settings::Serialize does, and then adds its
 * keys to it. Single values pass through the Param overloads, while the track list's columns and
 * filters are whole arrays that ParamRow packs into one text each. The constructor has to fill
 * those arrays before a read, since ParamRow leaves elements without a stored number as they are.
 */
#include "common/settings/SettingsCom.h"
#include "common/config/CfgFile.h"
#include "common/config/CfgParam.h"
#include <sstream>
#include <type_traits>

// The two arrays have no initializers in the class, so without this their elements would be
// indeterminate until a file supplied them.
SettingsCom::SettingsCom()
{
    // One row for each view, one number for each column. A row with fewer numbers than
    // TrackColumns is filled up with 0, so a column added without a value here starts hidden.
    const int cols[TrackViews][TrackColumns] = {
        {0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
        {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (int v = 0; v < TrackViews; ++v)
        for (int c = 0; c < TrackColumns; ++c) col_vis[v][c] = cols[v][c] != 0;
    // Lower limits in row 0, upper limits in row 1, matched by position. An attribute added
    // without numbers gets 0 for both.
    col_fil[0] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    col_fil[1] = {32, 7, 6, 4, 4, 5, 5, 4, 6, 4, 5, 5, 35, 35, 6, 1};
}

// The leading :: is essential in these four overloads: a plain Param would find the member itself
// and call it without end.
bool SettingsCom::Param(CfgFile& cfg, bool write, std::string key, int& value)
{
    return ::Param(cfg, write, std::move(key), value);
}
bool SettingsCom::Param(CfgFile& cfg, bool write, std::string key, float& value)
{
    return ::Param(cfg, write, std::move(key), value);
}
bool SettingsCom::Param(CfgFile& cfg, bool write, std::string key, std::string& value)
{
    return ::Param(cfg, write, std::move(key), value);
}
// A bool needs its own overload, because a bool variable cannot bind to int&.
bool SettingsCom::Param(CfgFile& cfg, bool write, std::string key, bool& value)
{
    return ::Param(cfg, write, std::move(key), value);
}

int SettingsCom::GetTexSize(int index)
{
    // The index can come straight from a settings file, hence the clamp: -1 gives 256, 2 gives
    // 1024 and 9 gives 8192. The literal 5 is the last position in the table and has to change
    // with it.
    static const int sizes[] = {256, 512, 1024, 2048, 4096, 8192};
    return sizes[index < 0 ? 0 : index > 5 ? 5 : index];
}

// A row of numbers stored as one blank-separated text.
template <class T, size_t N>
static void ParamRow(CfgFile& cfg, bool write, const std::string& key, std::array<T, N>& row)
{
    if (write)
    {
        std::string s;
        // The blank goes before every number but the first, and a bool becomes 0 or 1, so true,
        // false, true is stored as "1 0 1".
        for (size_t i = 0; i < N; ++i) s += (i ? " " : "") + std::to_string(static_cast<int>(row[i]));
        cfg.Set(key, s);
        return;
    }
    std::string text;
    // Without the key the whole row keeps its present values, the constructor's defaults on a
    // fresh object.
    if (!cfg.Get(key, text)) return;
    std::istringstream in(text);
    // Numbers are matched by position and surplus ones are ignored. A row saved with fewer columns
    // fills the front and leaves the rest at their defaults, so new columns belong at the end.
    for (size_t i = 0; i < N; ++i)
    {
        int v = 0;
        if (!(in >> v)) break; // a short or broken row keeps the rest as it was
        // For a bool row anything above 0 counts as true, so 2 shows a column and -1 hides it.
        // Integer rows take the number as it stands, without a range check.
        if constexpr (std::is_same_v<T, bool>)
            row[i] = v > 0;
        else
            row[i] = v;
    }
}

// Runs for both loading and saving, so a line here must not assume that its member already holds
// the stored value.
void SettingsCom::SerializeCom(bool w, CfgFile& c)
{
    Param(c, w, "game.start_in_main", start_in_main);

    Param(c, w, "misc.autostart", autostart);
    Param(c, w, "misc.escquit", escquit);
    Param(c, w, "misc.language", language);
    Param(c, w, "misc.ogredialog", ogre_dialog);
    Param(c, w, "misc.mouse_capture", mouse_capture);
    Param(c, w, "misc.debug_shaders", debug_shaders);
    Param(c, w, "misc.debug_properties", debug_properties);
    Param(c, w, "misc.cache_hlms", cache_hlms);
    Param(c, w, "misc.cache_shaders", cache_shaders);
    Param(c, w, "misc.hud_on", hud_on);

    ParamText(c, w, "tweak.mtr", tweak_mtr);
    ParamText(c, w, "tweak.find", tweak_find);
    Param(c, w, "tweak.fps", fps_bar);
    Param(c, w, "tweak.fps_mul", fps_mul);

    Param(c, w, "video.bright", bright);
    Param(c, w, "video.contrast", contrast);
    Param(c, w, "video_eff.ssao", ssao);
    Param(c, w, "video_eff.ssao_radius", ssao_radius);
    Param(c, w, "video_eff.ssao_scale", ssao_scale);

    Param(c, w, "graph_detail.preset", preset);
    Param(c, w, "graph_detail.anisotropy", anisotropy);
    Param(c, w, "graph_detail.tex_filter", tex_filter);
    Param(c, w, "graph_detail.view_dist", view_distance);
    Param(c, w, "graph_detail.lod_bias", lod_bias);
    Param(c, w, "graph_detail.road_dist", road_dist);
    Param(c, w, "graph_detail.ter_tripl", ter_tripl);
    Param(c, w, "graph_detail.tripl_horiz", tripl_horiz);
    Param(c, w, "graph_detail.horizons", horizons);
    Param(c, w, "graph_detail.ter_lod", ter_lod);
    Param(c, w, "graph_detail.horiz_lod", horiz_lod);

    Param(c, w, "graph_veget.trees_dist", trees_dist);
    Param(c, w, "graph_veget.bushes_dist", bushes_dist);
    Param(c, w, "graph_veget.grass", grass);
    Param(c, w, "graph_veget.grass_dist", grass_dist);
    Param(c, w, "graph_veget.hor_trees", hor_trees);
    Param(c, w, "graph_veget.hor_trees_dist", hor_trees_dist);
    Param(c, w, "graph_veget.hor_bushes", hor_bushes);
    Param(c, w, "graph_veget.hor_bushes_dist", hor_bushes_dist);
    Param(c, w, "graph_veget.limit", veg_limit);

    // Stored as an index, not in pixels: the default 2 stands for an edge of 1024 through
    // GetTexSize.
    Param(c, w, "graph_shadow.size", shadow_size);
    Param(c, w, "graph_shadow.count", shadow_count);
    Param(c, w, "graph_shadow.type", shadow_type);
    Param(c, w, "graph_shadow.dist", shadow_dist);
    Param(c, w, "graph_shadow.filter", shadow_filter);

    Param(c, w, "graph_lights.bright", li_bright);
    Param(c, w, "graph_lights.car", li_car);
    Param(c, w, "graph_lights.car_shadows", li_car_shadows);
    Param(c, w, "graph_lights.brake", li_brake);
    Param(c, w, "graph_lights.reverse", li_reverse);
    Param(c, w, "graph_lights.underglow", li_underglow);
    Param(c, w, "graph_lights.boost", li_boost);
    Param(c, w, "graph_lights.thrust", li_thrust);
    Param(c, w, "graph_lights.collection", li_collection);
    Param(c, w, "graph_lights.track", li_track);
    Param(c, w, "graph_lights.collect_random", li_collect_random);
    Param(c, w, "graph_lights.grid_quality", li_grid_quality);

    Param(c, w, "graph_water.map_size", water_size);
    Param(c, w, "graph_water.reflect", water_reflect);
    Param(c, w, "graph_water.refract", water_refract);
    Param(c, w, "graph_water.water_dist", water_dist);
    Param(c, w, "graph_water.lod", water_lod);

    Param(c, w, "graph_reflect.map_size", refl_size);
    Param(c, w, "graph_reflect.skip_frames", refl_skip);
    Param(c, w, "graph_reflect.faces_once", refl_faces);
    Param(c, w, "graph_reflect.dist", refl_dist);
    Param(c, w, "graph_reflect.lod", refl_lod);
    Param(c, w, "graph_reflect.ibl", refl_ibl);

    Param(c, w, "font.gui", font_gui);
    Param(c, w, "font.wnds", font_wnds);

    Param(c, w, "pacenotes.dist", pace_dist);
    Param(c, w, "pacenotes.alpha", pace_alpha);
    Param(c, w, "pacenotes.size", pace_size);
    Param(c, w, "pacenotes.near", pace_near);
    Param(c, w, "pacenotes.trail", trail_show);

    Param(c, w, "gui_tracks.view", tracks_view);
    Param(c, w, "gui_tracks.filter", tracks_filter);
    Param(c, w, "gui_tracks.sort", tracks_sort);
    Param(c, w, "gui_tracks.sortup", tracks_sortup);
    // The view's number is part of the key, as in gui_tracks.columns0, so changing the order of
    // the views would attach saved columns to the wrong one.
    for (int v = 0; v < TrackViews; ++v) ParamRow(c, w, "gui_tracks.columns" + std::to_string(v), col_vis[v]);
    // The bound 2 is the outer size of col_fil: filters0 holds the lower limits and filters1 the
    // upper ones.
    for (int r = 0; r < 2; ++r) ParamRow(c, w, "gui_tracks.filters" + std::to_string(r), col_fil[r]);
}
