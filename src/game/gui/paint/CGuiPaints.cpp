// The paints page of the game window: the paint of one slot, the shared palette.
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include "game/gui/paint/PaintList.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/PaintsIni.h"
#include "common/settings/Settings.h"
#include "render/CarPaintLook.h"
#include <MyGUI.h>
#include <algorithm>
#include <chrono>

namespace
{
// Text passes through MyGUI's language manager, which swaps tags such as #{P_1color} for the text
// of the current language.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

constexpr const char* IconTexture = "paint_icons.png";
enum IconCell
{
    CellDisc = 0,  // the base disc
    CellGloss = 1, // the highlight
    CellFill = 2,  // plain white: the colour preview
    CellShape = 3, // the second and third colours
    CellFrame = 4  // the frame around the chosen paint
};
// The atlas is read as one row of 32-pixel cells, so CellShape (3) gives the rectangle at x = 96,
// y = 0.
MyGUI::IntCoord Cell(int c) { return MyGUI::IntCoord(c * 32, 0, 32, 32); }

// Range and curve of one slider, handed to InitFD by InitPaintsPage; name is also the key under
// which Sv finds the slider.
struct PaintSlider
{
    const char* name;
    float lo, hi, power;
};
// Colour value sliders, then the mixing and body sliders.
const PaintSlider PaintSliders[] = {
    {"PaintH", 0.f, 1.f, 1.f},         {"PaintS", 0.f, 1.f, 1.f},         {"PaintV", 0.f, 1.f, 1.f},
    {"Paint1Mul", 0.f, 0.8f, 2.f},     {"Paint2Mul", 0.f, 6.f, 1.f},      {"Paint3Mul", 0.f, 6.f, 1.f},
    {"PaintGloss", 0.f, 1.3f, 1.5f},   {"PaintRough", 0.01f, 1.f, 1.f},   {"PaintClearCoat", 0.f, 1.f, 1.f},
    {"PaintClearCoatRough", 0.f, 1.f, 1.f}, {"PaintFresnel", 0.f, 1.f, 1.f}};

// Tab indexes of the ColorType control. TabColour and TabShown rely on the same numbering, so the
// tabs in the layout must keep their order.
constexpr int TabMix = 5, TabLight = 6;
// The colour a colour tab edits, or none (the mixing tab).
PaintHsv* TabColour(CarPaint& p, int tab)
{
    switch (tab)
    {
    case 0: return &p.clr[0];
    case 1: return &p.clr[1];
    case 2: return &p.clr3[0];
    case 3: return &p.clr3[1];
    case 4: return &p.clr3[2];
    case TabLight: return &p.clr_light;
    default: return nullptr;
    }
}
// One-colour paints use tab 0, two-colour paints tabs 0 and 1, three-colour paints tabs 2 to 4 and
// the mixing tab; the light tab serves all of them.
bool TabShown(int tab, int type)
{
    switch (tab)
    {
    case 0: return type == 0 || type == 1;
    case 1: return type == 1;
    case TabLight: return true;
    default: return type == 2;
    }
}
// valueFactor scales just the third component, which darkens a colour without changing its hue or
// saturation.
MyGUI::Colour Rgb(const PaintHsv& h, float valueFactor = 1.f)
{
    const auto c = vl::render::PaintRgb({h[0], h[1], h[2] * valueFactor});
    return MyGUI::Colour(c[0], c[1], c[2], 1.f);
}
} // namespace

// The clamp keeps the result a valid index into the paint arrays even when the player tab is out
// of range: -1 gives slot 0.
int CGui::PaintSlot() const
{
    return std::clamp(carPlayerTab, 0, GameSetup::MaxPaints - 1);
}

// This is the GUI's copy, the one being edited. Cars paint from pSet->game.paints, so an edit
// reaches them after UpdatePaint or ApplyPaintToCars has copied it over.
CarPaint& CGui::SlotPaint()
{
    return pSet->gui.paints[size_t(PaintSlot())];
}

// Null as long as the app, its scene or the scene's data is missing, so each caller has to cope
// with having no palette. The pointer is borrowed; the data keeps ownership.
static PaintsIni* Palette(App* app)
{
    return app && app->sc && app->sc->data ? app->sc->data->paints.get() : nullptr;
}

