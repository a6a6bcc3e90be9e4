/*
 * Runs the terrain page of the edit window, between its widgets, the current terrain's record and
 * App. Init binds sliders and checks to a placeholder record and the generator and alignment
 * sliders to the settings, then UpdateTerrainGui moves the terrain binders to the current record.
 * That re-pointing must follow whenever another record becomes current, or the widgets go on
 * editing the earlier one. Button handlers hold little logic: they check for a terrain, pass the
 * work to App and refresh the page where the record may have changed. Generator sliders only raise
 * a flag in App, while UpdateGenPreview does the drawing.
 */
#include "gui/TerrainTab.h"
#include "gui/SliderRow.h"
#include "app/App.h"
#include "gui/TabWidgets.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include "terrain/TerrainGenerator.h"
#include <MyGUI.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>

// A null app leaves pSet null as well, and Init and UpdateGenPreview both stop on that.
TerrainTab::TerrainTab(App* a) : layers(a), app(a), pSet(a ? a->pSet : nullptr) {}

template <class T> T* TerrainTab::Find(const char* name)
{
    return FindTabWidget<T>(gui, name, missing);
}

void TerrainTab::BindClick(const char* name, void (TerrainTab::*handler)(MyGUI::Widget*))
{
    BindTabClick(gui, missing, name, this, handler);
}

// Null without an app or a current terrain. The handlers test this first, which also covers their
// later use of app.
vl::TerrainData* TerrainTab::Cur() const
{
    return app ? app->CurTerrainData() : nullptr;
}

// gui and missing are stored first because Find and BindClick read them. The binders must be set
// up before UpdateTerrainGui, which only swaps their pointers and keeps the names, ranges and
// defaults given here.
void TerrainTab::Init(MyGUI::Gui* g, std::vector<std::string>& miss)
{
    gui = g, missing = &miss;
    if (!gui || !pSet) return;
    tabHmap = Find<MyGUI::TabControl>("TabHMapSize");
    // Subscribing only while the event is empty keeps a repeated Init from running the handler
    // twice per change. The binders need this most, as they and their delegates survive Destroy.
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
    BindClick("TersAdd", &TerrainTab::OnTersAdd);
    BindClick("TersDel", &TerrainTab::OnTersDel);
    BindClick("UpdateTerrain", &TerrainTab::OnUpdateTerrain);

    BindValues();
    BindGenerator();
    layers.Init(gui, miss);
    UpdateTerrainGui();
    UpdateGenPreview();
}

// Sets ranges and defaults once, against the placeholder. The slots in values and checks are fixed
// by number here, and UpdateTerrainGui has to use the same numbers for the same fields.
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

// These sliders edit the settings and not a terrain, so their pointers stay the same when the
// current terrain changes.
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
    // The loop below indexes rows by generator's size, so a row added without growing the array,
    // or the reverse, must not compile.
    static_assert(std::size(rows) == std::tuple_size<decltype(generator)>::value);
    // Row order matters: places 1 to 6 are the ones that redraw the preview, so a row inserted
    // among or before them shifts which sliders do. TerGenScale at 0 and TerGenMul at 7 stay
    // outside.
    for (size_t i = 0; i < generator.size(); ++i)
    {
        InitSlider(generator[i], rows[i]);
        // offsets, frequency, octaves, persistence and power shape the preview
        if (i >= 1 && i <= 6 && generator[i].eventChanged.empty())
            generator[i].eventChanged += MyGUI::newDelegate(this, &TerrainTab::OnTerGenChange);
    }
    genPreview = Find<MyGUI::ImageBox>("TerGenPrv");
    align[0].InitFD("AlignWidthAdd", &s.alignWidthAdd, 0.f, 20.f, 1.f, 1, 4);
    align[0].SetDefaultF(8.f);
    align[1].InitFD("AlignSmooth", &s.alignSmooth, 0.f, 6.f, 1.f, 1, 3);
    align[1].SetDefaultF(2.f);
    align[2].Init("AH_BaseTer", &s.alignBaseTer, 0, 8);
    align[2].SetDefaultI(0);
    align[3].InitFD("AH_Below", &s.alignBelow, 0.f, 160.f, 2.f, 2, 4);
    align[3].SetDefaultF(10.f);
}

// Drops widget pointers only. Bound values, ranges and delegates stay for the next Init, and the
// null gui turns UpdateTerrainGui into a no-op until then.
void TerrainTab::Destroy()
{
    gui = nullptr, missing = nullptr;
    tabHmap = nullptr, hmapMB = tersCur = nullptr, moveX = moveY = nullptr;
    layers.Destroy();
    genPreview = nullptr;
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
    // Without a terrain the widgets edit the placeholder, so the binders always have a record to
    // point at.
    vl::TerrainData& td = cur ? *cur : none;
    triSize.SetPtrF(&td.fTriangleSize);
    values[0].SetPtrI(&td.iHorizon);
    values[1].SetPtrF(&td.posX), values[2].SetPtrF(&td.posZ);
    values[3].SetPtrF(&td.vegetMul);
    values[4].SetPtrI(&td.reflect);
    for (int i = 0; i < 3; ++i) values[size_t(5 + i)].SetPtrF(&td.clrDiff[size_t(i)]);
    // Same order as the checks in BindValues; a swap here would make a box toggle another box's
    // flag.
    bool* flags[] = {&td.collis, &td.emissive, &td.bL, &td.bR, &td.bF, &td.bB};
    for (size_t i = 0; i < checks.size(); ++i) checks[i].SetPtr(flags[i]);
    for (SliderValue& s : values) s.Update();
    for (Check& c : checks) c.Update();
    triSize.Update();

    layers.Update();
    // The tab is set before the size text, since UpdateHmapSizeText takes its size from the
    // selected tab and not from the record.
    if (tabHmap && cur) tabHmap->setIndexSelected(TabOfHmapSize(cur->iTerSize));
    UpdateHmapSizeText(1.f);
    // terIndex counts from 0 and the text from 1: index 1 of three terrains reads "2 / 3", and no
    // current terrain shows 0.
    const int n = app && app->scene ? int(app->scene->tds.size()) : 0;
    if (tersCur)
        tersCur->setCaption(MyGUI::LanguageManager::getInstance().replaceTags("#{RplCurrent}") + ": " +
                            std::to_string(cur ? app->terIndex + 1 : 0) + " / " + std::to_string(n));
}

