// The edit window's surfaces page: the list of terrain layers, road and pipe materials,
// and the dust, mud and smoke of the surface chosen in it.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/ParticleScripts.h"
#include "gui/SurfaceRows.h"
#include "common/gui/TextFormat.h"
#include <MyGUI.h>

namespace
{
// Lists the surfaces and edits the one chosen. OnSurfList is the centre: it turns a row into
// surfEntry, points the four sliders at that layer's fields, then refreshes the surface texts, the
// colours and the particle combos. surfEntry is the shared state by which UpdateSurfInfo and
// OnSurface find the layer again. InitSurfaces has to come first, since it finds the widgets and
// makes the rows that UpdateSurfList later fills with text.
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
        // The rows are made blank here and their number stays fixed. UpdateSurfList only renames
        // them in place, and does nothing if the count isn't surfrows::Rows.
        for (int i = 0; i < surfrows::Rows; ++i) surfList->addItem("");
        surfList->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnSurfList);
    }
    // The order must match the values array in OnSurfList: dust, dustS, mud, smoke.
    const char* names[] = {"LDust", "LDustS", "LMud", "LSmoke"};
    for (size_t i = 0; i < surfSliders.size(); ++i)
        surfSliders[i].InitFD(names[i], &surfPlaceholder[i], 0.f, 1.f, 1.f, 2,
                              4); // until a surface is chosen

    surfCombo = Find<MyGUI::ComboBox>("Surface");
    if (surfCombo && app)
    {
        surfCombo->removeAllItems();
        for (const TrackSurface& su : app->surfaces.surfaces) surfCombo->addItem(su.name);
        surfCombo->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnSurface);
    }
    // The wheels' own systems, then the emitters' dust, mud and smoke they throw too.
    vl::ReadParticleNames(*com, "tires.particle", true);
    const std::vector<std::string> particles = vl::ReadParticleNames(*com, "emitters.particle", false);
    // Dust, mud, smoke: OnCmbPar and the pars array in OnSurfList rely on this order.
    const char* parNames[] = {"CmbParDust", "CmbParMud", "CmbParSmoke"};
    for (size_t i = 0; i < parCombos.size(); ++i)
        if ((parCombos[i] = Find<MyGUI::ComboBox>(parNames[i])))
        {
            parCombos[i]->removeAllItems();
            for (const std::string& p : particles) parCombos[i]->addItem(p);
            parCombos[i]->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnCmbPar);
        }
}

// Returns the surface's number counted from 1, or 0 when the entry has no layer or the layer's
// surface name isn't known.
int CGui::UpdateSurfInfo()
{
    vl::Scene* s = app ? app->scene : nullptr;
    const vl::TerrainLayer* l = s ? surfrows::Surface(*s, surfEntry) : nullptr;
    if (!l) return 0;
    if (surfCombo)
    {
        // A name that isn't among the items selects nothing, and is then put in as a caption so
        // that the layer's value can still be read.
        surfCombo->setIndexSelected(surfCombo->findItemIndexWith(l->surfName));
        if (surfCombo->getIndexSelected() == MyGUI::ITEM_NONE) surfCombo->setCaption(l->surfName);
    }
    // The map's numbers count from 1, so 1 means surfaces[0]. Both ends are checked before
    // indexing: with five surfaces, 0 and 6 are refused.
    const auto at = app->surfaces.surfaceMap.find(l->surfName);
    if (at == app->surfaces.surfaceMap.end() || at->second < 1 ||
        at->second > int(app->surfaces.surfaces.size()))
        return 0; // the texts keep what they showed
    const TrackSurface& su = app->surfaces.surfaces[size_t(at->second - 1)];
    // One name for each index from 0 to 7. The type is clamped to that range below, so a 9 would
    // show "[all]" and a -1 "[none]".
    static const char* types[8] = {"[none]", "Asphalt", "Grass", "Gravel", "Concrete", "Sand", "Cobbles", "[all]"};
    auto set = [&](const char* name, const std::string& text)
    {
        if (auto* t = Find<MyGUI::TextBox>(name)) t->setCaption(text);
    };
    set("SurfTire", su.tireName);
    set("SuBumpWave", vl::FloatToStr(su.bumpWaveLength, 1, 3));
    set("SuBumpAmp", vl::FloatToStr(su.bumpAmplitude, 2, 4));
    set("SuRollDrag", vl::FloatToStr(su.rollingDrag, 1, 3));
    set("SuFrict", vl::FloatToStr(su.frictionTread, 2, 4));
    set("SurfType", types[std::clamp(su.type, 0, 7)]);
    return at->second;
}

