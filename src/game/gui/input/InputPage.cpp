/*
 * Fills the input tabs with a row per action and lets the player bind, unbind and tune them. Each
 * row's widgets carry a copy of their InputAction, and the handlers get from the clicked widget
 * back to the control through it. Binding is a small state machine: OnAssign starts a wait, the
 * detection callbacks store the input, and EndDetection refreshes the captions and saves. The
 * widgets belong to the GUI and can be destroyed at any rebuild, so the page listens for that,
 * drops its pointers and binds again on a later Update.
 */
#include "game/gui/input/InputPage.h"
#include "game/app/App.h"
#include "common/log/Log.h"
#include "common/gui/CGuiCom.h"
#include "input/Channel.h"
#include "input/Control.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <MyGUI.h>
#include <SDL_keyboard.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace
{
// Without a language manager the tags are returned as they are, so captions can be built before
// the GUI exists.
std::string Tr(const std::string& s)
{
    auto* l = MyGUI::LanguageManager::getInstancePtr();
    return l ? l->replaceTags(s).asUTF8() : s;
}

// SDL gives an empty name for a key it doesn't know; such a key is shown by its number.
std::string KeyText(int key, bool emptyWhenUnbound)
{
    if (key == ICS::UNASSIGNED_KEY) return emptyWhenUnbound ? "" : Tr("#{InputKeyUnassigned}");
    const char* n = SDL_GetKeyName(SDL_Keycode(key));
    return n && *n ? n : "#" + std::to_string(key);
}

// Vertical place of each action's row; a name not here gets row 0.
int RowOf(const std::string& name, bool player)
{
    static const std::map<std::string, int> players{
        {"Throttle", 2},    {"Brake", 4},       {"Steering", 6}, {"HandBrake", 9}, {"Boost", 11},
        {"Flip", 13},       {"Rewind", 15},     {"NextCamera", 19}, {"PrevCamera", 21}, {"ShiftUp", 24},
        {"ShiftDown", 26},  {"LastChk", 29},    {"Lights", 31}};
    static const std::map<std::string, int> global{{"ShowOptions", 2}, {"RestartGame", 5}, {"ResetGame", 7},
                                                   {"Screenshot", 10}, {"PrevTab", 13},    {"NextTab", 15},
                                                   {"PrevTab2", 18},   {"NextTab2", 20}};
    const auto& m = player ? players : global;
    const auto it = m.find(name);
    return it == m.end() ? 0 : it->second;
}

// Here i is the action's position among the rows made for the tab, not the row number from RowOf,
// so reordering the actions shifts the colours.
MyGUI::Colour LabelColour(bool player, int i)
{
    if (!player) return i == 0 || i == 3 || i == 4 ? MyGUI::Colour(0.86f, 0.93f, 1.f) : MyGUI::Colour(0.6f, 0.8f, 0.95f);
    if (i <= 3) return {0.75f, 0.88f, 1.f};
    if (i <= 5) return {0.4f, 1.f, 1.f};
    if (i <= 7) return {0.7f, 0.7f, 0.7f};
    if (i == 10) return {0.55f, 0.5f, 0.6f};
    if (i == 11) return {0.8f, 0.6f, 1.f};
    return {0.6f, 0.75f, 1.f};
}

// The pointer leads into the widget's own copy of the action and is valid only as long as that
// widget lives. Widgets without such data give null, which lets callers loop over mixed children.
const InputAction* ActionOf(MyGUI::Widget* w) { return w ? w->getUserData<InputAction>(false) : nullptr; }
} // namespace

InputPage::InputPage(App* a) : app(a) {}

// The widget manager would otherwise go on calling this object after its end. It may itself be
// gone already at shutdown.
InputPage::~InputPage()
{
    if (auto* wm = MyGUI::WidgetManager::getInstancePtr(); wm && unlinking) wm->unregisterUnlinker(this);
}

// Called for widgets of the whole GUI as they are destroyed, not just this page's, so each pointer
// is compared before it is cleared.
void InputPage::_unlinkWidget(MyGUI::Widget* w)
{
    // a new GUI build: bind again to the new widgets
    if (w == waiting || (current && ActionOf(w) == current)) current = nullptr;
    // A null tabs is what makes BindGui bind again, and a wait can't outlive the tabs it was
    // started on.
    if (w == tabs) tabs = nullptr, waiting = nullptr, current = nullptr;
    for (MyGUI::Widget** p : {(MyGUI::Widget**)&detailTitle, (MyGUI::Widget**)&invert, (MyGUI::Widget**)&oneAxis,
                              (MyGUI::Widget**)&increase, (MyGUI::Widget**)&preset, &waiting})
        if (*p == w) *p = nullptr;
}

