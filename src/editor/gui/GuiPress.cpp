#include "gui/GuiPress.h"
#include "app/App.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include <MyGUI.h>
#include <SDL_events.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
const char* const Windows[CGui::WndKinds] = {"track", "edit", "help", "options", "materials"};

int WindowOf(const std::string& name)
{
    for (int k = 0; k < CGui::WndKinds; ++k)
        if (name == Windows[k]) return k;
    return -1;
}
} // namespace

bool GuiPress::Start(const std::string& file, App* a, CGui* g)
{
    app = a, gui = g;
    std::ifstream in(file);
    if (!in || !a || !g)
    {
        LogO("GUI press: can't read " + file);
        return false;
    }
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream ls(line);
        Step s;
        if (!(ls >> s.verb) || s.verb[0] == '#') continue;
        if (s.verb == "open")
            ls >> s.name >> s.a >> s.b;
        else if (s.verb == "wait")
            ls >> s.a;
        else if (s.verb == "click")
            ls >> s.name;
        else if (s.verb == "slide")
            ls >> s.name >> s.x;
        else if (s.verb == "type")
        {
            ls >> s.name;
            std::getline(ls >> std::ws, s.text);
        }
        steps.push_back(s);
    }
    at = 0, wait = 0;
    LogO("GUI press: " + std::to_string(steps.size()) + " steps from " + file);
    return !steps.empty();
}

bool GuiPress::Update()
{
    if (wait > 0)
    {
        --wait;
        return true;
    }
    if (!Active()) return false;
    const Step& s = steps[at++];
    if (!Run(s)) LogO("GUI press: failed: " + s.verb + " " + s.name);
    wait = s.verb == "wait" ? s.a : 1; // what a step changed is drawn before the next
    return true;
}

bool GuiPress::Run(const Step& s)
{
    LogO("GUI press: " + s.verb + (s.name.empty() ? "" : " " + s.name));
    if (s.verb == "wait") return true;
    if (s.verb == "save")
    {
        app->RequestSaveTrack();
        return true;
    }
    if (s.verb == "open")
    {
        const int k = WindowOf(s.name);
        if (k < 0) return false;
        gui->OpenWindowTab(k, s.a);
        MyGUI::TabControl* sub = gui->SubTabs(k, s.a);
        if (s.b >= 0 && sub && size_t(s.b) < sub->getItemCount()) sub->setIndexSelected(size_t(s.b));
        return s.b < 0 || sub;
    }
    if (s.verb == "click") return Click(s.name);
    if (s.verb == "slide") return Click(s.name, std::min(1.f, std::max(0.f, s.x)));
    if (s.verb == "type")
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::EditBox* e = w ? w->castType<MyGUI::EditBox>(false) : nullptr;
        if (!e) return false;
        e->setCaption(s.text);
        return true;
    }
    if (s.verb == "selectroad")
    {
        SplineRoad* road = app->sc ? app->sc->road : nullptr;
        if (!road) return false;
        for (int i = 0; i < road->getNumPoints(); ++i) road->selection.insert(i);
        return true;
    }
    return false;
}

// The left button pressed and released over the widget, as the mouse would: at its
// middle, or at the share fx of its width from its left edge.
bool GuiPress::Click(const std::string& name, float fx)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    if (!w || !w->getInheritedVisible()) return false;
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    const int x = c.left + int(fx * float(c.width - 1));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = c.top + c.height / 2;
    app->onMouseMove(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = x, e.button.y = c.top + c.height / 2, e.button.button = SDL_BUTTON_LEFT;
    app->onMouseDown(e, SDL_BUTTON_LEFT);
    e.type = SDL_MOUSEBUTTONUP;
    app->onMouseUp(e, SDL_BUTTON_LEFT);
    // What the pointer is over now: a covered widget takes no click.
    for (MyGUI::Widget* f = MyGUI::InputManager::getInstance().getMouseFocusWidget(); f; f = f->getParent())
        if (f == w) return true;
    return false;
}
