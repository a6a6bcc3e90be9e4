/*
 * Runs the editor's brush window: a grid of stored brushes, sliders for the brush in use and a
 * preview of it. Create loads the layout and the brush set, then binds the sliders and fills the
 * grid; Destroy takes it down. The sliders are given pointers into the current brush and the
 * stored set, so BindSliders has to run again when either is replaced. Adding, deleting or loading
 * brushes redraws the atlas picture, the grid and the sliders in turn. curBrush is the index of
 * the selected stored brush, and ready is false while values are being bound.
 */
#include "gui/BrushWindow.h"
#include "app/App.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include "common/gui/WidgetFactories.h"
#include "common/log/Log.h"
#include "common/settings/EditorSettings.h"
#include "terrain/BrushMask.h"
#include <MyGUI.h>
#include <MyGUI_OgreTexture.h>
#include <OgreColourValue.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreTimer.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Names of the buttons in the layout. Create connects those it finds to OnButton, which tells them
// apart by the same names.
const char* const Buttons[] = {"BrushAdd",       "BrushDel",    "BrushesSave", "BrushesLoad",
                               "BrushesLoadDef", "BrushRandom", "BrushRandom2"};

// A manual texture shown in image boxes: the GUI takes it by name, not from a file.
void ShareTexture(const vl::render::PreviewTex& t)
{
    auto& rm = MyGUI::RenderManager::getInstance();
    // A texture that doesn't exist yet or whose name is already registered is left alone.
    if (!t.Texture() || rm.getTexture(t.Name())) return;
    if (auto* g = dynamic_cast<MyGUI::OgreTexture*>(rm.createTexture(t.Name()))) g->setOgreTexture(t.Texture());
}

// A row's title is greener and more saturated the higher its brushes are rated.
MyGUI::Colour TitleColour(int rate)
{
    // Rate 0 gives hue 0.25 and saturation 0.5, rate 4 gives 0.57 and 0.82, rate -2 gives 0.09 and
    // 0.34.
    Ogre::ColourValue c;
    c.setHSB(std::clamp(0.25f + 0.08f * float(rate), 0.f, 1.f), std::clamp(0.5f + 0.08f * float(rate), 0.f, 1.f), 1.f);
    return MyGUI::Colour(c.r, c.g, c.b, 1.f);
}

std::string Tags(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
} // namespace

BrushWindow::~BrushWindow() { Destroy(); }

// Builds the window once: with a window already there it changes nothing and returns true. It
// gives false without a GUI or when the layout lacks the window. The order matters, since textures
// must exist before they are shown by name, and the brush set must be loaded before sliders and
// grid read it.
bool BrushWindow::Create(MyGUI::Gui* g, const std::string& user, const std::string& data)
{
    if (!g || wnd) return wnd != nullptr;
    gui = g, userDir = user, dataDir = data;
    vl::RegisterWidgetFactories();
    if (!SliderValue::gui) SliderValue::gui = gui;
    SliderValue::guiInitialised = &ready;
    // A user folder without its own brush files gets the default ones. Existing files are kept,
    // and a failed copy is passed over.
    for (const char* f : {"/brushes.ini", "/brushes.png"})
    {
        std::error_code ec;
        if (!fs::exists(userDir + f, ec) && fs::exists(dataDir + f, ec)) fs::copy_file(dataDir + f, userDir + f, ec);
    }
    roots = MyGUI::LayoutManager::getInstance().loadLayout("Editor_Brush.layout");
    wnd = gui->findWidget<MyGUI::Window>("BrushWnd", false);
    if (!wnd)
    {
        LogO("Brush window: no BrushWnd in Editor_Brush.layout");
        return false;
    }
    for (int r = 0; r < 10; ++r)
    {
        const std::string n = std::to_string(r);
        // castType with false gives null for a widget of another type instead of an error, so
        // ShowRows tests for null before use.
        rows[size_t(r)] = {wnd->findWidget("brTxt" + n)->castType<MyGUI::TextBox>(false),
                           wnd->findWidget("brVal" + n)->castType<MyGUI::TextBox>(false),
                           wnd->findWidget("brKey" + n)->castType<MyGUI::TextBox>(false)};
    }
    grid = wnd->findWidget("svBrushes")->castType<MyGUI::ScrollView>(false);
    frame = wnd->findWidget("imgBrCur");
    picture = wnd->findWidget("imgBrPrv")->castType<MyGUI::ImageBox>(false);
    name = wnd->findWidget("BrName")->castType<MyGUI::EditBox>(false);
    adjustPanel = wnd->findWidget("panBrushAdj");
    for (const char* b : Buttons)
        if (MyGUI::Widget* w = wnd->findWidget(b)) w->eventMouseButtonClick += MyGUI::newDelegate(this, &BrushWindow::OnButton);
    if (name) name->eventEditTextChange += MyGUI::newDelegate(this, &BrushWindow::OnBrushName);
    if (MyGUI::Widget* c = wnd->findWidget("chkBrushAdj"))
    {
        c->eventMouseButtonClick += MyGUI::newDelegate(this, &BrushWindow::OnAdjust);
        if (auto* b = c->castType<MyGUI::Button>(false)) b->setStateSelected(app.pSet->brushAdjust);
    }
    if (adjustPanel) adjustPanel->setVisible(app.pSet->brushAdjust);

    ScaleWindow();
    // Room for 16 x 16 pictures of 128 pixels, the tiles CreateBrushGrid cuts out.
    atlas.Create(2048, 2048, "PrvBrushes");
    current.Create(256, 256, "PrvBrush");
    ShareTexture(atlas), ShareTexture(current);
    if (picture) picture->setImageTexture("PrvBrush");
    app.brushSet.Load(UserIni());
    atlas.Load(userDir + "/brushes.png", true);
    BindSliders();
    CreateBrushGrid();
    // Stays false until the widgets are bound. UpdateCurrent comes after it and draws the first
    // preview.
    ready = true;
    UpdateCurrent();
    return true;
}

