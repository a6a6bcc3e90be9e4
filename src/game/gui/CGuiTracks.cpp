/*
 * Sets up the track page and keeps the chosen track in step with the list. It works in two ways:
 * with the common GUI the list, its filling and its selection are handed over to that; without it
 * a plain list is built from the track folders and handled here. In the plain list a row is a
 * colour code followed by the name, and the selection handler takes the code off again before it
 * stores the name.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
const char* const TrackNameColour = "#D0FFD0"; // 7 characters, dropped when a row is read back
}

void CGui::InitTrackPage()
{
    // The choice is taken from the settings before the tab is looked up, so it is valid even in a
    // layout without a track tab.
    chosenTrack = pSet->gui.track;
    chosenTrackUser = pSet->gui.track_user;
    auto* tab = Find<MyGUI::TabItem>("TabTrack");
    if (!tab) return;
    tab->setColour(MyGUI::Colour(0.8f, 0.96f, 1.f, 1.f));
    // This panel covers the left 66% of the tab and starts hidden; ShowNetGamePanels shows it to a
    // joined player in place of the list.
    panNetTrack = tab->createWidget<MyGUI::Widget>("PanelSkin", 0, 0, int(tab->getWidth() * 0.66f),
                                                   tab->getHeight(), MyGUI::Align::Left | MyGUI::Align::Top);
    panNetTrack->setColour(MyGUI::Colour(0.8f, 0.96f, 1.f, 1.f));
    panNetTrack->setAlpha(0.8f);
    panNetTrack->setVisible(false);

    if (pGuiCom)
    {
        pGuiCom->InitTracksPage();
        trackList = pGuiCom->trackList;
        return;
    }
    // Without the common GUI (tests of this class alone): a plain list of the track folders.
    MyGUI::Widget* gallery = Find<MyGUI::Widget>("scvTracks");
    const MyGUI::IntCoord at = gallery ? gallery->getCoord() : MyGUI::IntCoord(0, 40, 760, 400);
    trackList =
        tab->createWidget<MyGUI::MultiList2>("MultiListBox", at, MyGUI::Align::Left | MyGUI::Align::Top);
    trackList->addColumn(MyGUI::LanguageManager::getInstance().replaceTags("#D0FFD0#{Name}"), at.width - 24);
    trackList->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnTrackListSelect);
    FillTrackList();
}

void CGui::FillTrackList()
{
    if (!trackList) return;
    if (pGuiCom && pGuiCom->trackList == trackList)
    {
        // The settings may hold another order and filter now (a difficulty preset): show them.
        trackList->sortColumn = trackList->sortColumnOld = size_t(std::max(0, pSet->tracks_sort));
        trackList->sortUp = trackList->sortUpOld = pSet->tracks_sortup;
        pGuiCom->ckTracksFilter.Update();
        for (auto* bounds : {&pGuiCom->svFilterMin, &pGuiCom->svFilterMax})
            for (SliderValue& sv : *bounds) sv.Update();
        pGuiCom->UpdateTrackList(false);
        return;
    }
    trackList->removeAllItems();
    std::vector<std::string> dirs;
    PathManager::DirList(PathManager::DataDir + "/tracks", dirs);
    for (const std::string& d : dirs)
        if (PathManager::FileExists(PathManager::DataDir + "/tracks/" + d + "/scene.xml"))
        {
            trackList->addItem(TrackNameColour + d);
            // The folders read here are the game's own, so a user track of the same name in the
            // settings must not select a row.
            if (d == pSet->gui.track && !pSet->gui.track_user)
                trackList->setIndexSelected(trackList->getItemCount() - 1);
        }
    const size_t sel = trackList->getIndexSelected();
    // The chosen row gets up to eleven rows above it: row 20 puts row 9 on top. Rows up to 11
    // start at 0, as the unsigned subtraction would wrap.
    if (sel != MyGUI::ITEM_NONE) trackList->beginToItemAt(sel > 11 ? sel - 11 : 0);
}

void CGui::OnTrackListSelect(MyGUI::MultiList2* list, size_t at)
{
    if (!list) return;
    if (pGuiCom && pGuiCom->trackList == list)
    {
        pGuiCom->OnTrackListSelect(list, at); // tells us through the host
        return;
    }
    // The row is asked from the list and not taken from the argument, and an empty selection
    // changes nothing.
    const size_t row = list->getIndexSelected();
    if (row == MyGUI::ITEM_NONE || row >= list->getItemCount()) return;
    std::string name = list->getItemNameAt(row);
    name = name.size() > 7 ? name.substr(7) : name;
    // The colour code must be off before the star can be seen: "#D0FFD0*Hill" gives the user track
    // "Hill".
    chosenTrackUser = !name.empty() && name[0] == '*';
    if (chosenTrackUser) name.erase(0, 1);
    chosenTrack = name;
    SetTrackFromList();
    UpdateCarList();
    UpdateDrivability(chosenTrack, chosenTrackUser);
}
