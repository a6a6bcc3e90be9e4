// The pick window: where it stands and which list it shows, stepping its lists by keys and
// by the wheel over the pick buttons, and the road page's material buttons with their list.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
// The button of a road pick kind and slot: 0-3 road materials, 4-7 pipes, 8 wall, 9 pipe wall, 10 column.
size_t ButtonIndex(int kind, int slot)
{
    return kind == 0 ? size_t(slot) : kind == 1 ? size_t(slot + 4) : size_t(kind + 6);
}
// The slot a road material button edits: the digit its name starts with.
int SlotOf(const MyGUI::Widget* w)
{
    const std::string& n = w->getName();
    return !n.empty() && n[0] >= '0' && n[0] <= '3' ? n[0] - '0' : 0;
}
constexpr int PanelHeight = 32; // the pick settings, below the list
} // namespace

void CGui::InitRoadPick()
{
    void (CGui::*const click[5])(MyGUI::Widget*) = {&CGui::OnPickRoadMtr, &CGui::OnPickPipeMtr,
                                                    &CGui::OnPickRoadWallMtr, &CGui::OnPickPipeWallMtr,
                                                    &CGui::OnPickRoadColMtr};
    const char* const fixed[3] = {"0RdMtrW", "0RdMtrPW", "0RdMtrC"};
    for (int kind = 0; kind < 5; ++kind)
        for (int slot = 0; slot < (kind < 2 ? 4 : 1); ++slot)
        {
            const std::string name = kind == 0 ? std::to_string(slot) + "RdMtr"
                                     : kind == 1 ? std::to_string(slot) + "RdMtrP"
                                                 : std::string(fixed[kind - 2]);
            MyGUI::Button* b = roadMtrBtn[ButtonIndex(kind, slot)] = Find<MyGUI::Button>(name);
            if (!b) continue;
            roadMtrLabel[ButtonIndex(kind, slot)] = b->getCaption().asUTF8(); // shown while it has no material
            if (b->eventMouseButtonClick.empty()) b->eventMouseButtonClick += MyGUI::newDelegate(this, click[kind]);
            if (b->eventMouseWheel.empty()) b->eventMouseWheel += MyGUI::newDelegate(this, &CGui::OnPickRoadWheel);
        }
    if (pickWnd && pickWnd->eventWindowButtonPressed.empty())
        pickWnd->eventWindowButtonPressed += MyGUI::newDelegate(this, &CGui::OnPickWndButton);
    InitPickLists();
}

void CGui::OnPickWndButton(MyGUI::Window* w, const std::string& name)
{
    if (w && name == "close") w->setVisible(false);
}

// The window's inside at that kind's width, less the list's margins: 1% of it on the left (the
// common resize's rule), as much and two pixels on the right, so the scroll bar stays whole.
int CGui::PickListWidth(int k) const
{
    if (k < 0 || k >= PickKinds) return 0;
    const int frame = pickWnd ? pickWnd->getWidth() - pickWnd->getClientCoord().width : 0;
    const int inside = pickListWidth[size_t(k)] - frame;
    return std::max(0, inside - 2 * int(0.01f * float(inside)) - 2);
}

void CGui::ShowPickWindow(int k, bool toggle)
{
    assert(k >= 0 && k < PickKinds);
    if (!pickWnd) return;
    if (colorWnd) colorWnd->setVisible(false);
    for (size_t i = 0; i < pickLists.size(); ++i)
        if (pickLists[i]) pickLists[i]->setVisible(int(i) == k);

    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    pickWnd->setCoord(int(float(view.width) * pickListX[size_t(k)]), 12, pickListWidth[size_t(k)],
                      int(float(view.height) * 0.95f));
    // The lists' places follow the window's size, by the track list layout's rule.
    if (com) com->TrackListResize();
    // The pick settings go in the room the lists leave below them.
    const MyGUI::IntSize in = pickWnd->getClientCoord().size();
    if (panelPick)
        panelPick->setCoord(int(0.01f * float(in.width)), std::max(0, in.height - PanelHeight), in.width, PanelHeight);

    if (k == PickRoad)
    {
        MyGUI::MultiList2* l = pickLists[PickRoad];
        const MyGUI::Button* b = roadMtrBtn[ButtonIndex(roadPickKind, roadPickSlot)];
        const std::string caption = b ? b->getCaption().asUTF8() : std::string();
        for (size_t i = 0; l && i < l->getItemCount(); ++i)
        {
            const std::string t = l->getSubItemNameAt(1, i).asUTF8();
            if (t.size() > 7 && t.substr(7) == caption) l->setIndexSelected(i); // the last one stays
        }
    }
    if (toggle || !pickWnd->getVisible() || k != PickRoad) pickWnd->setVisible(!pickWnd->getVisible());
    // The click raised the edit window: the list goes over it again.
    if (pickWnd->getVisible()) MyGUI::LayerManager::getInstance().upLayerItem(pickWnd);
}

void CGui::OnPickRoadMtr(MyGUI::Widget* w)
{
    roadPickKind = 0, PickRoadMaterial(w);
}
void CGui::OnPickPipeMtr(MyGUI::Widget* w)
{
    roadPickKind = 1, PickRoadMaterial(w);
}
void CGui::OnPickRoadWallMtr(MyGUI::Widget* w)
{
    roadPickKind = 2, PickRoadMaterial(w);
}
void CGui::OnPickPipeWallMtr(MyGUI::Widget* w)
{
    roadPickKind = 3, PickRoadMaterial(w);
}
void CGui::OnPickRoadColMtr(MyGUI::Widget* w)
{
    roadPickKind = 4, PickRoadMaterial(w);
}

