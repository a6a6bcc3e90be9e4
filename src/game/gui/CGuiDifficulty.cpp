/*
 * Carries out the choices made in the difficulty and simulation combo boxes. comboDiff stores the
 * level and lets ApplyDifficulty write the preset's sorting, filters, track, car and HUD switches
 * into the settings; only then does it refill the lists and the car details. comboSim works in the
 * same order: first the mode and damage settings, then the steering sliders and car stats that
 * depend on them.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "common/TrackDir.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/MultiList2.h"
#include <MyGUI.h>
#include <algorithm>
#include <filesystem>

void CGui::comboDiff(MyGUI::ComboBox*, size_t level)
{
    LogO("+ comboDiff " + std::to_string(level));
    pSet->difficulty = int(level);
    // A level without a preset is stored but not applied, since at() would throw for it.
    if (level < size_t(DifficultyLevels)) ApplyDifficulty(int(level));
    if (pApp->btnGames[3]) pApp->btnGames[3]->setVisible(level < 4);
    FillTrackList();
    if (trackList) OnTrackListSelect(trackList, trackList->getIndexSelected());
    FillChampionshipList(); // the events of the new level
    FillChallengeList();
    UpdateCarDetails(carList, carList ? carList->getIndexSelected() : MyGUI::ITEM_NONE);
}

void CGui::ApplyDifficulty(int level)
{
    const DifficultyPreset& p = DifficultyPresets().at(level);
    pSet->tracks_sort = p.sortColumn;
    pSet->tracks_sortup = p.sortUp;
    pSet->tracks_filter = p.filterOn;
    const TrackFilterBounds& def = DefaultTrackFilters();
    for (int i = 0; i < TrackFilters && i < int(pSet->col_fil[0].size()); ++i)
    {
        pSet->col_fil[0][i] = def.lower[i];
        pSet->col_fil[1][i] = def.upper[i];
    }
    const std::pair<int, int> maxima[] = {{1, p.maxDiff}, {7, p.maxJ}, {9, p.maxP}, {13, p.maxL}};
    // The loop above put the bounds back to their defaults; the preset now replaces four upper
    // ones. An index past the stored array is skipped.
    for (auto [filter, value] : maxima)
    {
        if (filter < int(pSet->col_fil[1].size())) pSet->col_fil[1][filter] = value;
    }
    // A preset's track that is not installed would leave the next race nothing to load.
    const std::string dir = ::TrackDir(p.track, false);
    if (!dir.empty() && PathManager::FileExists(dir + "scene.xml"))
    {
        pSet->gui.track = p.track;
        pSet->gui.track_user = false;
    }
    else
        LogO("Difficulty: track " + std::string(p.track) + " is not installed, " + pSet->gui.track + " stays");
    // The overload with an error code does not throw, so a failed lookup counts as a car that is
    // not installed.
    std::error_code ec;
    if (!std::filesystem::is_directory(PathManager::DataDir + "/cars/" + p.car, ec))
        LogO("Difficulty: car " + std::string(p.car) + " is not installed, " + pSet->gui.car[0] + " stays");
    else
    {
        pSet->gui.car[0] = p.car;
        if (carList)
            for (size_t r = 0; r < carList->getItemCount(); ++r)
            {
                const std::string cell = carList->getItemNameAt(r);
                if (cell.size() > 7 && cell.substr(7) == p.car) carList->setIndexSelected(r);
            }
    }
    const std::pair<const char*, bool> hud[] = {
        {"ChkBeam", p.beam}, {"Arrow", p.arrow}, {"ChkTrail", p.trail}, {"Minimap", p.minimap}};
    for (auto [name, on] : hud) Ck(name).SetValue(on);
}

void CGui::comboSim(MyGUI::ComboBox*, size_t entry)
{
    const SimChoice c = SimModeOfEntry(int(entry));
    // A choice without a mode name keeps the current mode, but its damage value is still taken.
    if (c.mode) pSet->gui.sim_mode = c.mode;
    pSet->gui.damage_type = c.damage;
    if (cmbDamage && size_t(c.damage) < cmbDamage->getItemCount()) cmbDamage->setIndexSelected(c.damage);
    bReloadSimData = true;
    // the steering sliders edit the chosen mode's values, and its steering graph is drawn anew
    OnTabCarTires(nullptr, size_t(std::clamp(steerSet, 0, 2)));
    // The same row is shown again because the stats file depends on the mode as well as on the
    // car.
    UpdateCarDetails(carList, carList ? carList->getIndexSelected() : MyGUI::ITEM_NONE);
}
