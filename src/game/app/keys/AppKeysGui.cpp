// The keys' view of the game GUI: its windows, tab controls, checks and pages.
#include "game/app/keys/AppKeysGui.h"
#include "game/app/App.h"
#include "common/gui/CGuiCom.h"
#include "game/gui/CGui.h"
#include "game/replay/ReplayPage.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>

namespace
{
bool Shown(const MyGUI::Widget* w) { return w && w->getVisible(); }

// Answers from the App's current pointers on each call and caches no widget, so windows and the
// game GUI may come and go between calls. Calls that need a.gui test it first: without it the
// operations do nothing and the mode queries give false.
class GameKeysGui : public KeysGui
{
public:
    explicit GameKeysGui(App& app) : a(app) {}

    // Tests MyGUI's singleton as well as the App's pointer, because the InputManager and Gui
    // lookups below go through MyGUI's global instances.
    bool Running() const override { return a.mGui && MyGUI::Gui::getInstancePtr(); }
    bool Exists(Window w) const override { return Wnd(w) != nullptr; }
    bool Visible(Window w) const override { return Shown(Wnd(w)); }
    // The mouse capture is brought up to date even when the window does not exist.
    void Show(Window w, bool show) override
    {
        if (MyGUI::Widget* wnd = Wnd(w)) wnd->setVisible(show);
        a.UpdateMouseCapture();
    }

    // Without a game GUI only the flag can change, so a call with toggleFirst false has no effect
    // then.
    void ToggleGui(bool toggleFirst) override
    {
        if (a.gui)
            a.gui->ToggleGui(toggleFirst);
        else if (toggleFirst)
            a.guiShown = !a.guiShown;
    }
    void GuiShortcut(int menu, int tab, int subTab, int gamesRow) override
    {
        if (a.gui) a.gui->GuiShortcut(menu, tab, subTab, gamesRow);
    }

    int TabCount(Tabs t, bool sub) const override
    {
        MyGUI::TabControl* c = Tab(t, sub);
        return c ? int(c->getItemCount()) : 0;
    }
    // -1 covers both a missing control and one with nothing selected. The wrapping step in
    // SwitchTab copes with it: forward from -1 gives tab 0.
    int TabIndex(Tabs t, bool sub) const override
    {
        MyGUI::TabControl* c = Tab(t, sub);
        if (!c || c->getIndexSelected() == MyGUI::ITEM_NONE) return -1;
        return int(c->getIndexSelected());
    }
    // A missing control or an index out of range counts as hidden too, so the width is read only
    // for a tab that exists.
    bool TabHidden(Tabs t, bool sub, int tab) const override
    {
        MyGUI::TabControl* c = Tab(t, sub);
        return !c || tab < 0 || size_t(tab) >= c->getItemCount() || c->getButtonWidthAt(size_t(tab)) == 1;
    }
    // An index out of range leaves the selection alone. The sign is tested before the cast, since
    // -1 as a size_t would be a huge number.
    void SelectTab(Tabs t, bool sub, int tab) override
    {
        MyGUI::TabControl* c = Tab(t, sub);
        if (c && tab >= 0 && size_t(tab) < c->getItemCount()) c->setIndexSelected(size_t(tab));
    }
    // Main tabs are reported straight to the game GUI. For sub-tabs the control's own event is
    // raised by hand, if it has listeners, with the same arguments as a click on the tab would
    // give.
    void TabChanged(Tabs t, bool sub) override
    {
        MyGUI::TabControl* c = Tab(t, sub);
        if (!c || c->getIndexSelected() == MyGUI::ITEM_NONE) return;
        if (!sub && a.gui)
            a.gui->OnGameTabChanged(c, c->getIndexSelected());
        else if (sub && !c->eventTabChangeSelect.empty())
            c->eventTabChangeSelect(c, c->getIndexSelected());
    }
    // Moves the focus to the first edit box found on that tab's page. A page without one leaves
    // the focus where it is.
    void FocusCarEdit(int tab) override
    {
        MyGUI::TabControl* c = Tab(TabEdCar, false);
        if (!c || tab < 0 || size_t(tab) >= c->getItemCount()) return;
        if (MyGUI::EditBox* ed = FirstEdit(c->getItemAt(size_t(tab))))
            MyGUI::InputManager::getInstance().setKeyFocusWidget(ed);
    }

