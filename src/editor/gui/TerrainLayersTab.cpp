/*
 * Edits the texture layers of the current terrain through one set of widgets shared by all layers.
 * Init finds and binds the widgets, and Update points them at the layer of the selected tab and
 * redraws them; it must run again whenever that layer or its values change from elsewhere.
 * Handlers then write to the layer and ask for the cheapest result that will do: a terrain refresh
 * for blend values, a track update where the material's textures change. Without a terrain the
 * widgets work on a spare layer set, so their pointers stay valid.
 */
#include "gui/TerrainLayersTab.h"
#include "app/App.h"
#include "gui/TabWidgets.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "common/scene/SceneContainer.h"
#include "Terra/TerrainSetup.h"
#include "gui/UsedText.h"
#include <MyGUI.h>
#include <MyGUI_OgreTexture.h>
#include <OgreException.h>
#include <OgreMath.h>
#include <OgreTextureManager.h>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
// Noise presets of a layer's blend noise: frequency, octaves, persistence, power.
struct NoisePreset
{
    float freq;
    int oct;
    float pers, pow;
};
// The index is the number in the preset button's name, "TerLN_0" to "TerLN_14", so a change of
// order changes what the buttons do.
const NoisePreset NoisePresets[15] = {
    {30.4f, 3, 0.33f, 1.5f}, {36.6f, 4, 0.49f, 1.9f}, {30.7f, 3, 0.3f, 1.5f},  {29.5f, 2, 0.13f, 1.8f},
    {40.5f, 3, 0.43f, 2.f},  {25.3f, 3, 0.3f, 1.2f},  {31.3f, 5, 0.7f, 2.f},   {28.4f, 4, 0.7f, 1.5f},
    {34.5f, 4, 0.4f, 0.9f},  {34.3f, 4, 0.54f, 1.f},  {44.6f, 2, 0.3f, 1.1f},  {48.2f, 3, 0.12f, 1.6f},
    {56.6f, 4, 0.49f, 2.f},  {60.4f, 4, 0.51f, 2.f},  {62.6f, 3, 0.12f, 2.1f},
};

// A slider of a layer value: where it is in the layer, its range, curve, text and
// default; refresh: the blend weights depend on it.
struct LayerRow
{
    const char* name;
    // Each row has exactly one of the two getters; the integer one is used where this is null.
    // They take the layer as an argument, so one table serves every layer.
    float* (*f)(vl::TerrainLayer&);
    int* (*i)(vl::TerrainLayer&);
    float min, max, power;
    int digits, width;
    float def;
    bool refresh;
};
using L = vl::TerrainLayer;
// The order counts: UpdateNoiseGui reaches the rows at index 7 to 9 by number. The sliders are
// walked by the same index, so both arrays must keep the same length.
const LayerRow Rows[19] = {
    {"TerLScale", [](L& l) { return &l.tiling; }, nullptr, 6.f, 72.f, 2.f, 2, 4, 8.f, false},
    {"TerLAngMin", [](L& l) { return &l.angMin; }, nullptr, 0.f, 90.f, 1.f, 1, 4, 0.f, true},
    {"TerLAngMax", [](L& l) { return &l.angMax; }, nullptr, 0.f, 90.f, 1.f, 1, 4, 90.f, true},
    {"TerLAngSm", [](L& l) { return &l.angSm; }, nullptr, 0.f, 90.f, 2.f, 1, 4, 20.f, true},
    {"TerLHMin", [](L& l) { return &l.hMin; }, nullptr, -500.f, 950.f, 1.f, 0, 2, -400.f, true},
    {"TerLHMax", [](L& l) { return &l.hMax; }, nullptr, -500.f, 950.f, 1.f, 0, 2, 900.f, true},
    {"TerLHSm", [](L& l) { return &l.hSm; }, nullptr, 0.f, 400.f, 2.f, 1, 4, 20.f, true},
    {"TerLNoise", [](L& l) { return &l.noise; }, nullptr, 0.f, 1.f, 1.f, 2, 4, 0.f, true},
    {"TerLNprev", [](L& l) { return &l.nprev; }, nullptr, 0.f, 1.f, 1.f, 2, 4, 0.f, true},
    {"TerLNnext2", [](L& l) { return &l.nnext2; }, nullptr, 0.f, 1.f, 1.f, 2, 4, 0.f, true},
    {"TerLDmg", [](L& l) { return &l.fDamage; }, nullptr, 0.f, 6.f, 1.5f, 1, 3, 0.f, false},
    {"TerLNFreq1", [](L& l) { return &l.nFreq[0]; }, nullptr, 0.2f, 300.f, 4.f, 2, 4, 30.f, true},
    {"TerLNFreq2", [](L& l) { return &l.nFreq[1]; }, nullptr, 0.2f, 300.f, 4.f, 2, 4, 30.f, true},
    {"TerLNOct1", nullptr, [](L& l) { return &l.nOct[0]; }, 1.f, 5.f, 1.f, 0, 0, 3.f, true},
    {"TerLNOct2", nullptr, [](L& l) { return &l.nOct[1]; }, 1.f, 5.f, 1.f, 0, 0, 3.f, true},
    {"TerLNPers1", [](L& l) { return &l.nPers[0]; }, nullptr, 0.1f, 0.7f, 1.f, 3, 5, 0.3f, true},
    {"TerLNPers2", [](L& l) { return &l.nPers[1]; }, nullptr, 0.1f, 0.7f, 1.f, 3, 5, 0.3f, true},
    {"TerLNPow1", [](L& l) { return &l.nPow[0]; }, nullptr, 0.2f, 8.f, 2.f, 2, 4, 1.f, true},
    {"TerLNPow2", [](L& l) { return &l.nPow[1]; }, nullptr, 0.2f, 8.f, 2.f, 2, 4, 1.f, true},
};

