#pragma once
#include "common/gui/SliderValue.h"
#include "keys/BrushKeys.h"
#include "render/PreviewTex.h"
#include <array>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class Window;
class TextBox;
class ImageBox;
class ScrollView;
class EditBox;
struct ToolTipInfo;
} // namespace MyGUI
class App;

// The brush window's scale for a view this many pixels high; 1 at 720.
float BrushWindowScale(int viewHeight);

// The terrain brush window ("Editor_Brush.layout"): the current brush's rows, the
// stored brushes as a grid of atlas tiles, the sliders and the brush set's buttons.
class BrushWindow
{
public:
    explicit BrushWindow(App& app) : app(app) {}
    ~BrushWindow();
    BrushWindow(const BrushWindow&) = delete;
    BrushWindow& operator=(const BrushWindow&) = delete;

    // userDir, dataDir: configuration folders; the default set is copied to the user's when missing.
    bool Create(MyGUI::Gui* gui, const std::string& userDir, const std::string& dataDir);
    void Destroy();
    void SetVisible(bool visible);
    bool Visible() const;
    // While the main GUI is hidden the window still takes the mouse over it: the grid,
    // buttons and sliders work in the terrain modes. True when it took the event.
    bool TakesMouse(int x, int y) const;
    bool TakesButton(bool down, int x, int y, int button);
    // The pointer's move while the main GUI is hidden: given to the window while over it,
    // and once more as it leaves, so that its hover and tooltip end. True: over it.
    bool PointerMoved(int x, int y, int wheel);

    void ShowRows(const std::array<BrushRow, 10>& rows);
    void UpdateCurrent();     // sliders and the picture from the current brush
    void CreateBrushGrid();   // the grid from the brush set
    void CreateBrushAtlas();  // draws, saves and shows the user atlas
    int curBrush = 0;         // selected stored brush

private:
    // Sizes for the view (BrushWindowScale.cpp): the window and its widgets from their
    // designed values; the grid's widgets are recorded as they are made.
    void ScaleWindow();
    void RecordDesign(MyGUI::Widget* w);
    void ScaleChildren(MyGUI::Widget* w);
    void BindSliders();
    void UpdateBrushFrame();
    void OnGridWheel(MyGUI::Widget*, int rel);
    void OnToolTip(MyGUI::Widget* w, const MyGUI::ToolTipInfo& info); // a stored brush's name
    void OnBrushClick(MyGUI::Widget* w);
    void OnButton(MyGUI::Widget* w);
    void OnBrushName(MyGUI::EditBox* e);
    void OnAdjust(MyGUI::Widget* w);
    void OnSliderMask(SliderValue*);
    void OnSliderGrid(SliderValue*);
    std::string UserIni() const { return userDir + "/brushes.ini"; }

    App& app;
    MyGUI::Gui* gui = nullptr;
    std::vector<MyGUI::Widget*> roots;
    MyGUI::Window* wnd = nullptr;
    std::array<std::array<MyGUI::TextBox*, 3>, 10> rows{};
    MyGUI::ScrollView* grid = nullptr;
    MyGUI::Widget* frame = nullptr;    // the chosen brush's border, behind its picture
    MyGUI::ImageBox* picture = nullptr;
    MyGUI::EditBox* name = nullptr;
    MyGUI::Widget* adjustPanel = nullptr;
    std::vector<MyGUI::Widget*> brushImages, brushTexts;
    std::array<SliderValue, 13> sliders;
    vl::render::PreviewTex atlas, current; // "PrvBrushes", "PrvBrush"
    std::string userDir, dataDir;
    float scale = 1.f;     // of the designed sizes, for the view's height
    bool ready = false;    // sliders fire only after the window is built
    bool inSlider = false; // a slider's change is being applied
    unsigned heldButtons = 0; // pressed over the window: their release goes to it too
    bool hover = false;       // the pointer was over the window at its last move
};