// Must run when the layouts are destroyed: UpdatePaintsList destroys whatever paintIcons and
// paintLabels still hold, and the other methods take a null handle as "not there" and skip it.
void CGui::ResetPaintHandles()
{
    paintIcons.clear(), paintLabels.clear(); // went with the layouts
    imgPaint = imgPaintCur = nullptr;
    txPaintRgb = nullptr;
    tabColorType = nullptr;
    panPaintAdj = panPaintHSV = panPaintMix = plrPaints = nullptr;
    scvPaints = nullptr;
}

void CGui::InitPaintsPage()
{
    for (const PaintSlider& s : PaintSliders)
    {
        // paintScratch is a placeholder target; UpdatePaint below points the sliders at the fields
        // of the slot's own paint.
        Sv(s.name).InitFD(s.name, &paintScratch.gloss, s.lo, s.hi, s.power, 2, 4);
        // The empty() test here and on the other controls keeps a repeated init from adding the
        // handler twice, which would run it twice per change.
        if (Sv(s.name).eventChanged.empty()) Sv(s.name).eventChanged += MyGUI::newDelegate(this, &CGui::OnPaintSlider);
    }
    imgPaint = Find<MyGUI::ImageBox>("ImgPaint");
    imgPaintCur = Find<MyGUI::ImageBox>("ImgPaintCur");
    txPaintRgb = Find<MyGUI::TextBox>("txPaintRgb");
    if (imgPaint) imgPaint->setImageTexture(IconTexture), imgPaint->setImageCoord(Cell(CellFill));
    if (imgPaintCur)
        imgPaintCur->setImageTexture(IconTexture), imgPaintCur->setImageCoord(Cell(CellFrame)),
            imgPaintCur->setNeedMouseFocus(false);

    SliderValue& rate = Sv("PaintRate");
    rate.Init("PaintRate", &paintScratch.rate, 0, 3);
    if (rate.eventChanged.empty()) rate.eventChanged += MyGUI::newDelegate(this, &CGui::OnPaintRate);
    SliderValue& type = Sv("PaintType");
    type.valueTexts = {{0, Tr("#{P_1color}")}, {1, Tr("#{P_2colors}")}, {2, Tr("#{P_3colors}")}};
    type.Init("PaintType", &paintScratch.type, 0, 2);
    if (type.eventChanged.empty()) type.eventChanged += MyGUI::newDelegate(this, &CGui::OnPaintType);

    tabColorType = Find<MyGUI::TabControl>("ColorType");
    if (tabColorType && tabColorType->eventTabChangeSelect.empty())
        tabColorType->eventTabChangeSelect += MyGUI::newDelegate(this, &CGui::OnPaintColorTab);
    Check& line = Ck("chkPaintNewLine");
    line.Init("chkPaintNewLine", &paintScratch.new_line);
    if (line.eventChanged.empty()) line.eventChanged += MyGUI::newDelegate(this, &CGui::OnPaintNewLine);
    Check& adj = Ck("chkPaintAdj");
    // Unlike the other controls this one is bound to a setting, not to a field of the paint, so
    // UpdatePaintSliders never repoints it.
    adj.Init("chkPaintAdj", &pSet->paintAdj);
    if (adj.eventChanged.empty()) adj.eventChanged += MyGUI::newDelegate(this, &CGui::OnPaintAdjust);
    panPaintAdj = Find<MyGUI::Widget>("panPaintAdj");
    panPaintHSV = Find<MyGUI::Widget>("panPaintHSV");
    panPaintMix = Find<MyGUI::Widget>("panPaintMix");
    if (panPaintAdj) panPaintAdj->setVisible(pSet->paintAdj);
    // The icons are built further down, so the frame gets its place from the UpdatePaintSelection
    // call at the end of UpdatePaintsList.
    UpdatePaint(true);

    plrPaints = Find<MyGUI::Widget>("PlrPaints");
    scvPaints = Find<MyGUI::ScrollView>("scvPaints");
    // the frame goes with the icons it marks, scrolled with them
    if (imgPaintCur && scvPaints) imgPaintCur->attachToWidget(scvPaints);
    UpdatePaintsList();
    // OnPaintButton tells these buttons apart by widget name, so a new button needs its name both
    // here and there.
    for (const char* n : {"PaintRandom", "PaintSave", "PaintAdd", "PaintDel", "PaintLoad", "PaintLoadDef"})
        if (auto* b = Find<MyGUI::Button>(n); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnPaintButton);
}

