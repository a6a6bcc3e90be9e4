#include "gui/GuiPress.h"
#include "app/App.h"
#include "app/FocusRules.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/MainLoop.h"
#include "common/PathManager.h"
#include "common/gui/MultiList2.h"
#include "common/log/Log.h"
#include "common/road/PaceNotes.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "common/FloatText.h"
#include "render/Atmosphere.h"
#include "render/Views.h"
#include <btBulletDynamicsCommon.h>
#include <OgreParticleEmitter.h>
#include <OgreMovableObject.h>
#include <OgreParticleSystem.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <MyGUI.h>
#include <MyGUI_RotatingSkin.h>
#include <SDL_events.h>
#include <SDL_keyboard.h>
#include <SDL_video.h>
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
        else if (s.verb == "click" || s.verb == "text" || s.verb == "rows" || s.verb == "image" || s.verb == "rects" ||
                 s.verb == "tree" || s.verb == "tab" || s.verb == "shot" || s.verb == "fits" ||
                 s.verb == "turn")
            ls >> s.name;
        else if (s.verb == "slide")
            ls >> s.name >> s.x;
        else if (s.verb == "header")
            ls >> s.name >> s.a;
        else if (s.verb == "clickin")
            ls >> s.name >> s.x >> s.y;
        else if (s.verb == "key")
            ls >> s.name >> s.text;
        else if (s.verb == "down" || s.verb == "up")
            std::getline(ls >> std::ws, s.name); // key names may have blanks: "Left Ctrl"
        else if (s.verb == "wheel")
            ls >> s.a;
        else if (s.verb == "resize")
            ls >> s.a >> s.b;
        else if (s.verb == "mouse" || s.verb == "drag")
            ls >> s.x >> s.y;
        else if (s.verb == "press" || s.verb == "release" || s.verb == "answer")
            ls >> s.name;
        else if (s.verb == "type" || s.verb == "select")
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
    if (s.verb == "header") return ClickHeader(s.name, s.a);
    if (s.verb == "clickin") return ClickWidget(MyGUI::Gui::getInstance().findWidgetT(s.name, false), s.x, s.y);
    if (s.verb == "slide") return Click(s.name, std::min(1.f, std::max(0.f, s.x)));
    if (s.verb == "select") return Select(s.name, s.text);
    if (s.verb == "key") return Key(s.name, s.text == "alt");
    if (s.verb == "down" || s.verb == "up") return Hold(s.name, s.verb == "down");
    if (s.verb == "mouse") return MouseTo(s.x, s.y);
    if (s.verb == "drag") return MouseBy(s.x, s.y);
    if (s.verb == "press" || s.verb == "release") return Button(s.name, s.verb == "press");
    if (s.verb == "wheel")
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = s.a;
        app->onMouseMove(e);
        return s.a != 0;
    }
    if (s.verb == "weather") return LogWeather();
    if (s.verb == "answer") return Answer(s.name);
    if (s.verb == "title")
    {
        SDL_Window* w = app->mGraphicsSystem ? app->mGraphicsSystem->getSdlWindow() : nullptr;
        if (!w) return false;
        LogO(std::string("GUI press: title ") + SDL_GetWindowTitle(w));
        return true;
    }
    if (s.verb == "text")
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::TextBox* box = w ? w->castType<MyGUI::TextBox>(false) : nullptr;
        if (!box) return false;
        std::string t = box->getCaption().asUTF8();
        for (char& c : t)
            if (c == '\n') c = '|'; // one log line
        LogO("GUI press: text " + s.name + " " + t);
        return true;
    }
    if (s.verb == "rows")
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::ListBox* list = w ? w->castType<MyGUI::ListBox>(false) : nullptr;
        MyGUI::MultiList2* multi = w ? w->castType<MyGUI::MultiList2>(false) : nullptr;
        MyGUI::ComboBox* combo = w ? w->castType<MyGUI::ComboBox>(false) : nullptr;
        if (!list && !multi && !combo) return false;
        std::string t;
        for (size_t i = 0; list && i < list->getItemCount(); ++i) t += (i ? "|" : "") + list->getItemNameAt(i).asUTF8();
        for (size_t i = 0; combo && i < combo->getItemCount(); ++i) t += (i ? "|" : "") + combo->getItemNameAt(i).asUTF8();
        // a row of several columns: its cells with "~" between, the selected one marked "*"
        for (size_t i = 0; multi && i < multi->getItemCount(); ++i)
        {
            t += i ? "|" : "";
            t += multi->getIndexSelected() == i ? "*" : "";
            for (size_t c = 0; c < multi->getColumnCount(); ++c)
                t += (c ? "~" : "") + multi->getSubItemNameAt(c, i).asUTF8();
        }
        LogO("GUI press: rows " + s.name + " " + t);
        return true;
    }
    if (s.verb == "image")
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::ImageBox* img = w ? w->castType<MyGUI::ImageBox>(false) : nullptr;
        if (!img) return false;
        const std::string tex = img->_getTextureName();
        LogO("GUI press: image " + s.name + " " + (tex.empty() ? "[none]" : tex) +
             (img->getInheritedVisible() ? " shown" : " hidden"));
        return true;
    }
    if (s.verb == "camera")
    {
        LogCamera();
        return app->cameraRec != nullptr;
    }
    if (s.verb == "cursor") return LogCursor();
    if (s.verb == "physics") return LogPhysics();
    if (s.verb == "collects")
    {
        // the gems and how many of them are shown
        if (!app->scene) return false;
        int shown = 0;
        for (const vl::SceneCollectible& c : app->scene->collects) shown += c.item && c.item->getVisible();
        LogO("GUI press: collects " + std::to_string(app->scene->collects.size()) + " " + std::to_string(shown));
        return true;
    }
    if (s.verb == "shot")
    {
        // a plain name: the picture lands in the user's folder and nowhere else
        if (s.name.empty() || s.name.find_first_of("/\\") != std::string::npos || s.name.find("..") != std::string::npos ||
            !app->mWindow)
            return false;
        SaveWindowScreenshot(app->mWindow, PathManager::UserConfigDir + "/" + s.name + ".png");
        return true;
    }
    if (s.verb == "rects") return LogRects(s.name);
    if (s.verb == "turn")
    {
        // how far an image that turns is turned, in radians, and about which point of it
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        auto* skin = w && w->getSubWidgetMain() ? w->getSubWidgetMain()->castType<MyGUI::RotatingSkin>(false) : nullptr;
        if (!skin) return false;
        LogO("GUI press: turn " + s.name + " " + vl::FloatText(skin->getAngle()) + " " +
             std::to_string(skin->getCenter().left) + " " + std::to_string(skin->getCenter().top));
        return true;
    }
    if (s.verb == "fits")
    {
        // a text box's screen rectangle and the size of the text it draws, to tell a cut one
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::TextBox* box = w ? w->castType<MyGUI::TextBox>(false) : nullptr;
        if (!box) return false;
        const MyGUI::IntCoord r = box->getAbsoluteCoord();
        const MyGUI::IntSize t = box->getTextSize();
        std::string line = "GUI press: fits " + s.name;
        for (int v : {r.left, r.top, r.width, r.height, t.width, t.height}) line += " " + std::to_string(v);
        LogO(line + (box->getInheritedVisible() ? " shown" : " hidden"));
        return true;
    }
    if (s.verb == "tree") return LogTree(s.name);
    if (s.verb == "tab")
    {
        // the chosen tab of a tab control, or row of a list box; -1 for none
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        const MyGUI::TabControl* t = w ? w->castType<MyGUI::TabControl>(false) : nullptr;
        const MyGUI::ListBox* l = w ? w->castType<MyGUI::ListBox>(false) : nullptr;
        if (!t && !l) return false;
        const size_t at = t ? t->getIndexSelected() : l->getIndexSelected();
        LogO("GUI press: tab " + s.name + " " + std::to_string(at == MyGUI::ITEM_NONE ? -1 : int(at)));
        return true;
    }
    if (s.verb == "resize")
    {
        // as a hand drags the window's border
        SDL_Window* w = app->mGraphicsSystem ? app->mGraphicsSystem->getSdlWindow() : nullptr;
        if (!w || s.a < 320 || s.b < 240) return false;
        SDL_SetWindowSize(w, s.a, s.b); // tells the program as the window's own size event does
        return true;
    }
    if (s.verb == "pace")
    {
        const PaceNotes* p = app->sc ? app->sc->pace[0] : nullptr;
        if (!p) return false;
        int shown = 0;
        Ogre::Vector3 mean = Ogre::Vector3::ZERO; // where the notes stand, to tell a rebuild
        for (const PaceNote& n : p->used) shown += n.visible, mean += n.pos / float(p->used.size());
        LogO("GUI press: pace " + std::to_string(p->used.size()) + " " + std::to_string(shown) + " " +
             vl::FloatText(mean.x) + " " + vl::FloatText(mean.z));
        return true;
    }
    if (s.verb == "type")
    {
        MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(s.name, false);
        MyGUI::EditBox* e = w ? w->castType<MyGUI::EditBox>(false) : nullptr;
        if (!e) return false;
        e->setCaption(s.text);
        e->eventEditTextChange(e); // as typing tells its handler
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
// middle, or at the shares fx, fy of its width and height from its top left corner.
bool GuiPress::Click(const std::string& name, float fx)
{
    return ClickWidget(MyGUI::Gui::getInstance().findWidgetT(name, false), fx);
}

bool GuiPress::ClickWidget(MyGUI::Widget* w, float fx, float fy)
{
    if (!w || !w->getInheritedVisible()) return false;
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    return Inside(ClickAt(c.left + int(fx * float(c.width - 1)), c.top + int(fy * float(c.height - 1))), w);
}

// What the pointer is over before the press: a covered widget takes no click. After it,
// what the click opened (a window, a message) may lie over the widget.
MyGUI::Widget* GuiPress::ClickAt(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    app->onMouseMove(e);
    MyGUI::Widget* over = MyGUI::InputManager::getInstance().getMouseFocusWidget();
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    app->onMouseDown(e, SDL_BUTTON_LEFT);
    e.type = SDL_MOUSEBUTTONUP;
    app->onMouseUp(e, SDL_BUTTON_LEFT);
    return over;
}

bool GuiPress::Inside(const MyGUI::Widget* w, const MyGUI::Widget* in)
{
    for (; w; w = w->getParent())
        if (w == in) return true;
    return false;
}

// The header sits above its column's rows: a click just above them, on the list but not on
// the column.
bool GuiPress::ClickHeader(const std::string& name, int column)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    MyGUI::MultiList2* list = w ? w->castType<MyGUI::MultiList2>(false) : nullptr;
    if (!list || !list->getInheritedVisible() || column < 0 || size_t(column) >= list->getColumnCount()) return false;
    const MyGUI::Widget* col = list->_getItemAt(size_t(column));
    const MyGUI::IntCoord c = col->getAbsoluteCoord();
    if (c.width <= 0) return false; // a hidden column
    const MyGUI::Widget* over = ClickAt(c.left + c.width / 2, c.top - 6);
    return Inside(over, list) && !Inside(over, col);
}

