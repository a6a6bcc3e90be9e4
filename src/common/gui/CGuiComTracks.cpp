// Track list page: columns, view modes, filters, find text and the user's ratings.
#include "CGuiComFind.h"
#include "EditorPageHost.h"
#include "TrackFilterSliders.h"
#include "GuiComHost.h"
#include "MessageBox.h"
#include "MultiList2.h"
#include "NumberParse.h"
#include "TrackColumns.h"
#include "common/log/Log.h"
#include "ListStep.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include "common/data/UserTracksXml.h"
#include <MyGUI_Button.h>
#include <MyGUI_ComboBox.h>
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_LayerManager.h>
#include <MyGUI_ScrollView.h>
#include <MyGUI_TabControl.h>
#include <MyGUI_TabItem.h>
#include <MyGUI_TextBox.h>
#include <algorithm>
#include <cctype>
#include <cassert>
#include <cstdlib>

namespace
{
// Builds the track page and answers its controls. InitTracksPage creates the list, binds the view,
// find, filter, column and rating controls, reads the track folders, then fills, selects and lays
// out the list in that order. Sliders and checks write their values through bound pointers, so
// their handlers only have to refill the list with UpdateTrackList or place it again with
// TrackListResize. Choosing a row, by mouse, key or gallery picture, ends in OnTrackListSelect,
// which sets listTrack and listTrackUser, the pair the rating code works on.
const char* const ViewCaptions[] = {"#{ViewList}", "#{ViewListUser}", "#{ViewListDetail}", "#{ViewGallery}"};

std::string Lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 names above 127 can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

namespace
{
// A message box waits for a click: only when someone sits at a display, not in CI runs.
bool CanAskUser()
{
    const char* ci = std::getenv("CI");
    // An empty CI variable counts as unset; either an X11 or a Wayland display is enough.
    return (!ci || !*ci) && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}
} // namespace

// Fills dataTrackNames, userTrackNames and trackEntries, which UpdateTrackList shows and
// TrackExists searches. False means that no track was found and that quitting was requested or now
// waits for a click on the message.
bool CGuiCom::ReadTrackFolders()
{
    static const vl::TracksIni noTracks;
    static const vl::UserTracksXml noUser;
    const vl::DataSets* data = app->GuiData();
    const vl::TracksIni& ini = data && data->tracks ? *data->tracks : noTracks;
    const vl::UserTracksXml& user = data && data->userTracks ? *data->userTracks : noUser;
    const bool any = vl::ReadTrackFolders(pathTrk[0], pathTrk[1], ini, user, dataTrackNames, userTrackNames,
                                          trackEntries);
    if (!any)
    {
        // Not the end of the process: the user is told, and the game quits as from its menu.
        LogO("Error: NO tracks !!!  in data/tracks/  quitting.");
        if (gui && CanAskUser())
        {
            auto* msg = MyGUI::Message::Create("Message", "Error", "No tracks found in " + pathTrk[0],
                                               MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconError,
                                               "Overlapped", true);
            struct Quitter
            {
                GuiComHost* host;
                void On(MyGUI::Message*, MyGUI::MessageBoxStyle) { host->Quit(); }
            };
            // Static, since the delegate keeps a pointer to it and the click comes after this
            // function has returned.
            static Quitter quitter;
            quitter.host = app;
            msg->eventResult += MyGUI::newDelegate(&quitter, &Quitter::On);
        }
        else
            app->Quit();
    }
    return any;
}

// Sets up the whole page. Handlers are added only to events that are still empty, so a second run
// does not make a control answer twice.
void CGuiCom::InitTracksPage()
{
    auto* tab = gui->findWidget<MyGUI::Widget>("TabTrack");
    MyGUI::Widget* client = tab->getClientWidget() ? tab->getClientWidget() : tab;
    // The editor's is named, for its GUI's own look-ups and the recorded presses.
    trackList = client->createWidget<MyGUI::MultiList2>("MultiListBox", MyGUI::IntCoord(0, 0, 500, 300),
                                                        MyGUI::Align::Left | MyGUI::Align::VStretch,
                                                        Editor() ? "EdTrackList" : "");
    trackList->setColour(MyGUI::Colour(0.8f, 0.9f, 0.8f, 1.f));
    trackList->setInheritsAlpha(false);
    // Both delegate sets are emptied first, so OnTrackListSelect is the only handler on the
    // selection event.
    trackList->eventListChangePosition.m_eventObsolete.clear();
    trackList->eventListChangePosition.m_event.clear();
    trackList->eventListChangePosition += MyGUI::newDelegate(this, &CGuiCom::OnTrackListSelect);
    trackList->setVisible(false);
    lastSortList = nullptr;

    MyGUI::Widget* gal = gui->findWidgetT("scvTracks", false);
    trackGallery = gal ? gal->castType<MyGUI::ScrollView>(false) : nullptr;

    auto text = [this](const std::string& n) { return Find<MyGUI::TextBox>(n); };
    auto image = [this](const std::string& n) { return Find<MyGUI::ImageBox>(n); };
    if (Editor())
        InitTrackDetails(); // nine statistics, no lap times; the previews of set 0
    else
    {
        for (size_t i = 0; i < stSet[0].size(); ++i) stSet[0][i] = text("st" + std::to_string(i));
        for (size_t i = 0; i < istSet[0].size(); ++i) istSet[0][i] = image("ist" + std::to_string(i));
        for (size_t i = 0; i < tiSet[0].size(); ++i) tiSet[0][i] = text("ti" + std::to_string(i));
        for (size_t i = 0; i < itiSet[0].size(); ++i) itiSet[0][i] = image("iti" + std::to_string(i));
    }
    for (int s = 0; s < 2; ++s)
    {
        const std::string n = std::to_string(s);
        // A widget already found is kept; only the empty slots are looked up.
        if (!panTrkDesc[s]) panTrkDesc[s] = Find<MyGUI::Widget>("panTrkDesc" + n);
        if (!trkDesc[s]) trkDesc[s] = Find<MyGUI::EditBox>("TrackDesc" + n);
        if (!trkAdvice[s]) trkAdvice[s] = Find<MyGUI::EditBox>("TrackAdvice" + n);
    }
    if (!trkAuthor) trkAuthor = Find<MyGUI::TextBox>("TrackAuthor");

    svUserRate.Init("UserRate", &userRate, 0, 6);
    svUserRate.SetDefaultI(5);
    if (svUserRate.eventChanged.empty())
        svUserRate.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnTrackUserRate);
    ckUserBookm.Init("UserBookm", &userBookmark);
    if (ckUserBookm.eventChanged.empty())
        ckUserBookm.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnTrackBookmark);

    if (auto* find = Find<MyGUI::EditBox>("TrkFind"); find && find->eventEditTextChange.empty())
        find->eventEditTextChange += MyGUI::newDelegate(this, &CGuiCom::OnTrackFind);

    if (auto* view = Find<MyGUI::ComboBox>("CmbTrkView"))
    {
        if (view->eventComboChangePosition.empty())
            view->eventComboChangePosition += MyGUI::newDelegate(this, &CGuiCom::OnTrackView);
        view->removeAllItems();
        // The order of ViewCaptions is the numbering of tracks_view: 0 list, 1 user list, 2
        // detailed list, 3 gallery.
        for (const char* c : ViewCaptions) view->addItem(MyGUI::LanguageManager::getInstance().replaceTags(c));
        const int v = com->tracks_view;
        view->setIndexSelected(v >= 0 && v < 4 ? size_t(v) : MyGUI::ITEM_NONE);
    }

    imgTrkIco1 = image("TrkView2icons1");
    imgTrkIco2 = image("TrkView2icons2");
    for (const char* b : {"TrkFilter", "TrkFilterClose"})
        if (auto* w = Find<MyGUI::Widget>(b); w && w->eventMouseButtonClick.empty())
            w->eventMouseButtonClick += MyGUI::newDelegate(this, &CGuiCom::OnTrackFilter);
    ckTracksFilter.Init("TracksFilter", &com->tracks_filter);
    if (ckTracksFilter.eventChanged.empty())
        ckTracksFilter.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnTrackFilterCheck);
    txTracksFAll = text("TracksFAll");
    txTracksFCur = text("TracksFCur");

    trackList->removeAllColumns();
    // The position in this table is the column number used everywhere else: by the cells
    // AddTrackRow sets, by sortColumn, and by OnTrackListSelect, which reads the name from column
    // 1.
    for (const vl::TrackColumn& c : vl::TrackColumnTable())
        trackList->addColumn(MyGUI::LanguageManager::getInstance().replaceTags(c.header), c.width);

    BindColumnChecks();
    for (Check& c : ckColumns)
        if (c.eventChanged.empty()) c.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnTrackColumnCheck);

    vl::BindTrackFilterSliders(svFilterMin, svFilterMax, com->col_fil);
    for (auto* bounds : {&svFilterMin, &svFilterMax})
        for (SliderValue& s : *bounds)
            if (s.eventChanged.empty()) s.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnTrackFilterChange);

    // Must come before UpdateTrackList, which takes its rows from the names and entries read here.
    ReadTrackFolders();
    trackList->sortColumn = size_t(std::max(0, com->tracks_sort));
    trackList->sortUp = com->tracks_sortup;
    // The old values start equal to the new ones, so the first TrackListSortCheck does not take
    // the saved sorting for a click and refill the list.
    trackList->sortColumnOld = trackList->sortColumn;
    trackList->sortUpOld = trackList->sortUp;

    // True lets the game fall back to the first data track when the one in its settings no longer
    // exists.
    UpdateTrackList(true);
    OnTrackListSelect(trackList, trackList->getIndexSelected());
    // Comes after the filling, because the column widths are measured from the lines the list
    // shows.
    ChangeTrackView();
}