// Only the last dot counts: "a.b.png" gives "a.b", and a name without a dot comes back unchanged.
std::string BaseName(const std::string& file)
{
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
} // namespace

// Gives the name, without ending, that a matching normal map should have: "rock_d.jpg" gives
// "rock_n", and "sand.jpg", which has no "_d", gives "sand_n".
std::string TerrainLayersTab::AutoNormalBase(const std::string& diffuseFile)
{
    std::string base = BaseName(diffuseFile);
    if (base.size() > 2 && base.compare(base.size() - 2, 2, "_d") == 0) return base.replace(base.size() - 2, 2, "_n");
    return base + "_n";
}

template <class T> T* TerrainLayersTab::Find(const char* name)
{
    return FindTabWidget<T>(gui, name, missing);
}

void TerrainLayersTab::BindClick(const char* name, void (TerrainLayersTab::*handler)(MyGUI::Widget*))
{
    BindTabClick(gui, missing, name, this, handler);
}

// Null without an app as well as without a terrain, so handlers that have passed this check may
// use app directly.
vl::TerrainData* TerrainLayersTab::Cur() const
{
    return app ? app->CurTerrainData() : nullptr;
}

// The result is a valid reference in every case: the slot is clamped, and without a terrain it
// lies in the spare set. What is written there reaches no terrain, which is why handlers test
// Cur() first.
vl::TerrainLayer& TerrainLayersTab::Layer() const
{
    vl::TerrainData* td = Cur();
    return (td ? *td : none).layersAll[size_t(std::clamp(curLayer, 0, vl::TerrainData::kLayers - 1))];
}