// Can be called twice: the second call finds gui null and returns. The widget pointers are just
// dropped, because unloading the layout destroys the widgets.
void BrushWindow::Destroy()
{
    if (!gui) return;
    ready = false;
    // Taken back only if it still points to this window's flag; another owner's flag stays.
    if (SliderValue::guiInitialised == &ready) SliderValue::guiInitialised = nullptr;
    brushImages.clear(), brushTexts.clear();
    if (!roots.empty()) MyGUI::LayoutManager::getInstance().unloadLayout(roots);
    roots.clear();
    wnd = nullptr, grid = nullptr, frame = nullptr, picture = nullptr, name = nullptr, adjustPanel = nullptr;
    gui = nullptr;
}

void BrushWindow::SetVisible(bool v)
{
    if (wnd) wnd->setVisible(v);
}
bool BrushWindow::Visible() const { return wnd && wnd->getVisible(); }

// Uses the inherited visibility, so a window under a hidden parent doesn't take the mouse.
bool BrushWindow::TakesMouse(int x, int y) const
{
    return wnd && wnd->getInheritedVisible() && wnd->getAbsoluteCoord().inside(MyGUI::IntPoint(x, y));
}

// Gives the GUI the moves over the window and one more after the pointer leaves, so a highlighted
// widget learns that the pointer is gone. The result is true only while the pointer is over the
// window.
bool BrushWindow::PointerMoved(int x, int y, int wheel)
{
    const bool over = TakesMouse(x, y);
    if (over || hover) MyGUI::InputManager::getInstance().injectMouseMove(x, y, wheel);
    hover = over;
    return over;
}

// A press belongs to the window if it starts over it, and its release then goes to the GUI even
// when the pointer has left. Without that a dragged slider would never be let go. The release of a
// press that began elsewhere gives false, so the caller can use it.
bool BrushWindow::TakesButton(bool down, int x, int y, int button)
{
    // One bit per held button: button 0 is 1, button 2 is 4. The mask keeps the shift within eight
    // bits.
    const unsigned bit = 1u << unsigned(button & 7);
    MyGUI::InputManager& in = MyGUI::InputManager::getInstance();
    if (down)
    {
        if (!TakesMouse(x, y)) return false;
        heldButtons |= bit; // the pointer's move over the window has been given to the GUI
        in.injectMousePress(x, y, MyGUI::MouseButton::Enum(button));
        return true;
    }
    if (!(heldButtons & bit)) return false;
    heldButtons &= ~bit;
    in.injectMouseRelease(x, y, MyGUI::MouseButton::Enum(button));
    return true;
}