// Brings everything in line after the slot's paint was replaced as a whole or another slot was
// chosen. The sliders are repointed first, so they no longer refer to the previous slot.
void CGui::UpdatePaint(bool applyToCars)
{
    UpdatePaintSliders();
    // Copied here as well as in ApplyPaintToCars, because that one is optional and returns early
    // while the GUI isn't ready.
    pSet->game.paints[size_t(PaintSlot())] = SlotPaint();
    UpdatePaintSelection();
    if (applyToCars) ApplyPaintToCars();
    UpdatePaintImage();
}

void CGui::UpdatePaintSliders()
{
    const int tab = tabColorType ? int(tabColorType->getIndexSelected()) : 0;
    CarPaint& p = SlotPaint();
    // Slider i edits component i of the colour, which is why H, S and V must stay the first three
    // entries of PaintSliders. The mixing tab has no colour, and its HSV panel is hidden below.
    if (PaintHsv* c = TabColour(p, tab))
        for (int i = 0; i < 3; ++i) Sv(PaintSliders[i].name).SetPtrF(&(*c)[size_t(i)]);
    if (tabColorType)
        for (size_t t = 0; t < tabColorType->getItemCount(); ++t)
            tabColorType->setButtonWidthAt(t, TabShown(int(t), p.type) ? -1 : 1);
    if (panPaintHSV) panPaintHSV->setVisible(tab != TabMix);
    if (panPaintMix) panPaintMix->setVisible(tab == TabMix);

    Sv("Paint1Mul").SetPtrF(&p.p1all);
    Sv("Paint2Mul").SetPtrF(&p.p2mul);
    Sv("Paint3Mul").SetPtrF(&p.p3pow);
    Ck("chkPaintNewLine").SetPtr(&p.new_line);
    Sv("PaintRate").SetPtrI(&p.rate);
    Sv("PaintGloss").SetPtrF(&p.gloss);
    Sv("PaintGloss").SetVisible(tab == 0);
    Sv("PaintRough").SetPtrF(&p.rough);
    Sv("PaintClearCoat").SetPtrF(&p.clear_coat);
    Sv("PaintClearCoatRough").SetPtrF(&p.clear_rough);
    Sv("PaintFresnel").SetPtrF(&p.fresnel);
    Sv("PaintType").SetPtrI(&p.type);
}

void CGui::UpdatePaintImage()
{
    const int tab = tabColorType ? int(tabColorType->getIndexSelected()) : 0;
    CarPaint& p = SlotPaint();
    // The preview and its RGB text disappear only for a three-colour paint on the mixing tab,
    // where no single colour is being edited.
    const bool shown = !(p.type == 2 && tab == TabMix);
    if (imgPaint) imgPaint->setVisible(shown);
    if (txPaintRgb) txPaintRgb->setVisible(shown);
    if (!shown) return;
    // The light tab wins over the type, and a one-colour paint otherwise shows clr[0] whatever the
    // tab.
    const PaintHsv* c = tab == TabLight ? &p.clr_light : p.type == 0 ? &p.clr[0] : TabColour(p, tab);
    // Reached when the tab has no colour of its own, for example a two-colour paint while tab 5 is
    // still selected.
    if (!c) c = &p.clr[0];
    const MyGUI::Colour rgb = Rgb(*c);
    if (imgPaint) imgPaint->setColour(rgb);
    if (txPaintRgb)
        txPaintRgb->setCaption("RGB: " + vl::FloatToStr(rgb.red, 2, 4) + " " + vl::FloatToStr(rgb.green, 2, 4) + " " +
                               vl::FloatToStr(rgb.blue, 2, 4));
}

void CGui::UpdatePaintSelection()
{
    if (!imgPaintCur) return;
    const PaintsIni* pal = Palette(pApp);
    const int c = pSet->car_clr;
    // car_clr is -1 when the slot's paint is not from the palette. The icon count is tested too,
    // because the palette can hold paints before their icons are built.
    const bool on = pal && c >= 0 && c < int(pal->paints.size()) && c < int(paintIcons.size());
    imgPaintCur->setVisible(on);
    if (!on) return;
    const MyGUI::Widget* icon = paintIcons[size_t(c)];
    // The frame stands 3 pixels out on each side: an icon at (5, 5) and 26 wide gets a frame at
    // (2, 2) and 32 wide. Both are children of scvPaints, so their coordinates match.
    imgPaintCur->setCoord(icon->getLeft() - 3, icon->getTop() - 3, icon->getWidth() + 6, icon->getHeight() + 6);
}