// Takes the leading number of the text: "3.5x" gives 3.5 and "9" gives 6. Empty text, words,
// infinity and NaN give 0.
float InputPage::SpeedOf(const std::string& typed)
{
    char* end = nullptr;
    const float v = std::strtof(typed.c_str(), &end);
    if (end == typed.c_str() || !std::isfinite(v)) return 0.f;
    return std::clamp(v, 0.f, 6.f); // a negative speed would run the control backwards
}

// Mode 0 shows the bindings, mode 1 the prompt for the first or only key, and mode 2 the prompt
// for an axis's second key behind the first. An axis bound to A and D reads "A , D" in mode 0.
std::string InputPage::Caption(const InputAction& a, int mode, const std::vector<int>& joysticks)
{
    const std::string assign = Tr("#FFA030#{InputAssignKey}");
    if (mode == 1) return assign;
    ICS::InputControlSystem* ics = a.system;
    const int inc = ics && a.control ? ics->getKeyBinding(a.control, ICS::INCREASE) : 0;
    const int dec = ics && a.control ? ics->getKeyBinding(a.control, ICS::DECREASE) : 0;
    std::string c;
    if (a.type == ActionAxis)
    {
        c = KeyText(dec, true);
        if (!c.empty()) c += " , ";
        c += mode == 2 ? assign : KeyText(inc, true);
    }
    else
        c = KeyText(inc, a.type & 1);
    // Joysticks are numbered by their place in the list, not by their id. Only INCREASE is asked
    // for, because the detection callbacks store joystick inputs under that direction.
    if (mode == 0 && ics && a.control)
        for (size_t j = 0; j < joysticks.size(); ++j)
        {
            const int axis = ics->getJoystickAxisBinding(a.control, joysticks[j], ICS::INCREASE);
            if (axis != ICS::UNASSIGNED_AXIS) c += (c.empty() ? "" : " / ") + ("J" + std::to_string(j) + ".Axis " + std::to_string(axis));
            const int button = ics->getJoystickButtonBinding(a.control, joysticks[j], ICS::INCREASE);
            if (button != ICS::UNASSIGNED_AXIS)
                c += (c.empty() ? "" : " / ") + ("J" + std::to_string(j) + ".Button " + std::to_string(button));
        }
    return c.empty() ? Tr("#{InputKeyUnassigned}") : c;
}

std::vector<int> InputPage::Joysticks(const InputAction& a) const
{
    return a.system ? a.system->getJoystickIds() : std::vector<int>{};
}

// Does nothing if the widget is null, is no button or carries no action, so callers may pass a
// widget that has just been dropped.
void InputPage::ShowCaption(MyGUI::Widget* button, int mode) const
{
    const InputAction* a = ActionOf(button);
    if (auto* b = button ? button->castType<MyGUI::Button>(false) : nullptr)
        if (a) b->setCaption(Caption(*a, mode, Joysticks(*a)));
}

void InputPage::Update()
{
    BindGui();
}

// May be called again and again: it does nothing while the page is bound, and waits until the GUI,
// the player input and the tab widget exist.
void InputPage::BindGui()
{
    // the input systems come before the GUI: told of destroyed widgets once there is one
    if (!unlinking)
        if (auto* wm = MyGUI::WidgetManager::getInstancePtr()) wm->registerUnlinker(this), unlinking = true;
    if (tabs || !MyGUI::Gui::getInstancePtr() || !app->gui || !app->playerInput) return;
    if (MyGUI::Gui::getInstance().findWidgetT("SubTabInput", false)) Bind();
}

InputPage::BarWindow InputPage::BarWindowOf(int actionType, float value)
{
    // The picture is lit left of its middle (texel 256): the window slides over that edge.
    // A two-way control rests with the edge in the middle of its bar; a pedal's window
    // is as wide as its travel, so a full press lights the whole bar.
    const float v = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
    // Over a 128 wide window, value 0 starts at 256 with nothing lit, 0.5 at 192 with half lit,
    // and 1 at 128 with all of it lit.
    if (actionType == ActionAxis) return {std::clamp(192 - int((2.f * v - 1.f) * 64.f), 0, 384), 128};
    // A pedal at 0.25 starts at 224, so 32 of the 128 texels are lit.
    return {std::clamp(256 - int(128.f * v), 0, 256), 128};
}