// Applies tracks_view to the page. Visibility is set before TrackListResize, because the placing
// shortens the list only for a description panel that is visible.
void CGuiCom::ChangeTrackView()
{
    const int v = com->tracks_view;
    if (imgTrkIco1) imgTrkIco1->setVisible(v == 2);
    if (imgTrkIco2) imgTrkIco2->setVisible(v == 2);
    const bool details = v != 2 && v != 3;
    if (imgPrv[0]) imgPrv[0]->setVisible(details);
    if (panTrkDesc[0]) panTrkDesc[0]->setVisible(details);
    BindColumnChecks();
    TrackListResize();
}

// Points the column checks at the flags of the current view, as each view keeps its own set: in
// view 2 the check "col5" edits col_vis[2][5].
void CGuiCom::BindColumnChecks()
{
    const int v = std::clamp(com->tracks_view, 0, SettingsCom::TrackViews - 1);
    for (size_t i = 0; i < ckColumns.size(); ++i)
    {
        bool* flag = &com->col_vis[size_t(v)][i];
        // The first call finds the button by its name; later ones only move the pointer to another
        // view's flag.
        if (!ckColumns[i].button)
            ckColumns[i].Init("col" + std::to_string(i), flag);
        else
            ckColumns[i].SetPtr(flag);
        ckColumns[i].SetVisible(true);
    }
}

