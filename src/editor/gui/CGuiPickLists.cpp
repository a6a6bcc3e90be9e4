// The pick window's five lists, from the presets table, and what picking a sky, terrain
// texture, grass or vegetation row does to the loaded scene.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ColourScales.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/PickRows.h"
#include <MyGUI.h>
#include <algorithm>
#include <OgreMaterialManager.h>

namespace
{
// Four characters long, which OnPickSky relies on when it cuts the prefix off; OnSkyListSelect
// puts it back before the preset lookup.
const char* const SkyFolder = "sky/"; // sky rows show the names inside it
// Must keep the form of # and six digits, since the code that reads a row drops exactly seven
// characters.
const char* const NoScenery = "#C8D0D8";

// A header's colour code and the text of its language tag after it, if any.
MyGUI::UString Header(const std::string& h)
{
    // A bare colour such as "#90C0F0", or one followed by a plain sign such as "#80FF80|", is
    // returned unchanged. In "#E0F0FF#{Sky}" the first seven characters are kept and only "#{Sky}"
    // is translated.
    if (h.size() <= 7 || h.compare(7, 2, "#{") != 0) return h;
    return h.substr(0, 7) + MyGUI::LanguageManager::getInstance().replaceTags(h.substr(7)).asUTF8();
}

// The fixed look of one pick list and of the window while it shows that list. Widths are in
// pixels, while x is a fraction: 0.45 on a view 1920 wide puts the window at 864.
struct ListLook
{
    const char* name; // for the GUI tools and press scripts
    MyGUI::Colour colour;
    std::vector<std::pair<const char*, int>> columns; // header, width
    float x;                                          // window's left, of the screen width
    int width;                                        // window's width
};

// Index = pick kind.
const ListLook& Look(int kind)
{
    // Built at the first call and kept, so the returned reference stays valid. The headers hold
    // untranslated tags, which lets CreatePickLists translate them anew after a change of
    // language. The order has to follow the pick kinds, as the index is not checked.
    static const ListLook looks[] = {
        {"PickSkyList", MyGUI::Colour(0.7f, 0.85f, 1.f), {{"#90C0F0", 22}, {"#E0F0FF#{Sky}", 250}, {"#E0F0FF#{Pitch}", 40}, {" ", 21}},
         0.45f, 360},
        {"PickTexList",
         MyGUI::Colour(0.8f, 0.9f, 0.7f),
         {{"#90C0F0*", 22}, {"#E0FFE0#{Diffuse}", 190}, {"#80E0E0#{Scale}", 40}, {"#80FF80|", 27}, {" ", 21}},
         0.45f,
         330},
        {"PickGrassList",
         MyGUI::Colour(0.7f, 0.9f, 0.7f),
         {{"#90C0F0*", 22}, {"#E0FFE0#{GrMaterial}", 152}, {"#D0FFD0-", 41}, {"#C0F0C0|", 41}, {" ", 21}},
         0.36f,
         310},
        {"PickVegetList",
         MyGUI::Colour(0.7f, 0.9f, 0.9f),
         {{"#90C0F0*", 22}, {"#E0FFE0#{Model}", 207}, {"#80E0E0#{Scale}", 40}, {" ", 21}},
         0.36f,
         320},
        {"PickRoadList", MyGUI::Colour(0.9f, 0.8f, 0.7f), {{"#90C0F0*", 22}, {"#FFE0D0#{GrMaterial}", 257}, {" ", 21}}, 0.36f, 320},
    };
    return looks[kind];
}

// Column 1 without its colour code: the name the row picks.
std::string RowName(const MyGUI::MultiList2* l, size_t row)
{
    // A null list, a row past the end or a list without a name column gives an empty name, which
    // Separator then treats as nothing to pick.
    if (!l || row >= l->getItemCount() || l->getColumnCount() < 2) return "";
    const std::string t = l->getSubItemNameAt(1, row).asUTF8();
    // Seven characters are the # and its six digits: "#C8D0D8Rock" gives "Rock". A cell with
    // nothing after its colour gives an empty name.
    return t.size() > 7 ? t.substr(7) : std::string();
}
// Empty names count as separators, so one test in the select handlers also covers rows that could
// not be read.
bool Separator(const std::string& name)
{
    return name.empty() || name[0] == '-' || name[0] == '=';
}
} // namespace

