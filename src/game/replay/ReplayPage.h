#pragma once
#include "common/gui/Check.h"
#include "common/gui/MessageBox.h"
#include <MyGUI_IUnlinkWidget.h>
#include <MyGUI_MouseButton.h>
#include <string>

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
    explicit ReplayPage(App* app);
    ~ReplayPage() override;
    ReplayPage(const ReplayPage&) = delete;
    ReplayPage& operator=(const ReplayPage&) = delete;

    void Update(float dt);                 // each frame: binding, seeking, controls, captions
    std::string Folder() const;            // what the list shows
    void UpdateList();
    std::string Selected() const;          // the selected name without its colour
    void LoadReplay(const std::string& path);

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
    void OnDeleteResult(MyGUI::Message*, MyGUI::MessageBoxStyle r);
    void OnPlay(MyGUI::Widget*);
    void OnToStart(MyGUI::Widget*);
    void OnPressed(MyGUI::Widget* w, int, int, MyGUI::MouseButton);
    void OnReleased(MyGUI::Widget* w, int, int, MyGUI::MouseButton);
    void OnSlider(MyGUI::Slider*, float v);
    void UpdatePlayButton();
    void Message(const std::string& caption, const std::string& text, bool error);

    App* app;
    MyGUI::ListBox* list = nullptr;
    MyGUI::EditBox* nameEdit = nullptr;
    MyGUI::Widget *name = nullptr, *info = nullptr, *playBtn = nullptr, *back = nullptr, *forward = nullptr;
    MyGUI::Widget *percent = nullptr, *timeCur = nullptr, *timeLen = nullptr, *recName = nullptr;
    MyGUI::Slider* slider = nullptr;
    Check chkGhost, chkTrackGhost, chkRec;
    bool shownControls = false;
};