void BrushWindow::ShowRows(const std::array<BrushRow, 10>& r)
{
    if (!wnd) return;
    for (size_t i = 0; i < r.size(); ++i)
    {
        const std::string* texts[3] = {&r[i].label, &r[i].value, &r[i].key};
        for (size_t k = 0; k < 3; ++k)
        {
            MyGUI::TextBox* t = rows[i][k];
            if (!t) continue;
            // Captions may hold language tags, which are replaced here at each call.
            t->setCaption(Tags(*texts[k]));
            t->setVisible(r[i].visible);
            // Row 8 is the one with a colour of its own; the others keep the layout's.
            if (i == 8) t->setTextColour(MyGUI::Colour(r[i].colour[0], r[i].colour[1], r[i].colour[2]));
        }
    }
}

// Points the sliders at the brush now in use and at the selected stored brush. It runs again
// whenever the brush may have changed, and after the stored set was edited, since inserting or
// erasing can move the brushes in memory.
void BrushWindow::BindSliders()
{
    const bool wasReady = ready;
    ready = false; // binding shows the values and fires nothing
    TerrainBrush& b = app.CurBrush();
    struct F
    {
        const char* n;
        float *p, lo, hi, pow;
        int digits, width;
        // The value a slider goes back to on reset. mask marks the sliders whose change alters the
        // brush shape and so needs a new preview.
        float reset;
        bool mask;
    };
    const F fs[] = {{"BrSize", &b.size, 2, 1024, 2, 1, 4, 20, true},        {"BrForce", &b.intensity, 0.1f, 100, 1, 1, 4, 20, false},
                    {"BrPower", &b.power, 0.02f, 10, 4, 2, 4, 1.5f, true},  {"BrFreq", &b.frequency, 0.01f, 2, 3, 3, 5, 0.2f, true},
                    {"BrOfsX", &b.offsetX, -20, 20, 1, 2, 4, 2, true},       {"BrOfsY", &b.offsetY, -10, 10, 1, 2, 4, 2, true},
                    {"BrTerH", &app.modeBrushes[size_t(EditMode::Height)].height, -600, 1500, 1, 1, 3, 20, false},
                    {"BrFilt", &b.filter, 0.1f, 8, 1.5f, 2, 4, 2, true}};
    size_t i = 0;
    for (const F& f : fs)
    {
        SliderValue& s = sliders[i++];
        s.InitFD(f.n, f.p, f.lo, f.hi, f.pow, f.digits, f.width);
        s.SetDefaultF(f.reset);
        // Cleared first because binding repeats; the handlers would otherwise pile up.
        s.eventChanged.clear(); // the force and the height need no new mask
        if (f.mask) s.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderMask);
    }
    SliderValue& shape = sliders[i++];
    shape.Init("BrShape", &b.shape, 0, 4);
    // Shapes 0 to 4 show a translated name in place of the number.
    for (int k = 0; k < 5; ++k) shape.valueTexts[k] = Tags(std::string("#{Brush_Shape") + BrushShapeName(k) + "}");
    shape.SetDefaultI(3);
    shape.eventChanged.clear();
    shape.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderMask);
    SliderValue& oct = sliders[i++];
    oct.Init("BrOct", &b.octaves, 1, 9);
    oct.SetDefaultI(3);
    oct.eventChanged.clear();
    oct.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderMask);
    SliderValue& zoom = sliders[i++];
    zoom.Init("BrZoom", &app.brushSet.imgSize, 15, 90);
    zoom.SetDefaultI(48);
    zoom.eventChanged.clear();
    zoom.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderGrid);
    // Static, so its address stays valid after this method returns.
    static int none = 0; // no stored brush selected: the rate and newline sliders show 0
    TerrainBrush* sel = curBrush >= 0 && curBrush < int(app.brushSet.brushes.size()) ? &app.brushSet.brushes[size_t(curBrush)] : nullptr;
    SliderValue& rate = sliders[i++];
    rate.Init("BrRate", sel ? &sel->rate : &none, -2, 4);
    rate.eventChanged.clear();
    rate.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderGrid);
    SliderValue& nl = sliders[i++];
    nl.Init("BrNewLn", sel ? &sel->newline : &none, -2, 1);
    nl.eventChanged.clear();
    nl.eventChanged += MyGUI::newDelegate(this, &BrushWindow::OnSliderGrid);
    if (name) name->setCaption(sel ? sel->name : "");
    // Put back to what it was: still false during Create, true for later calls.
    ready = wasReady;
}

