// Key presses and the mouse: held state for the camera and the key edits, and the
// editor's commands.
#include "app/App.h"
#include "export/ExportRoR.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/gui/GuiInput.h"
#include "common/log/Log.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/BrushWindow.h"
#include "gui/CGui.h"
#include <MyGUI_EditBox.h>
#include <MyGUI_ListBox.h>
#include <MyGUI_InputManager.h>
#include <SDL_events.h>
#include <SDL_scancode.h>
#include <stdexcept>

namespace
{
// Filled on the first call and kept for the whole run; both key presses and releases look up their
// GUI code here.
const SdlKeyMap& KeyMap()
{
    static SdlKeyMap map;
    if (map.empty()) FillSdlKeyToMyGui(map);
    return map;
}
// Null while no MyGUI input manager exists, so callers test it before use.
MyGUI::InputManager* GuiInput() { return MyGUI::InputManager::getInstancePtr(); }

// Alt with a letter: a window at a tab, the sub-tab stepped when it is open already.
struct Shortcut
{
    SDL_Scancode key;
    int kind, tab, sub;
};
// X is missing here because its tab depends on the edit mode; WindowShortcut handles it first. Two
// letters may share a tab: T opens edit tab 3 with no sub-tab named, B the same tab at sub-tab 0.
constexpr Shortcut Shortcuts[] = {
    {SDL_SCANCODE_Q, CGui::WndTrack, 1, -1},   {SDL_SCANCODE_O, CGui::WndTrack, 2, -1},
    {SDL_SCANCODE_W, CGui::WndTrack, 3, -1},   {SDL_SCANCODE_J, CGui::WndTrack, 4, -1},
    {SDL_SCANCODE_N, CGui::WndTrack, 5, -1},   {SDL_SCANCODE_S, CGui::WndEdit, 1, -1},
    {SDL_SCANCODE_D, CGui::WndEdit, 2, -1},    {SDL_SCANCODE_H, CGui::WndEdit, 2, 3},
    {SDL_SCANCODE_T, CGui::WndEdit, 3, -1},    {SDL_SCANCODE_B, CGui::WndEdit, 3, 0},
    {SDL_SCANCODE_G, CGui::WndEdit, 4, -1},    {SDL_SCANCODE_L, CGui::WndEdit, 4, 2},
    {SDL_SCANCODE_V, CGui::WndEdit, 5, -1},    {SDL_SCANCODE_M, CGui::WndEdit, 5, 1},
    {SDL_SCANCODE_R, CGui::WndEdit, 6, -1},    {SDL_SCANCODE_U, CGui::WndEdit, 7, -1},
    {SDL_SCANCODE_I, CGui::WndHelp, 1, -1},    {SDL_SCANCODE_C, CGui::WndOptions, 1, -1},
    {SDL_SCANCODE_A, CGui::WndOptions, 2, -1}, {SDL_SCANCODE_E, CGui::WndOptions, 3, -1},
    {SDL_SCANCODE_K, CGui::WndOptions, 4, -1}, {SDL_SCANCODE_F, CGui::WndMaterials, -1, -1}};

void WindowShortcut(App& app, int sc)
{
    if (!app.gui) return;
    if (sc == SDL_SCANCODE_X)
    {
        // the objects tab, or the page of the fluids or particles being edited
        const int tab = app.editMode == EditMode::Fluids ? 9 : app.editMode == EditMode::Particles ? 10 : 8;
        app.gui->OpenWindowTab(CGui::WndEdit, tab, -1);
        return;
    }
    for (const Shortcut& s : Shortcuts)
        if (s.key == sc) app.gui->OpenWindowTab(s.kind, s.tab, s.sub);
}
} // namespace

void App::SetHeldKey(int sc, bool held)
{
    // A scancode outside the array is dropped before it can index it.
    if (sc < 0 || sc >= int(keys.size())) return;
    keys[size_t(sc)] = held ? 1 : 0;
    // The left and right key of a modifier share one flag, which the commands and key edits read.
    switch (sc)
    {
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: altDown = held; break;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: ctrlDown = held; break;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: shiftDown = held; break;
    default: break;
    }
}