// A button opens the window and leaves it open; a key toggles it.
void CGui::PickRoadMaterial(MyGUI::Widget* w)
{
    if (!w)
    {
        ShowPickWindow(PickRoad, true);
        return;
    }
    roadPickSlot = SlotOf(w);
    ShowPickWindow(PickRoad, false);
}

int CGui::StepList(MyGUI::MultiList2* list, int step)
{
    if (!list) return 0;
    const int last = int(list->getItemCount()) - 1;
    if (last < 0) return 0;
    const size_t sel = list->getIndexSelected();
    const int row = std::clamp(sel == MyGUI::ITEM_NONE ? step : int(sel) + step, 0, last);
    list->setIndexSelected(size_t(row));
    list->beginToItemAt(size_t(std::min(std::max(row - 20, 0), last)));
    return row;
}

void CGui::PickSelected(int kind, size_t row)
{
    MyGUI::MultiList2* l = pickLists[size_t(kind)];
    switch (kind)
    {
    case PickSky: OnSkyListSelect(l, row); break;
    case PickTex: OnTexListSelect(l, row); break;
    case PickGrass: OnGrassListSelect(l, row); break;
    case PickVeget: OnVegetListSelect(l, row); break;
    default: OnRoadListSelect(l, row); break;
    }
}

void CGui::PickListStep(int step)
{
    for (int k = 0; k < PickKinds; ++k)
        if (MyGUI::MultiList2* l = pickLists[size_t(k)]; l && l->getVisible())
        {
            PickSelected(k, size_t(StepList(l, step)));
            return;
        }
}

// Down the list with the wheel turned towards the user, open window or not.
void CGui::PickWheel(int kind, int delta)
{
    if (MyGUI::MultiList2* l = pickLists[size_t(kind)])
        PickSelected(kind, size_t(StepList(l, delta < 0 ? 1 : -1)));
}
void CGui::OnPickSkyWheel(MyGUI::Widget*, int delta)
{
    PickWheel(PickSky, delta);
}
void CGui::OnPickTexWheel(MyGUI::Widget*, int delta)
{
    PickWheel(PickTex, delta);
}
void CGui::OnPickGrassWheel(MyGUI::Widget*, int delta)
{
    PickWheel(PickGrass, delta);
}
void CGui::OnPickVegetWheel(MyGUI::Widget*, int delta)
{
    PickWheel(PickVeget, delta);
}
// The slot follows the button; the kind stays that of the last button clicked.
void CGui::OnPickRoadWheel(MyGUI::Widget* w, int delta)
{
    if (w) roadPickSlot = SlotOf(w);
    PickWheel(PickRoad, delta);
}

std::string CGui::RoadMaterial(int kind, int slot) const
{
    const SplineRoad* r = app && app->sc ? app->sc->road : nullptr;
    if (!r) return "";
    switch (kind)
    {
    case 0: return r->sMtrRoad[size_t(slot)];
    case 1: return r->sMtrPipe[size_t(slot)];
    case 2: return r->sMtrWall;
    case 3: return r->sMtrWallPipe;
    default: return r->sMtrCol;
    }
}

void CGui::OnRoadListSelect(MyGUI::MultiList2* list, size_t row)
{
    SplineRoad* r = app && app->sc ? app->sc->road : nullptr;
    const vl::PresetsXml* p = Presets();
    if (!list || !r || !p || list->getItemCount() == 0) return;
    if (row == MyGUI::ITEM_NONE || row >= p->road.list.size() || row >= list->getItemCount())
        row = 0, list->setIndexSelected(0);
    const std::string row7 = list->getSubItemNameAt(1, row).asUTF8();
    const std::string name = row7.size() > 7 ? row7.substr(7) : "";
    if (name.empty() || name[0] == '-' || name[0] == '=') return; // separator rows
    const size_t s = size_t(roadPickSlot);
    switch (roadPickKind)
    {
    case 0: r->sMtrRoad[s] = name; break;
    case 1: r->SetMaterial(roadPickSlot, name); break;
    case 2: r->sMtrWall = name; break;
    case 3: r->sMtrWallPipe = name; break;
    default: r->sMtrCol = name; break;
    }
    r->UpdateMaterialFlags();
    if (MyGUI::Button* b = roadMtrBtn[ButtonIndex(roadPickKind, roadPickSlot)]) b->setCaption(name);
    // Only a road material brings its surface along; pipes, walls and columns have none.
    const vl::PRoad* preset = p->GetRoad(name);
    if (pSet->pickSetPar && preset && roadPickKind == 0 && app->scene)
    {
        vl::TerrainLayer& l = app->scene->roadLayers[s];
        l.surfName = preset->surfName;
        l.dust = preset->dust, l.dustS = preset->dustS, l.mud = preset->mud, l.tclr = preset->tclr;
    }
    r->RequestRebuild(true);
    UpdateSurfList();
    LogO("Road material " + std::to_string(roadPickKind) + " " + std::to_string(roadPickSlot) + ": " + name);
}

void CGui::SetGuiFromRoad()
{
    const SplineRoad* r = app && app->sc ? app->sc->road : nullptr;
    if (trackDesc) trackDesc->setOnlyText(r ? r->sTxtDesc : "");
    UpdateSurfList();
    PointRoadSliders();
    for (int kind = 0; kind < 5; ++kind)
        for (int slot = 0; slot < (kind < 2 ? 4 : 1); ++slot)
            if (MyGUI::Button* b = roadMtrBtn[ButtonIndex(kind, slot)])
            {
                const std::string m = RoadMaterial(kind, slot);
                b->setCaption(m.empty() ? roadMtrLabel[ButtonIndex(kind, slot)] : m);
            }
}