void CGui::ApplyPaintToCars()
{
    if (!bGuiReady) return;
    const int slot = PaintSlot();
    pSet->game.paints[size_t(slot)] = SlotPaint(); // the car models paint from the played setup
    const auto& cars = pApp->cars;
    for (size_t i = 0; i < cars.size(); ++i)
    {
        CarModel* cm = cars[i].get();
        if (!cm) continue;
        const int type = int(cm->type);
        // Slots 6 and 7 pick cars by type: 7 the track ghost, 6 the other types above 2. Any other
        // slot is an index into cars, so slot 1 repaints cars[1] alone.
        const bool hit = slot == 6   ? type > 2 && type != CMT_TrackGhostCar
                         : slot == 7 ? type == CMT_TrackGhostCar
                                     : int(i) == slot;
        if (hit) cm->SetPaint();
    }
}

// Writes the edited paint back over the chosen palette entry, in memory; the PaintSave button
// writes the file. With no valid choice nothing is stored.
void CGui::StorePaintToList()
{
    PaintsIni* pal = Palette(pApp);
    const int c = pSet->car_clr;
    if (pal && c >= 0 && c < int(pal->paints.size())) pal->paints[size_t(c)] = SlotPaint();
}

// Rebuilds the whole list from the palette. It has to run after any change of order, count, rating
// or line breaks, since each icon carries its paint's index and a position computed from those
// before it.
void CGui::UpdatePaintsList()
{
    const auto start = std::chrono::steady_clock::now();
    if (pMyGui)
    {
        // Destroying an icon also destroys the images layered on it, which are its children and so
        // aren't recorded in paintIcons.
        for (MyGUI::Widget* w : paintIcons) pMyGui->destroyWidget(w);
        for (MyGUI::Widget* w : paintLabels) pMyGui->destroyWidget(w);
    }
    paintIcons.clear(), paintLabels.clear();
    PaintsIni* pal = Palette(pApp);
    if (!scvPaints || !pal) return;

    const int h = pal->imgSize;
    // one image of the atlas: a top-level one is raised by its rating's growth
    auto icon = [&](MyGUI::Widget* parent, int u, bool top, int x, int y, int size, int cell, bool focus,
                    const PaintHsv* hsv, float factor)
    {
        // Raising by half the growth keeps icons of different ratings centred on one line: rating
        // 0 sits at y + 3, rating 3 (u = 18) at y - 6 and is 18 pixels larger.
        auto* img = parent->createWidget<MyGUI::ImageBox>(
            "ImageBox", MyGUI::IntCoord(x, top ? y + (6 - u) / 2 : y, size - 1 + u, size - 1 + u), MyGUI::Align::Default);
        img->setImageTexture(IconTexture);
        img->setImageCoord(Cell(cell));
        // Only the base disc takes the mouse; the layers above it let clicks and tooltips through
        // to it.
        img->setNeedMouseFocus(focus);
        if (hsv) img->setColour(Rgb(*hsv, factor));
        CGuiCom::SetOrigPos(img, "GameWnd");
        return img;
    };
    int x = 5, y = 5, column = 0, rowMax = 0;
    auto newRow = [&]
    {
        column = 0, x = 5;
        // Two thirds of the row's largest growth is added to the row height: a rating 3 icon (u =
        // 18) moves the next row down by 12 more pixels.
        y += 6 + h + (2 * rowMax) / 3;
        rowMax = 0;
    };
    for (size_t i = 0; i < pal->paints.size(); ++i)
    {
        CarPaint& p = pal->paints[i];
        const int u = 6 * p.rate;
        rowMax = std::max(rowMax, u);
        if (!p.group.empty())
        {
            std::string title = p.group;
            // A group name holds '@' where a language tag needs '#', so "@{Name}" becomes
            // "#{Name}" before Tr looks it up.
            std::replace(title.begin(), title.end(), '@', '#');
            auto* t = scvPaints->createWidget<MyGUI::TextBox>("TextBox", MyGUI::IntCoord(x, y + 6, 320, h),
                                                              MyGUI::Align::Left | MyGUI::Align::Top);
            t->setCaption(Tr(title));
            t->setNeedMouseFocus(false);
            CGuiCom::SetOrigPos(t, "GameWnd");
            paintLabels.push_back(t);
            newRow();
        }
        MyGUI::ImageBox* img = nullptr;
        if (p.type == 0 || p.type == 1)
        {
            img = icon(scvPaints, u, true, x, y, h - 1, CellDisc, true, &p.clr[0], 1.f);
            if (p.type == 1) icon(img, u, false, h * 8 / 32, 0, h - 1, CellShape, false, &p.clr[1], 1.f);
        }
        else
        {
            // The base disc takes the third colour, dimmed while p1all is below 0.3: 0.15 halves
            // its value, 0.3 and more leave it full. The other two colours are layered on top.
            img = icon(scvPaints, u, true, x, y, h - 1, CellDisc, true, &p.clr3[2], std::min(p.p1all / 0.3f, 1.f));
            icon(img, u, false, 0, 0, h * 33 / 32, CellShape, false, &p.clr3[1], 1.f);
            icon(img, u, false, h * 14 / 32, h * 14 / 32, h * 20 / 32, CellShape, false, &p.clr3[0], 1.f);
        }
        // Remembered in unscaled layout units, so RandomPaint can scroll to the paint it picked.
        p.list_y = y;
        // A rougher paint gets a wider highlight: rough 0.5 with h = 32 gives 0.5 * 2.5 * 32 + 2 =
        // 42, and 64 is the limit.
        MyGUI::ImageBox* gloss =
            icon(img, u, false, 0, 0, std::min(int(p.rough * 2.5f * float(h) + 2.f), 64), CellGloss, false, nullptr, 1.f);
        // The highlight fades out with either clear coat or gloss: 0.5 and 0.6 give an alpha of
        // 0.6, and a zero in one of them hides it.
        gloss->setAlpha(std::min(2.f * p.clear_coat * p.gloss, 1.f));

        img->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnPaintIconClick);
        // OnPaintIconClick reads the palette index back from this string.
        img->setUserString("i", std::to_string(i));
        img->setNeedToolTip(true);
        img->setUserString("tip", std::to_string(i) + "\n" + Tr("#{TipCarColor}"));
        if (pGuiCom) img->eventToolTip += MyGUI::newDelegate(pGuiCom, &CGuiCom::OnToolTip);
        paintIcons.push_back(img);

        ++column;
        x += u + h;
        // A row ends when it has perRow icons or at a paint that asks for a new line after it.
        if (column >= pal->perRow || p.new_line) newRow();
    }
    scvPaints->setCanvasSize(scvPaints->getViewCoord().width, y + h + 3 * 6 + rowMax);
    // Sizing comes before UpdatePaintSelection, which copies the icons' current coordinates for
    // the frame.
    if (bGuiReady && pGuiCom && plrPaints) pGuiCom->DoSizeGUI(plrPaints->getEnumerator());
    UpdatePaintSelection();
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    LogO(":::* Time upd Paints: " + vl::FloatToStr(ms, 0, 3) + " ms");
}