void CGui::OnSurface(MyGUI::ComboBox* c, size_t index)
{
    vl::Scene* s = app ? app->scene : nullptr;
    vl::TerrainLayer* l = s ? surfrows::Surface(*s, surfEntry) : nullptr;
    if (!l || !c || index == MyGUI::ITEM_NONE) return;
    const std::string name = c->getItemNameAt(index).asUTF8();
    LogO("SURF cmb  = " + name);
    // Stored before the refresh, because UpdateSurfInfo looks the surface up by the layer's name.
    l->surfName = name;
    UpdateSurfInfo();
}

void CGui::OnCmbPar(MyGUI::ComboBox* c, size_t index)
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s || !c || index == MyGUI::ITEM_NONE) return;
    const std::string name = c->getItemNameAt(index).asUTF8();
    // The combo is recognised by its address; one that is neither the first nor the second counts
    // as smoke.
    std::string& to = c == parCombos[0] ? s->sParDust : c == parCombos[1] ? s->sParMud : s->sParSmoke;
    to = name;
}

void CGui::UpdateSurfList()
{
    if (!surfList || surfList->getItemCount() != size_t(surfrows::Rows) || !app || !app->scene) return;
    const std::vector<std::string> rows = surfrows::RowTexts(*app->scene, app->sc ? app->sc->road : nullptr,
                                                             Tr("#{Layer}"), Tr("#{Road}"), Tr("#{Pipe}"));
    for (size_t i = 0; i < rows.size(); ++i) surfList->setItemNameAt(i, rows[i]);
    // Runs the selection again for the present entry, which points the sliders at the layers of
    // the scene now shown.
    OnSurfList(surfList, size_t(surfEntry));
}

void CGui::OnSurfList(MyGUI::ListBox* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    // Only the first terrain's layers are counted. EntryOf gets this count and the row, with -1
    // for no row, and shown is the row that is highlighted afterwards.
    const int used = s->tds.empty() ? 0 : int(s->tds[0].layers.size());
    int shown = 0;
    surfEntry = surfrows::EntryOf(row == MyGUI::ITEM_NONE ? -1 : int(row), used, shown);
    if (list) list->setIndexSelected(size_t(shown));
    vl::TerrainLayer* l = surfrows::Surface(*s, surfEntry);
    float* values[] = {l ? &l->dust : nullptr, l ? &l->dustS : nullptr, l ? &l->mud : nullptr,
                       l ? &l->smoke : nullptr};
    for (size_t i = 0; i < surfSliders.size(); ++i)
    {
        // With no layer at this entry the slider goes back to its placeholder, so that moving it
        // can't change the layer chosen before.
        surfSliders[i].SetPtrF(values[i] ? values[i] : &surfPlaceholder[i]);
        surfSliders[i].Update();
    }
    UpdateSurfInfo();
    UpdateColours(); // "ClrTrail" shows this surface's trail
    const std::string* pars[] = {&s->sParDust, &s->sParMud, &s->sParSmoke};
    for (size_t i = 0; i < parCombos.size(); ++i)
        if (parCombos[i])
        {
            parCombos[i]->setIndexSelected(parCombos[i]->findItemIndexWith(*pars[i]));
            if (parCombos[i]->getIndexSelected() == MyGUI::ITEM_NONE) parCombos[i]->setCaption(*pars[i]);
        }
}