void App::onKeyUp(const SDL_Event& evt)
{
    // Cleared whether or not the GUI is shown, or a key pressed before the GUI opened would stay
    // held after its release.
    SetHeldKey(evt.key.keysym.scancode, false);
    if (guiShown && GuiInput())
        GuiInput()->injectKeyRelease(MyGUI::KeyCode::Enum(LookupSdlKey(KeyMap(), evt.key.keysym.sym)));
}

void App::onTextInput(const SDL_Event& evt)
{
    if (!guiShown || !GuiInput()) return;
    try
    {
        // Characters reach the GUI only here, with no key code, while GuiKey sends key codes with
        // character 0. A typed letter is therefore entered once, though SDL reports both a key
        // press and a text event for it.
        for (uint32_t c : Utf8ToCodePoints(evt.text.text)) GuiInput()->injectKeyPress(MyGUI::KeyCode::None, c);
    }
    catch (const std::logic_error&)
    {
        // Bad text costs only this event; the exception must not leave the event handler.
        LogO("!Warning: text input is not UTF-8, dropped");
    }
}

// While an edit box of the GUI has the keys, they are its own, but the function keys.
bool App::GuiKey(const SDL_Event& evt)
{
    MyGUI::InputManager* in = GuiInput();
    if (!guiShown || !in) return false;
    const int sc = evt.key.keysym.scancode;
    // F1 to F12 and the grave key stay commands even while text is being typed, so the GUI can
    // still be hidden from inside an edit box.
    const bool command = (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) || sc == SDL_SCANCODE_GRAVE;
    in->injectKeyPress(MyGUI::KeyCode::Enum(LookupSdlKey(KeyMap(), evt.key.keysym.sym)), 0);
    // Read after the press is injected, since the press itself can move the focus. With false,
    // castType gives null for another widget type instead of throwing.
    MyGUI::Widget* focus = in->getKeyFocusWidget();
    return !command && focus && focus->castType<MyGUI::EditBox>(false);
}

bool App::GuiWidgetHasKeys() const
{
    MyGUI::InputManager* in = GuiInput();
    // Walks up the parents because the focus can be on a child inside a list or edit box. Unlike
    // GuiKey, this also counts lists, which use held keys themselves.
    for (MyGUI::Widget* w = guiShown && in ? in->getKeyFocusWidget() : nullptr; w; w = w->getParent())
        if (w->castType<MyGUI::EditBox>(false) || w->castType<MyGUI::ListBox>(false)) return true;
    return false;
}

void App::ToggleGui()
{
    // Flipped first: UpdateMouseCapture reads the new state to decide whether the pointer is free.
    guiShown = !guiShown;
    if (gui) gui->UpdateVisible();
    UpdateMouseCapture();
}

void App::UpdateMouseCapture()
{
    SdlInputHandler* input = mGraphicsSystem ? mGraphicsSystem->getInputHandler() : nullptr;
    // Without a graphics system, an input handler or mouse capture switched on, the pointer is
    // left as it is.
    if (!input || !mGraphicsSystem->getMouseCapture()) return;
    // Grab and relative motion go together: both on for steering the view, both off so the GUI has
    // a free pointer.
    input->SetMouseGrab(!guiShown);
    input->SetMouseRelative(!guiShown);
}