// True once for each change of column or direction: the new state is stored as the old one, so
// asking again gives false until the next change.
bool CGuiCom::ListSortChanged(MyGUI::MultiList2* list)
{
    if (!list) return false;
    if (list->sortColumn == list->sortColumnOld && list->sortUp == list->sortUpOld) return false;
    list->sortColumnOld = list->sortColumn;
    list->sortUpOld = list->sortUp;
    return true;
}

// Finds a new sorting by comparing states, saves it to the settings and refills the list, since
// the rows are sorted while UpdateTrackList builds them.
void CGuiCom::TrackListSortCheck()
{
    if (!trackList || !ListSortChanged(trackList)) return;
    com->tracks_sort = int(trackList->sortColumn);
    com->tracks_sortup = trackList->sortUp;
    UpdateTrackList(false);
}

// Takes the row from the list, not from the arguments, so other methods can call it after setting
// the selection themselves.
void CGuiCom::OnTrackListSelect(MyGUI::MultiList2*, size_t)
{
    if (!trackList) return;
    const size_t row = trackList->getIndexSelected();
    if (row == MyGUI::ITEM_NONE || row >= trackList->getItemCount()) return;
    std::string name = trackList->getSubItemNameAt(1, row);
    const size_t before = name.size();
    // UpdateTrackList writes user tracks as "*name*", so a name that gets shorter here is a user
    // track.
    name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
    listTrackUser = name.size() != before;
    // Drops a colour tag of seven characters: "#C0D0E0*Test*" is "#C0D0E0Test" after the stars are
    // gone, and "Test" after this.
    if (!name.empty() && name[0] == '#') name = name.size() > 7 ? name.substr(7) : std::string();
    listTrack = name;

    if (Editor())
    {
        // The editor loads a track by its own button; a key step still going on reads none.
        if (page->PendingTrackStep() == 0 && app->GuiInitialised()) ReadTrackInfo();
        return;
    }
    app->TrackChosen(listTrack, listTrackUser);
    if (app->GuiInitialised()) ReadTrackInfo();
}

namespace
{
// The tab control's selected page holds that widget (the objects tab its object lists).
bool TabShows(MyGUI::TabControl* tabs, const std::string& name)
{
    if (!tabs || tabs->getIndexSelected() == MyGUI::ITEM_NONE) return false;
    const MyGUI::Widget* page = tabs->getItemAt(tabs->getIndexSelected());
    // Climbs from the widget through its parents until it meets the selected page; a name that is
    // not found gives false.
    for (const MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false); w; w = w->getParent())
        if (w == page) return true;
    return false;
}
} // namespace

