// What the editor shows: the main menu or one window, its tabs, the mode windows and icons.
#include "app/App.h"
#include "app/MinimapLayout.h"
#include "OgreCommon/WindowSize.h"
#include "common/HelpSite.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ListStep.h"
#include "common/gui/MultiList2.h"
#include <MyGUI.h>
#include <OgreRenderWindow.h>
#include <algorithm>

namespace
{
void Show(MyGUI::Widget* w, bool shown)
{
    if (w) w->setVisible(shown);
}

// The mode window of an edit mode: the brush window for the four terrain modes.
int ModeWindowOf(EditMode m)
{
    if (IsTerrainMode(m)) return 0;
    switch (m)
    {
    case EditMode::Road: return 1;
    case EditMode::Start: return 2;
    case EditMode::PreviewCam: return 3;
    case EditMode::Fluids: return 4;
    case EditMode::Objects: return 5;
    case EditMode::Particles: return 6;
    case EditMode::Collects: return 7;
    case EditMode::Fields: return 8;
    default: return -1;
    }
}
} // namespace

void CGui::ToggleEditorWindow(bool toggle)
{
    if (!app) return;
    if (toggle) app->guiShown = !app->guiShown;
    UpdateVisible();
}

void CGui::UpdateVisible()
{
    if (!app || !pSet) return;
    const bool shown = app->guiShown;
    const bool inMain = pSet->inMain;
    const int menu = std::clamp(pSet->inMenu, 0, int(WndKinds) - 1);
    Show(mainMenu, shown && inMain);
    Show(quitBtn, shown);
    // The material list is filled when its window comes up, read from the files the first time.
    MyGUI::Window* mw = wnd[WndMaterials];
    if (mw && !mw->getVisible() && shown && !inMain && menu == WndMaterials) mtrEditor.UpdateList();
    // The track page's figures as they are now: the loaded road may have changed since.
    MyGUI::Window* tw = wnd[WndTrack];
    if (tw && !tw->getVisible() && shown && !inMain && menu == WndTrack && com && initialised) com->ReadTrackInfo();
    for (int k = 0; k < WndKinds; ++k) Show(wnd[size_t(k)], shown && !inMain && menu == k);
    for (size_t i = 0; i < panMenu.size(); ++i) Show(panMenu[i], int(i) == menu);
    if (!shown) Show(pickWnd, false), Show(colorWnd, false);
    UpdateModeWindows();
    app->UpdateMinimapSize(); // clear of the menu window shown now
    if (MyGUI::PointerManager::getInstancePtr()) MyGUI::PointerManager::getInstance().setVisible(shown);
}

void CGui::UpdateModeWindows()
{
    if (!app) return;
    const bool hud = hudOn && !app->guiShown;
    const int cur = ModeWindowOf(app->editMode);
    for (int i = 0; i < ModeWindows - 1; ++i) Show(modeWnd[size_t(i)], hud && i == cur);
    Show(roadStats, hud && app->editMode == EditMode::Road);
    Show(modeIcons[0], hud && app->cameraMode);
    Show(modeIcons[1], hud && !app->cameraMode);
    Show(modeIcons[2], hudOn && app->guiShown);
}

void CGui::OnTabWnd(MyGUI::TabControl* tab, size_t index)
{
    if (index != 0 || !tab || !pSet) return;
    // Tab 0 is the way back: the window opens on tab 1 next time.
    if (tab->getItemCount() > 1) tab->setIndexSelected(1);
    pSet->inMain = true;
    ToggleEditorWindow(false);
}

void CGui::OnBtnMenu(MyGUI::Widget* w)
{
    if (!pSet) return;
    for (size_t i = 0; i < btnMenu.size(); ++i)
        if (btnMenu[i] == w)
        {
            pSet->inMain = false;
            pSet->inMenu = int(i);
            ToggleEditorWindow(false);
            return;
        }
}

void CGui::ResizeMenuWindows()
{
    if (com) com->ResizeMenuWindows();
    if (!mainMenu) return;
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    mainMenu->setPosition((view.width - mainMenu->getWidth()) / 2, (view.height - mainMenu->getHeight()) / 2);
    // The road's statistics under its window where the view has room for them, else beside it.
    if (MyGUI::Window* cur = modeWnd[1]; cur && roadStats)
    {
        const int below = cur->getBottom() + 10;
        if (below + roadStats->getHeight() <= view.height) roadStats->setPosition(0, below);
        else roadStats->setPosition(cur->getRight() + 4, cur->getTop());
    }
}

