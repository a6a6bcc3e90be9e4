// The tracks page: the common track list, loading the chosen track, and the track tools.
#include "app/App.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/gui/MessageBox.h"
#include "common/gui/MultiList2.h"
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

using tracktools::Result;
using tracktools::TrackRef;

namespace
{
// Runs the tracks page around two separate tracks: the listed one, kept in com, and the loaded
// one, kept in the settings. Loading copies the listed track into the settings and sends a request
// to the application. The new, rename and delete tools act on the listed track, bring the loaded
// one into line if it was affected, then reread the folders and select a fitting row. A track is
// identified by its name together with its user flag, so comparisons need both.
std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
} // namespace

void CGui::InitTracksPage()
{
    trackName = Find<MyGUI::EditBox>("TrackName");
    // A failure here is only logged; the rest of the page is set up all the same.
    if (!previews.Create()) LogO("!Error: the track previews need the renderer");
    // The game's page: list, view modes, filters, rating, columns; the details of set 0.
    com->InitTracksPage();
    // Added only while the event has no handler, so that a second setup doesn't make one accepted
    // row load twice.
    if (MyGUI::MultiList2* list = com->trackList; list && list->eventListSelectAccept.empty())
        list->eventListSelectAccept += MyGUI::newDelegate(this, &CGui::OnTrackListAccept);
    trackDesc = Find<MyGUI::EditBox>("TrackDesc0");
    if (trackDesc && trackDesc->eventEditTextChange.empty())
        trackDesc->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnTrackDesc0);
    BindClick("TrackNew", &CGui::OnTrackNew);
    BindClick("TrackRename", &CGui::OnTrackRename);
    BindClick("TrackDelete", &CGui::OnTrackDelete);
    BindClick("TrackLoad", &CGui::OnTrackLoad);
    BindClick("SaveTrack", &CGui::OnSaveTrack);
}

// Without com the name is empty, which OnTrackLoad and SelectListTrack both take as no track.
tracktools::TrackRef CGui::ListTrack() const
{
    return com ? TrackRef{com->listTrack, com->listTrackUser} : TrackRef{};
}

tracktools::TrackDirs CGui::TracksDir() const
{
    return com ? com->pathTrk : tracktools::TrackDirs{};
}

// Empty when there is no com or no data track; TrackDelete then asks for no load.
std::string CGui::FirstDataTrack() const
{
    return !com || com->dataTrackNames.empty() ? "" : com->dataTrackNames.front();
}

void CGui::RefreshTrackList()
{
    if (!com) return;
    // The folders are read before the list is refreshed, so a track just made, renamed or deleted
    // is taken into account.
    com->ReadTrackFolders();
    com->UpdateTrackList(false);
}

// The list's row of a track, chosen as a click would; a track the filters hide is chosen
// all the same, for the tools.
void CGui::SelectListTrack(const TrackRef& t)
{
    if (!com || t.name.empty()) return;
    if (MyGUI::MultiList2* list = com->trackList)
        for (size_t i = 0; i < list->getItemCount(); ++i)
        {
            // The cell's text carries marks that aren't part of the name: a '*' for a user track,
            // and a MyGUI colour code of seven characters in front. "#80FF00Edge*" is compared as
            // "Edge" with user true. The colour is cut only if something follows it.
            std::string cell = list->getSubItemNameAt(1, i).asUTF8();
            const size_t before = cell.size();
            cell.erase(std::remove(cell.begin(), cell.end(), '*'), cell.end());
            const bool user = cell.size() != before;
            if (cell.size() > 7 && cell[0] == '#') cell = cell.substr(7);
            if (cell != t.name || user != t.user) continue;
            list->setIndexSelected(i);
            // Starts the view eleven rows higher, so the rows before the chosen one show too: row
            // 20 scrolls to row 9. Rows 0 to 11 scroll to the top, as the unsigned subtraction
            // would wrap below zero for a smaller i.
            list->beginToItemAt(i > 11 ? i - 11 : 0);
            com->OnTrackListSelect(list, i);
            return;
        }
    com->listTrack = t.name;
    com->listTrackUser = t.user;
    if (initialised) com->ReadTrackInfo();
}

void CGui::ListStepByKey(int step)
{
    if (com) com->ListStepByKey(step);
}

void CGui::OnTrackListAccept(MyGUI::MultiList2* list, size_t index)
{
    // OnTrackLoad loads whatever ListTrack returns, so the accepted row has to be made the listed
    // track first.
    if (com) com->OnTrackListSelect(list, index);
    OnTrackLoad(nullptr);
}

// Only when the page shows the loaded track: another track's view stays as it is.
void CGui::PreviewViewSaved(const std::string& file)
{
    const TrackRef shown = ListTrack();
    if (!pSet || shown.name != pSet->track || shown.user != pSet->trackUser) return;
    previews[vl::render::PreviewTextures::VIEW].Load(file, true);
    LogO("Preview view reloaded: " + file);
}