// The list of missing names is kept by pointer and must live until Destroy. Init can run again
// after a GUI rebuild: events are bound only while they are empty, so no handler is called twice.
void TerrainLayersTab::Init(MyGUI::Gui* g, std::vector<std::string>& miss)
{
    gui = g, missing = &miss;
    if (!gui) return;
    tabLay = Find<MyGUI::TabControl>("TabTerLay");
    if (tabLay && tabLay->eventTabChangeSelect.empty())
        tabLay->eventTabChangeSelect += MyGUI::newDelegate(this, &TerrainLayersTab::OnTabTerLay);
    texDiff = Find<MyGUI::EditBox>("TexDiff");
    texNormal = Find<MyGUI::ComboBox>("TexNormal");
    if (texNormal)
    {
        // The terrain textures' normal maps, by the "_n" of their names.
        std::vector<std::string> files;
        PathManager::DirList(PathManager::DataDir + "/textures/terrain", files);
        // Emptied first, or a second Init would list each file twice.
        texNormal->removeAllItems();
        for (const std::string& f : files)
            if (BaseName(f).size() > 2 && BaseName(f).compare(BaseName(f).size() - 2, 2, "_n") == 0)
                texNormal->addItem(f);
        if (texNormal->eventComboAccept.empty())
            texNormal->eventComboAccept += MyGUI::newDelegate(this, &TerrainLayersTab::OnTexNormal);
    }
    layersAll = Find<MyGUI::TextBox>("TerLayersAll");
    triplAll = Find<MyGUI::TextBox>("TerTriplAll");

    // The controls need a value to point at before any terrain is known, so they start on the
    // spare set; the Update at the end moves them to the current layer.
    vl::TerrainLayer& l = none.layersAll[0];
    layOn.Init("TerLayOn", &l.on);
    if (layOn.eventChanged.empty())
        layOn.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnTerLayOn);
    tripl.Init("TerLayTripl", &l.triplanar);
    if (tripl.eventChanged.empty())
        tripl.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnTerLayTripl);
    noiseOnly.Init("TerLNonly", &l.nOnly);
    if (noiseOnly.eventChanged.empty())
        noiseOnly.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnNoiseOnly);
    // This check and the blend view's are tied to members of the tab, not to a layer, so Update
    // redraws them without moving their pointers.
    texNormAuto.Init("TexNormAuto", &normAuto);
    if (texNormAuto.eventChanged.empty())
        texNormAuto.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnTexNormAuto);
    debugBlend.Init("DebugBlend", &debugBlendOn);
    if (debugBlend.eventChanged.empty())
        debugBlend.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnDebugBlend);
    imgDiff = Find<MyGUI::ImageBox>("TerImgDiff");
    dbgColour = Find<MyGUI::ImageBox>("dbgTerLclr");
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const LayerRow& r = Rows[i];
        SliderValue& s = sliders[i];
        if (r.f)
            s.InitFD(r.name, r.f(l), r.min, r.max, r.power, r.digits, r.width), s.SetDefaultF(r.def);
        else
            s.Init(r.name, r.i(l), int(r.min), int(r.max), r.power), s.SetDefaultI(int(r.def));
        // Tiling and damage don't affect the blend weights, so their sliders get no handler here.
        if (r.refresh && s.eventChanged.empty())
            s.eventChanged += MyGUI::newDelegate(this, &TerrainLayersTab::OnTerLayChange);
    }

    for (int i = 0; i < 15; ++i)
    {
        const std::string n = "TerLN_" + std::to_string(i);
        BindClick(n.c_str(), &TerrainLayersTab::OnTerLN);
    }
    BindClick("TerLNrandom", &TerrainLayersTab::OnTerLNrandom);
    BindClick("TerLNswap", &TerrainLayersTab::OnTerLNswap);
    BindClick("TerLNbtn1", &TerrainLayersTab::OnTerLNbtn);
    BindClick("TerLNbtn2", &TerrainLayersTab::OnTerLNbtn);
    btn1 = Find<MyGUI::Widget>("TerLNbtn1");
    btn2 = Find<MyGUI::Widget>("TerLNbtn2");
    BindClick("TerLmoveL", &TerrainLayersTab::OnTerLmoveL);
    BindClick("TerLmoveR", &TerrainLayersTab::OnTerLmoveR);
    Update();
}

// Only forgets the widgets, it doesn't destroy them. The checks and sliders are members that
// outlive the GUI, so their inner pointers are cleared too; the selected layer is kept for the
// next Init.
void TerrainLayersTab::Destroy()
{
    gui = nullptr, missing = nullptr;
    tabLay = nullptr, texDiff = nullptr, texNormal = nullptr, layersAll = triplAll = nullptr;
    btn1 = btn2 = nullptr;
    imgDiff = dbgColour = nullptr;
    for (Check* c : {&layOn, &tripl, &noiseOnly, &texNormAuto, &debugBlend}) c->button = nullptr;
    for (SliderValue& s : sliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
}

void TerrainLayersTab::Update()
{
    // While this is set, the handlers that test it return at once. Otherwise moving the controls
    // to another layer could pass for an edit by the user and start a refresh or a track update.
    pointing = true;
    vl::TerrainLayer& l = Layer();
    layOn.SetPtr(&l.on), tripl.SetPtr(&l.triplanar), noiseOnly.SetPtr(&l.nOnly);
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        if (Rows[i].f)
            sliders[i].SetPtrF(Rows[i].f(l));
        else
            sliders[i].SetPtrI(Rows[i].i(l));
        sliders[i].Update();
    }
    for (Check* c : {&layOn, &tripl, &noiseOnly}) c->Update();
    // The tab follows curLayer when that was changed in code, as MoveLayer does.
    if (tabLay && tabLay->getIndexSelected() != size_t(curLayer)) tabLay->setIndexSelected(size_t(curLayer));
    // The texture's name: no extension, no "_d" of a diffuse map.
    std::string diff = BaseName(l.texFile);
    if (diff.size() > 2 && diff.compare(diff.size() - 2, 2, "_d") == 0) diff.resize(diff.size() - 2);
    if (texDiff) texDiff->setCaption(diff);
    if (texNormal)
    {
        // A normal map that isn't in the list leaves nothing selected; its stored name is then
        // shown as plain text, so the user still sees what the layer uses.
        texNormal->setIndexSelected(texNormal->findItemIndexWith(l.texNorm));
        if (texNormal->getIndexSelected() == MyGUI::ITEM_NONE) texNormal->setCaption(l.texNorm);
    }
    // The check is worked out from the two names and not stored in the layer: "rock_d.jpg" with
    // "rock_n.png" sets it, whatever the file endings are.
    normAuto = !l.texFile.empty() && AutoNormalBase(l.texFile) == BaseName(l.texNorm);
    texNormAuto.Update();
    debugBlend.Update();
    UpdateDiffuseImage();
    if (btn1 && btn2)
    {
        btn1->castType<MyGUI::Button>()->setStateSelected(!noise2);
        btn2->castType<MyGUI::Button>()->setStateSelected(noise2);
    }
    UpdateLayersUsed();
    UpdateNoiseGui();
    pointing = false;
}