    // An unknown name, or a check not bound to a bool, is ignored.
    void Invert(const std::string& name) override
    {
        if (!a.gui) return;
        auto it = a.gui->checks.find(name);
        if (it != a.gui->checks.end() && it->second->pBool) it->second->Invert();
    }
    bool WidgetVisible(const std::string& name) const override { return Shown(Find(name)); }
    void SetWidgetVisible(const std::string& name, bool visible) override
    {
        if (MyGUI::Widget* w = Find(name)) w->setVisible(visible);
    }
    // Compares widgets by address, so a find edit that is missing gives false even when nothing
    // has the focus.
    bool TrackFindFocused() const override
    {
        MyGUI::Widget* find = Find("TrkFind");
        return find && Running() && MyGUI::InputManager::getInstance().getKeyFocusWidget() == find;
    }
    void FocusTrackFind() override
    {
        if (MyGUI::Widget* find = Find("TrkFind")) MyGUI::InputManager::getInstance().setKeyFocusWidget(find);
    }
    // castType with false returns null for a widget of another type instead of throwing, so a
    // focused button or list gives false.
    bool EditFocused() const override
    {
        if (!Running()) return false;
        MyGUI::Widget* w = MyGUI::InputManager::getInstance().getKeyFocusWidget();
        return w && w->castType<MyGUI::EditBox>(false);
    }

    // The number is cast to a MyGUI key code without translation, so the caller must pass MyGUI's
    // numbering. Every press needs its own release call.
    void InjectKey(int key, bool pressed) override
    {
        if (!Running()) return;
        auto& in = MyGUI::InputManager::getInstance();
        if (pressed)
            in.injectKeyPress(MyGUI::KeyCode::Enum(key));
        else
            in.injectKeyRelease(MyGUI::KeyCode::Enum(key));
    }
    void Quit() override { a.Quit(); }