// Binds the sliders, then redraws the preview if it is switched on.
void BrushWindow::UpdateCurrent()
{
    if (!wnd) return;
    if (!inSlider) BindSliders(); // the current brush may be another mode's
    if (!app.pSet->brushPreview || !current.Texture()) return;
    // Has to hold 256 x 256 values, because the box below reads that many and current was created
    // at this size.
    const std::vector<uint32_t> px = BrushPicture(app.CurBrush(), false);
    const Ogre::PixelBox box(256, 256, 1, Ogre::PF_A8B8G8R8, const_cast<uint32_t*>(px.data()));
    current.Texture()->getBuffer()->blitFromMemory(box);
}

// inSlider tells UpdateCurrent not to bind again if the app's update leads back to it, so a slider
// isn't set up anew in the middle of its own event.
void BrushWindow::OnSliderMask(SliderValue*)
{
    inSlider = true; // the slider that fired stays bound as it is
    app.UpdateBrushPreview();
    inSlider = false;
}
void BrushWindow::OnSliderGrid(SliderValue*) { CreateBrushGrid(); }

// Destroys the grid's widgets and builds them again from the stored set, from left to right in
// rows. Positions are worked out unscaled, then scaled together at the end. The widget names carry
// the brush index, which OnBrushClick reads back.
void BrushWindow::CreateBrushGrid()
{
    if (!grid) return;
    for (MyGUI::Widget* w : brushImages) gui->destroyWidget(w);
    for (MyGUI::Widget* w : brushTexts) gui->destroyWidget(w);
    brushImages.clear(), brushTexts.clear();
    const BrushSet& set = app.brushSet;
    const int G = set.imgSize, P = set.perRow;
    int x = 0, y = 0, rowMax = 0;
    for (size_t n = 0; n < set.brushes.size(); ++n)
    {
        const TerrainBrush& b = set.brushes[n];
        // The rating changes the picture size: with G 48, rate 2 gives 68 pixels and rate -2 gives
        // 28. It never goes below 8.
        const int S = std::max(8, G + 10 * b.rate);
        rowMax = std::max(rowMax, S);
        // Text height of the size label, growing with the brush: size 100 and G 48 give 5 + 12 =
        // 17, and 22 is the limit.
        const int h = std::min(int(b.size / 20.f) + G / 4, 22);
        // A new row starts where a brush asks for it or when the row is full. A brush that asks
        // while x is still 0 adds no empty row.
        if ((b.newline == 1 && x > 0) || x >= P * 45) y += 10 + rowMax, x = 0, rowMax = 0;
        // A row begun by a brush's own request, and the first row, get that brush's name as a
        // title. A row that starts because the last was full gets none.
        if (b.newline == 1 || n == 0)
        {
            auto* t = grid->createWidget<MyGUI::TextBox>("TextBox", x + 5, y, 260, 22, MyGUI::Align::Default,
                                                         "brTt" + std::to_string(n));
            t->setFontHeight(std::max(8, (3 * G) / 8 + 5 * b.rate));
            t->setTextShadow(true);
            t->setCaption(b.name);
            t->setFontName("font.big");
            t->setTextColour(TitleColour(b.rate));
            brushTexts.push_back(t);
            y += std::max(8, (3 * G) / 8 + 5 * b.rate) - 11;
        }
        // Lifted by half of what the rating adds, so pictures of different sizes share a centre
        // line: at rate 2 a 68 pixel picture starts 10 higher than a 48 pixel one.
        auto* img = grid->createWidget<MyGUI::ImageBox>("ImageBox", x, y - 5 * b.rate, S, S, MyGUI::Align::Default,
                                                        "brI" + std::to_string(n));
        img->setImageTexture("PrvBrushes");
        // The atlas has 16 tiles in a row: brush 18 is at x 256, y 128.
        img->setImageCoord(MyGUI::IntCoord(int(n % 16) * 128, int(n / 16) * 128, 128, 128));
        img->setUserString("tip", b.name);
        img->setNeedToolTip(true);
        if (!b.name.empty()) img->eventToolTip += MyGUI::newDelegate(this, &BrushWindow::OnToolTip);
        img->eventMouseButtonClick += MyGUI::newDelegate(this, &BrushWindow::OnBrushClick);
        img->eventMouseWheel += MyGUI::newDelegate(this, &BrushWindow::OnGridWheel);
        brushImages.push_back(img);
        auto* v = grid->createWidget<MyGUI::TextBox>("TextBox", int(x + 15 - std::min(b.size / 13.f, 15.f)),
                                                     y - 5 * b.rate + S, 60, 22, MyGUI::Align::Default,
                                                     "brT" + std::to_string(n));
        v->setFontHeight(std::max(8, h));
        // Size and force as two numbers, coloured by value: size 75 gives 75 / 150 * 17 = 8.5, so
        // colour 8. Values beyond the scale stop at 21.
        v->setCaption(vl::ColorSpectrum(std::clamp(int(b.size / 150.f * 17.f), 0, 21)) + vl::FloatToStr(b.size, 0, 2) + " " +
                      vl::ColorSpectrum(std::clamp(int(b.intensity / 60.f * 17.f), 0, 21)) + vl::FloatToStr(b.intensity, 0, 2));
        brushTexts.push_back(v);
        x += S + 5;
        // A negative newline leaves a gap after the brush, 60 pixels per step: -2 gives 120.
        if (b.newline < 0) x += 60 * -b.newline;
    }
    grid->setCanvasSize(int(1200.f * scale), int(float(2 * y + 100) * scale));
    // Designed at the window's own size, then scaled with it at once.
    for (MyGUI::Widget* w : brushImages) CGuiCom::SetOrigPos(w, "BrushWnd");
    for (MyGUI::Widget* w : brushTexts) CGuiCom::SetOrigPos(w, "BrushWnd");
    ScaleChildren(grid);
    // The old frame position belongs to the destroyed pictures, so it is placed again.
    UpdateBrushFrame();
}