void TerrainLayersTab::UpdateLayersUsed()
{
    const vl::TerrainData* td = Cur();
    if (!td) return;
    SetUsedText(layersAll, int(td->layers.size()), 3);
    int n = 0;
    // A triplanar flag on a layer that is switched off doesn't count.
    for (const vl::TerrainLayer& l : td->layersAll) n += l.on && l.triplanar ? 1 : 0;
    SetUsedText(triplAll, n, 2);
}

// Tells which noise sliders make sense for a slot, from its place among the used ones. With slots
// 0, 2, 3 and 5 in use, slot 2 has position 2 and all three sliders; slot 3 loses next2, as only
// one used slot follows it; slot 5, the last, keeps just prev. An unused slot has position 0, and
// with no used slot everything stays at its default.
TerrainLayersTab::NoiseShown TerrainLayersTab::NoiseSlidersFor(const vl::TerrainData& td, int slot)
{
    NoiseShown r;
    std::vector<int> used;
    for (int i = 0; i < vl::TerrainData::kLayers; ++i)
        if (td.layersAll[i].on) used.push_back(i);
    if (used.empty()) return r;
    const int first = used.front(), last = used.back();
    // the slot with exactly two used slots after it
    const int twoBefore = used.size() >= 3 ? used[used.size() - 3] : -1;
    const auto at = std::find(used.begin(), used.end(), slot);
    r.position = at == used.end() ? 0 : int(at - used.begin()) + 1;
    if (slot >= first && slot <= last)
    {
        r.noise = slot < last;
        r.prev = slot > first;
    }
    r.next2 = used.size() >= 3 && slot <= twoBefore;
    return r;
}

void TerrainLayersTab::UpdateNoiseGui()
{
    const vl::TerrainData* td = Cur();
    if (!td) return;
    const NoiseShown s = NoiseSlidersFor(*td, curLayer);
    // The colour swatch depends on the same position, so it is brought up to date here as well.
    UpdateBlendColour(s.position);
    const bool shown[3] = {s.noise, s.prev, s.next2};
    for (size_t i = 0; i < 3; ++i)
    {
        // Index 7 to 9 are the rows TerLNoise, TerLNprev and TerLNnext2, in the order of the array
        // above. Each label has its slider's name plus "Txt" and is hidden with it.
        sliders[7 + i].SetVisible(shown[i]);
        const std::string label = std::string(Rows[7 + i].name) + "Txt";
        if (MyGUI::Widget* w = gui ? gui->findWidgetT(label, false) : nullptr) w->setVisible(shown[i]);
    }
}

// Only raises a flag on the app; the blend weights are not worked out in this call.
void TerrainLayersTab::Refresh()
{
    if (app) app->terrainRefresh = true;
}

void TerrainLayersTab::OnTabTerLay(MyGUI::TabControl*, size_t index)
{
    // An index outside the layers, such as MyGUI's "none selected" value, falls back to the first
    // slot.
    curLayer = index < size_t(vl::TerrainData::kLayers) ? int(index) : 0;
    Update();
}