// Moves the selection of the one list in view: the track list on its tab, else the objects, else
// an open pick window. Nothing moves while the GUI is hidden or the main menu is up.
void CGuiCom::ListStepByKey(int step)
{
    assert(Editor() && "the game steps its lists itself");
    if (!app->GuiShown() || edSet->inMain) return;
    LogO("List step " + std::to_string(step));
    auto* trackTabs = Find<MyGUI::TabControl>("TabWndTrack");
    auto* editTabs = Find<MyGUI::TabControl>("TabWndEdit");
    if (edSet->inMenu == 0 && trackTabs && trackTabs->getIndexSelected() == 1)
    {
        if (!trackList || trackList->getItemCount() == 0) return;
        const size_t sel = trackList->getIndexSelected();
        // With no row selected the step starts from -1.
        const int row = vl::ListStepRow(sel == MyGUI::ITEM_NONE ? -1 : int(sel), step, int(trackList->getItemCount()));
        trackList->setIndexSelected(size_t(row));
        trackList->beginToItemAt(size_t(vl::ListTopRow(row)));
        // Called directly, so that listTrack and the details follow the key step.
        OnTrackListSelect(trackList, size_t(row));
    }
    else if (edSet->inMenu == 1 && TabShows(editTabs, "ObjListDyn"))
        page->ObjectListStep(step);
    else if (auto* pick = Find<MyGUI::Widget>("PickWnd"); pick && pick->getVisible())
        page->PickListStep(step);
}

// Looks in both data and user tracks; the match is exact and depends on case.
bool CGuiCom::TrackExists(const std::string& name) const
{
    auto has = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return has(dataTrackNames) || has(userTrackNames);
}

void CGuiCom::OnTrackImageClick(MyGUI::Widget* w)
{
    if (!trackList) return;
    // AddTrackRow stored the list row in "i". UpdateTrackList rebuilds pictures and rows together,
    // which keeps the two in step.
    const int i = vl::ParseIntOrZero(w->getUserString("i"));
    if (i < 0 || size_t(i) >= trackList->getItemCount()) return;
    trackList->setIndexSelected(size_t(i));
    trackList->beginToItemAt(size_t(vl::ListTopRow(i)));
    OnTrackListSelect(trackList, size_t(i));
}

void CGuiCom::OnTrackView(MyGUI::ComboBox*, size_t index)
{
    if (index == MyGUI::ITEM_NONE || index >= 4) return;
    com->tracks_view = int(index);
    ChangeTrackView();
}

void CGuiCom::OnTrackFind(MyGUI::EditBox* ed)
{
    // Lower case here because UpdateTrackList compares it with lower-cased names; an empty text
    // hides no row.
    trackFind = Lower(ed->getCaption());
    UpdateTrackList(false);
}

// Serves both the open and the close button by switching the window's visibility.
void CGuiCom::OnTrackFilter(MyGUI::Widget*)
{
    auto* wnd = Find<MyGUI::Widget>("TrackFilterWnd");
    if (!wnd) return;
    wnd->setVisible(!wnd->getVisible());
    // Over the window it was opened from, whichever layout was loaded later.
    if (wnd->getVisible()) MyGUI::LayerManager::getInstance().upLayerItem(wnd);
}

void CGuiCom::OnTrackFilterChange(SliderValue*)
{
    // The slider has already written its bound into col_fil; the bounds hide rows only while
    // tracks_filter is on.
    UpdateTrackList(false);
}

void CGuiCom::OnTrackFilterCheck(Check*)
{
    UpdateTrackList(false);
}

void CGuiCom::OnTrackColumnCheck(Check*)
{
    // No refill is needed: AddTrackRow sets the cells of hidden columns too, so only the widths
    // change.
    TrackListResize();
}

// Copies the rating and the bookmark into the chosen track's record. User tracks, and tracks
// without a record, are left alone.
void CGuiCom::OnTrackUserRate(SliderValue*)
{
    vl::DataSets* data = app->GuiData();
    if (listTrackUser || !data || !data->userTracks) return;
    vl::UserTracksXml& ut = *data->userTracks;
    auto it = ut.trkmap.find(listTrack);
    // trkmap holds numbers counted from 1: the value 3 means trks[2], and a value below 1 or above
    // the size is refused.
    if (it == ut.trkmap.end() || it->second < 1 || size_t(it->second) > ut.trks.size()) return;
    vl::UserTrackInfo& rec = ut.trks[size_t(it->second - 1)];
    rec.rate = userRate;
    rec.bookm = userBookmark ? 1 : 0;
}

void CGuiCom::OnTrackBookmark(Check*)
{
    // One function writes both fields and ignores its argument, so null will do.
    OnTrackUserRate(nullptr);
}
