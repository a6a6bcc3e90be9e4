// The pick window's lists of sky materials, grass materials and vegetation models, from the
// presets table; a pick changes the loaded scene at once.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>
#include <OgreMaterialManager.h>
#include <algorithm>

namespace
{
// Every row: a 7-character colour code, then the name.
const char* const SkyColour = "#C0E0FF";
const char* const GrassColour = "#C0F0C0";
const char* const VegetColour = "#D0F0F0";
const char* const SkyFolder = "sky/"; // the sky list shows the names inside it

std::string RowName(const MyGUI::ListBox* l, size_t row)
{
    const std::string t = l && row < l->getItemCount() ? l->getItemNameAt(row).asUTF8() : std::string();
    return t.size() > 7 ? t.substr(7) : std::string();
}
bool Separator(const std::string& name)
{
    return name.empty() || name[0] == '-' || name[0] == '=';
}
} // namespace

const vl::PresetsXml* CGui::Presets() const
{
    return app && app->sc && app->sc->data ? app->sc->data->presets.get() : nullptr;
}

void CGui::InitPickLists()
{
    const char* const names[PickKinds] = {"PickSkyList", nullptr, "PickGrassList", "PickVegetList", nullptr};
    void (CGui::*const select[PickKinds])(MyGUI::ListBox*, size_t) = {
        &CGui::OnSkyListSelect, nullptr, &CGui::OnGrassListSelect, &CGui::OnVegetListSelect, nullptr};
    for (int k = 0; k < PickKinds; ++k)
        if (names[k])
            if (MyGUI::ListBox* l = pickLists[size_t(k)] = Find<MyGUI::ListBox>(names[k]))
            {
                l->removeAllItems();
                l->eventListChangePosition += MyGUI::newDelegate(this, select[k]);
            }
    if (const vl::PresetsXml* p = Presets())
    {
        if (MyGUI::ListBox* l = pickLists[PickSky])
            for (const vl::PSky& s : p->sky.list)
                l->addItem(SkyColour + (s.mtr.rfind(SkyFolder, 0) == 0 ? s.mtr.substr(4) : s.mtr));
        if (MyGUI::ListBox* l = pickLists[PickGrass])
            for (const vl::PGrass& g : p->grass.list) l->addItem(GrassColour + g.mtr);
        if (MyGUI::ListBox* l = pickLists[PickVeget])
            for (const vl::PVeget& v : p->veg.list)
                if (v.rate >= 0) l->addItem(VegetColour + v.name);
    }
    const std::pair<const char*, void (CGui::*)(MyGUI::Widget*)> buttons[] = {
        {"PickSky", &CGui::OnPickSky}, {"PickGrass", &CGui::OnPickGrass}, {"PickVeget", &CGui::OnPickVeget}};
    for (const auto& [name, handler] : buttons) BindClick(name, handler);
    pickSky = Find<MyGUI::Button>("PickSky");
    pickGrass = Find<MyGUI::Button>("PickGrass");
    pickVeget = Find<MyGUI::Button>("PickVeget");
}

void CGui::SelectPickRow(int kind, const std::string& name)
{
    MyGUI::ListBox* l = pickLists[size_t(kind)];
    if (!l) return;
    l->setIndexSelected(MyGUI::ITEM_NONE);
    for (size_t i = 0; i < l->getItemCount(); ++i)
        if (RowName(l, i) == name) l->setIndexSelected(i);
}

bool CGui::ShowPickWindow(int kind, const MyGUI::UString& title, bool toggle)
{
    if (!pickWnd || !pickLists[size_t(kind)]) return false;
    if (colorWnd) colorWnd->setVisible(false);
    for (size_t k = 0; k < pickLists.size(); ++k)
        if (pickLists[k]) pickLists[k]->setVisible(int(k) == kind);
    const bool open = !(toggle && pickWnd->getVisible() && pickKind == kind);
    pickKind = kind;
    if (auto* t = Find<MyGUI::TextBox>("PickTitle", false)) t->setCaption(title);
    // At the right edge: the page's buttons stay in reach while it is open.
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    pickWnd->setCoord(std::max(0, view.width - pickWnd->getWidth() - 8), 12, pickWnd->getWidth(),
                      std::max(200, int(float(view.height) * 0.95f) - 12));
    pickWnd->setVisible(open);
    return open;
}