void TerrainLayersTab::OnTerLayOn(Check*)
{
    vl::TerrainData* td = Cur();
    if (!td || pointing) return;
    // The used list has to be rebuilt before it can be tested for being empty. If it is, the layer
    // goes back on and a second rebuild puts its slot into the list again.
    td->UpdateLayers();
    if (td->layers.empty()) // the last used layer stays on
    {
        Layer().on = true;
        td->UpdateLayers();
        layOn.Update();
    }
    UpdateLayersUsed();
    app->RequestUpdateTrack(); // another set of textures: a new material
    // Switching a layer changes the first and last used slots, and with them which noise sliders
    // apply.
    UpdateNoiseGui();
}

void TerrainLayersTab::OnTerLayTripl(Check*)
{
    vl::TerrainData* td = Cur();
    if (!td || pointing) return;
    td->UpdateLayers();
    UpdateLayersUsed();
}

void TerrainLayersTab::OnTerLayChange(SliderValue*)
{
    if (Cur() && !pointing) Refresh();
}

void TerrainLayersTab::OnNoiseOnly(Check*)
{
    if (Cur() && !pointing) Refresh();
}

// Set is 0 or 1, one of the layer's two noises. An index out of range returns false and leaves the
// layer alone; preset 7 writes frequency 28.4, 4 octaves, persistence 0.7 and power 1.5.
bool TerrainLayersTab::SetNoisePreset(vl::TerrainLayer& l, int set, int preset)
{
    if (preset < 0 || preset >= 15 || set < 0 || set > 1) return false;
    const NoisePreset& p = NoisePresets[preset];
    l.nFreq[set] = p.freq, l.nOct[set] = p.oct, l.nPers[set] = p.pers, l.nPow[set] = p.pow;
    return true;
}

void TerrainLayersTab::SwapNoise(vl::TerrainLayer& l)
{
    std::swap(l.nFreq[0], l.nFreq[1]), std::swap(l.nOct[0], l.nOct[1]);
    std::swap(l.nPers[0], l.nPers[1]), std::swap(l.nPow[0], l.nPow[1]);
}

void TerrainLayersTab::OnTerLN(MyGUI::Widget* w)
{
    // The six characters of "TerLN_" are skipped, so "TerLN_12" gives preset 12; a name without
    // anything after them is ignored.
    if (!Cur() || !w || w->getName().size() <= 6) return;
    if (!SetNoisePreset(Layer(), noise2 ? 1 : 0, std::atoi(w->getName().c_str() + 6))) return;
    Update();
    Refresh();
}

void TerrainLayersTab::OnTerLNrandom(MyGUI::Widget*)
{
    if (!Cur()) return;
    vl::TerrainLayer& l = Layer();
    const int k = noise2 ? 1 : 0;
    l.nFreq[k] = Ogre::Math::RangeRandom(20.f, 70.f);
    // The cast cuts the fraction off, so 4.7 gives 4 octaves and 5 could come only from the very
    // top of the range.
    l.nOct[k] = int(Ogre::Math::RangeRandom(2.f, 5.f));
    l.nPers[k] = Ogre::Math::RangeRandom(0.1f, 0.7f);
    l.nPow[k] = Ogre::Math::RangeRandom(0.8f, 2.4f);
    Update();
    Refresh();
}

void TerrainLayersTab::OnTerLNswap(MyGUI::Widget*)
{
    if (!Cur()) return;
    SwapNoise(Layer());
    Update();
    Refresh();
}

// Both noise buttons come here and each click switches to the other noise, whichever button was
// hit. The choice decides which noise the presets and the random button write to.
void TerrainLayersTab::OnTerLNbtn(MyGUI::Widget*)
{
    noise2 = !noise2;
    Update();
}

// Swaps the current layer with its neighbour, settings and on flag included. The ends don't wrap:
// a step left from slot 0 or right from the last one does nothing.
void TerrainLayersTab::MoveLayer(int step)
{
    vl::TerrainData* td = Cur();
    const int to = curLayer + step;
    if (!td || to < 0 || to >= vl::TerrainData::kLayers) return;
    std::swap(td->layersAll[size_t(curLayer)], td->layersAll[size_t(to)]);
    // The used list holds slot numbers, which the swap may have made wrong, so it is rebuilt
    // before Update reads it.
    td->UpdateLayers();
    curLayer = to; // the tab follows the moved layer
    Update();
    app->RequestUpdateTrack(); // the slots are the material's texture order
}

void TerrainLayersTab::OnTerLmoveL(MyGUI::Widget*)
{
    MoveLayer(-1);
}
void TerrainLayersTab::OnTerLmoveR(MyGUI::Widget*)
{
    MoveLayer(1);
}

