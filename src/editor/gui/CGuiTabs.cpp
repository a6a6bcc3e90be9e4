// Opening a window at a tab and sub-tab, stepping the item tabs of the edit pages, and the
// Tab key's pick window.
#include "app/App.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
// The edit window's tabs whose item tabs step and which pick window Tab opens.
enum EditTab : int
{
    TabSky = 1,
    TabLayers = 3,
    TabGrass = 4,
    TabVeget = 5,
    TabRoad = 6,
    TabSurfaces = 7
};

int Selected(const MyGUI::TabControl* t)
{
    return t && t->getIndexSelected() != MyGUI::ITEM_NONE ? int(t->getIndexSelected()) : -1;
}

bool Shown(const MyGUI::Widget* w)
{
    return w && w->getInheritedVisible();
}
} // namespace

void CGui::OpenWindowTab(int kind, int tab, int sub)
{
    if (!app || !pSet || kind < 0 || kind >= WndKinds) return;
    const bool preview = app->editMode == EditMode::PreviewCam;
    if (sub == -1 && (!app->guiShown || pSet->inMain || pSet->inMenu != kind)) sub = -2;
    if (!app->guiShown && !preview) app->ToggleGui();
    pSet->inMain = false;
    pSet->inMenu = kind;
    if (kind != WndEdit && pickWnd) pickWnd->setVisible(false);
    if (!preview) UpdateVisible();

    MyGUI::TabControl* t = tabs[size_t(kind)];
    if (tab < 0 || !t || t->getItemCount() < 2) return;
    const int was = Selected(t);
    tab = std::clamp(tab, 1, int(t->getItemCount()) - 1); // tab 0 leads back to the menu
    t->setIndexSelected(size_t(tab));
    MyGUI::TabControl* s = SubTabs(kind, tab);
    if (!s || s->getItemCount() == 0) return;
    const int n = int(s->getItemCount()), cur = std::max(0, Selected(s));
    if (was == tab && sub == -1) s->setIndexSelected(size_t(app->shiftDown ? (cur + n - 1) % n : (cur + 1) % n));
    else if (sub >= 0) s->setIndexSelected(size_t(std::min(sub, n - 1)));
}

void CGui::StepSubTab(int step)
{
    if (!app || !pSet || !app->guiShown || pSet->inMain || !mGui) return;
    const int tab = Selected(tabs[WndEdit]);
    MyGUI::TabControl* items = nullptr;
    switch (tab)
    {
    case TabLayers: items = Find<MyGUI::TabControl>("TabTerLay", false); break;
    case TabGrass:
        // The grass page's layers and channels each have their own sub-tab: the one shown steps.
        for (const char* name : {"LGrLayTab", "GrChanTab"})
            if (auto* t = Find<MyGUI::TabControl>(name, false); Shown(t)) items = t;
        break;
    case TabVeget: items = Find<MyGUI::TabControl>("LTrNumTab", false); break;
    case TabSurfaces:
        if (MyGUI::ListBox* l = surfList; l && l->getItemCount() > 0)
        {
            // The first five rows: the terrain layers' and the road's surfaces.
            const int rows = std::min(5, int(l->getItemCount()));
            const int cur = l->getIndexSelected() == MyGUI::ITEM_NONE ? 0 : int(l->getIndexSelected());
            const size_t row = size_t((cur + step + rows) % rows);
            l->setIndexSelected(row);
            l->eventListChangePosition(l, row);
        }
        return;
    default: return;
    }
    if (!items || items->getItemCount() == 0) return;
    const int n = int(items->getItemCount()), cur = std::max(0, Selected(items));
    const size_t next = size_t(((cur + step) % n + n) % n);
    items->setIndexSelected(next);
    items->eventTabChangeSelect(items, next); // the page shows the new layer
}

bool CGui::PickByTabKey()
{
    const bool editShown = app && pSet && app->guiShown && !pSet->inMain && pSet->inMenu == WndEdit;
    const int tab = editShown ? Selected(tabs[WndEdit]) : -1;
    const MyGUI::TabControl* s = editShown ? SubTabs(WndEdit, tab) : nullptr;
    const int sub = s ? std::max(0, Selected(s)) : 0; // a page without sub-tabs is its first
    switch (tab)
    {
    case TabSky: OnPickSky(nullptr); return true;
    case TabLayers: OnPickTex(nullptr); return true;
    case TabGrass:
        if (!Shown(pickGrass)) break; // the page of the grass layers
        OnPickGrass(nullptr);
        return true;
    case TabVeget:
        if (!Shown(pickVeget)) break;
        OnPickVeget(nullptr);
        return true;
    case TabRoad:
        if (sub == 0) OnPickRoadMtr(nullptr);
        else if (sub == 1) OnPickPipeMtr(nullptr);
        else if (sub == 2) OnPickRoadColMtr(nullptr);
        else break;
        return true;
    default: break;
    }
    if (pickWnd) pickWnd->setVisible(false);
    return false;
}