// Null until the app, its scene container, the data and the presets are all there; callers have to
// test the result.
const vl::PresetsXml* CGui::Presets() const
{
    return app && app->sc && app->sc->data ? app->sc->data->presets.get() : nullptr;
}

// Made new with every GUI build, as children of the pick window.
void CGui::CreatePickLists()
{
    // Drops the pointers to the lists of an earlier build before the early return, so that without
    // a pick window the other methods find null and not a stale list.
    pickLists.fill(nullptr);
    if (!pickWnd) return;
    for (int k = 0; k < PickKinds; ++k)
    {
        const ListLook& look = Look(k);
        // The window is the parent and owns the list; pickLists only refers to it. The size given
        // here is provisional, as ShowPickWindow has the lists laid out again.
        auto* l = pickWnd->createWidget<MyGUI::MultiList2>("MultiListBox", MyGUI::IntCoord(8, 8, 400, 800),
                                                            MyGUI::Align::Left | MyGUI::Align::VStretch, look.name);
        pickLists[size_t(k)] = l;
        // Indexed by pick kind, so the order must match both the kinds and the table in Look.
        void (CGui::*const select[PickKinds])(MyGUI::MultiList2*, size_t) = {
            &CGui::OnSkyListSelect, &CGui::OnTexListSelect, &CGui::OnGrassListSelect, &CGui::OnVegetListSelect,
            &CGui::OnRoadListSelect};
        // No test for an empty event is needed, because the list was created just above.
        l->eventListChangePosition += MyGUI::newDelegate(this, select[k]);
        l->setColour(look.colour);
        l->setInheritsAlpha(false);
        l->removeAllColumns();
        l->removeAllItems();
        int columns = 0;
        // The widths are summed while the columns are added, to be compared with the room in the
        // window below.
        for (const auto& [header, width] : look.columns) l->addColumn(Header(header), width), columns += width;
        pickListX[size_t(k)] = look.x;
        // Has to be stored before PickListWidth is called, which reads it. For the sky list the
        // columns add up to 333. With a window frame of 20 the inside is 340, less margins of 3
        // and 3 and two pixels leaves 332, so the name column shrinks by 1 to 249. It never goes
        // below 40.
        pickListWidth[size_t(k)] = look.width;
        // The name column gives way where the list is narrower than its columns: the last
        // narrow one, under the scroll bar, stays whole.
        if (const int over = columns - PickListWidth(k); over > 0)
            l->setColumnWidthAt(1, std::max(40, look.columns[1].second - over));
        // Lists start hidden; ShowPickWindow shows one at a time, and PickListStep finds the list
        // to step by its visibility.
        l->setVisible(false);
        FillPickList(k);
    }
}