// The inverse of HmapSizeOfTab over its seven sizes, 128 to 8192. For 1024 the match is tab 3, as
// 128 << 3 = 1024.
size_t TerrainTab::TabOfHmapSize(int size)
{
    for (size_t i = 0; i < 7; ++i)
        if (HmapSizeOfTab(i) == size) return i;
    return 0;
}

int TerrainTab::HmapSizeFromTab() const
{
    const size_t i = tabHmap ? tabHmap->getIndexSelected() : 0;
    // ITEM_NONE is the largest size_t, which HmapSizeOfTab would clamp to tab 6 and so to 8192; no
    // selection counts as the smallest size instead.
    return HmapSizeOfTab(i == MyGUI::ITEM_NONE ? 0 : i);
}

// Describes the size chosen in the tabs, which may differ from the terrain's own until a button
// applies it. At 1024 with triangles of 1.0 the world text gets 1024 * 1.0 * 0.001 = 1.024,
// rounded to two decimals. Memory is four bytes a sample in whole millions, cut down: 1024 gives 4
// MB, 128 gives 0 MB.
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
    // The world size is derived from the triangle size and has to follow it: 513 vertices at 2.0
    // make 1026.
    td->fTerWorldSize = float(td->iVertsX) * td->fTriangleSize;
    UpdateHmapSizeText(1.f);
}

// The new heightmap takes the size of the selected tab. The page is refreshed only when App
// reports success.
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
            // stoi reads a leading number and ignores the rest, so "3.7" moves by 3. Empty text
            // and numbers too big for an int throw, and both end as 0.
            return std::stoi(e->getCaption().asUTF8());
        }
        catch (const std::exception&)
        {
            return 0;
        }
    };
    app->HeightmapMove(number(moveX), number(moveY));
}

// Shared by the add, subtract and multiply buttons: the widget's name is what tells App which one
// was clicked.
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
    // Adding n keeps a step back from going negative: from index 0 of 3, (0 - 1 + 3) % 3 = 2, the
    // last terrain. This holds for steps down to -n.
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
// A flat terrain of the chosen heightmap size at the Height brush's height.
void TerrainTab::OnTersAdd(MyGUI::Widget*)
{
    // A current terrain is needed even to add one, because UpdateHmapSizeText returns 0 as the
    // size without it.
    if (!Cur()) return;
    const int side = UpdateHmapSizeText(1.f);
    if (!app->AddTerrain(side, app->modeBrushes[size_t(EditMode::Height)].height)) return;
    UpdateTerrainGui();
}
void TerrainTab::OnTersDel(MyGUI::Widget*)
{
    // Refreshed whatever DeleteTerrain did, so that the binders do not stay on a record that is
    // gone.
    if (Cur()) app->DeleteTerrain();
    UpdateTerrainGui();
}
void TerrainTab::OnUpdateTerrain(MyGUI::Widget*)
{
    // app needs no check here: the click is bound in Init, which stops early without settings and
    // so without an app.
    app->RequestUpdateTrack();
}

namespace
{
const char* GenPreviewTex = "TerGenTex";
}

// Only marks the preview as out of date, so several changes before the next redraw cost one
// drawing.
void TerrainTab::OnTerGenChange(SliderValue*)
{
    if (app) app->terGenPreview = true;
}

void TerrainTab::UpdateGenPreview()
{
    if (!genPreview || !pSet) return;
    MyGUI::RenderManager& rm = MyGUI::RenderManager::getInstance();
    MyGUI::ITexture* tex = rm.getTexture(GenPreviewTex);
    // The texture is looked up by name and created only if absent, so later calls draw into the
    // same one.
    if (!tex)
    {
        tex = rm.createTexture(GenPreviewTex);
        tex->createManual(512, 512, MyGUI::TextureUsage::Dynamic | MyGUI::TextureUsage::Write,
                          MyGUI::PixelFormat::R8G8B8A8);
    }
    const EditorSettings& s = *pSet;
    // Parameters not copied here, such as scale and height offset, keep their defaults, which is
    // why those sliders do not ask for a redraw.
    TerrainGenParams p;
    p.ofsX = s.genOfsX, p.ofsY = s.genOfsY, p.freq = s.genFreq, p.octaves = s.genOct;
    p.persist = s.genPersist, p.pow = s.genPow;
    const std::vector<uint32_t> px = GeneratorPreview(p);
    // The loop below writes px.size() words, so the preview may not exceed the texture's 512 x
    // 512. Its swap keeps alpha and green in place: 0xFF112233 becomes 0xFF332211.
    auto* to = static_cast<uint32_t*>(tex->lock(MyGUI::TextureUsage::Write));
    // A failed lock leaves the image as it was, with nothing to unlock.
    if (!to) return;
    // The renderer's texture is A8R8G8B8 in a word: red and blue trade places.
    for (size_t i = 0; i < px.size(); ++i)
        to[i] = (px[i] & 0xFF00FF00u) | (px[i] & 0xFFu) << 16 | (px[i] >> 16 & 0xFFu);
    tex->unlock();
    genPreview->setImageTexture(GenPreviewTex);
}
