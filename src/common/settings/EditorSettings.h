#pragma once
#include "common/settings/SettingsCom.h"
#include <string>

class CfgFile;

// The editor's settings: the shared ones and the editor's own key families, each member
// bound to one key of "editor.cfg" (section.name, given beside it). One object per process,
// created by LoadEditorSettings.
class EditorSettings : public SettingsCom
{
public:
    static constexpr int Version = 3203; // current settings file version

    int version = 100; // misc.version; Save writes Version
    //  game
    bool inMain = true;                // game.in_main
    int inMenu = 0;                    // game.in_menu, editor window 0..4 open last
    std::string track = "Isl6-Flooded"; // game.track
    bool trackUser = false;            // game.track_user
    //  hud
    bool trackmap = true;     // hud_show.trackmap
    bool brushPreview = true; // hud_show.brushpreview
    int miniNum = 0;          // hud_show.mini_num
    float sizeMinimap = 0.5f; // hud_size.minimap
    //  misc
    bool allowSave = false; // misc.allow_save: the data folder's tracks may be saved
    bool inputBar = false;  // misc.inputBar
    bool camPos = false;    // misc.camPos
    bool checkLoad = false; // misc.check_load
    bool checkSave = true;  // misc.check_save
    //  set
    bool fog = false, vegetOn = false, weather = false, emitters = false; // set.fog, set.trees, set.weather, set.emitters
    int terSkip = 4, miniSkip = 4, roadSkip = 12;                      // set.ter_skip, set.mini_skip, set.road_skip
    float roadSphr = 2.5f;    // set.road_sphr, road point marker size
    float prvRotSpeed = 1.f;  // set.prv_rot_speed
    float moveSpeed = 1.f;    // set.move_speed
    float camSpeed = 0.9f;    // set.cam_speed
    float camInert = 0.4f;    // set.cam_inert, 0 none .. 1
    //  set_cam: the camera at the last exit
    float camPx = 0.f, camPy = 50.f, camPz = -120.f; // set_cam.px, py, pz
    float camDx = 0.f, camDy = 0.f, camDz = 1.f;     // set_cam.dx, dy, dz
    //  ter_gen
    float genScale = 20.f, genOfsX = 0.f, genOfsY = 0.f, genFreq = 0.73f, genPersist = 0.4f, genPow = 1.f;
    int genOct = 4;
    float genMul = 1.f, genOfsH = 0.f, genRoadSm = 0.f;
    float genTerMinA = 0.f, genTerMaxA = 90.f, genTerSmA = 10.f;
    float genTerMinH = -300.f, genTerMaxH = 300.f, genTerSmH = 10.f;
    //  teralign
    float alignWidthAdd = 8.f, alignSmooth = 2.f; // teralign.w_add, teralign.smooth
    int alignBaseTer = 0;                         // not stored
    float alignBelow = 10.f;                      // not stored
    //  brush
    bool brushAdjust = false; // brush.adjust
    //  pacenotes
    int paceShow = 3;         // pacenotes.show
    bool paceReverse = false; // pacenotes.trk_reverse
    //  pick
    std::string objGroup = "rock"; // pick.objGroup
    bool pickSetPar = true;        // pick.set_par
    //  ror
    std::string rorPathExport, rorPathOldVL; // ror.path_export, ror.path_OldVL
    bool rorExportOnLoad = false, rorExportCopyData = false; // ror.exportOnLoad, ror.exportCopyData
    float rorFriction = 0.f;                                 // ror.friction

    bool saveDisabled = false; // the user's file could not be kept aside: Save writes nothing

    EditorSettings() = default;
    void Load(const std::string& path);
    void Save(const std::string& path);
    void Serialize(bool write, CfgFile& cfg);
};
