#pragma once
#include "common/gui/Check.h"
#include "common/gui/MessageBox.h"
#include "game/gui/hints/Hints.h"
#include <MyGUI_IUnlinkWidget.h>
#include <MyGUI_MouseButton.h>
#include <algorithm>
#include <string>
#include <vector>

class App;
namespace MyGUI
{
class Widget;
class ListBox;
class Button;
class EditBox;
class TextBox;
class Slider;
}

// The replays page (list, info, load, save, delete) and the replay controls shown
// while a replay plays (play and pause, to the start, back and forward held, the
// position slider). Binds itself to the widgets of each GUI build; main thread only.
class ReplayPage : public MyGUI::IUnlinkWidget
{
public:
    void RefreshChecks() { chkGhost.Update(), chkRec.Update(); } // after a graphics preset
    static int NumViewsOf(float slider) { return int(3.f * std::clamp(slider, 0.f, 1.f) + 1.f); } // 1 .. 4
    explicit ReplayPage(App* app);
    ~ReplayPage() override;
    ReplayPage(const ReplayPage&) = delete;
    ReplayPage& operator=(const ReplayPage&) = delete;

    void Update(float dt);                 // each frame: binding, seeking, controls, captions
    void BindGui();                        // to the widgets of a new GUI build, once
    std::string Folder() const;            // what the list shows
    void UpdateList();
    std::string Selected() const;          // the selected name without its colour
    void SelectStep(int step);             // the list key: the next or previous replay, clamped
    MyGUI::Widget* ListWidget() const;     // the replays list, which never keeps the key focus
    void LoadSelected();                   // plays the selected replay
    void LoadReplay(const std::string& path, bool reversed = false);
    void PlayLesson(char which);           // a lesson of the how-to-play window, by its number
    bool lessonReplay = false;             // the replay played is a lesson
    std::vector<LessonCaption> lessonCaptions; // its captions

    bool backHeld = false, forwardHeld = false;

    // Replay time moved per second of frame time, for the seeking keys and buttons:
    // direction +1, -1 or 0; paused: the sim's own clock stands.
    static double SeekSpeed(int dir, bool ctrlKey, bool shift, bool alt, bool paused);

private:
    void Bind();
    void _unlinkWidget(MyGUI::Widget* w) override;
    void OnList(MyGUI::ListBox*, size_t);
    void OnLoad(MyGUI::Widget*);
    void OnSave(MyGUI::Widget*);
    void OnDelete(MyGUI::Widget*);
    void OnRename(MyGUI::Widget*);
    void OnLesson(MyGUI::Widget* sender);
    void UpdateLesson(float t, float len);
    void OnFind(MyGUI::EditBox*);
    std::string TrackColour(const std::string& track) const; // colour code of its scenery
    void OnDeleteResult(MyGUI::Message*, MyGUI::MessageBoxStyle r);
    void OnPlay(MyGUI::Widget*);
    void OnToStart(MyGUI::Widget*);
    void OnToEnd(MyGUI::Widget*);
    void OnPressed(MyGUI::Widget* w, int, int, MyGUI::MouseButton);
    void OnReleased(MyGUI::Widget* w, int, int, MyGUI::MouseButton);
    void OnSlider(MyGUI::Slider*, float v);
    void UpdatePlayButton();
    void Message(const std::string& caption, const std::string& text, bool error);

    App* app;
    MyGUI::ListBox* list = nullptr;
    MyGUI::EditBox* nameEdit = nullptr;
    MyGUI::Widget *name = nullptr, *info = nullptr, *info2 = nullptr, *playBtn = nullptr, *back = nullptr, *forward = nullptr;
    MyGUI::Widget *percent = nullptr, *timeCur = nullptr, *timeLen = nullptr, *recName = nullptr;
    MyGUI::Slider* slider = nullptr;
    Check chkGhost, chkTrackGhost, chkRec, chkBestOnly, chkParticles, chkRewind, chkGhostOther, chkHideHudAids,
        chkListGhosts;
    MyGUI::Button *btnAll = nullptr, *btnCur = nullptr;
    MyGUI::Widget* numViewsVal = nullptr;
    void OnListView(MyGUI::Widget* w);
    void OnListGhosts(Check*);
    void OnNumViews(MyGUI::Slider*, float v);
    std::string filter; // lower-case find text
    bool bound = false; // the binders' own events are hooked once
};

// A name typed for saving or renaming a replay: one plain file name (no folders,
// no "..", no ".rpl" inside), so the file stays in the replays folder.
bool IsPlainReplayName(const std::string& name);
