// The edit window's surfaces page: the list of terrain layers, road and pipe materials,
// and the dust, mud and smoke of the surface chosen in it.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SurfaceRows.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8();
}
} // namespace

void CGui::InitSurfaces()
{
    surfList = Find<MyGUI::ListBox>("SurfList");
    if (surfList)
    {
        surfList->removeAllItems();
        for (int i = 0; i < surfrows::Rows; ++i) surfList->addItem("");
        surfList->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnSurfList);
    }
    const char* names[] = {"LDust", "LDustS", "LMud", "LSmoke"};
    for (size_t i = 0; i < surfSliders.size(); ++i)
        surfSliders[i].InitFD(names[i], &surfPlaceholder[i], 0.f, 1.f, 1.f, 2,
                              4); // until a surface is chosen
}

void CGui::UpdateSurfList()
{
    if (!surfList || surfList->getItemCount() != size_t(surfrows::Rows) || !app || !app->scene) return;
    const std::vector<std::string> rows = surfrows::RowTexts(*app->scene, app->sc ? app->sc->road : nullptr,
                                                             Tr("#{Layer}"), Tr("#{Road}"), Tr("#{Pipe}"));
    for (size_t i = 0; i < rows.size(); ++i) surfList->setItemNameAt(i, rows[i]);
    OnSurfList(surfList, size_t(surfEntry));
}

void CGui::OnSurfList(MyGUI::ListBox* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    const int used = s->tds.empty() ? 0 : int(s->tds[0].layers.size());
    int shown = 0;
    surfEntry = surfrows::EntryOf(row == MyGUI::ITEM_NONE ? -1 : int(row), used, shown);
    if (list) list->setIndexSelected(size_t(shown));
    vl::TerrainLayer* l = surfrows::Surface(*s, surfEntry);
    float* values[] = {l ? &l->dust : nullptr, l ? &l->dustS : nullptr, l ? &l->mud : nullptr,
                       l ? &l->smoke : nullptr};
    for (size_t i = 0; i < surfSliders.size(); ++i)
    {
        surfSliders[i].SetPtrF(values[i] ? values[i] : &surfPlaceholder[i]);
        surfSliders[i].Update();
    }
}
