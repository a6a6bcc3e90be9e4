// The brush window's size for the view: drawn for a view 720 pixels high, it grows
// with taller views, and every widget in it, the grid's pictures included, grows with it
// from its designed place and size (recorded once, so scaling never compounds).
#include "gui/BrushWindow.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/NumberParse.h"
#include <MyGUI.h>
#include <algorithm>
#include <cassert>

namespace
{
constexpr int DesignViewHeight = 720;

int Value(const MyGUI::Widget* w, const char* key) { return vl::ParseIntOrZero(w->getUserString(key)); }
} // namespace

float BrushWindowScale(int viewHeight) { return std::max(0.5f, float(viewHeight) / float(DesignViewHeight)); }

void BrushWindow::RecordDesign(MyGUI::Widget* w)
{
    for (size_t i = 0; i < w->getChildCount(); ++i)
    {
        MyGUI::Widget* c = w->getChildAt(i);
        CGuiCom::SetOrigPos(c, "BrushWnd");
        RecordDesign(c);
    }
}

void BrushWindow::ScaleChildren(MyGUI::Widget* w)
{
    for (size_t i = 0; i < w->getChildCount(); ++i)
    {
        MyGUI::Widget* c = w->getChildAt(i);
        if (c->getUserString("RelativeTo") == "BrushWnd")
        {
            c->setPosition(int(float(Value(c, "origPosX")) * scale), int(float(Value(c, "origPosY")) * scale));
            c->setSize(int(float(Value(c, "origSizeX")) * scale), int(float(Value(c, "origSizeY")) * scale));
        }
        ScaleChildren(c);
    }
}

void BrushWindow::ScaleWindow()
{
    assert(wnd);
    if (!wnd->isUserString("designSizeX"))
    {
        const MyGUI::IntCoord c = wnd->getCoord();
        wnd->setUserString("designPosY", std::to_string(c.top));
        wnd->setUserString("designSizeX", std::to_string(c.width));
        wnd->setUserString("designSizeY", std::to_string(c.height));
        RecordDesign(wnd);
    }
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    scale = BrushWindowScale(view.height);
    // It stays below the mode icons, which keep their size.
    const int top = Value(wnd, "designPosY");
    const int h = std::min(int(float(Value(wnd, "designSizeY")) * scale), std::max(view.height - top, 100));
    wnd->setCoord(0, top, int(float(Value(wnd, "designSizeX")) * scale), h);
    ScaleChildren(wnd);
}