// The pictures fill the grid: over them the wheel scrolls it.
void BrushWindow::OnGridWheel(MyGUI::Widget*, int rel)
{
    if (!grid) return;
    MyGUI::IntPoint o = grid->getViewOffset();
    // Offsets run from 0 at the top to a negative limit: a view of 400 over a canvas of 1000 ends
    // at -600. A canvas that fits gives 0, and nothing scrolls.
    const int lowest = std::min(0, grid->getViewCoord().height - grid->getCanvasSize().height);
    o.top = std::clamp(o.top + (rel > 0 ? 50 : -50), lowest, 0);
    grid->setViewOffset(o);
}

// The shared tooltip of the menus ("ToolTip"), beside the pointer, kept inside the view.
void BrushWindow::OnToolTip(MyGUI::Widget* w, const MyGUI::ToolTipInfo& info)
{
    MyGUI::Widget* tip = gui->findWidgetT("ToolTip", false);
    MyGUI::TextBox* text = gui->findWidget<MyGUI::TextBox>("ToolTipText", false);
    if (!tip || !text) return;
    // Also hides the tip when the window itself is gone from view. Other event types than hide and
    // show change nothing.
    if (info.type == MyGUI::ToolTipInfo::Hide || !Visible())
    {
        tip->setVisible(false);
        return;
    }
    if (info.type != MyGUI::ToolTipInfo::Show) return;
    // Made wide first, so the text is measured with room to spread; then the box shrinks to the
    // measured size.
    text->setSize(620, 128);
    text->setCaption(w->getUserString("tip"));
    const MyGUI::IntSize ts = text->getTextSize();
    text->setSize(ts.width, ts.height);
    tip->setSize(ts.width + 8, ts.height + 8);
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    MyGUI::IntPoint p = info.point + MyGUI::IntPoint(20, 20);
    // In a view 1920 wide, a tip of 308 wanted at 1820 is moved to 1612.
    p.left = std::min(p.left, view.width - tip->getWidth());
    p.top = std::min(p.top, view.height - tip->getHeight());
    tip->setPosition(p);
    tip->setVisible(true);
}

// Puts the frame around the selected brush's picture, and hides it when there are none.
void BrushWindow::UpdateBrushFrame()
{
    if (!frame) return;
    if (brushImages.empty())
    {
        frame->setVisible(false);
        return;
    }
    // A negative index becomes a huge size_t, so it falls back to the first picture just like one
    // past the end.
    const MyGUI::Widget* w = brushImages[size_t(curBrush) < brushImages.size() ? size_t(curBrush) : 0];
    const MyGUI::IntCoord c = w->getCoord();
    frame->setCoord(c.left - 3, c.top - 3, c.width + 6, c.height + 6); // drawn behind the picture: a border
    frame->setVisible(true);
}