// Appends one row per listed preset in the order of the table and does not clear the list first,
// so it expects an empty one. The columns must exist already, since cells beyond them are dropped.
// Without presets the list stays empty.
void CGui::FillPickList(int kind)
{
    MyGUI::MultiList2* l = pickLists[size_t(kind)];
    const vl::PresetsXml* p = Presets();
    if (!l || !p) return;
    // The scenery's colour of a preset's key. Without one a light grey: black would not
    // show on the dark lists, and the shipped presets name no sceneries.
    auto colour = [&](const std::string& key)
    {
        const std::string none = NoScenery;
        // Two lookups: the preset's key gives a scenery id, and the id gives a colour. A miss in
        // either, or an empty colour, ends in the grey. The test for com has to stay first in the
        // next condition, as the comparison after it uses com.
        auto id = com ? com->sceneryIds.find(key) : std::map<std::string, std::string>::const_iterator();
        if (!com || id == com->sceneryIds.end()) return none;
        auto c = com->sceneryColors.find(id->second);
        return c == com->sceneryColors.end() || c->second.empty() ? none : c->second;
    };
    auto add = [l](const std::vector<std::string>& cells)
    {
        // The count before adding is the index of the new row. Every row needs at least its first
        // cell, because addItem creates the row with it.
        const size_t row = l->getItemCount();
        l->addItem(cells[0]);
        for (size_t c = 1; c < cells.size() && c < l->getColumnCount(); ++c) l->setSubItemAt(c, row, cells[c]);
    };
    switch (kind)
    {
    case PickSky:
        for (const vl::PSky& s : p->sky.list) add(pickrows::Sky(s));
        break;
    case PickTex:
        for (const vl::PTer& t : p->ter.list) add(pickrows::Ter(t, colour(t.sc)));
        break;
    case PickGrass:
        for (const vl::PGrass& g : p->grass.list) add(pickrows::Grass(g, colour(g.sc)));
        break;
    case PickVeget:
        // Presets with a negative rate get no row, so row numbers and preset numbers can differ
        // from there on. That is why OnVegetListSelect looks the preset up by name.
        for (const vl::PVeget& v : p->veg.list)
            if (v.rate >= 0) add(pickrows::Veget(v, colour(v.sc)));
        break;
    default:
        for (const vl::PRoad& r : p->road.list) add(pickrows::Road(r, colour(r.sc)));
        break;
    }
}

// Binds the four pick buttons outside the road page, then makes the lists; InitRoadPick binds the
// road buttons and ends by calling this. Each store pointer leads to the member that keeps the
// button, which becomes null when the layout has none.
void CGui::InitPickLists()
{
    struct Button
    {
        const char* name;
        MyGUI::Button** store;
        void (CGui::*click)(MyGUI::Widget*);
        void (CGui::*wheel)(MyGUI::Widget*, int);
    };
    const Button buttons[] = {{"PickSky", &pickSky, &CGui::OnPickSky, &CGui::OnPickSkyWheel},
                              {"PickTex", &pickTex, &CGui::OnPickTex, &CGui::OnPickTexWheel},
                              {"PickGrass", &pickGrass, &CGui::OnPickGrass, &CGui::OnPickGrassWheel},
                              {"PickVeget", &pickVeget, &CGui::OnPickVeget, &CGui::OnPickVegetWheel}};
    for (const Button& b : buttons)
        if (MyGUI::Button* w = *b.store = Find<MyGUI::Button>(b.name))
        {
            if (w->eventMouseButtonClick.empty()) w->eventMouseButtonClick += MyGUI::newDelegate(this, b.click);
            if (w->eventMouseWheel.empty()) w->eventMouseWheel += MyGUI::newDelegate(this, b.wheel);
        }
    // This option decides whether the select handlers copy a preset's parameters along with its
    // material, texture or model.
    pickSetPar.Init("PickSetPar", &pSet->pickSetPar);
    panelPick = Find<MyGUI::Widget>("PanelPick");
    CreatePickLists();
}

// Marks the row of what the scene uses now. The selection is cleared first, so a name the list
// lacks leaves no row marked; where a name occurs twice, the last row wins.
void CGui::SelectPickRow(int kind, const std::string& name)
{
    MyGUI::MultiList2* l = pickLists[size_t(kind)];
    if (!l) return;
    l->setIndexSelected(MyGUI::ITEM_NONE);
    for (size_t i = 0; i < l->getItemCount(); ++i)
        if (RowName(l, i) == name) l->setIndexSelected(i);
}

