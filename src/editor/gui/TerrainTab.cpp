#include "gui/TerrainTab.h"
#include "gui/SliderRow.h"
#include "app/App.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include <MyGUI.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>

TerrainTab::TerrainTab(App* a) : app(a), pSet(a ? a->pSet : nullptr) {}

template <class T> T* TerrainTab::Find(const char* name)
{
    MyGUI::Widget* w = gui ? gui->findWidgetT(name, false) : nullptr;
    T* t = w ? w->castType<T>(false) : nullptr;
    if (!t)
    {
        LogO(std::string("!Error: GUI widget missing or of another kind: ") + name);
        if (missing) missing->push_back(name);
    }
    return t;
}

void TerrainTab::BindClick(const char* name, void (TerrainTab::*handler)(MyGUI::Widget*))
{
    if (auto* b = Find<MyGUI::Widget>(name); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(this, handler);
}

vl::TerrainData* TerrainTab::Cur() const
{
    return app ? app->CurTerrainData() : nullptr;
}

void TerrainTab::Init(MyGUI::Gui* g, std::vector<std::string>& miss)
{
    gui = g, missing = &miss;
    if (!gui || !pSet) return;
    tabHmap = Find<MyGUI::TabControl>("TabHMapSize");
    if (tabHmap && tabHmap->eventTabChangeSelect.empty())
        tabHmap->eventTabChangeSelect += MyGUI::newDelegate(this, &TerrainTab::OnTabHMapSize);
    hmapMB = Find<MyGUI::TextBox>("TerHmapMB");
    tersCur = Find<MyGUI::TextBox>("TersCur");
    moveX = Find<MyGUI::EditBox>("TerMoveX");
    moveY = Find<MyGUI::EditBox>("TerMoveY");

    BindClick("TerrainNew", &TerrainTab::OnTerrainNew);
    BindClick("TerrainHalf", &TerrainTab::OnTerrainHalf);
    BindClick("TerrainDouble", &TerrainTab::OnTerrainDouble);
    BindClick("TerrainMove", &TerrainTab::OnTerrainMove);
    for (const char* n : {"TerrainGenAdd", "TerrainGenSub", "TerrainGenMul"})
        BindClick(n, &TerrainTab::OnTerrainGenerate);
    BindClick("AlignTerrain", &TerrainTab::OnAlignTerrain);
    BindClick("AlignHorizon", &TerrainTab::OnAlignHorizon);
    BindClick("TersPrev", &TerrainTab::OnTersPrev);
    BindClick("TersNext", &TerrainTab::OnTersNext);
    BindClick("UpdateTerrain", &TerrainTab::OnUpdateTerrain);

    tabLay = Find<MyGUI::TabControl>("TabTerLay");
    if (tabLay && tabLay->eventTabChangeSelect.empty())
        tabLay->eventTabChangeSelect += MyGUI::newDelegate(this, &TerrainTab::OnTabTerLay);
    texDiff = Find<MyGUI::EditBox>("TexDiff");
    layOn.Init("TerLayOn", &none.layersAll[0].on);
    if (layOn.eventChanged.empty()) layOn.eventChanged += MyGUI::newDelegate(this, &TerrainTab::OnTerLayOn);
    for (int i = 0; i < 15; ++i)
    {
        const std::string n = "TerLN_" + std::to_string(i);
        BindClick(n.c_str(), &TerrainTab::OnTerLN);
    }

    BindValues();
    BindGenerator();
    UpdateTerrainGui();
}

void TerrainTab::BindValues()
{
    vl::TerrainData& td = none;
    triSize.InitFD("TerTriSize", &td.fTriangleSize, 0.4f, 20.f, 1.5f, 2, 4);
    triSize.SetDefaultF(1.f);
    if (triSize.eventChanged.empty())
        triSize.eventChanged += MyGUI::newDelegate(this, &TerrainTab::OnTerTriSize);

    // Stored on the record; they take effect when the terrain is updated.
    values[0].Init("TerHoriz", &td.iHorizon, 0, 2);
    values[0].SetDefaultI(0);
    values[1].InitFD("TerPosX", &td.posX, -2000.f, 2000.f, 1.f, 2, 5);
    values[2].InitFD("TerPosZ", &td.posZ, -2000.f, 2000.f, 1.f, 2, 5);
    values[1].SetDefaultF(0.f), values[2].SetDefaultF(0.f);
    values[3].InitF("TerVeget", &td.vegetMul, 0.f, 1.f, 1.f);
    values[3].SetDefaultF(1.f);
    values[4].valueTexts = {{-1, "#{No}"}, {0, "#{auto}"}, {1, "#{Yes}"}};
    values[4].Init("TerReflect", &td.reflect, -2, 1);
    values[4].SetDefaultI(0);
    const char* clr[] = {"TerDiffR", "TerDiffG", "TerDiffB"};
    for (int i = 0; i < 3; ++i)
    {
        values[size_t(5 + i)].InitFD(clr[i], &td.clrDiff[size_t(i)], 0.f, 2.f, 1.5f, 3, 5);
        values[size_t(5 + i)].SetDefaultF(1.f);
    }
    checks[0].Init("TerCollis", &td.collis);
    checks[1].Init("TerrainEmissive", &td.emissive);
    checks[2].Init("TerBL", &td.bL);
    checks[3].Init("TerBR", &td.bR);
    checks[4].Init("TerBF", &td.bF);
    checks[5].Init("TerBB", &td.bB);
}

void TerrainTab::BindGenerator()
{
    EditorSettings& s = *pSet;
    const SliderRow rows[] = {
        {"TerGenScale", &s.genScale, nullptr, 0.f, 160.f, 2.f, 2, 4, 52.f},
        {"TerGenOfsX", &s.genOfsX, nullptr, -12.f, 12.f, 1.f, 3, 5, 0.14f},
        {"TerGenOfsY", &s.genOfsY, nullptr, -12.f, 12.f, 1.f, 3, 5, -1.54f},
        {"TerGenFreq", &s.genFreq, nullptr, 0.06f, 3.f, 2.f, 3, 5, 0.914f},
        {"TerGenOct", nullptr, &s.genOct, 0.f, 9.f, 1.f, 0, 0, 4.f},
        {"TerGenPers", &s.genPersist, nullptr, 0.f, 0.7f, 1.f, 3, 5, 0.347f},
        {"TerGenPow", &s.genPow, nullptr, 0.f, 6.f, 2.f, 2, 4, 1.f},
        {"TerGenMul", &s.genMul, nullptr, 0.f, 6.f, 2.f, 2, 4, 1.f},
        {"TerGenOfsH", &s.genOfsH, nullptr, 0.f, 60.f, 2.f, 2, 4, 0.f},
        {"TerGenRoadSm", &s.genRoadSm, nullptr, 0.f, 6.f, 1.f, 2, 4, 0.f},
        {"TerGenAngMin", &s.genTerMinA, nullptr, 0.f, 90.f, 1.f, 1, 4, 0.f},
        {"TerGenAngMax", &s.genTerMaxA, nullptr, 0.f, 90.f, 1.f, 1, 4, 90.f},
        {"TerGenAngSm", &s.genTerSmA, nullptr, 0.f, 90.f, 2.f, 1, 4, 10.f},
        {"TerGenHMin", &s.genTerMinH, nullptr, -150.f, 150.f, 1.f, 0, 1, -300.f},
        {"TerGenHMax", &s.genTerMaxH, nullptr, -150.f, 150.f, 1.f, 0, 1, 300.f},
        {"TerGenHSm", &s.genTerSmH, nullptr, 0.f, 100.f, 2.f, 1, 4, 20.f},
    };
    static_assert(std::size(rows) == std::tuple_size<decltype(generator)>::value);
    for (size_t i = 0; i < generator.size(); ++i) InitSlider(generator[i], rows[i]);
    align[0].InitFD("AlignWidthAdd", &s.alignWidthAdd, 0.f, 20.f, 1.f, 1, 4);
    align[0].SetDefaultF(8.f);
    align[1].InitFD("AlignSmooth", &s.alignSmooth, 0.f, 6.f, 1.f, 1, 3);
    align[1].SetDefaultF(2.f);
    align[2].Init("AH_BaseTer", &s.alignBaseTer, 0, 8);
    align[2].SetDefaultI(0);
    align[3].InitFD("AH_Below", &s.alignBelow, 0.f, 160.f, 2.f, 2, 4);
    align[3].SetDefaultF(10.f);
}

void TerrainTab::Destroy()
{
    gui = nullptr, missing = nullptr;
    tabHmap = nullptr, hmapMB = tersCur = nullptr, moveX = moveY = nullptr;
    tabLay = nullptr, texDiff = nullptr;
    layOn.button = nullptr;
    auto clear = [](SliderValue& s) { s.slider = nullptr, s.text = nullptr, s.edit = nullptr; };
    clear(triSize);
    for (SliderValue& s : values) clear(s);
    for (SliderValue& s : generator) clear(s);
    for (SliderValue& s : align) clear(s);
    for (Check& c : checks) c.button = nullptr;
}

void TerrainTab::UpdateTerrainGui()
{
    if (!gui) return;
    vl::TerrainData* cur = Cur();
    vl::TerrainData& td = cur ? *cur : none;
    triSize.SetPtrF(&td.fTriangleSize);
    values[0].SetPtrI(&td.iHorizon);
    values[1].SetPtrF(&td.posX), values[2].SetPtrF(&td.posZ);
    values[3].SetPtrF(&td.vegetMul);
    values[4].SetPtrI(&td.reflect);
    for (int i = 0; i < 3; ++i) values[size_t(5 + i)].SetPtrF(&td.clrDiff[size_t(i)]);
    bool* flags[] = {&td.collis, &td.emissive, &td.bL, &td.bR, &td.bF, &td.bB};
    for (size_t i = 0; i < checks.size(); ++i) checks[i].SetPtr(flags[i]);
    for (SliderValue& s : values) s.Update();
    for (Check& c : checks) c.Update();
    triSize.Update();

    UpdateLayerGui();
    if (tabHmap && cur) tabHmap->setIndexSelected(TabOfHmapSize(cur->iTerSize));
    UpdateHmapSizeText(1.f);
    const int n = app && app->scene ? int(app->scene->tds.size()) : 0;
    if (tersCur)
        tersCur->setCaption(MyGUI::LanguageManager::getInstance().replaceTags("#{RplCurrent}") + ": " +
                            std::to_string(cur ? app->terIndex + 1 : 0) + " / " + std::to_string(n));
}

size_t TerrainTab::TabOfHmapSize(int size)
{
    for (size_t i = 0; i < 7; ++i)
        if (HmapSizeOfTab(i) == size) return i;
    return 0;
}

int TerrainTab::HmapSizeFromTab() const
{
    const size_t i = tabHmap ? tabHmap->getIndexSelected() : 0;
    return HmapSizeOfTab(i == MyGUI::ITEM_NONE ? 0 : i);
}

int TerrainTab::UpdateHmapSizeText(float factor)
{
    const vl::TerrainData* td = Cur();
    if (!td) return 0;
    const int size = int(float(HmapSizeFromTab()) * factor);
    if (triSize.text)
        triSize.text->setCaption(vl::FloatToStr(float(size) * td->fTriangleSize * 0.001f, 2, 4));
    if (hmapMB) hmapMB->setCaption(std::to_string(int64_t(size) * size * 4 / 1000000) + " MB");
    return size;
}

void TerrainTab::OnTabHMapSize(MyGUI::TabControl*, size_t)
{
    UpdateHmapSizeText(1.f);
}

void TerrainTab::OnTerTriSize(SliderValue*)
{
    vl::TerrainData* td = Cur();
    if (!td) return;
    LogO("TER tri size: " + vl::FloatToStr(td->fTriangleSize, 2, 0));
    td->fTerWorldSize = float(td->iVertsX) * td->fTriangleSize;
    UpdateHmapSizeText(1.f);
}

void TerrainTab::OnTerrainNew(MyGUI::Widget*)
{
    if (!Cur()) return;
    if (app->HeightmapNew(UpdateHmapSizeText(1.f))) UpdateTerrainGui();
}

void TerrainTab::OnTerrainHalf(MyGUI::Widget*)
{
    if (Cur() && app->HeightmapHalf()) UpdateTerrainGui();
}

void TerrainTab::OnTerrainDouble(MyGUI::Widget*)
{
    if (Cur() && app->HeightmapDouble()) UpdateTerrainGui();
}

void TerrainTab::OnTerrainMove(MyGUI::Widget*)
{
    if (!Cur()) return;
    // Whole samples; a text that is no number counts 0.
    auto number = [](MyGUI::EditBox* e)
    {
        if (!e) return 0;
        try
        {
            return std::stoi(e->getCaption().asUTF8());
        }
        catch (const std::exception&)
        {
            return 0;
        }
    };
    app->HeightmapMove(number(moveX), number(moveY));
}

void TerrainTab::OnTerrainGenerate(MyGUI::Widget* w)
{
    if (w && Cur()) app->GenerateTerrain(w->getName());
}

void TerrainTab::OnAlignTerrain(MyGUI::Widget*)
{
    if (Cur()) app->AlignTerrainToRoad();
}

void TerrainTab::OnAlignHorizon(MyGUI::Widget*)
{
    if (Cur()) app->AlignHorizon(pSet->alignBaseTer, pSet->alignBelow);
}

void TerrainTab::StepTerrain(int step)
{
    const int n = app && app->scene ? int(app->scene->tds.size()) : 0;
    if (n < 1) return;
    app->terIndex = (app->terIndex + step + n) % n;
    UpdateTerrainGui();
}

void TerrainTab::OnTersPrev(MyGUI::Widget*)
{
    StepTerrain(-1);
}
void TerrainTab::OnTersNext(MyGUI::Widget*)
{
    StepTerrain(1);
}
void TerrainTab::OnUpdateTerrain(MyGUI::Widget*)
{
    app->RequestUpdateTrack();
}

namespace
{
// Noise presets of a layer's blend noise: frequency, octaves, persistence, power.
struct NoisePreset
{
    float freq;
    int oct;
    float pers, pow;
};
const NoisePreset NoisePresets[15] = {
    {30.4f, 3, 0.33f, 1.5f}, {36.6f, 4, 0.49f, 1.9f}, {30.7f, 3, 0.3f, 1.5f},  {29.5f, 2, 0.13f, 1.8f},
    {40.5f, 3, 0.43f, 2.f},  {25.3f, 3, 0.3f, 1.2f},  {31.3f, 5, 0.7f, 2.f},   {28.4f, 4, 0.7f, 1.5f},
    {34.5f, 4, 0.4f, 0.9f},  {34.3f, 4, 0.54f, 1.f},  {44.6f, 2, 0.3f, 1.1f},  {48.2f, 3, 0.12f, 1.6f},
    {56.6f, 4, 0.49f, 2.f},  {60.4f, 4, 0.51f, 2.f},  {62.6f, 3, 0.12f, 2.1f},
};
} // namespace

void TerrainTab::UpdateLayerGui()
{
    vl::TerrainData* cur = Cur();
    vl::TerrainLayer& l =
        (cur ? *cur : none).layersAll[size_t(std::clamp(curLayer, 0, vl::TerrainData::kLayers - 1))];
    layOn.SetPtr(&l.on);
    layOn.Update();
    // The texture without its "_d.jpg" ending.
    if (texDiff)
        texDiff->setCaption(l.texFile.size() > 6 ? l.texFile.substr(0, l.texFile.size() - 6) : l.texFile);
}

void TerrainTab::OnTabTerLay(MyGUI::TabControl*, size_t index)
{
    curLayer = index < size_t(vl::TerrainData::kLayers) ? int(index) : 0;
    UpdateLayerGui();
}

void TerrainTab::OnTerLayOn(Check*)
{
    vl::TerrainData* td = Cur();
    if (!td) return;
    td->UpdateLayers();
    if (td->layers.empty()) // the last used layer stays on
    {
        td->layersAll[size_t(curLayer)].on = true;
        td->UpdateLayers();
        layOn.Update();
    }
    app->RequestUpdateTrack();
}

void TerrainTab::OnTerLN(MyGUI::Widget* w)
{
    vl::TerrainData* td = Cur();
    if (!td || !w || w->getName().size() <= 6) return;
    const int i = std::atoi(w->getName().c_str() + 6);
    if (i < 0 || i >= 15) return;
    vl::TerrainLayer& l = td->layersAll[size_t(curLayer)];
    const NoisePreset& p = NoisePresets[i];
    l.nFreq[0] = p.freq, l.nOct[0] = p.oct, l.nPers[0] = p.pers, l.nPow[0] = p.pow;
    UpdateLayerGui();
    app->RequestUpdateTrack(); // the blend weights come from the noise
}