int CGui::MenuWindowRight() const
{
    if (!app || !app->guiShown) return 0;
    for (const MyGUI::Window* w : wnd)
        if (w && w->getVisible()) return w->getRight();
    const MyGUI::Widget* filter = mGui ? mGui->findWidgetT("TrackFilterWnd", false) : nullptr;
    return filter && filter->getVisible() ? filter->getRight() : 0;
}

float CGui::MinimapSize() const
{
    if (!pSet) return 0.f;
    const int w = app && app->mWindow ? int(app->mWindow->getWidth()) : 0, h = app && app->mWindow ? int(app->mWindow->getHeight()) : 0;
    if (w <= 0 || h <= 0) return pSet->sizeMinimap;
    return minimap::ShownSize(pSet->sizeMinimap, w, h, MenuWindowRight());
}

// Only the menu windows follow the render window's size; the mode and pick windows keep theirs.
void CGui::PrepareSizing()
{
    if (!com || !mGui) return;
    std::vector<MyGUI::Widget*> sized(wnd.begin(), wnd.end());
    sized.push_back(Find<MyGUI::Widget>("TrackFilterWnd"));
    for (MyGUI::Widget* w : sized)
        if (w) com->SetToolTips(w->getEnumerator());
}

void CGui::WindowResized()
{
    if (!app || !mGui) return;
    if (com) com->UpdateKeyFocus(); // a click in the track list leaves the keys to the editor
    ApplyTrackListStep();
    if (rebuildPending || (com && com->guiReinit))
    {
        if (com) com->guiReinit = false;
        RebuildGui(); // asks for the layout below
    }
    if (com) com->TrackListSortCheck(); // a header click: the rows in its order, kept in the settings
    const int w = app->mWindow ? int(app->mWindow->getWidth()) : 0, h = app->mWindow ? int(app->mWindow->getHeight()) : 0;
    if (w > 0 && h > 0 && (w != laidOut[0] || h != laidOut[1]))
    {
        TellGuiViewSize(w, h); // a window made larger by hand tells nobody
        laidOut = {w, h};
        resized = true;
    }
    if (!resized || !com) return;
    resized = false;
    LogO("[]-- WindowResized");
    ResizeMenuWindows();
    com->SizeGUI();
    com->TrackListResize();
    app->UpdateMinimapSize();
}

// Kept while the list is empty; at the ends the list's first or last track is loaded again.
void CGui::ApplyTrackListStep()
{
    MyGUI::MultiList2* list = com ? com->trackList : nullptr;
    if (trackListStep == 0 || !list || list->getItemCount() == 0) return;
    const size_t sel = list->getIndexSelected();
    const int last = int(list->getItemCount()) - 1;
    const int row = std::max(0, std::min((sel == MyGUI::ITEM_NONE ? -1 : int(sel)) + trackListStep, last));
    trackListStep = 0;
    list->setIndexSelected(size_t(row));
    list->beginToItemAt(size_t(vl::ListTopRow(row)));
    com->OnTrackListSelect(list, size_t(row));
    LogO("Track list step to row " + std::to_string(row));
    OnTrackLoad(nullptr);
}

void CGui::BindWindowButtons()
{
    BindClick("OpenEdTut", &CGui::OnOpenEdTut);
    // The help's key lines break where a narrow window ends them.
    for (int i = 0; i < 4; ++i)
        if (auto* t = mGui->findWidget<MyGUI::TextBox>("HelpKeys" + std::to_string(i), false))
            if (MyGUI::ISubWidgetText* text = t->getSubWidgetText()) text->setWordWrap(true);
    // "MatEditor" is the common options' button: its host opens the materials window.
}

void CGui::OnOpenEdTut(MyGUI::Widget*)
{
    const std::string url = std::string(vl::HelpSite) + vl::EditorDocsPage;
    // the address goes to xdg-open as one argument; nothing reads it as a command
    if (!PathManager::OpenUrl(url)) LogO("!Error: can't open the web page: " + url);
    else LogO("Opened the web page: " + url);
}