// Updates only the selected tab. The bars are found among its children by type and user data, so
// no list of them has to be kept in step with GUI rebuilds.
void InputPage::UpdateBars()
{
    if (!tabs) return;
    const size_t sel = tabs->getIndexSelected();
    if (sel == MyGUI::ITEM_NONE || sel >= tabs->getItemCount()) return;
    MyGUI::TabItem* item = tabs->getItemAt(sel);
    for (size_t k = 0; k < item->getChildCount(); ++k)
    {
        auto* bar = item->getChildAt(k)->castType<MyGUI::ImageBox>(false);
        const InputAction* a = ActionOf(bar);
        if (!a || !a->system) continue;
        // The channel is looked up by id on each call instead of being kept; without one the bar
        // shows 0.
        const ICS::Channel* ch = a->system->getChannel(a->id);
        const BarWindow w = BarWindowOf(a->type, ch ? ch->getValue() : 0.f);
        bar->setImageCoord(MyGUI::IntCoord(w.left, 0, w.width, 16));
    }
}

// Must run once for each GUI build, as a second run on the same widgets would add the handlers and
// rows twice. BindGui ensures this by checking tabs.
void InputPage::Bind()
{
    MyGUI::Gui& gui = MyGUI::Gui::getInstance();
    tabs = gui.findWidget<MyGUI::TabControl>("SubTabInput", false);
    if (!tabs) return;
    tabs->eventTabChangeSelect += MyGUI::newDelegate(this, &InputPage::OnTab);
    detailTitle = gui.findWidget<MyGUI::TextBox>("InputDetail", false);
    invert = gui.findWidget<MyGUI::Button>("InputInv", false);
    increase = gui.findWidget<MyGUI::EditBox>("InputIncrease", false);
    oneAxis = gui.findWidget<MyGUI::Button>("OneAxisThrBrk", false);
    preset = gui.findWidget<MyGUI::ComboBox>("CmbInputKeysAllPreset", false);
    if (invert) invert->eventMouseButtonClick += MyGUI::newDelegate(this, &InputPage::OnInvert);
    if (increase) increase->eventEditTextChange += MyGUI::newDelegate(this, &InputPage::OnIncrease);
    if (oneAxis)
    {
        oneAxis->eventMouseButtonClick += MyGUI::newDelegate(this, &InputPage::OnOneAxis);
        oneAxis->setStateSelected(false);
    }
    if (preset)
    {
        preset->removeAllItems();
        // The positions matter: OnPreset turns the index into a speed, and the empty entry 0 is
        // the resting state.
        for (const char* t : {"", "#{InpSet_Slow}", "#{InpSet_Medium}", "#{InpSet_Fast}"}) preset->addItem(Tr(t));
        preset->eventComboChangePosition += MyGUI::newDelegate(this, &InputPage::OnPreset);
    }
    // Tabs 0 to 5 belong to the players and tab 6 to the global actions. A layout with fewer tabs
    // just gets fewer of them filled.
    if (tabs->getItemCount() > 6) CreateTab(6, false, app->playerInput->GlobalActions());
    for (size_t p = 0; p < 6 && p < tabs->getItemCount(); ++p) CreateTab(p, true, app->playerInput->PlayerActions(int(p)));
    // Sets up the one-axis button for the tab that is already selected, without waiting for a tab
    // change.
    OnTab(tabs, tabs->getIndexSelected());
}

