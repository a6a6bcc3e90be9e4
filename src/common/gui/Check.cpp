/*
 * Keeps a check button and a bool setting in step. Init looks up the button and stores the
 * pointer; from then on Update copies the setting to the button, while a click goes the other way
 * through OnClick. A missing button or setting is tolerated by each later call.
 */
#include "Check.h"
#include "common/log/Log.h"
#include <MyGUI_Button.h>
#include <MyGUI_Gui.h>
#include <cassert>

MyGUI::Gui* Check::gui = nullptr;
bool* Check::guiInitialised = nullptr;

void Check::Init(const std::string& name, bool* pB)
{
    assert(gui && "binders need the GUI set at start-up");
    MyGUI::Widget* w = gui->findWidgetT(name, false);
    button = w ? w->castType<MyGUI::Button>(false) : nullptr;
    if (!button)
    {
        LogO("!! Error: GUI button not found: " + name);
        return;
    }
    // Init may run again for the same button: the handler is added only while the click event has
    // none.
    if (button->eventMouseButtonClick.empty())
        button->eventMouseButtonClick += MyGUI::newDelegate(this, &Check::OnClick);
    pBool = pB;
    Update();
}

void Check::SetValue(bool b)
{
    if (pBool) *pBool = b;
    Update();
    if (Initialised()) eventChanged(this);
}

void Check::Invert()
{
    if (pBool) SetValue(!*pBool);
}

void Check::SetPtr(bool* pB)
{
    pBool = pB;
    Update();
}

void Check::Update()
{
    if (button && pBool) button->setStateSelected(*pBool);
}

void Check::SetVisible(bool visible)
{
    if (button) button->setVisible(visible);
}

void Check::OnClick(MyGUI::Widget*)
{
    if (pBool && button)
    {
        const bool s = button->getStateSelected();
        button->setStateSelected(!s);
        if (Initialised()) *pBool = !s;
    }
    if (Initialised()) eventChanged(this);
}