// Rows show colour codes before their text: the row is the one whose text, codes left
// out, is TEXT. The list's own change event runs, as for a click on the row.
bool GuiPress::Select(const std::string& name, const std::string& text)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    if (!w || !w->getInheritedVisible()) return false;
    // What the row shows, its colour codes dropped.
    auto shown = [](std::string row) {
        for (size_t at; (at = row.find('#')) != std::string::npos && at + 7 <= row.size();) row.erase(at, 7);
        return row;
    };
    // Selects the row that shows text and tells the widget's handler, as a click would.
    auto choose = [&](auto* box, auto tell) {
        for (size_t i = 0; box && i < box->getItemCount(); ++i)
            if (shown(box->getItemNameAt(i).asUTF8()) == text)
            {
                box->setIndexSelected(i);
                tell(box, i);
                return true;
            }
        return false;
    };
    // A row of several columns is chosen by its name, the second column.
    if (auto* multi = w->castType<MyGUI::MultiList2>(false))
    {
        for (size_t i = 0; multi->getColumnCount() > 1 && i < multi->getItemCount(); ++i)
            if (shown(multi->getSubItemNameAt(1, i).asUTF8()) == text)
            {
                multi->setIndexSelected(i);
                multi->eventListChangePosition(multi, i);
                return true;
            }
        return false;
    }
    return choose(w->castType<MyGUI::ListBox>(false),
                  [](MyGUI::ListBox* l, size_t i) { l->eventListChangePosition(l, i); }) ||
           choose(w->castType<MyGUI::ComboBox>(false),
                  [](MyGUI::ComboBox* c, size_t i) {
                      c->eventComboChangePosition(c, i); // a pick from the drop list tells both
                      c->eventComboAccept.m_event(c, i);
                  }) ||
           choose(w->castType<MyGUI::TabControl>(false),
                  [](MyGUI::TabControl* t, size_t i) { t->eventTabChangeSelect(t, i); });
}

