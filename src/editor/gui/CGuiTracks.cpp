// The tracks page: the list of game and user tracks, loading one, and the track tools.
#include "app/App.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include "common/gui/MessageBox.h"
#include "common/gui/TrackFilterSliders.h"
#include "common/gui/TrackListData.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "common/gui/CGuiCom.h"
#include <MyGUI.h>
#include <algorithm>
#include <array>
#include <map>
#include <cctype>

using tracktools::Result;
using tracktools::TrackRef;

namespace
{
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
} // namespace

void CGui::InitTracksPage()
{
    trackDirs = {PathManager::DataDir + "/tracks/", PathManager::UserDataDir + "/tracks/"};
    trackList = Find<MyGUI::ListBox>("EdTrackList");
    trackName = Find<MyGUI::EditBox>("TrackName");
    trackFind = Find<MyGUI::EditBox>("TrkFind");
    InitTrackDetails();
    if (trackList)
    {
        trackList->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnTrackListSelect);
        trackList->eventListSelectAccept += MyGUI::newDelegate(this, &CGui::OnTrackListAccept);
    }
    if (trackFind) trackFind->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnTrackFind);
    trackDesc = Find<MyGUI::EditBox>("TrackDesc0");
    if (trackDesc && trackDesc->eventEditTextChange.empty())
        trackDesc->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnTrackDesc0);
    BindClick("TrackNew", &CGui::OnTrackNew);
    BindClick("TrackRename", &CGui::OnTrackRename);
    BindClick("TrackDelete", &CGui::OnTrackDelete);
    BindClick("TrackLoad", &CGui::OnTrackLoad);
    BindClick("SaveTrack", &CGui::OnSaveTrack);
    InitTrackFilter();
    listTrack = {pSet->track, pSet->trackUser};
    FillTrackList();
}

// The statistics texts and previews of the track chosen in the list, filled by the common GUI.
void CGui::InitTrackDetails()
{
    if (!previews.Create()) LogO("!Error: the track previews need the renderer");
    com->InitTrackDetails();
}

void CGui::ReadTrackFolders(std::vector<std::string>& dataNames, std::vector<std::string>& userNames,
                            std::vector<vl::TrackListEntry>& entries) const
{
    static const vl::TracksIni noTracks;
    static const vl::UserTracksXml noUser;
    const vl::DataSets* data = app && app->sc ? app->sc->data.get() : nullptr;
    vl::ReadTrackFolders(trackDirs[0], trackDirs[1], data && data->tracks ? *data->tracks : noTracks,
                         data && data->userTracks ? *data->userTracks : noUser, dataNames, userNames, entries);
}

std::string CGui::FirstDataTrack() const
{
    std::vector<std::string> dataNames, userNames;
    std::vector<vl::TrackListEntry> entries;
    ReadTrackFolders(dataNames, userNames, entries);
    return dataNames.empty() ? "" : dataNames.front();
}

void CGui::FillTrackList()
{
    std::vector<std::string> dataNames, userNames;
    std::vector<vl::TrackListEntry> entries;
    ReadTrackFolders(dataNames, userNames, entries);
    listed.clear();
    for (const std::string& n : userNames) listed.push_back({n, true});
    for (const std::string& n : dataNames) listed.push_back({n, false});
    if (pSet->tracks_filter)
    {
        // The data tracks within the filter window's bounds; user tracks are no table's and stay.
        std::map<std::string, const vl::TrackListEntry*> byName;
        for (const vl::TrackListEntry& e : entries) byName[e.name] = &e;
        listed.erase(std::remove_if(listed.begin(), listed.end(),
                                    [&](const TrackRef& t) {
                                        auto it = byName.find(t.name);
                                        return !t.user && it != byName.end() &&
                                               !vl::TrackPassesFilter(*it->second, pSet->col_fil[0], pSet->col_fil[1]);
                                    }),
                     listed.end());
    }
    if (!findText.empty())
        listed.erase(std::remove_if(listed.begin(), listed.end(),
                                    [&](const TrackRef& t) { return Lower(t.name).find(findText) == std::string::npos; }),
                     listed.end());
    if (!trackList) return;
    trackList->removeAllItems();
    size_t sel = MyGUI::ITEM_NONE;
    for (size_t i = 0; i < listed.size(); ++i)
    {
        const TrackRef& t = listed[i];
        // User tracks first, marked; the loaded one in another colour.
        const bool loaded = t.name == pSet->track && t.user == pSet->trackUser;
        trackList->addItem(std::string(loaded ? "#A0FFA0" : t.user ? "#FFE0A0" : "#D0E0F0") +
                           (t.user ? "*" + t.name + "*" : t.name));
        if (t == listTrack) sel = i;
    }
    trackList->setIndexSelected(sel);
    if (sel != MyGUI::ITEM_NONE) trackList->beginToItemAt(sel > 10 ? sel - 10 : 0);
}