// Draws the pictures of all stored brushes into one image, saves it to the user folder and loads
// the texture from that file. It has to run after a change of the set or its order, because the
// grid finds a picture by brush index alone.
void BrushWindow::CreateBrushAtlas()
{
    Ogre::Timer t;
    std::vector<uint32_t> px = app.brushSet.Atlas();
    const std::string file = userDir + "/brushes.png";
    try
    {
        Ogre::Image img;
        // The image uses the memory of px without copying it, so px is declared outside and
        // outlives it.
        img.loadDynamicImage(reinterpret_cast<Ogre::uchar*>(px.data()), BrushSet::AtlasSide, BrushSet::AtlasSide, 1,
                             Ogre::PF_BYTE_RGBA);
        img.save(file);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("Brushes: can't write " + file + ": " + e.getDescription());
    }
    atlas.Load(file, true);
    LogO("::: Time ALL brush: " + vl::FloatToStr(float(t.getMilliseconds()), 0, 3) + " ms");
}

// A plain click selects the brush and applies it. With Alt the clicked and the selected brush
// trade places, and with Shift the selected one moves to the clicked place.
void BrushWindow::OnBrushClick(MyGUI::Widget* w)
{
    int n = -1;
    if (std::sscanf(w->getName().c_str(), "brI%d", &n) != 1) return;
    std::vector<TerrainBrush>& v = app.brushSet.brushes;
    if (n < 0 || n >= int(v.size())) return;
    const int s = curBrush < int(v.size()) ? curBrush : 0;
    if (app.altDown || app.shiftDown)
    {
        if (app.altDown)
            std::swap(v[size_t(s)], v[size_t(n)]);
        else
        {
            // Copied before the erase destroys it. Moving index 1 to 3 in A B C D E gives A C D B
            // E, and moving 3 to 1 gives A D B C E.
            const TerrainBrush b = v[size_t(s)];
            v.erase(v.begin() + s);
            v.insert(v.begin() + n, b);
        }
        CreateBrushAtlas();
        CreateBrushGrid();
        // The rebuild has destroyed w, so nothing may use it from here on.
        return;
    }
    curBrush = n;
    UpdateBrushFrame();
    app.SetBrush(n, true);
}

// Branches that change the stored set run on to the rebuild at the end; saving and the random
// brush leave the set as it is and return early.
void BrushWindow::OnButton(MyGUI::Widget* w)
{
    const std::string& n = w->getName();
    std::vector<TerrainBrush>& v = app.brushSet.brushes;
    if (n == "BrushAdd")
    {
        // Adds a copy of the brush in use, right after the selected one, or at the end if the last
        // or none is selected.
        const TerrainBrush b = app.CurBrush();
        if (curBrush >= 0 && curBrush < int(v.size()) - 1)
            v.insert(v.begin() + curBrush + 1, b);
        else
            v.push_back(b);
    }
    else if (n == "BrushDel")
    {
        if (curBrush >= 0 && curBrush < int(v.size())) v.erase(v.begin() + curBrush);
        // The next brush moves up into the freed index and becomes the selected one. After
        // deleting the last of 5, the index steps from 4 back to 3.
        if (curBrush == int(v.size()) && curBrush > 0) --curBrush;
    }
    else if (n == "BrushesSave")
    {
        if (!app.brushSet.Save(UserIni())) app.ShowStatus("#{Brush}: " + UserIni(), 1.f, 0.3f, 0.2f);
        return;
    }
    else if (n == "BrushesLoad")
        app.brushSet.Load(UserIni());
    else if (n == "BrushesLoadDef")
        app.brushSet.Load(dataDir + "/brushes.ini");
    else if (n == "BrushRandom" || n == "BrushRandom2")
    {
        app.RandomBrush(n == "BrushRandom2");
        return;
    }
    // The atlas comes before the grid that shows it, and the sliders last, because the edit may
    // have moved the brushes they point to.
    CreateBrushAtlas();
    CreateBrushGrid();
    BindSliders();
}

// Stores the typed name without colour tags at each change. Titles and tooltips in the grid show
// it after the next rebuild.
void BrushWindow::OnBrushName(MyGUI::EditBox* e)
{
    if (curBrush >= 0 && curBrush < int(app.brushSet.brushes.size()))
        app.brushSet.brushes[size_t(curBrush)].name = e->getOnlyText();
}

// Flips the setting itself, so the check box and the panel follow it and Create finds it again.
void BrushWindow::OnAdjust(MyGUI::Widget* w)
{
    app.pSet->brushAdjust = !app.pSet->brushAdjust;
    if (auto* b = w->castType<MyGUI::Button>(false)) b->setStateSelected(app.pSet->brushAdjust);
    if (adjustPanel) adjustPanel->setVisible(app.pSet->brushAdjust);
}