void CGui::PaintListNext(int step)
{
    const PaintsIni* pal = Palette(pApp);
    // A missing palette counts as 0 paints, so the return below also covers the later use of pal.
    const int next = paintlist::Step(pSet->car_clr, step, pal ? int(pal->paints.size()) : 0);
    if (next < 0) return; // an empty palette has nothing to step to
    pSet->car_clr = next;
    SlotPaint() = pal->paints[size_t(next)];
    UpdatePaint(true);
}

void CGui::RandomPaint()
{
    static std::mt19937 rng{std::random_device{}()};
    CarPaint& p = SlotPaint();
    PaintsIni* pal = Palette(pApp);
    if (pSet->paintAdj)
    {
        // The randomized paint is no longer the palette's, and with -1 later slider edits don't
        // overwrite the entry chosen before.
        pSet->car_clr = -1;
        paintlist::Randomize(p, rng);
    }
    else
    {
        const int i = paintlist::RandomIndex(pal ? int(pal->paints.size()) : 0, rng);
        if (i < 0) return;
        pSet->car_clr = i;
        p = pal->paints[size_t(i)];
    }
    // The light colour is derived from the paint, so it is refreshed before UpdatePaint copies the
    // paint to the cars.
    p.UpdateLightColour();
    UpdatePaint(true);
    if (!pSet->paintAdj && scvPaints)
    {
        const float viewH = float(MyGUI::RenderManager::getInstance().getViewSize().height);
        // list_y is scaled from a 600-pixel-high layout to the view: list_y 100 in a view 1200
        // high scrolls to about -180. The factor 0.9 stops a little short, and the offset is
        // negative to scroll down.
        scvPaints->setViewOffset(MyGUI::IntPoint(0, -int(float(p.list_y) * (viewH / 600.f) * 0.9f)));
    }
}

