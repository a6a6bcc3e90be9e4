#pragma once
#include <array>
#include <string>

class CfgFile;

// Settings that the game and the editor share; each member is bound to one key of
// the program's settings file (section.name, given beside it).
class SettingsCom
{
public:
    //  game
    bool start_in_main = true; // game.start_in_main
    //  misc
    bool autostart = false;        // misc.autostart
    bool escquit = true;           // misc.escquit
    std::string language;          // misc.language, empty: from the system at GUI start
    bool ogre_dialog = false;      // misc.ogredialog
    bool mouse_capture = true;     // misc.mouse_capture
    bool debug_shaders = false;    // misc.debug_shaders
    bool debug_properties = false; // misc.debug_properties
    bool cache_hlms = true;        // misc.cache_hlms
    bool cache_shaders = true;     // misc.cache_shaders
    bool hud_on = true;            // misc.hud_on
    //  tweak
    std::string tweak_mtr;  // tweak.mtr, material editor's material list text
    std::string tweak_find; // tweak.find, material editor's search text
    int fps_bar = 0;        // tweak.fps, mode 0..4 of the frame-rate box
    float fps_mul = 1.f;    // tweak.fps_mul
    //  video
    float bright = 1.f;   // video.bright
    float contrast = 1.f; // video.contrast
    //  video_eff
    bool ssao = false;       // video_eff.ssao
    float ssao_radius = 1.f; // video_eff.ssao_radius
    float ssao_scale = 1.5f; // video_eff.ssao_scale
    //  graph_detail
    int preset = 4;                // graph_detail.preset
    int anisotropy = 4;            // graph_detail.anisotropy
    int tex_filter = 2;            // graph_detail.tex_filter
    float view_distance = 60000.f; // graph_detail.view_dist
    float lod_bias = 1.f;          // graph_detail.lod_bias
    float road_dist = 2.f;         // graph_detail.road_dist
    int ter_tripl = 1;             // graph_detail.ter_tripl
    int tripl_horiz = 0;           // graph_detail.tripl_horiz
    int horizons = 3;              // graph_detail.horizons
    int ter_lod = 2;               // graph_detail.ter_lod
    int horiz_lod = 2;             // graph_detail.horiz_lod
    //  graph_veget
    float trees_dist = 1.f;       // graph_veget.trees_dist
    float bushes_dist = 1.f;      // graph_veget.bushes_dist
    float grass = 1.f;            // graph_veget.grass
    float grass_dist = 1.f;       // graph_veget.grass_dist
    float hor_trees = 0.5f;       // graph_veget.hor_trees
    float hor_trees_dist = 0.5f;  // graph_veget.hor_trees_dist
    float hor_bushes = 0.3f;      // graph_veget.hor_bushes
    float hor_bushes_dist = 0.3f; // graph_veget.hor_bushes_dist
    int veg_limit = 20000;        // graph_veget.limit
    //  graph_shadow
    int shadow_size = 2;       // graph_shadow.size, index for GetTexSize
    int shadow_count = 3;      // graph_shadow.count
    int shadow_type = 1;       // graph_shadow.type
    float shadow_dist = 600.f; // graph_shadow.dist
    int shadow_filter = 1;     // graph_shadow.filter
    //  graph_lights
    float li_bright = 1.f;          // graph_lights.bright
    bool li_car = false;            // graph_lights.car
    bool li_car_shadows = false;    // graph_lights.car_shadows
    bool li_brake = false;          // graph_lights.brake
    bool li_reverse = false;        // graph_lights.reverse
    bool li_underglow = false;      // graph_lights.underglow
    bool li_boost = false;          // graph_lights.boost
    bool li_thrust = false;         // graph_lights.thrust
    bool li_collection = false;     // graph_lights.collection
    bool li_track = false;          // graph_lights.track
    bool li_collect_random = false; // graph_lights.collect_random
    int li_grid_quality = 0;        // graph_lights.grid_quality
    //  graph_water
    int water_size = 1;         // graph_water.map_size
    bool water_reflect = false; // graph_water.reflect
    bool water_refract = false; // graph_water.refract
    float water_dist = 2000.f;  // graph_water.water_dist
    float water_lod = 0.3f;     // graph_water.lod
    //  graph_reflect
    int refl_size = 1;       // graph_reflect.map_size
    int refl_skip = 0;       // graph_reflect.skip_frames
    int refl_faces = 2;      // graph_reflect.faces_once
    float refl_dist = 500.f; // graph_reflect.dist
    float refl_lod = 0.4f;   // graph_reflect.lod
    int refl_ibl = 2;        // graph_reflect.ibl
    //  font
    float font_gui = 1.f;  // font.gui
    float font_wnds = 0.f; // font.wnds
    //  pacenotes
    float pace_dist = 200.f; // pacenotes.dist
    float pace_alpha = 1.f;  // pacenotes.alpha
    float pace_size = 1.f;   // pacenotes.size
    float pace_near = 1.f;   // pacenotes.near
    bool trail_show = true;  // pacenotes.trail
    //  gui_tracks
    int tracks_view = 0;        // gui_tracks.view, also the row of col_vis in use
    bool tracks_filter = false; // gui_tracks.filter
    int tracks_sort = 2;        // gui_tracks.sort
    bool tracks_sortup = true;  // gui_tracks.sortup
    static constexpr int TrackColumns = 21, TrackViews = 4, TrackAttributes = 16;
    std::array<std::array<bool, TrackColumns>, TrackViews> col_vis; // gui_tracks.columns0..3
    std::array<std::array<int, TrackAttributes>, 2> col_fil;        // gui_tracks.filters0 (min), 1 (max)

    //  not stored by this serializer
    float trees = 1.5f, bushes = 1.f; // vegetation densities filled by a graphics preset
    int sim_quality = 3;              // stored by the game as sim.quality

    SettingsCom();
    virtual ~SettingsCom() = default;

    void SerializeCom(bool write, CfgFile& cfg);
    static bool Param(CfgFile& cfg, bool write, std::string key, int& value);
    static bool Param(CfgFile& cfg, bool write, std::string key, float& value);
    static bool Param(CfgFile& cfg, bool write, std::string key, std::string& value);
    static bool Param(CfgFile& cfg, bool write, std::string key, bool& value);
    // Texture edge length 256 << index, the index clamped to 0..5.
    static int GetTexSize(int index);
};