    void ClearCareerEvent() override
    {
        if (a.gui) a.gui->ClearCareerEvent();
    }
    void ChampStageNext() override
    {
        if (a.gui) a.gui->ChampStageNext();
    }
    void ChallStageNext() override
    {
        if (a.gui) a.gui->ChallStageNext();
    }
    void ChampStageBack() override
    {
        if (a.gui) a.gui->ChampStageBack();
    }
    void ChallStageBack() override
    {
        if (a.gui) a.gui->ChallStageBack();
    }
    void ToggleTweak() override
    {
        if (a.gui) a.gui->ToggleTweak();
    }
    void SaveCar() override
    {
        if (a.gui) a.gui->SaveCar();
    }
    void UpdateReplayPlayButton() override {} // the replay page shows the state each frame
    void SetTrackFromList() override
    {
        if (a.gui) a.gui->SetTrackFromList();
    }
    void SetCarSetting() override
    {
        if (a.gui) a.gui->SetCarSetting();
    }
    void OnNewGame() override
    {
        if (a.gui) a.gui->OnNewGame(nullptr);
    }
    void SendChatMessage() override
    {
        if (a.gui) a.gui->SendChatMessage();
    }
    bool IsCollectionMode() const override { return a.gui && a.gui->IsCollectionMode(); }
    bool IsChallengeMode() const override { return a.gui && a.gui->IsChallengeMode(); }
    void CollectStart() override
    {
        if (a.gui) a.gui->CollectStart();
    }
    void ChallStart() override
    {
        if (a.gui) a.gui->ChallStart();
    }
    void ChampStart() override
    {
        if (a.gui) a.gui->ChampStart();
    }
    void LoadSelectedReplay() override
    {
        if (a.replayPage) a.replayPage->LoadSelected();
    }
    void RandomPaint() override
    {
        if (a.gui) a.gui->RandomPaint();
    }
    void NextFpsMode() override
    {
        if (a.guiCom) a.guiCom->NextFpsMode();
    }
    // The type is not stored here: SwitchTab writes it to pSet before calling, and CreateGraphs
    // gets no type as an argument. The graphs are rebuilt even without a game GUI.
    void OnGraphsType(int type) override
    {
        if (a.gui)
        {
            // A negative type becomes a huge size_t and fails this test, so the combo keeps its
            // selection.
            if (a.gui->cmbGraphsType && size_t(type) < a.gui->cmbGraphsType->getItemCount())
                a.gui->cmbGraphsType->setIndexSelected(size_t(type));
            if (a.gui->valGraphsType) a.gui->valGraphsType->setCaption(std::to_string(type));
        }
        a.DestroyGraphs();
        a.CreateGraphs();
    }

private:
    // Gives null for a window not yet made as well as for a value outside the list, and the
    // callers treat both as a window that does not exist. A new Window value needs its case here,
    // or it will never be visible.
    MyGUI::Widget* Wnd(Window w) const
    {
        switch (w)
        {
        case GameWnd: return a.mWndGame;
        case HowToPlayWnd: return a.mWndHowToPlay;
        case WelcomeWnd: return a.mWndWelcome;
        case RplControlsWnd: return a.mWndRplControls;
        case WndNetEnd: return a.mWndNetEnd;
        case WndTweak: return a.mWndTweak;
        case WndChampStage: return a.mWndChampStage;
        case WndChampEnd: return a.mWndChampEnd;
        case WndChallStage: return a.mWndChallStage;
        case WndChallEnd: return a.mWndChallEnd;
        default: return nullptr;
        }
    }
    // The false argument makes MyGUI return null for an unknown name instead of throwing. Without
    // a running GUI or a game GUI there is no search at all.
    MyGUI::Widget* Find(const std::string& name) const
    {
        if (!Running() || !a.gui) return nullptr;
        return MyGUI::Gui::getInstance().findWidgetT(name, false);
    }
    // Finds the main control first, then the sub-tab control that belongs to its selected tab.
    // Only the game and options tabs have a list of sub-tab controls; for the others a request
    // with sub gives null.
    MyGUI::TabControl* Tab(Tabs t, bool sub) const
    {
        MyGUI::TabControl* c = nullptr;
        const std::vector<MyGUI::TabControl*>* subs = nullptr;
        switch (t)
        {
        case TabWndGame: c = a.mWndTabsGame, subs = a.gui ? &a.gui->vSubTabsGame : nullptr; break;
        case TabWndReplays: c = a.mWndTabsRpl; break;
        case TabWndHelp: c = a.mWndTabsHelp; break;
        case TabWndOptions: c = a.mWndTabsOpts, subs = a.gui ? &a.gui->vSubTabsOptions : nullptr; break;
        case TabTweak:
        case TabEdCar:
            // These two controls have no pointer in the App and are looked up by name on each
            // call.
            if (MyGUI::Widget* w = Find(t == TabTweak ? "TabTweak" : "TabEdCar"))
                c = w->castType<MyGUI::TabControl>(false);
            break;
        default: break;
        }
        if (!sub || !c) return c;
        // With no tab selected the index is ITEM_NONE, the largest size_t, so the range test below
        // rejects it. An entry of the list may itself be null, which the callers handle like a
        // missing control.
        const size_t i = c->getIndexSelected();
        return subs && i < subs->size() ? (*subs)[i] : nullptr;
    }
    // Depth first and including w itself, so the result is the first edit box in child order,
    // however deep it is nested.
    static MyGUI::EditBox* FirstEdit(MyGUI::Widget* w)
    {
        if (!w) return nullptr;
        if (auto* ed = w->castType<MyGUI::EditBox>(false)) return ed;
        for (size_t i = 0; i < w->getChildCount(); ++i)
            if (MyGUI::EditBox* ed = FirstEdit(w->getChildAt(i))) return ed;
        return nullptr;
    }

    // Held by reference: the App must outlive this object.
    App& a;
};
} // namespace

std::unique_ptr<KeysGui> MakeKeysGui(App& app)
{
    return std::make_unique<GameKeysGui>(app);
}