// Offers a key to its possible users in a fixed order: preview camera, GUI, global commands, the
// current mode's own keys, then window shortcuts or mode keys. The held state is set before all of
// them, so the per-frame key edits see the key whoever uses it.
void App::onKeyDown(const SDL_Event& evt)
{
    // This local hides the member of the same name, which is why the scene checks below write
    // this->sc.
    const int sc = evt.key.keysym.scancode;
    SetHeldKey(sc, true);
    if (editMode == EditMode::PreviewCam)
    {
        // Saving what it looks at, or leaving it: the preview camera owns every other key.
        if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)
        {
            if (SavePreviewView()) ShowStatus("#{Saved}", 1.f, 1.f, 0.f);
            else ShowStatus("#{RplSave} !view.jpg", 1.f, 0.2f, 0.2f);
        }
        // Escape only leaves the preview here; the return below keeps it from reaching GlobalKey,
        // where it could quit the program.
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_F7) SetEditMode(EditMode::Deform);
        return;
    }
    // Tab goes to the GUI first; only if that does not take it can it reach EditKey and switch the
    // camera mode.
    if (sc == SDL_SCANCODE_TAB && gui && gui->PickByTabKey()) return;
    const bool roadEditing = editMode == EditMode::Road && this->sc && this->sc->road && !cameraMode && !guiShown;
    // Stands before GuiKey, so Alt+1 and Alt+2 step the sub-tab even while an edit box has the
    // focus.
    if (altDown && (sc == SDL_SCANCODE_1 || sc == SDL_SCANCODE_2) && gui && guiShown && !pSet->inMain && !roadEditing)
    {
        gui->StepSubTab(sc == SDL_SCANCODE_1 ? -1 : 1);
        return;
    }
    if (GuiKey(evt)) return;
    if (GlobalKey(sc)) return;
    if (editMode == EditMode::Road && this->sc && this->sc->road && !cameraMode && !guiShown) RoadKeyPress(sc);
    if (editMode == EditMode::Start && this->sc && this->sc->road && !cameraMode && !guiShown) StartKeyPress(sc);
    // A terrain key that is used up ends here. The road, start and item handlers around it report
    // nothing, so their keys go on to the shortcuts and mode keys.
    if (TerrainKeyPress(sc)) return;
    if (!cameraMode && !guiShown && this->scene && this->sc)
    {
        if (editMode == EditMode::Objects) ObjectKeyPress(sc);
        else if (editMode == EditMode::Collects) CollectKeyPress(sc);
        else if (editMode == EditMode::Fields) FieldKeyPress(sc);
        else if (editMode == EditMode::Fluids) FluidKeyPress(sc);
        else if (editMode == EditMode::Particles) EmitterKeyPress(sc);
    }
    // Alt excludes the mode keys: Alt+D opens an edit tab, while D alone selects the Deform mode.
    if (altDown) WindowShortcut(*this, sc);
    else if (!guiShown) EditKey(sc);
}

// Commands that act in every mode; true: the key is used up.
bool App::GlobalKey(int sc)
{
    switch (sc)
    {
    case SDL_SCANCODE_ESCAPE:
        // The key counts as used even when quitting by Escape is off, so no later handler sees it.
        if (pSet->escquit) Quit();
        return true;
    case SDL_SCANCODE_GRAVE:
    case SDL_SCANCODE_F1:
        if (!ctrlDown) ToggleGui();
        return true;
    case SDL_SCANCODE_F4:
        if (!altDown) RequestSaveTrack(); // Alt+F4 is the window's, not a save
        return true;
    case SDL_SCANCODE_F5: RequestLoadTrack(); return true;
    case SDL_SCANCODE_F6:
        // Only a request is left here: 1 for the next track, -1 with Shift for the previous one.
        if (gui) gui->trackListStep = shiftDown ? -1 : 1; // the GUI's next frame loads that track
        return true;
    case SDL_SCANCODE_F8: RequestUpdateTrack(); return true;
    case SDL_SCANCODE_F9:
        if (gui) gui->terrainTab.layers.ToggleDebugBlend();
        return true;
    case SDL_SCANCODE_Z:
        // Z without Alt is passed on as unused.
        if (!altDown || !gui) return false;
        gui->ToggleTopView();
        return true;
    default: return false;
    }
}