// The particles of both weather slots, the first one's fall direction and the wind the
// shaders were last given.
bool GuiPress::LogWeather()
{
    const SceneContainer* sc = app->sc.get();
    if (!sc || !app->atmosphere) return false;
    std::string line = "GUI press: weather";
    for (const Ogre::ParticleSystem* w : sc->weather[0]) line += " " + std::to_string(w ? w->getNumParticles() : 0);
    const Ogre::ParticleSystem* w = sc->weather[0][0];
    const Ogre::Vector3 fall =
        w && w->getNumEmitters() > 0 ? w->getEmitter(0)->getDirection() : Ogre::Vector3::ZERO;
    const vl::render::AtmosphereValues& a = app->atmosphere->values;
    for (float v : {fall.x, fall.y, fall.z, a.windDir[0], a.windDir[2], a.windTime[1]}) line += " " + vl::FloatText(v);
    line += " " + std::to_string(app->atmosphere->Uploads());
    LogO(line);
    return true;
}

void GuiPress::LogCamera()
{
    if (!app->cameraRec || !app->cameraRec->node) return;
    const Ogre::SceneNode* n = app->cameraRec->node;
    const Ogre::Vector3 p = n->getPosition(), d = n->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    std::string line = "GUI press: camera";
    for (float v : {p.x, p.y, p.z, d.x, d.y, d.z}) line += " " + vl::FloatText(v);
    LogO(line);
}