void CGui::SelectListTrack(const TrackRef& t)
{
    listTrack = t;
    if (trackName) trackName->setCaption(t.name);
    if (trackList)
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i] == t) trackList->setIndexSelected(i);
    if (!com || t.name.empty()) return;
    com->listTrackName = t.name;
    com->listTrackIsUser = t.user;
    if (initialised) com->ReadTrackInfo();
}

void CGui::OnTrackListSelect(MyGUI::ListBox*, size_t index)
{
    if (index < listed.size()) SelectListTrack(listed[index]);
}

void CGui::ListStepByKey(int step)
{
    if (!app || !pSet || !app->guiShown || pSet->inMain) return;
    LogO("List step " + std::to_string(step));
    if (pickWnd && pickWnd->getVisible()) return PickListStep(step); // its list before the page's
    MyGUI::TabControl* trackTabs = tabs[WndTrack];
    if (pSet->inMenu == WndTrack && trackTabs && trackTabs->getIndexSelected() == 1 && trackList)
    {
        const int n = int(trackList->getItemCount());
        if (n == 0) return;
        const int cur = trackList->getIndexSelected() == MyGUI::ITEM_NONE ? -1 : int(trackList->getIndexSelected());
        const int row = ((cur + step) % n + n) % n; // the steps may be longer than the list
        trackList->setIndexSelected(size_t(row));
        trackList->beginToItemAt(size_t(std::max(row - 11, 0)));
        OnTrackListSelect(trackList, size_t(row));
        return;
    }
    if (pSet->inMenu == WndEdit && app->objectLists.Shown()) app->objectLists.Step(step);
}

void CGui::OnTrackListAccept(MyGUI::ListBox* list, size_t index)
{
    OnTrackListSelect(list, index);
    OnTrackLoad(nullptr);
}

void CGui::InitTrackFilter()
{
    filterWnd = Find<MyGUI::Window>("TrackFilterWnd");
    BindClick("TrkFilter", &CGui::OnTrackFilter);
    BindClick("TrkFilterClose", &CGui::OnTrackFilter);
    filterCheck.Init("TracksFilter", &pSet->tracks_filter);
    if (filterCheck.eventChanged.empty()) filterCheck.eventChanged += MyGUI::newDelegate(this, &CGui::OnFilterCheck);
    vl::BindTrackFilterSliders(filterMin, filterMax, pSet->col_fil);
    for (auto* bounds : {&filterMin, &filterMax})
        for (SliderValue& v : *bounds)
            if (v.eventChanged.empty()) v.eventChanged += MyGUI::newDelegate(this, &CGui::OnFilterSlider);
}

void CGui::OnTrackFilter(MyGUI::Widget*)
{
    if (!filterWnd) return;
    filterWnd->setVisible(!filterWnd->getVisible());
    if (filterWnd->getVisible()) MyGUI::LayerManager::getInstance().upLayerItem(filterWnd);
}

void CGui::OnFilterCheck(Check*)
{
    FillTrackList();
}

void CGui::OnFilterSlider(SliderValue*)
{
    if (pSet->tracks_filter) FillTrackList();
}

void CGui::OnTrackFind(MyGUI::EditBox* ed)
{
    findText = Lower(ed->getOnlyText().asUTF8());
    FillTrackList();
}

void CGui::OnTrackLoad(MyGUI::Widget*)
{
    if (!app || listTrack.name.empty()) return;
    pSet->track = listTrack.name;
    pSet->trackUser = listTrack.user;
    app->RequestLoadTrack();
    FillTrackList();
}

// The loaded track's description: its current road's, saved with it.
void CGui::OnTrackDesc0(MyGUI::EditBox* e)
{
    if (SplineRoad* r = app && app->sc ? app->sc->road : nullptr; r && e) r->sTxtDesc = e->getOnlyText().asUTF8();
}

void CGui::OnSaveTrack(MyGUI::Widget*)
{
    if (app) app->RequestSaveTrack();
}

void CGui::Message(const std::string& caption, const std::string& text)
{
    LogO("Message: " + Tr(caption) + ": " + Tr(text));
    if (!mGui) return;
    MyGUI::Message::Create("Message", Tr(caption), Tr(text),
                           MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconWarning, "Overlapped", true);
}

