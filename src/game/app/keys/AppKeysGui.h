#pragma once
#include <memory>
#include <string>

class App;

// What the game's keys and global actions ask of the menus and the windows
// around the race. The game GUI answers it (MakeKeysGui); tests give a fake,
// so the key dispatch runs without a window. A window or control that does not
// exist is never visible and ignores what it is told.
class KeysGui
{
public:
    enum Window
    {
        GameWnd,
        HowToPlayWnd,
        WelcomeWnd,
        RplControlsWnd,
        WndNetEnd,
        WndTweak,
        WndChampStage,
        WndChampEnd,
        WndChallStage,
        WndChallEnd,
        WindowCount
    };
    // Tab controls; each has the sub-tab control of its current tab (maybe none).
    enum Tabs
    {
        TabWndGame,
        TabWndReplays,
        TabWndHelp,
        TabWndOptions,
        TabTweak,
        TabEdCar,
        TabsCount
    };

    virtual ~KeysGui() = default;

    virtual bool Running() const = 0; // the GUI library exists
    virtual bool Exists(Window w) const = 0;
    virtual bool Visible(Window w) const = 0;
    virtual void Show(Window w, bool show) = 0;

    // The menu as `guiShown` and "game.menu" say; toggled first when asked.
    virtual void ToggleGui(bool toggleFirst) = 0;
    virtual void GuiShortcut(int menu, int tab, int subTab, int gamesRow) = 0;

    // Tab controls: count 0 when there is no such control.
    virtual int TabCount(Tabs t, bool sub) const = 0;
    virtual int TabIndex(Tabs t, bool sub) const = 0;
    virtual bool TabHidden(Tabs t, bool sub, int tab) const = 0; // its button is 1 pixel wide
    virtual void SelectTab(Tabs t, bool sub, int tab) = 0;       // without telling anyone
    virtual void TabChanged(Tabs t, bool sub) = 0;               // the control's listeners hear of it
    virtual void FocusCarEdit(int tab) = 0;                      // key focus to that car-edit tab's edit

    virtual void Invert(const std::string& check) = 0; // the named check and its setting
    virtual bool WidgetVisible(const std::string& name) const = 0;
    virtual void SetWidgetVisible(const std::string& name, bool visible) = 0;
    virtual bool TrackFindFocused() const = 0; // key focus on the track list's find edit
    virtual void FocusTrackFind() = 0;
    virtual bool EditFocused() const = 0; // key focus in any edit box

    virtual void InjectKey(int myGuiKey, bool pressed) = 0;
    virtual void Quit() = 0; // the main loop ends after this frame

    // Game GUI operations.
    virtual void ClearCareerEvent() = 0;
    virtual void ChampStageNext() = 0;
    virtual void ChallStageNext() = 0;
    virtual void ChampStageBack() = 0;
    virtual void ChallStageBack() = 0;
    virtual void ToggleTweak() = 0;
    virtual void SaveCar() = 0;
    virtual void UpdateReplayPlayButton() = 0;
    virtual void SetTrackFromList() = 0;
    virtual void SetCarSetting() = 0;
    virtual void OnNewGame() = 0;
    virtual void SendChatMessage() = 0;
    virtual bool IsCollectionMode() const = 0;
    virtual bool IsChallengeMode() const = 0;
    virtual void CollectStart() = 0;
    virtual void ChallStart() = 0;
    virtual void ChampStart() = 0;
    virtual void LoadSelectedReplay() = 0;
    virtual void RandomPaint() = 0;
    virtual void NextFpsMode() = 0;
    virtual void OnGraphsType(int type) = 0; // the combo shows it, the graphs are made anew
};

// The facade over the App's game GUI and MyGUI.
std::unique_ptr<KeysGui> MakeKeysGui(App& app);