// The pointer to a spot of the window, given as shares of its width and height.
bool GuiPress::MouseTo(float fx, float fy)
{
    if (!app->mWindow) return false;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::clamp(fx, 0.f, 1.f) * float(app->mWindow->getWidth() - 1));
    e.motion.y = int(std::clamp(fy, 0.f, 1.f) * float(app->mWindow->getHeight() - 1));
    app->onMouseMove(e);
    return true;
}

// The pointer moved by shares of the window's size, with the motion the editing reads.
bool GuiPress::MouseBy(float dx, float dy)
{
    if (!app->mWindow) return false;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = int(dx * float(app->mWindow->getWidth())), e.motion.yrel = int(dy * float(app->mWindow->getHeight()));
    e.motion.x = app->mouseX + e.motion.xrel, e.motion.y = app->mouseY + e.motion.yrel;
    app->onMouseMove(e);
    return true;
}

// A mouse button pressed, or released, where the pointer is.
bool GuiPress::Button(const std::string& name, bool down)
{
    const uint8_t b = name == "left" ? SDL_BUTTON_LEFT : name == "right" ? SDL_BUTTON_RIGHT
                    : name == "middle" ? SDL_BUTTON_MIDDLE : 0;
    if (!b) return false;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = app->mouseX, e.button.y = app->mouseY, e.button.button = b;
    if (down) app->onMouseDown(e, b);
    else app->onMouseUp(e, b);
    return true;
}

// The message box's buttons are named by their answer: "MessageYes". Clicked as the
// mouse would, so a box that is not the modal one on top takes no answer.
bool GuiPress::Answer(const std::string& button)
{
    MyGUI::Widget* b = MyGUI::Gui::getInstance().findWidgetT("Message" + button, false);
    MyGUI::Window* box = nullptr;
    for (MyGUI::Widget* p = b ? b->getParent() : nullptr; p && !box; p = p->getParent())
        box = p->castType<MyGUI::Window>(false);
    if (!box) return false;
    LogO("GUI press: answer " + button + " to " + box->getCaption().asUTF8());
    return Click("Message" + button);
}