// Mode keys; those marked edit mode only do nothing while the camera flies.
bool App::EditKey(int sc)
{
    const bool edit = !cameraMode && !guiShown;
    // Returns true even when the camera mode blocks the change, so the key still counts as
    // handled.
    auto mode = [&](EditMode m) {
        if (edit) SetEditMode(m);
        return true;
    };
    switch (sc)
    {
    case SDL_SCANCODE_TAB:
        if (!guiShown) cameraMode = !cameraMode;
        return true;
    case SDL_SCANCODE_D: return mode(EditMode::Deform);
    case SDL_SCANCODE_S: return mode(EditMode::Smooth);
    case SDL_SCANCODE_E: return mode(EditMode::Height);
    case SDL_SCANCODE_F: return mode(EditMode::Filter);
    case SDL_SCANCODE_R: return mode(EditMode::Road);
    case SDL_SCANCODE_Q: return mode(EditMode::Start);
    case SDL_SCANCODE_W: return mode(EditMode::Fluids);
    case SDL_SCANCODE_X: return mode(EditMode::Objects);
    case SDL_SCANCODE_A: return mode(EditMode::Particles);
    case SDL_SCANCODE_Y: return mode(EditMode::Collects);
    case SDL_SCANCODE_H: return mode(EditMode::Fields);
    case SDL_SCANCODE_F7:
        // Calls SetEditMode directly, not through mode(), so the preview also opens while the
        // camera flies.
        if (!ctrlDown) SetEditMode(EditMode::PreviewCam);
        else if (exporter) exporter->ExportTrack();
        return true;
    case SDL_SCANCODE_BACKSLASH: FocusCamera(); return true;
    case SDL_SCANCODE_V: vegetToggle = true; return true;
    case SDL_SCANCODE_G: pSet->fog = !pSet->fog; return true;
    default: return false;
    }
}

void App::onMouseMove(const SDL_Event& evt)
{
    if (evt.type == SDL_MOUSEWHEEL)
    {
        // The GUI reads turns from its last wheel value: only what it is given counts there,
        // or turns over the terrain would scroll the brush grid once the pointer enters it.
        if ((guiShown && GuiInput()) || (brushWnd && GuiInput() && brushWnd->TakesMouse(guiMouseX, guiMouseY)))
        {
            // MyGUI takes the wheel as an absolute position, not as a turn, so the notches are
            // summed and the running total is sent.
            guiWheel += evt.wheel.y;
            GuiInput()->injectMouseMove(guiMouseX, guiMouseY, guiWheel); // over the brush window: its grid
        }
        else
            mouseWheel += evt.wheel.y;
        return;
    }
    // Kept up to date in both states, because the wheel event above carries no pointer position of
    // its own here.
    guiMouseX = evt.motion.x, guiMouseY = evt.motion.y;
    if (guiShown && GuiInput())
    {
        // Returning here leaves the motion sums untouched, so moving over the GUI adds nothing to
        // them.
        GuiInput()->injectMouseMove(guiMouseX, guiMouseY, guiWheel);
        return;
    }
    if (brushWnd && GuiInput()) brushWnd->PointerMoved(guiMouseX, guiMouseY, guiWheel);
    mouseX = evt.motion.x, mouseY = evt.motion.y;
    // Summed, not assigned, since several motion events can arrive in one frame.
    mouseDx += evt.motion.xrel;
    mouseDy += evt.motion.yrel;
}

void App::onMouseDown(const SDL_Event& evt, uint8_t button)
{
    mouseX = evt.button.x, mouseY = evt.button.y;
    if (guiShown && GuiInput())
    {
        GuiInput()->injectMousePress(evt.button.x, evt.button.y, MyGUI::MouseButton::Enum(MyGuiMouseButton(button)));
        return;
    }
    if (brushWnd && GuiInput() && brushWnd->TakesButton(true, evt.button.x, evt.button.y, MyGuiMouseButton(button)))
        return; // a click on the brush window is no stroke
    // Reached only when neither the GUI nor the brush window took the press, so a flag means a
    // button held on the scene.
    if (button == SDL_BUTTON_LEFT) mouseLeft = true;
    else if (button == SDL_BUTTON_MIDDLE) mouseMiddle = true;
    else if (button == SDL_BUTTON_RIGHT) mouseRight = true;
}

void App::onMouseUp(const SDL_Event& evt, uint8_t button)
{
    if (guiShown && GuiInput())
        GuiInput()->injectMouseRelease(evt.button.x, evt.button.y, MyGUI::MouseButton::Enum(MyGuiMouseButton(button)));
    else if (brushWnd && GuiInput())
        brushWnd->TakesButton(false, evt.button.x, evt.button.y, MyGuiMouseButton(button));
    // Cleared whoever received the release: a button pressed on the scene and released over a
    // window must not stay held.
    if (button == SDL_BUTTON_LEFT) mouseLeft = false;
    else if (button == SDL_BUTTON_MIDDLE) mouseMiddle = false;
    else if (button == SDL_BUTTON_RIGHT) mouseRight = false;
}