void CGui::OnPickSky(MyGUI::Widget*)
{
    // Rows show names without the folder, so "sky/blue" is looked for as "blue". A material from
    // elsewhere is compared whole.
    if (const vl::Scene* s = app ? app->scene : nullptr)
        SelectPickRow(PickSky, s->skyMtr.rfind(SkyFolder, 0) == 0 ? s->skyMtr.substr(4) : s->skyMtr);
    ShowPickWindow(PickSky, true);
}

void CGui::OnPickTex(MyGUI::Widget*)
{
    // The layer's file name goes through the same TexName as the name compared in OnTexListSelect,
    // so both have the same form.
    if (const vl::TerrainData* td = app ? app->CurTerrainData() : nullptr)
        SelectPickRow(PickTex, pickrows::TexName(td->layersAll[size_t(terrainTab.layers.CurLayer())].texFile));
    ShowPickWindow(PickTex, true);
}

void CGui::OnPickGrass(MyGUI::Widget*)
{
    if (const vl::Scene* s = app ? app->scene : nullptr) SelectPickRow(PickGrass, s->grLayers[size_t(grassLayer)].material);
    ShowPickWindow(PickGrass, true);
}

void CGui::OnPickVeget(MyGUI::Widget*)
{
    if (const vl::Scene* s = app ? app->scene : nullptr)
    {
        std::string mesh = s->vegLayers[size_t(vegetLayer)].name;
        // Turns "pine.mesh" into "pine", the reverse of what OnVegetListSelect does. The length
        // test also keeps the unsigned subtraction from wrapping on short names.
        if (mesh.size() > 5 && mesh.compare(mesh.size() - 5, 5, ".mesh") == 0) mesh.resize(mesh.size() - 5);
        SelectPickRow(PickVeget, mesh);
    }
    ShowPickWindow(PickVeget, true);
}

// A row the list has no preset for (or none) is row 0; the name is column 1 after its colour.
static std::string PickedName(MyGUI::MultiList2* list, size_t& row, size_t presets)
{
    // The row is passed by reference, so the caller sees the corrected value too. With 50 presets,
    // row 60 becomes 0 and the list's selection moves with it. An empty list gives an empty name,
    // on which the callers stop.
    if (!list) return "";
    if (row == MyGUI::ITEM_NONE || row >= presets || row >= list->getItemCount())
    {
        row = 0;
        if (list->getItemCount() > 0) list->setIndexSelected(0);
    }
    return RowName(list, row);
}

void CGui::OnSkyListSelect(MyGUI::MultiList2* list, size_t row)
{
    const vl::PresetsXml* p = Presets();
    vl::Scene* s = app ? app->scene : nullptr;
    // A scene pointer is only set when app is, so app can be used here without its own test.
    if (!p || !s || !app->sc) return;
    const std::string name = PickedName(list, row, p->sky.list.size());
    const vl::PSky* preset = Separator(name) ? nullptr : p->GetSky(SkyFolder + name);
    if (!preset) return;
    // Checked before the first write to the scene, so a missing material leaves the sky, sun and
    // fog all unchanged.
    if (!Ogre::MaterialManager::getSingleton().resourceExists(preset->mtr))
    {
        LogO("!Sky material \"" + preset->mtr + "\" not found, sky kept");
        return;
    }
    s->skyMtr = preset->mtr;
    // With the option off only the material changes, and the scene keeps its light direction and
    // fog colours.
    if (pSet->pickSetPar)
    {
        s->ldPitch = preset->ldPitch, s->ldYaw = preset->ldYaw;
        s->fogClr = preset->fogClr, s->fogClr2 = preset->fogClr2;
    }
    app->RebuildSky(); // the sun and fog too
    UpdateScenePages();
    LogO("Sky material: " + s->skyMtr);
}

