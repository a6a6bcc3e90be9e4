// The career pages' track details: the chosen stage's or collection's track read
// from its folder and shown in the second set of detail widgets.
#include "game/gui/CGui.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/DataSets.h"
#include "common/data/PlainName.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TrackRecords.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <MyGUI.h>

bool CGui::ReadTrackInfoFor(const std::string& track, bool reversed)
{
    // Career tracks come from the definition files: a name becomes a folder only when plain.
    if (!pGuiCom || !vl::IsPlainName(track))
    {
        LogO("Track details: no such game track: " + track);
        return false;
    }
    const std::string folder = pGuiCom->pathTrk[0] + track;
    vl::Scene sc;
    sc.LoadXml(folder + "/scene.xml");
    SplineRoad road;
    road.LoadFile(folder + "/road.xml", false);
    // Only read: showing the details never writes the track's records.
    const float best = vl::StoredBestLap(vl::TrackRecordsPath(PathManager::UserDataDir, pSet->gui.sim_mode, track),
                                         pSet->gui.car[0], reversed);
    pGuiCom->ShowTrackDetails(&road, sc, track, best, reversed, 1);
    return true;
}

void CGui::ShowCareerTrack(const std::string& track, bool reversed)
{
    if (txTrackText)
        txTrackText->setCaption(MyGUI::LanguageManager::getInstance().replaceTags("#{Track}: ") + track);
    ReadTrackInfoFor(track, reversed);
    UpdateDrivability(track, false);
    chosenTrack = track;
    chosenTrackUser = false;
}

void CGui::StageSelected(MyGUI::MultiList2* list, size_t row)
{
    const bool any = list && row != MyGUI::ITEM_NONE && row < list->getItemCount();
    if (txStageNum) txStageNum->setVisible(any);
    const vl::DataSets* d = Data();
    if (!any || !d) return;
    const bool chall = IsChallengeMode();
    MyGUI::MultiList2* events = chall ? liChalls : liChamps;
    if (!events || events->getIndexSelected() == MyGUI::ITEM_NONE) return;
    const size_t sel = events->getIndexSelected();
    std::string track;
    bool rev = false;
    size_t count = 0;
    // Championships and challenges keep their stages alike.
    auto stage = [&](const auto& all, const char* what)
    {
        const int u = SelectedEvent(events, sel, all.size(), what);
        if (u < 0) return false;
        const auto& tracks = all[size_t(u)].tracks;
        count = tracks.size();
        if (row < count) track = tracks[row].name, rev = tracks[row].reversed;
        return true;
    };
    const bool found = chall ? d->challs && stage(d->challs->all, "chall") : d->champs && stage(d->champs->all, "champ");
    if (!found) return;
    if (row >= count)
    {
        LogO("Error stage sel > tracks.");
        return;
    }
    ShowCareerTrack(track, pSet->gui.champ_rev != rev);
    UpdateCarList();
    if (txStageNum) txStageNum->setCaption(std::to_string(row + 1) + " / " + std::to_string(count));
}
