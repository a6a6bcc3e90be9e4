// The road page's material buttons and the pick window's list of road materials.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
const char* const RowColour = "#FFE0D0"; // every row: a 7-character colour code, then the material

// The button of a road pick kind and slot: 0-3 road materials, 4-7 pipes, 8 wall, 9 pipe wall, 10 column.
size_t ButtonIndex(int kind, int slot)
{
    return kind == 0 ? size_t(slot) : kind == 1 ? size_t(slot + 4) : size_t(kind + 6);
}
} // namespace

void CGui::InitRoadPick()
{
    for (int i = 0; i < 4; ++i)
    {
        roadMtrBtn[size_t(i)] = Find<MyGUI::Button>(std::to_string(i) + "RdMtr");
        roadMtrBtn[size_t(i) + 4] = Find<MyGUI::Button>(std::to_string(i) + "RdMtrP");
    }
    roadMtrBtn[8] = Find<MyGUI::Button>("0RdMtrW");
    roadMtrBtn[9] = Find<MyGUI::Button>("0RdMtrPW");
    roadMtrBtn[10] = Find<MyGUI::Button>("0RdMtrC");
    for (size_t i = 0; i < roadMtrBtn.size(); ++i)
        if (MyGUI::Button* b = roadMtrBtn[i])
        {
            roadMtrLabel[i] = b->getCaption().asUTF8(); // which slot: shown while it has no material
            if (b->eventMouseButtonClick.empty())
                b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnPickRoadMtr);
        }

    if (MyGUI::ListBox* l = pickLists[PickRoad] = Find<MyGUI::ListBox>("PickRoadList"))
    {
        l->removeAllItems();
        if (const vl::PresetsXml* p = Presets())
            for (const vl::PRoad& r : p->road.list) l->addItem(RowColour + r.mtr);
        l->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnRoadListSelect);
    }
    if (pickWnd && pickWnd->eventWindowButtonPressed.empty())
        pickWnd->eventWindowButtonPressed += MyGUI::newDelegate(this, &CGui::OnPickWndButton);
    InitPickLists();
}

void CGui::OnPickWndButton(MyGUI::Window* w, const std::string& name)
{
    if (w && name == "close") w->setVisible(false);
}

// Which material the button edits; the window opens on the list with it highlighted and stays open.
void CGui::OnPickRoadMtr(MyGUI::Widget* w)
{
    MyGUI::ListBox* list = pickLists[PickRoad];
    if (!w || !pickWnd || !list) return;
    const std::string& n = w->getName();
    roadPickKind = n.find("RdMtrPW") != std::string::npos  ? 3
                   : n.find("RdMtrW") != std::string::npos ? 2
                   : n.find("RdMtrC") != std::string::npos ? 4
                   : n.find("RdMtrP") != std::string::npos ? 1
                                                           : 0;
    roadPickSlot = n[0] >= '0' && n[0] <= '3' ? n[0] - '0' : 0;
    SelectPickRow(PickRoad, RoadMaterial(roadPickKind, roadPickSlot));
    ShowPickWindow(PickRoad, w->castType<MyGUI::Button>()->getCaption(), false);
}

std::string CGui::RoadMaterial(int kind, int slot) const
{
    const SplineRoad* r = app && app->sc ? app->sc->road : nullptr;
    if (!r) return "";
    switch (kind)
    {
    case 0:
        return r->sMtrRoad[size_t(slot)];
    case 1:
        return r->sMtrPipe[size_t(slot)];
    case 2:
        return r->sMtrWall;
    case 3:
        return r->sMtrWallPipe;
    default:
        return r->sMtrCol;
    }
}

void CGui::OnRoadListSelect(MyGUI::ListBox* list, size_t row)
{
    SplineRoad* r = app && app->sc ? app->sc->road : nullptr;
    if (!list || !r || row >= list->getItemCount()) return;
    const std::string row7 = list->getItemNameAt(row).asUTF8();
    const std::string name = row7.size() > 7 ? row7.substr(7) : "";
    if (name.empty() || name[0] == '-' || name[0] == '=') return; // separator rows
    const size_t s = size_t(roadPickSlot);
    switch (roadPickKind)
    {
    case 0:
        r->sMtrRoad[s] = name;
        break;
    case 1:
        r->SetMaterial(roadPickSlot, name);
        break;
    case 2:
        r->sMtrWall = name;
        break;
    case 3:
        r->sMtrWallPipe = name;
        break;
    default:
        r->sMtrCol = name;
        break;
    }
    r->UpdateMaterialFlags();
    if (MyGUI::Button* b = roadMtrBtn[ButtonIndex(roadPickKind, roadPickSlot)]) b->setCaption(name);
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