void GuiPress::Send(bool down, int code)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_Scancode(code);
    e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(code));
    if (down)
        app->onKeyDown(e);
    else
        app->onKeyUp(e);
}

// Their parent first, then the widget and those beside it, shown ones only: name, screen
// rectangle and the width of the text it draws (0 without one), a line each.
bool GuiPress::LogRects(const std::string& name)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    if (!w || !w->getParent()) return false;
    auto log = [](MyGUI::Widget* c) {
        const MyGUI::IntCoord r = c->getAbsoluteCoord();
        const MyGUI::TextBox* t = c->castType<MyGUI::TextBox>(false);
        const int textWidth = t && !t->getCaption().empty() ? t->getTextSize().width : 0;
        LogO("GUI press: rect " + (c->getName().empty() ? std::string("[unnamed]") : c->getName()) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
             std::to_string(r.width) + " " + std::to_string(r.height) + " " + std::to_string(textWidth));
    };
    MyGUI::Widget* parent = w->getParent();
    log(parent);
    for (size_t i = 0; i < parent->getChildCount(); ++i)
        if (parent->getChildAt(i)->getInheritedVisible()) log(parent->getChildAt(i));
    return true;
}

// The shown widget and every shown widget inside it, but inside scrolled views, whose content
// may reach past them: name, screen rectangle, a line each.
bool GuiPress::LogTree(const std::string& name)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    if (!w) return false;
    if (!w->getInheritedVisible())
    {
        LogO("GUI press: tree " + name + " hidden");
        return true;
    }
    std::vector<MyGUI::Widget*> open{w};
    while (!open.empty())
    {
        MyGUI::Widget* c = open.back();
        open.pop_back();
        const MyGUI::IntCoord r = c->getAbsoluteCoord();
        LogO("GUI press: tree " + (c->getName().empty() ? std::string("[unnamed]") : c->getName()) + " " +
             std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
             std::to_string(r.height));
        if (c->castType<MyGUI::ScrollView>(false)) continue;
        for (size_t i = 0; i < c->getChildCount(); ++i)
            if (c->getChildAt(i)->getInheritedVisible()) open.push_back(c->getChildAt(i));
    }
    return true;
}

// The box cursor the current item mode focuses on: where it stands and its size.
bool GuiPress::LogCursor()
{
    const FocusRule* rule = FocusRuleOf(app->editMode);
    const Ogre::SceneNode* n = rule ? app->cursors.Node(rule->cursor) : nullptr;
    if (!n) return false;
    std::string line = "GUI press: cursor " + std::to_string(int(app->editMode));
    const Ogre::Vector3 p = n->getPosition(), s = n->getScale();
    for (float v : {p.x, p.y, p.z, s.x, s.y, s.z}) line += " " + vl::FloatText(v);
    LogO(line);
    return true;
}

// Down and up through the editor's own key handling, as the keyboard would send them.
bool GuiPress::Key(const std::string& name, bool alt)
{
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    if (alt) Send(true, SDL_SCANCODE_LALT);
    Send(true, code);
    Send(false, code);
    if (alt) Send(false, SDL_SCANCODE_LALT);
    return true;
}

// The collision objects in the editor's world beside the track's objects, to show each
// object's collision goes with it.
bool GuiPress::LogPhysics()
{
    const btDynamicsWorld* w = app->Physics();
    if (!w || !app->scene) return false;
    LogO("GUI press: physics " + std::to_string(w->getNumCollisionObjects()) + " " +
         std::to_string(app->scene->objects.size()));
    int heightfields = 0, planes = 0; // the terrains' collision, and any walls round them
    for (int i = 0; i < w->getNumCollisionObjects(); ++i)
        if (const btCollisionShape* shape = w->getCollisionObjectArray()[i]->getCollisionShape())
            heightfields += shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE,
            planes += shape->getShapeType() == STATIC_PLANE_PROXYTYPE;
    LogO("GUI press: collision shapes " + std::to_string(heightfields) + " " + std::to_string(planes));
    return true;
}

// A key held over the frames until its "up" step: the editor's held-key edits see it.
bool GuiPress::Hold(const std::string& name, bool down)
{
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    Send(down, code);
    return true;
}