void CGui::OnPickSky(MyGUI::Widget* w)
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    SelectPickRow(PickSky, s->skyMtr.rfind(SkyFolder, 0) == 0 ? s->skyMtr.substr(4) : s->skyMtr);
    ShowPickWindow(PickSky, w ? w->castType<MyGUI::Button>()->getCaption() : MyGUI::UString("#{Sky}"), true);
}

void CGui::OnPickGrass(MyGUI::Widget* w)
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    SelectPickRow(PickGrass, s->grLayers[size_t(grassLayer)].material);
    ShowPickWindow(PickGrass, w ? w->castType<MyGUI::Button>()->getCaption() : MyGUI::UString("#{Grass}"),
                   true);
}

void CGui::OnPickVeget(MyGUI::Widget* w)
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    std::string mesh = s->vegLayers[size_t(vegetLayer)].name;
    if (mesh.size() > 5 && mesh.compare(mesh.size() - 5, 5, ".mesh") == 0) mesh.resize(mesh.size() - 5);
    SelectPickRow(PickVeget, mesh);
    ShowPickWindow(PickVeget,
                   w ? w->castType<MyGUI::Button>()->getCaption() : MyGUI::UString("#{Vegetation}"), true);
}

void CGui::OnSkyListSelect(MyGUI::ListBox* list, size_t row)
{
    const vl::PresetsXml* p = Presets();
    vl::Scene* s = app ? app->scene : nullptr;
    if (!p || !s || !app->sc) return;
    const std::string name = RowName(list, row);
    const vl::PSky* preset = Separator(name) ? nullptr : p->GetSky(SkyFolder + name);
    if (!preset) return;
    if (!Ogre::MaterialManager::getSingleton().resourceExists(preset->mtr))
    {
        LogO("!Sky material \"" + preset->mtr + "\" not found, sky kept");
        return;
    }
    s->skyMtr = preset->mtr;
    if (pSet->pickSetPar)
    {
        s->ldPitch = preset->ldPitch, s->ldYaw = preset->ldYaw;
        s->fogClr = preset->fogClr, s->fogClr2 = preset->fogClr2;
    }
    app->RebuildSky();
    UpdateScenePages();
    LogO("Sky material: " + s->skyMtr);
}

void CGui::OnGrassListSelect(MyGUI::ListBox* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    const std::string name = RowName(list, row);
    if (!s || Separator(name)) return;
    vl::GrassLayer& g = s->grLayers[size_t(grassLayer)];
    g.material = name;
    const vl::PresetsXml* p = Presets();
    if (const vl::PGrass* preset = p ? p->GetGrass(name) : nullptr; preset && pSet->pickSetPar)
        g.minSx = preset->minSx, g.maxSx = preset->maxSx, g.minSy = preset->minSy, g.maxSy = preset->maxSy;
    UpdateGrassPage();
    LogO("Grass layer " + std::to_string(grassLayer) + " material: " + name);
}

void CGui::OnVegetListSelect(MyGUI::ListBox* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    const std::string name = RowName(list, row);
    if (!s || Separator(name)) return;
    vl::VegetLayer& v = s->vegLayers[size_t(vegetLayer)];
    v.name = name + ".mesh";
    const vl::PresetsXml* p = Presets();
    const vl::PVeget* preset = p ? p->GetVeget(name) : nullptr;
    if (preset && !preset->mtr.empty()) v.material = preset->mtr; // else the layer keeps its material
    if (preset && pSet->pickSetPar)
    {
        v.minScale = preset->minScale, v.maxScale = preset->maxScale;
        v.maxTerAng = preset->maxTerAng, v.maxDepth = preset->maxDepth, v.addRdist = preset->addRdist;
    }
    UpdateVegetPage();
    SetPreviewMesh(v.name, v.material);
    LogO("Vegetation layer " + std::to_string(vegetLayer) + " model: " + v.name);
}