// The shipped presets name a texture with its file ending; the row shows it without.
void CGui::OnTexListSelect(MyGUI::MultiList2* list, size_t row)
{
    const vl::PresetsXml* p = Presets();
    vl::TerrainData* td = app ? app->CurTerrainData() : nullptr;
    if (!p || !td) return;
    const std::string name = PickedName(list, row, p->ter.list.size());
    const vl::PTer* preset = nullptr;
    // The presets are compared by the name the row shows, since the file ending is gone from it.
    // The loop runs to the end, so of two textures with the same shown name the last is taken, as
    // in SelectPickRow.
    for (const vl::PTer& t : p->ter.list)
        if (!Separator(name) && pickrows::TexName(t.texFile) == name) preset = &t;
    if (!preset) return;
    const int slot = terrainTab.layers.CurLayer();
    vl::TerrainLayer& l = td->layersAll[size_t(slot)];
    l.texFile = preset->texFile;
    if (pSet->pickSetPar)
    {
        l.tiling = preset->tiling, l.triplanar = preset->triplanar, l.surfName = preset->surfName;
        l.dust = preset->dust, l.dustS = preset->dustS, l.mud = preset->mud, l.tclr = preset->tclr;
        l.fDamage = preset->dmg;
    }
    // A normal map the combo doesn't list is not one we have: the layer keeps its own.
    if (auto* normals = Find<MyGUI::ComboBox>("TexNormal"); normals && !preset->texNorm.empty())
        for (size_t i = 0; i < normals->getItemCount(); ++i)
            if (normals->getItemNameAt(i).asUTF8() == preset->texNorm) l.texNorm = preset->texNorm;
    if (pickTex) pickTex->setCaption(name);
    // The layer page is refreshed only after all the fields are written, so that it shows the
    // finished layer.
    terrainTab.layers.Update();
    UpdateSurfList();
    app->RequestUpdateTrack(); // another texture: a new terrain material
    LogO("Terrain layer " + std::to_string(slot) + " texture: " + l.texFile + " normal: " + l.texNorm);
}

void CGui::OnGrassListSelect(MyGUI::MultiList2* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    const vl::PresetsXml* p = Presets();
    if (!s || !p) return;
    const std::string name = PickedName(list, row, p->grass.list.size());
    if (Separator(name)) return;
    vl::GrassLayer& g = s->grLayers[size_t(grassLayer)];
    // Set even when no preset has this name; only the size ranges below need one.
    g.material = name;
    if (const vl::PGrass* preset = p->GetGrass(name); preset && pSet->pickSetPar)
        g.minSx = preset->minSx, g.maxSx = preset->maxSx, g.minSy = preset->minSy, g.maxSy = preset->maxSy;
    UpdateGrassPage();
    LogO("Grass layer " + std::to_string(grassLayer) + " material: " + name);
}

void CGui::OnVegetListSelect(MyGUI::MultiList2* list, size_t row)
{
    vl::Scene* s = app ? app->scene : nullptr;
    const vl::PresetsXml* p = Presets();
    if (!s || !p) return;
    const std::string name = PickedName(list, row, p->veg.list.size());
    if (Separator(name)) return;
    vl::VegetLayer& v = s->vegLayers[size_t(vegetLayer)];
    // The row shows the bare model name, while the layer stores the mesh file's.
    v.name = name + ".mesh";
    const vl::PVeget* preset = p->GetVeget(name);
    if (preset && !preset->mtr.empty()) v.material = preset->mtr; // else the layer keeps its material
    // Scales, slope, depth and road distance are taken over only with the option on; otherwise the
    // layer keeps the values it had.
    if (preset && pSet->pickSetPar)
    {
        v.minScale = preset->minScale, v.maxScale = preset->maxScale;
        v.maxTerAng = preset->maxTerAng, v.maxDepth = preset->maxDepth, v.addRdist = preset->addRdist;
    }
    UpdateVegetPage();
    // Comes after the scales are set, because the info text it updates works out the smallest and
    // largest size from this layer's minScale and maxScale.
    SetPreviewMesh(v.name, v.material);
    LogO("Vegetation layer " + std::to_string(vegetLayer) + " model: " + v.name);
}