// Builds the headers and then one row per action: label, binding button, for players a live bar,
// and for axis types a detail button. The actions are copied into the widgets, so the list isn't
// needed afterwards.
void InputPage::CreateTab(size_t t, bool player, const std::vector<InputAction>& actions)
{
    MyGUI::TabItem* item = tabs->getItemAt(t);
    const std::string ts = std::to_string(t);
    const auto text = [&](const std::string& name, int x, int y, int w, const std::string& caption)
    {
        auto* tx = item->createWidget<MyGUI::TextBox>("TextBox", MyGUI::IntCoord(x, y, w, 24), MyGUI::Align::Default, name);
        tx->setCaptionWithReplacing(caption);
        CGuiCom::SetOrigPos(tx, "OptionsWnd");
        return tx;
    };
    text("hdrTxt1_" + ts, 16, 14, 145, "#90B0F0#{InputHeaderTxt1}");
    text("hdrTxt2_" + ts, 160, 14, 150, "#A0C0FF#{InputHeaderTxt2}");
    if (player) text("hdrTxt3_" + ts, 325, 14, 140, "#90B0F0#{InputHeaderTxt3}");
    if (player) text("hdrTxt4_" + ts, 464, 14, 150, "#80A0E0#{InputHeaderTxt4}");
    int i = 0;
    for (const InputAction& a : actions)
    {
        // Gets no row, and i doesn't count it either, so the label colours and widget numbers of
        // later rows stay in sequence.
        if (a.name == "Screenshot") continue;
        // Rows are 13 pixels apart: row 2 lies at 44 and row 4 at 70. A 24 high button therefore
        // needs the next action at least two rows further down.
        const int y = 13 * RowOf(a.name, player) + 18;
        std::string tag = a.name;
        // Actions that differ only by a '2' share one text: "PrevTab2" uses the tag of "PrevTab".
        tag.erase(std::remove(tag.begin(), tag.end(), '2'), tag.end());
        MyGUI::TextBox* label = text("", 16, y + 5, 139, "#{InputMap" + tag + "}");
        label->setTextColour(LabelColour(player, i));

        auto* b = item->createWidget<MyGUI::Button>("Button", MyGUI::IntCoord(160, y, 150, 24), MyGUI::Align::Default);
        // ActionOf reads this copy back. Button, bar and detail button each hold their own, so the
        // same action has a different address in each.
        b->setUserData(a);
        // The low bit marks all axis types; ActionAxis among them is the two-way one, which takes
        // a pair of keys.
        const bool axis = a.type & 1;
        b->setColour(!player ? MyGUI::Colour(0.7f, 0.9f, 1.f) : a.type == ActionAxis ? MyGUI::Colour(0.7f, 0.7f, 1.f)
                                                               : axis                 ? MyGUI::Colour(0.5f, 0.75f, 1.f)
                                                                                      : MyGUI::Colour(0.6f, 0.9f, 1.f));
        b->setTextColour(a.type == ActionAxis && player ? MyGUI::Colour(0.9f, 0.9f, 1.f)
                         : axis && player              ? MyGUI::Colour(0.85f, 0.93f, 1.f)
                                                       : MyGUI::Colour(0.8f, 1.f, 1.f));
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &InputPage::OnAssign);
        b->eventMouseButtonPressed += MyGUI::newDelegate(this, &InputPage::OnUnbind);
        CGuiCom::SetOrigPos(b, "OptionsWnd");
        ShowCaption(b, 0);
        if (player)
        {
            const bool twoWay = a.type == ActionAxis;
            // Both kinds of bar end at x 453; the one-way bar is half as wide and covers the right
            // half of a two-way one.
            auto* bar = item->createWidget<MyGUI::ImageBox>(
                "ImageBox", twoWay ? MyGUI::IntCoord(325, y + 4, 128, 16) : MyGUI::IntCoord(389, y + 4, 64, 16),
                MyGUI::Align::Default, "bar_" + std::to_string(i) + "_" + ts);
            bar->setImageTexture("input_bar.png");
            // Starts at the resting value: the middle for a two-way control, the empty end for a
            // one-way one.
            const BarWindow w = BarWindowOf(a.type, twoWay ? 0.5f : 0.f);
            bar->setImageCoord(MyGUI::IntCoord(w.left, 0, w.width, 16));
            bar->setUserData(a);
            CGuiCom::SetOrigPos(bar, "OptionsWnd");
        }
        if (axis)
        {
            auto* d = item->createWidget<MyGUI::Button>("Button", MyGUI::IntCoord(464, y, 32, 24), MyGUI::Align::Default,
                                                        "inputdetail_" + std::to_string(i) + "_" + ts + "_1");
            // EndDetection tells detail buttons from binding buttons by this caption, so the two
            // places must change together.
            d->setCaption(">");
            d->setTextColour(MyGUI::Colour(0.6f, 0.7f, 0.8f));
            d->setColour(MyGUI::Colour(0.6f, 0.8f, 1.f));
            d->setUserData(a);
            d->eventMouseButtonClick += MyGUI::newDelegate(this, &InputPage::OnDetail);
            CGuiCom::SetOrigPos(d, "OptionsWnd");
        }
        ++i;
    }
    if (player) text("txtunb" + ts, 160, 462, 500, "#80B0F0#{InputUnbind}");
}