void CGui::ShowToolResult(Result r, const std::string& name, const std::string& caption)
{
    switch (r)
    {
    case Result::Done: break;
    case Result::BadName: Message(caption, tracktools::RefusedName(name)); break;
    case Result::Exists: Message(caption, "#{Track}: " + name + " #{AlreadyExists}."); break;
    case Result::NotAllowed: break; // nothing to act on, or a data track while saving them is off
    case Result::Failed: app->ShowStatus("#{Track}: " + name + "  !", 1.f, 0.3f, 0.2f); break;
    }
}

// The loaded track under a new name or folder: the next save writes there.
void CGui::AdoptLoaded(const TrackRef& loaded)
{
    if (loaded.name == pSet->track && loaded.user == pSet->trackUser) return;
    pSet->track = loaded.name, pSet->trackUser = loaded.user;
    if (app) app->loadedDir = TrackDir(loaded.name, loaded.user);
}

Result CGui::TrackNew(const std::string& name)
{
    TrackRef loaded{pSet->track, pSet->trackUser};
    const bool fromLoaded = listTrack == loaded;
    std::string plain = name;
    plain.erase(std::remove(plain.begin(), plain.end(), '*'), plain.end());
    const Result r = tracktools::NewTrack(trackDirs, listTrack, name, loaded);
    ShowToolResult(r, plain, "#{Track} - #{NewDup}");
    if (r != Result::Done && r != Result::Failed) return r;
    // The loaded scene becomes the new track only when it was the source: then it is based on it.
    if (fromLoaded && app && app->scene) app->scene->baseTrk = listTrack.name;
    AdoptLoaded(loaded);
    listTrack = {plain, true};
    if (app) app->UpdateWindowTitle();
    FillTrackList();
    SelectListTrack(listTrack);
    return r;
}

Result CGui::TrackRename(const std::string& name)
{
    TrackRef loaded{pSet->track, pSet->trackUser};
    const Result r = tracktools::RenameTrack(trackDirs, listTrack, name, pSet->allowSave, loaded);
    ShowToolResult(r, name, "#{Track} - #{Rename}");
    if (r != Result::Done) return r;
    AdoptLoaded(loaded);
    listTrack = {name, listTrack.user};
    if (app) app->UpdateWindowTitle();
    FillTrackList();
    SelectListTrack(listTrack);
    return r;
}

Result CGui::TrackDelete()
{
    const std::string before = pSet->track;
    const bool beforeUser = pSet->trackUser;
    const Result r = tracktools::DeleteTrack(trackDirs, listTrack, pSet->allowSave);
    ShowToolResult(r, listTrack.name, "#{DeleteTrack}");
    if (r != Result::Done && r != Result::Failed) return r;
    // The loaded track gone: the first data track is opened instead, whatever the list's
    // filter or find text hides.
    if (listTrack.name == before && listTrack.user == beforeUser)
    {
        const std::string first = FirstDataTrack();
        if (!first.empty())
        {
            pSet->track = first, pSet->trackUser = false;
            if (app) app->RequestLoadTrack();
        }
    }
    listTrack = {pSet->track, pSet->trackUser};
    FillTrackList();
    SelectListTrack(listTrack);
    return r;
}

void CGui::OnTrackNew(MyGUI::Widget*)
{
    if (trackName) TrackNew(trackName->getOnlyText().asUTF8());
}

void CGui::OnTrackRename(MyGUI::Widget*)
{
    if (trackName) TrackRename(trackName->getOnlyText().asUTF8());
}

void CGui::OnTrackDelete(MyGUI::Widget*)
{
    if (!listTrack.user && !pSet->allowSave) return;
    // A listed folder whose name can't be a track's (" Edge", say) is never deleted.
    if (const std::string why = tracktools::RefusedName(listTrack.name); !why.empty())
    {
        Message("#{DeleteTrack}", why);
        return;
    }
    LogO("Question: " + Tr("#{DeleteTrack}") + ": " + listTrack.name);
    auto* msg = MyGUI::Message::Create("Message", Tr("#{DeleteTrack}"), listTrack.name,
                                       MyGUI::MessageBoxStyle::Yes | MyGUI::MessageBoxStyle::No |
                                           MyGUI::MessageBoxStyle::IconQuest,
                                       "Overlapped", true);
    msg->eventResult += MyGUI::newDelegate(this, &CGui::OnTrackDeleteMsg);
}

void CGui::OnTrackDeleteMsg(MyGUI::Message*, MyGUI::MessageBoxStyle result)
{
    if (result == MyGUI::MessageBoxStyle(MyGUI::MessageBoxStyle::Yes)) TrackDelete();
}