void CGui::OnTrackLoad(MyGUI::Widget*)
{
    const TrackRef t = ListTrack();
    if (!app || t.name.empty()) return;
    // The load request carries no name. The track is handed over through these two settings, which
    // must be set before it.
    pSet->track = t.name;
    pSet->trackUser = t.user;
    app->RequestLoadTrack();
    if (com) com->UpdateTrackList(false);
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
    // Logged before the check for a gui, so the message leaves a trace even when no box can be
    // shown.
    LogO("Message: " + Tr(caption) + ": " + Tr(text));
    if (!mGui) return;
    MyGUI::Message::Create("Message", Tr(caption), Tr(text),
                           MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconWarning, "Overlapped", true);
}

// Done and NotAllowed show nothing, so the tools can pass every result here before they decide
// whether to go on.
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
    // The tool was given a copy of the loaded track's name and flag. If that still equals the
    // settings, the loaded track wasn't touched and there is nothing to adopt.
    if (loaded.name == pSet->track && loaded.user == pSet->trackUser) return;
    pSet->track = loaded.name, pSet->trackUser = loaded.user;
    if (app) app->loadedDir = TrackDir(loaded.name, loaded.user);
}

Result CGui::TrackNew(const std::string& name)
{
    TrackRef loaded{pSet->track, pSet->trackUser};
    const TrackRef source = ListTrack();
    // Compared before the tool runs, because loaded is passed to NewTrack and may no longer name
    // the old track afterwards.
    const bool fromLoaded = source == loaded;
    // A '*' is the list's mark for a user track, so it is dropped before the name is checked and
    // looked up: "Edge*" is looked up as "Edge".
    std::string plain = name;
    plain.erase(std::remove(plain.begin(), plain.end(), '*'), plain.end());
    // Only a name that passes RefusedName is looked up. A bad one goes on to NewTrack, so it isn't
    // reported as already existing.
    const Result r = tracktools::RefusedName(plain).empty() && com && com->TrackExists(plain)
                         ? Result::Exists
                         : tracktools::NewTrack(TracksDir(), source, name, loaded);
    ShowToolResult(r, plain, "#{Track} - #{NewDup}");
    // Failed goes on like Done, so the list is reread whatever the tool left in the folders.
    if (r != Result::Done && r != Result::Failed) return r;
    // The loaded scene becomes the new track only when it was the source: then it is based on it.
    if (fromLoaded && app && app->scene) app->scene->baseTrk = source.name;
    AdoptLoaded(loaded);
    if (app) app->UpdateWindowTitle();
    RefreshTrackList();
    // The new track is looked for among the user's tracks, whichever kind its source was.
    SelectListTrack({plain, true});
    return r;
}

Result CGui::TrackRename(const std::string& name)
{
    TrackRef loaded{pSet->track, pSet->trackUser};
    const TrackRef listed = ListTrack();
    // Keeping the listed name doesn't count as a clash, although a track of that name exists.
    const bool inUse = tracktools::RefusedName(name).empty() && name != listed.name && com && com->TrackExists(name);
    // Exists is reported only where renaming is permitted at all. For a data track while saving
    // those is off, the answer is left to RenameTrack.
    const Result r = inUse && (listed.user || pSet->allowSave)
                         ? Result::Exists
                         : tracktools::RenameTrack(TracksDir(), listed, name, pSet->allowSave, loaded);
    ShowToolResult(r, name, "#{Track} - #{Rename}");
    // Unlike in TrackNew, a failure stops here too, and the settings and the list stay as they
    // were.
    if (r != Result::Done) return r;
    AdoptLoaded(loaded);
    if (app) app->UpdateWindowTitle();
    RefreshTrackList();
    SelectListTrack({name, listed.user});
    return r;
}

Result CGui::TrackDelete()
{
    const std::string before = pSet->track;
    const bool beforeUser = pSet->trackUser;
    const TrackRef listed = ListTrack();
    const Result r = tracktools::DeleteTrack(TracksDir(), listed, pSet->allowSave);
    ShowToolResult(r, listed.name, "#{DeleteTrack}");
    // A failed delete goes on as well, so the list is read again from what is left in the folders.
    if (r != Result::Done && r != Result::Failed) return r;
    RefreshTrackList();
    // The loaded track gone: the first data track is opened instead, whatever the list's
    // filter or find text hides.
    if (listed.name == before && listed.user == beforeUser)
    {
        const std::string first = FirstDataTrack();
        if (!first.empty())
        {
            pSet->track = first, pSet->trackUser = false;
            if (app) app->RequestLoadTrack();
        }
    }
    com->UpdateTrackList(false);
    // The selection ends on the loaded track: the same one as before, or the data track opened in
    // its place.
    SelectListTrack({pSet->track, pSet->trackUser});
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
    const TrackRef listTrack = ListTrack();
    // The same permission is passed to DeleteTrack later. Testing it here avoids asking about a
    // delete that isn't permitted.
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
    // Nothing is deleted yet: this method returns with the box open, and OnTrackDeleteMsg acts on
    // the answer.
    msg->eventResult += MyGUI::newDelegate(this, &CGui::OnTrackDeleteMsg);
}

void CGui::OnTrackDeleteMsg(MyGUI::Message*, MyGUI::MessageBoxStyle result)
{
    // Any answer other than Yes leaves the track alone.
    if (result == MyGUI::MessageBoxStyle(MyGUI::MessageBoxStyle::Yes)) TrackDelete();
}