void TerrainLayersTab::OnTexNormal(MyGUI::ComboBox* c, size_t index)
{
    // An accept that carries no listed item leaves the layer's map as it is.
    if (!Cur() || !c || index == MyGUI::ITEM_NONE) return;
    Layer().texNorm = c->getItemNameAt(index).asUTF8();
    // Also sets the automatic check again, as the picked map may or may not go with the diffuse
    // texture.
    Update();
}

// The automatic normal map chosen: the listed one whose base name goes with the diffuse
// texture. Unchecking keeps the layer's normal map; the combo picks another.
void TerrainLayersTab::OnTexNormAuto(Check*)
{
    if (!Cur() || pointing || !normAuto) return;
    vl::TerrainLayer& l = Layer();
    const std::string want = AutoNormalBase(l.texFile);
    // Without a combo or a diffuse texture the loop doesn't run at all, and the code after it
    // takes the check back.
    for (size_t i = 0; texNormal && !l.texFile.empty() && i < texNormal->getItemCount(); ++i)
    {
        const std::string item = texNormal->getItemNameAt(i).asUTF8();
        // Compared without file endings, so "rock_d.jpg" finds a listed "rock_n.png". The first
        // match wins.
        if (BaseName(item) != want) continue;
        l.texNorm = item;
        Update();
        app->RequestUpdateTrack(); // another normal map: a new material
        return;
    }
    LogO("Terrain layer: no normal map " + want + " for " + (l.texFile.empty() ? "[none]" : l.texFile));
    // Nothing fits, so the check goes off again while the layer keeps the normal map it had.
    normAuto = false;
    texNormAuto.Update();
}

void TerrainLayersTab::ToggleDebugBlend()
{
    debugBlend.Invert();
}

void TerrainLayersTab::OnDebugBlend(Check*)
{
    if (!app || !app->sc) return;
    app->sc->terrainSwitches.blendmapTest = debugBlendOn; // terrains made from now on start in the view
    // A terrain that already exists is switched in place, without a track update.
    if (app->sc->terSetup) app->sc->terSetup->SetBlendmapTest(app->terIndex, debugBlendOn);
    // Reaches UpdateBlendColour, which shows or hides the swatch along with the view.
    UpdateNoiseGui();
}

// "TerImgDiff" shows the current layer's diffuse texture; nothing for the road layer or
// a texture that can't be read.
void TerrainLayersTab::UpdateDiffuseImage()
{
    if (!imgDiff) return;
    const std::string& file = Layer().texFile;
    bool shown = false;
    if (!file.empty() && Cur())
        try
        {
            // The terrain's own texture, handed to MyGUI, which looks in its own group only
            Ogre::TexturePtr tex = Ogre::TextureManager::getSingleton().load(file, "General");
            MyGUI::RenderManager& rm = MyGUI::RenderManager::getInstance();
            MyGUI::ITexture* t = rm.getTexture(file);
            // Created only when MyGUI doesn't know the name yet; a later call for the same file
            // reuses that texture and just hands it the Ogre one again.
            if (!t) t = rm.createTexture(file);
            static_cast<MyGUI::OgreTexture*>(t)->setOgreTexture(tex);
            shown = bool(tex);
        }
        catch (const Ogre::Exception& e)
        {
            LogO("Terrain layer: can't show " + file + ": " + e.getDescription());
        }
    imgDiff->setImageTexture(shown ? file : std::string());
    imgDiff->setVisible(shown);
}

// "dbgTerLclr" while the blend debug view is on: the colour the current layer has there.
void TerrainLayersTab::UpdateBlendColour(int position)
{
    if (!dbgColour) return;
    dbgColour->setVisible(debugBlendOn);
    if (!debugBlendOn) return;
    // Indexed by the place among the used layers: 0, an unused slot, is black, the first three are
    // red, green and blue, and the clamp below gives grey to the fourth and all later ones.
    static const MyGUI::Colour byPosition[5] = {MyGUI::Colour(0.f, 0.f, 0.f), MyGUI::Colour(1.f, 0.f, 0.f),
                                                MyGUI::Colour(0.f, 1.f, 0.f), MyGUI::Colour(0.f, 0.f, 1.f),
                                                MyGUI::Colour(0.5f, 0.5f, 0.5f)};
    dbgColour->setImageTexture("vl_colour_white"); // the colour images' white, tinted
    dbgColour->setColour(byPosition[std::clamp(position, 0, 4)]);
}
