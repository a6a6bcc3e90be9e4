/*
 * Builds a small dialog from four optional rows and four optional buttons, and reports a press
 * through one handler. Show turns the slots in use into rectangles with PopupGeometry and gives
 * each widget a name ending in its slot number. OnButton reads the slot back from the sender's
 * name, copies the edits and calls the handler. The handler may Hide the popup or Show another
 * one, so what is needed after the call is saved before it.
 */
#include "GuiPopup.h"
#include "PopupGeometry.h"
#include <MyGUI_Button.h>
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_InputManager.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_TextBox.h>
#include <MyGUI_Window.h>
#include <cassert>
#include <cstdio>

namespace
{
MyGUI::IntCoord Coord(const vl::PopupRect& r) { return MyGUI::IntCoord(r.left, r.top, r.width, r.height); }
}  // namespace

GuiPopup::GuiPopup() = default;

bool GuiPopup::Show(EventBtn::IDelegate* handler, const MyGUI::UString& caption, bool modal, const Texts& labels,
                    const Texts& edits, const Texts& buttons, unsigned passwordRows)
{
    if (visible)
    {
        delete handler;  // refused: the caller's handler is not installed
        return false;
    }
    assert(gui && "the popup needs the GUI before it is shown");
    visible = true;
    btnResult = -1;
    masked = passwordRows;

    // The slot numbers survive gaps: with only rows 0 and 2 labelled, the widgets are PopEdit0 and
    // PopEdit2, and editTexts uses the same indices.
    std::array<bool, 4> hasRow, hasButton;
    for (int k = 0; k < 4; ++k) hasRow[k] = !labels[k].empty(), hasButton[k] = !buttons[k].empty();
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    const vl::PopupGeometry g = vl::PopupGeometry::Make(hasRow, hasButton, view.width, view.height);

    wnd = gui->createWidget<MyGUI::Window>("WindowC", Coord(g.window), MyGUI::Align::Center, "Popup", "WndPop");
    wnd->setColour(MyGUI::Colour(0.8f, 0.96f, 1.f, 1.f));
    wnd->setAlpha(0.9f);
    wnd->setCaption(caption);

    evBtn.clear();
    evBtn += handler;
    if (modal) MyGUI::InputManager::getInstance().addWidgetModal(wnd);

    for (int k = 0; k < 4; ++k)
    {
        if (!hasRow[k]) continue;
        const std::string n = std::to_string(k);
        auto* t = wnd->createWidget<MyGUI::TextBox>("TextBox", Coord(g.label[k]), MyGUI::Align::Default, "PopText" + n);
        t->setCaption(labels[k]);
        auto* e = wnd->createWidget<MyGUI::EditBox>("EditBox", Coord(g.edit[k]), MyGUI::Align::Default, "PopEdit" + n);
        // One bit for each row: passwordRows 5 (binary 101) masks rows 0 and 2.
        if (masked & (1u << k)) e->setEditPassword(true);
        e->setCaption(edits[k]);
    }
    for (int k = 0; k < 4; ++k)
    {
        if (!hasButton[k]) continue;
        auto* b = wnd->createWidget<MyGUI::Button>("Button", Coord(g.button[k]), MyGUI::Align::Default,
                                                   "PopBtn" + std::to_string(k));
        b->setCaption(buttons[k]);
        b->setColour(k == 0 ? MyGUI::Colour(0.7f, 0.85f, 1.f, 1.f) : MyGUI::Colour(0.6f, 0.8f, 1.f, 1.f));
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &GuiPopup::OnButton);
    }
    return true;
}

void GuiPopup::Hide()
{
    visible = false;
    if (!wnd) return;
    wnd->setVisible(false);
    gui->destroyWidget(wnd);
    wnd = nullptr;
}

void GuiPopup::OnButton(MyGUI::Widget* sender)
{
    btnResult = -1;
    int n = -1;
    // "PopBtn2" gives 2; a name of another form leaves the result at -1.
    if (std::sscanf(sender->getName().c_str(), "PopBtn%d", &n) == 1) btnResult = n;

    // A row without an edit box keeps the text it had from an earlier popup.
    for (int k = 0; k < 4 && wnd; ++k)
        if (auto* e = wnd->findWidget("PopEdit" + std::to_string(k)))
            editTexts[k] = e->castType<MyGUI::EditBox>()->getCaption();
    // A Show inside the handler overwrites masked, so the rows to forget are saved first.
    const unsigned pw = masked;
    // Only compared later, never dereferenced, as the handler may have destroyed this window.
    const MyGUI::Window* shown = wnd;
    evBtn();

    // Passwords live no longer than the handler needs them.
    for (int k = 0; k < 4; ++k)
        if (pw & (1u << k))
        {
            editTexts[k].clear();
            if (wnd && wnd == shown)
                if (auto* e = wnd->findWidget("PopEdit" + std::to_string(k)))
                    e->castType<MyGUI::EditBox>()->setCaption("");
        }
}