// Starts waiting for an input. A two-way action asks for its DECREASE key first, and
// onKeyBindingDetected then asks for the INCREASE key.
void InputPage::OnAssign(MyGUI::Widget* w)
{
    const InputAction* a = ActionOf(w);
    if (!a || !a->system || !a->control) return;
    if (waiting && waiting != w) ShowCaption(waiting, 0); // a wait elsewhere ends unbound
    // Has to come before current is replaced, since the input system of the old wait is reached
    // through it.
    if (waiting && waiting != w && current && current->system) current->system->endBindingDetection();
    waiting = w;
    current = a;
    a->system->beginBindingDetection(a->control, a->type == ActionAxis ? ICS::DECREASE : ICS::INCREASE);
    ShowCaption(w, 1);
}

void InputPage::onKeyBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int key,
                                     ICS::ChangeDirection direction)
{
    // Escape ends the wait: it is never bound, so the menu key stays the menu key
    if (key == SDLK_ESCAPE)
    {
        ics->endBindingDetection();
        EndDetection(false);
        return;
    }
    // The base class stores the binding; the captions must be refreshed after it to show the new
    // key.
    ICS::DetectingBindingListener::onKeyBindingDetected(ics, control, key, direction);
    if (direction == ICS::DECREASE)
    {
        // The same button stays in waiting, and the pair is saved once, after this second key.
        ics->beginBindingDetection(control, ICS::INCREASE); // the second key of the pair
        ShowCaption(waiting, 2);
        return;
    }
    EndDetection(true);
}

void InputPage::onJoystickAxisBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int joystick,
                                              int axis, ICS::ChangeDirection)
{
    // Stored as INCREASE whichever direction was asked for. One joystick axis covers both
    // directions, so the wait ends here with no second input.
    ICS::DetectingBindingListener::onJoystickAxisBindingDetected(ics, control, joystick, axis, ICS::INCREASE);
    // one-way pedals read the axis from its far end; steering and flip from its middle
    control->setInverted(!(control->getName() == "2" || control->getName() == "5"));
    EndDetection(true);
}

void InputPage::onJoystickButtonBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int joystick,
                                                unsigned int button, ICS::ChangeDirection)
{
    if (current && current->type == ActionAxis) return; // a button can't steer: the wait goes on
    // As with axes, INCREASE is where Caption and OnUnbind look for joystick inputs.
    ICS::DetectingBindingListener::onJoystickButtonBindingDetected(ics, control, joystick, button, ICS::INCREASE);
    EndDetection(true);
}

// Ends the page's side of a wait; stored tells whether a binding was made and must be saved.
// current is kept, so the detail fields go on working on that action.
void InputPage::EndDetection(bool stored)
{
    if (waiting) ShowCaption(waiting, 0);
    // the new binding may have been taken from another action of the tab
    MyGUI::Widget* item = waiting ? waiting->getParent() : nullptr;
    if (item)
        for (size_t k = 0; k < item->getChildCount(); ++k)
        {
            MyGUI::Widget* c = item->getChildAt(k);
            auto* b = c->castType<MyGUI::Button>(false);
            // Refreshes only the other binding buttons: detail buttons would lose their ">" and
            // plain widgets carry no action.
            if (b && c != waiting && b->getCaption() != ">" && ActionOf(c)) ShowCaption(c, 0);
        }
    waiting = nullptr;
    if (stored) Save();
}

// Runs for any mouse button pressed on a binding button; only the right one unbinds, and the click
// handler OnAssign does the binding.
void InputPage::OnUnbind(MyGUI::Widget* w, int, int, MyGUI::MouseButton id)
{
    const InputAction* a = ActionOf(w);
    if (id != MyGUI::MouseButton::Right || !a || !a->system || !a->control) return;
    if (waiting) return; // a wait ends with an input, not with another button
    current = a;
    ICS::InputControlSystem& ics = *a->system;
    // Clears both keys of a pair. For a one-key action the DECREASE side is normally unassigned
    // and is skipped.
    for (ICS::ChangeDirection d : {ICS::INCREASE, ICS::DECREASE})
    {
        const int key = ics.getKeyBinding(a->control, d);
        if (key != ICS::UNASSIGNED_KEY) ics.removeKeyBinder(key);
    }
    // Goes through all joysticks of the system, since the action may have a binding on more than
    // one.
    for (int j : ics.getJoystickIds())
    {
        const int axis = ics.getJoystickAxisBinding(a->control, j, ICS::INCREASE);
        if (axis != ICS::UNASSIGNED_AXIS) ics.removeJoystickAxisBinder(j, axis);
        const int button = ics.getJoystickButtonBinding(a->control, j, ICS::INCREASE);
        if (button != ICS::UNASSIGNED_AXIS) ics.removeJoystickButtonBinder(j, unsigned(button));
    }
    ShowCaption(w, 0);
    Save();
}