// The slider has already written into the slot's paint through its bound pointer, so what remains
// is to pass the value on. The icons aren't rebuilt for each move.
void CGui::OnPaintSlider(SliderValue*)
{
    ApplyPaintToCars();
    UpdatePaintImage();
    StorePaintToList();
}

// The rating sets the icon size and so shifts the icons after it, hence the full rebuild.
void CGui::OnPaintRate(SliderValue*)
{
    StorePaintToList();
    UpdatePaintsList();
}

void CGui::OnPaintNewLine(Check*)
{
    StorePaintToList();
    UpdatePaintsList();
}

void CGui::OnPaintType(SliderValue*)
{
    // Moves to the first tab valid for the new type, since the selected one may just have been
    // squeezed away. UpdatePaintSliders then binds H, S and V to that tab's colour.
    if (tabColorType) tabColorType->setIndexSelected(SlotPaint().type == 2 ? 2 : 0);
    SlotPaint().UpdateLightColour();
    UpdatePaintSliders();
    ApplyPaintToCars();
    UpdatePaintImage();
    StorePaintToList();
}

// Changes which colour is edited and shown, not the paint, so cars and palette are left alone.
void CGui::OnPaintColorTab(MyGUI::TabControl*, size_t)
{
    UpdatePaintSliders();
    UpdatePaintImage();
}

void CGui::OnPaintAdjust(Check*)
{
    // A plain toggle stays in step with the checkbox because InitPaintsPage set the panel's
    // visibility from the same setting.
    if (panPaintAdj) panPaintAdj->setVisible(!panPaintAdj->getVisible());
}

void CGui::OnPaintIconClick(MyGUI::Widget* w)
{
    PaintsIni* pal = Palette(pApp);
    if (!pal || !w) return;
    const int n = int(pal->paints.size());
    // The palette may have shrunk since the choice was made; an index past its end counts as no
    // choice.
    if (pSet->car_clr >= n) pSet->car_clr = -1;
    const int c = pSet->car_clr;
    int a = -1;
    try
    {
        // stoi throws when the string is missing or not a number, and the click is then ignored.
        a = std::stoi(w->getUserString("i"));
    }
    catch (const std::exception&)
    {
        return;
    }
    if (a < 0 || a >= n) return;
    // With a paint already chosen, Alt swaps it with the clicked one and Shift moves it there;
    // without one, both fall through to a plain pick. Reordering rebuilds the list to renew the
    // icons' indexes.
    if (pApp->altHeld && c >= 0)
        paintlist::Swap(pal->paints, c, a), UpdatePaintsList();
    else if (pApp->shiftHeld && c >= 0)
        paintlist::Move(pal->paints, c, a), UpdatePaintsList();
    else
    {
        pSet->car_clr = a;
        SlotPaint() = pal->paints[size_t(a)];
        UpdatePaint(true);
    }
}

void CGui::OnPaintButton(MyGUI::Widget* w)
{
    PaintsIni* pal = Palette(pApp);
    const std::string n = w ? w->getName() : "";
    // Handled before the palette test, because random values for the slot's own paint need no
    // palette.
    if (n == "PaintRandom") return RandomPaint();
    if (!pal) return;
    if (n == "PaintAdd")
    {
        if (!paintlist::Add(pal->paints, pSet->car_clr, SlotPaint()))
        {
            LogO("!Paints: the list is full at " + std::to_string(PaintsIni::MaxPaints) + " paints, nothing added");
            return;
        }
    }
    else if (n == "PaintDel")
        pSet->car_clr = paintlist::Delete(pal->paints, pSet->car_clr);
    else if (n == "PaintSave")
    {
        const std::string path = PathManager::UserConfigDir + "/paints.ini";
        if (!pal->Save(path)) ShowSaveFailed("#{Paint} - #{Save}", path);
        else LogO("Paints saved: " + std::to_string(pal->paints.size()) + " to " + path);
        // Saving changes nothing in the list, so the rebuild at the end is skipped; adding,
        // deleting and loading need it.
        return;
    }
    else if (n == "PaintLoad" || n == "PaintLoadDef")
        pApp->sc->data->LoadPaints(n == "PaintLoadDef");
    UpdatePaintsList();
}
