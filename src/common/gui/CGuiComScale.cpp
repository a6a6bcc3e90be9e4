// GUI scaling: every widget is placed again from its designed 800 x 600 values.
#include "CGuiComFind.h"
#include "GuiComHost.h"
#include "GuiScale.h"
#include "NumberParse.h"
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_Button.h>
#include <MyGUI_ScrollView.h>
#include <MyGUI_Widget.h>
#include <MyGUI_Window.h>
#include <algorithm>

namespace
{
// Named buttons of `w`'s tree, but those in a scrolled view, moved back inside `client` (absolute)
// when their window is smaller than the one they were drawn for: the window's frame, caption
// and tab bar keep their pixels, so a button drawn near the bottom would touch or pass the frame.
void KeepButtonsInside(MyGUI::Widget* w, const MyGUI::IntCoord& client)
{
    if (w->castType<MyGUI::ScrollView>(false)) return;
    for (size_t i = 0; i < w->getChildCount(); ++i) KeepButtonsInside(w->getChildAt(i), client);
    if (!w->castType<MyGUI::Button>(false) || w->getName().empty()) return;
    const int gap = 3;
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    const int dx = std::max(std::min(0, client.right() - gap - c.right()), client.left + gap - c.left);
    const int dy = std::max(std::min(0, client.bottom() - gap - c.bottom()), client.top + gap - c.top);
    if (dx < 0 || dy < 0) w->setPosition(w->getLeft() + std::min(dx, 0), w->getTop() + std::min(dy, 0));
}

// Each window's buttons inside its client.
void KeepButtonsInWindows(MyGUI::Widget* w)
{
    if (auto* wnd = w->castType<MyGUI::Window>(false); wnd && wnd->getClientWidget())
    {
        KeepButtonsInside(wnd->getClientWidget(), wnd->getClientWidget()->getAbsoluteCoord());
        return;
    }
    for (size_t i = 0; i < w->getChildCount(); ++i) KeepButtonsInWindows(w->getChildAt(i));
}

void StoreOrig(MyGUI::Widget* w)
{
    const MyGUI::IntCoord c = w->getCoord();
    w->setUserString("origPosX", std::to_string(c.left));
    w->setUserString("origPosY", std::to_string(c.top));
    w->setUserString("origSizeX", std::to_string(c.width));
    w->setUserString("origSizeY", std::to_string(c.height));
}
} // namespace

void CGuiCom::SetToolTips(MyGUI::EnumeratorWidgetPtr widgets)
{
    while (widgets.next())
    {
        MyGUI::Widget* w = widgets.current();
        w->setAlign(MyGUI::Align::Default);
        StoreOrig(w);

        MyGUI::Widget* wnd = w->getParent();
        while (wnd && wnd->getTypeName() != "Window") wnd = wnd->getParent();
        if (wnd && wnd->getUserString("NotSized").empty())
        {
            w->setUserString("RelativeTo", wnd->getName());
            // The window's own designed size is what its content was drawn for.
            if (!wnd->isUserString("designSizeX"))
            {
                wnd->setUserString("designSizeX", std::to_string(wnd->getWidth()));
                wnd->setUserString("designSizeY", std::to_string(wnd->getHeight()));
            }
        }

        if (w->isUserString("tip"))
        {
            w->setUserString("tip", MyGUI::LanguageManager::getInstance().replaceTags(w->getUserString("tip")));
            w->setNeedToolTip(true);
            w->eventToolTip += MyGUI::newDelegate(this, &CGuiCom::OnToolTip);
        }
        SetToolTips(w->getEnumerator());
    }
}

void CGuiCom::SetOrigPos(MyGUI::Widget* w, const char* relativeTo)
{
    if (!w) return;
    StoreOrig(w);
    if (relativeTo) w->setUserString("RelativeTo", relativeTo);
}

void CGuiCom::DoSizeGUI(MyGUI::EnumeratorWidgetPtr widgets)
{
    while (widgets.next())
    {
        MyGUI::Widget* w = widgets.current();
        const std::string rel = w->getUserString("RelativeTo");
        if (!rel.empty())
        {
            MyGUI::IntSize ref = MyGUI::RenderManager::getInstance().getViewSize();
            vl::DesignRef design;
            if (rel != "Screen")
            {
                MyGUI::Widget* wnd = gui->findWidgetT(rel);
                ref = wnd->getSize();
                design = vl::DesignSize(wnd->getUserString("designSizeX"), wnd->getUserString("designSizeY"));
            }
            auto value = [w](const char* key) { return vl::ParseIntOrZero(w->getUserString(key)); };
            const vl::PixelRect r = vl::ScaledRect(value("origPosX"), value("origPosY"), value("origSizeX"),
                                                   value("origSizeY"), ref.width, ref.height, design);
            w->setPosition(r.left, r.top);
            w->setSize(r.width, r.height);
        }
        DoSizeGUI(w->getEnumerator());
    }
}

void CGuiCom::SizeGUI()
{
    app->ResizeLoadingScreen();
    for (MyGUI::Widget* root : app->LayoutRoots())
        if (root) DoSizeGUI(root->getEnumerator());
    for (MyGUI::Widget* root : app->LayoutRoots())
        if (root) KeepButtonsInWindows(root);
    // The start markers went back to their layout places and sizes: their turning
    // centres follow the sizes, and they go over the chosen track's start again.
    for (int i = 0; i < 3; ++i) InitTrackPosImage(i);
    if (!listTrack.empty()) ReadTrackInfo();
}