// Makes the action the current one, which OnInvert and OnIncrease then change, and loads its
// values into the detail fields.
void InputPage::OnDetail(MyGUI::Widget* w)
{
    const InputAction* a = ActionOf(w);
    if (!a || !a->control) return;
    current = a;
    if (detailTitle) detailTitle->setCaptionWithReplacing("#{InputDetailsFor}:  #{InputMap" + a->name + "}");
    if (invert) invert->setStateSelected(a->control->getInverted());
    // The speed is step size times steps per second, rounded to one decimal to hide float error:
    // 0.1 times 35 shows as 3.5.
    if (increase) increase->setCaption(MyGUI::utility::toString(std::round(a->control->getStepSize() * a->control->getStepsPerSecond() * 10.f) / 10.f));
}

void InputPage::OnInvert(MyGUI::Widget*)
{
    if (!current || !current->control || !invert) return;
    // The button doesn't toggle by itself, so its state is flipped first and then copied to the
    // control.
    invert->setStateSelected(!invert->getStateSelected());
    current->control->setInverted(invert->getStateSelected());
    Save();
}

// Applies and saves on each edit of the text. The field is not rewritten, so a half-typed number
// such as "3." stays as typed.
void InputPage::OnIncrease(MyGUI::EditBox* e)
{
    if (!current || !current->control) return;
    current->control->setStepSize(0.1f);
    // With a step of 0.1, ten steps make one unit: "3.5" gives 35 steps per second, and the limit
    // of 60 matches the maximum of 6 from SpeedOf.
    current->control->setStepsPerSecond(std::min(10.f * SpeedOf(e->getCaption().asUTF8()), 60.f));
    Save();
}

// Applies one speed to the selected player's controls at once; on the global tab it changes
// nothing.
void InputPage::OnPreset(MyGUI::ComboBox* c, size_t item)
{
    if (item == 0 || item > 3) return;
    // Back to the empty entry, so the same preset can be chosen again.
    c->setIndexSelected(0);
    const int p = PlayerTab();
    ICS::InputControlSystem* ics = p >= 0 ? app->PlayerInputSystem(p) : nullptr;
    if (!ics) return;
    const float v = float(item + 1); // slow 2, medium 3, fast 4 units per second
    const auto& controls = ics->getControls();
    // Only the first six controls by position are changed, or fewer if the system has fewer.
    for (size_t k = 0; k < 6 && k < controls.size(); ++k)
    {
        controls[k]->setStepSize(0.1f);
        controls[k]->setStepsPerSecond(std::min(10.f * v, 60.f));
    }
    if (increase) increase->setCaption(MyGUI::utility::toString(int(v)));
    Save();
}

void InputPage::OnOneAxis(MyGUI::Widget*)
{
    const int p = PlayerTab();
    ICS::InputControlSystem* ics = p >= 0 ? app->PlayerInputSystem(p) : nullptr;
    if (!ics || !oneAxis) return;
    // The input system holds the setting; the button is then set from what the system reports.
    ics->setOneAxisThrottleBrake(!ics->isOneAxisThrottleBrake());
    oneAxis->setStateSelected(ics->isOneAxisThrottleBrake());
    Save();
}

// The one-axis switch is a setting of each player, so it is hidden on the global tab and reloaded
// for each player tab.
void InputPage::OnTab(MyGUI::TabControl*, size_t item)
{
    if (!oneAxis) return;
    oneAxis->setVisible(item < 6);
    if (ICS::InputControlSystem* ics = item < 6 ? app->PlayerInputSystem(int(item)) : nullptr)
        oneAxis->setStateSelected(ics->isOneAxisThrottleBrake());
}

// Gives -1 for the global tab, for no tabs and for no selection, as ITEM_NONE is far above 5.
// Callers must check this before asking for a player's system.
int InputPage::PlayerTab() const
{
    const size_t t = tabs ? tabs->getIndexSelected() : MyGUI::ITEM_NONE;
    return t < 6 ? int(t) : -1;
}

void InputPage::Save()
{
    app->SaveInputBindings(); // the files are written whole, to a temporary first
    LogO("Input bindings saved");
}
