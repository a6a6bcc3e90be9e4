/*
 * Moves the editor's settings between members and a config file. Load and Save both go through
 * Serialize, whose flag picks the direction, so a setting has one key line serving reading and
 * writing. LoadUserSettings compares version with Version after Load, which is why Save stamps the
 * current number first.
 */
#include "common/settings/EditorSettings.h"
#include "common/config/CfgFile.h"

void EditorSettings::Load(const std::string& path)
{
    CfgFile cfg;
    cfg.Load(path); // a missing file changes nothing
    Serialize(false, cfg);
}

void EditorSettings::Save(const std::string& path)
{
    // Returning before the stamp leaves both the file and the version member untouched.
    if (saveDisabled) return;
    version = Version;
    CfgFile cfg;
    // The config starts empty rather than from the existing file, so members without a line in
    // Serialize are not saved.
    Serialize(true, cfg);
    cfg.Write(path);
}

void EditorSettings::Serialize(bool w, CfgFile& c)
{
    SerializeCom(w, c);
    // A new object starts at version 100, so a file without this key does not pass for 3203 and
    // LoadUserSettings puts the defaults in its place.
    Param(c, w, "misc.version", version);
    Param(c, w, "game.in_main", inMain);
    Param(c, w, "game.in_menu", inMenu);
    Param(c, w, "hud_show.trackmap", trackmap);
    Param(c, w, "hud_show.brushpreview", brushPreview);
    Param(c, w, "hud_show.mini_num", miniNum);
    Param(c, w, "hud_size.minimap", sizeMinimap);
    Param(c, w, "game.track", track);
    Param(c, w, "game.track_user", trackUser);
    Param(c, w, "graph_veget.trees", trees);
    Param(c, w, "graph_veget.bushes", bushes);

    Param(c, w, "misc.allow_save", allowSave);
    Param(c, w, "misc.inputBar", inputBar);
    Param(c, w, "misc.camPos", camPos);
    Param(c, w, "misc.check_load", checkLoad);
    Param(c, w, "misc.check_save", checkSave);

    Param(c, w, "set.fog", fog);
    // This key belongs to vegetOn; the trees member is stored under graph_veget.trees.
    Param(c, w, "set.trees", vegetOn);
    Param(c, w, "set.weather", weather);
    Param(c, w, "set.emitters", emitters);
    Param(c, w, "set.ter_skip", terSkip);
    Param(c, w, "set.mini_skip", miniSkip);
    Param(c, w, "set.road_skip", roadSkip);
    Param(c, w, "set.road_sphr", roadSphr);
    Param(c, w, "set.prv_rot_speed", prvRotSpeed);
    Param(c, w, "set.move_speed", moveSpeed);
    Param(c, w, "set.cam_speed", camSpeed);
    Param(c, w, "set.cam_inert", camInert);

    Param(c, w, "set_cam.px", camPx), Param(c, w, "set_cam.py", camPy), Param(c, w, "set_cam.pz", camPz);
    Param(c, w, "set_cam.dx", camDx), Param(c, w, "set_cam.dy", camDy), Param(c, w, "set_cam.dz", camDz);

    Param(c, w, "ter_gen.scale", genScale);
    Param(c, w, "ter_gen.ofsx", genOfsX), Param(c, w, "ter_gen.ofsy", genOfsY);
    Param(c, w, "ter_gen.freq", genFreq), Param(c, w, "ter_gen.persist", genPersist);
    Param(c, w, "ter_gen.pow", genPow), Param(c, w, "ter_gen.oct", genOct);
    Param(c, w, "ter_gen.mul", genMul), Param(c, w, "ter_gen.ofsh", genOfsH);
    Param(c, w, "ter_gen.roadsm", genRoadSm);
    Param(c, w, "ter_gen.terMinA", genTerMinA), Param(c, w, "ter_gen.terMaxA", genTerMaxA);
    Param(c, w, "ter_gen.terSmA", genTerSmA);
    Param(c, w, "ter_gen.terMinH", genTerMinH), Param(c, w, "ter_gen.terMaxH", genTerMaxH);
    Param(c, w, "ter_gen.terSmH", genTerSmH);

    // alignBaseTer and alignBelow have no key, so a new object begins with 0 and 10 whatever the
    // last session used.
    Param(c, w, "teralign.w_add", alignWidthAdd);
    Param(c, w, "teralign.smooth", alignSmooth);
    Param(c, w, "brush.adjust", brushAdjust);
    Param(c, w, "pacenotes.show", paceShow);
    Param(c, w, "pacenotes.trk_reverse", paceReverse);
    Param(c, w, "pick.objGroup", objGroup);
    Param(c, w, "pick.set_par", pickSetPar);

    Param(c, w, "ror.path_export", rorPathExport);
    Param(c, w, "ror.path_OldVL", rorPathOldVL);
    Param(c, w, "ror.exportOnLoad", rorExportOnLoad);
    Param(c, w, "ror.exportCopyData", rorExportCopyData);
    Param(c, w, "ror.friction", rorFriction);
}
