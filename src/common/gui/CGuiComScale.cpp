// GUI scaling: every widget is placed again from its designed 800 x 600 values.
#include "CGuiComFind.h"
#include "GuiComHost.h"
#include "NumberParse.h"
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_Widget.h>

namespace
{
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
        if (wnd && wnd->getUserString("NotSized").empty()) w->setUserString("RelativeTo", wnd->getName());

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
            if (rel != "Screen") ref = gui->findWidgetT(rel)->getSize();
            const float sx = float(ref.width) / 800.f, sy = float(ref.height) / 600.f;
            auto value = [w](const char* key) { return float(vl::ParseIntOrZero(w->getUserString(key))); };
            w->setPosition(int(value("origPosX") * sx), int(value("origPosY") * sy));
            w->setSize(int(value("origSizeX") * sx), int(value("origSizeY") * sy));
        }
        DoSizeGUI(w->getEnumerator());
    }
}

void CGuiCom::SizeGUI()
{
    app->ResizeLoadingScreen();
    for (MyGUI::Widget* root : app->LayoutRoots())
        if (root) DoSizeGUI(root->getEnumerator());
}
