/*
 * Runs the replays page and the controls shown while a replay plays, on top of the app's replay
 * state. Bind finds the widgets by name and hooks their events; _unlinkWidget clears a pointer
 * when its widget goes, and a null list makes BindGui bind again. UpdateList turns the folder's
 * files into coloured, escaped captions, and Selected turns a caption back into the file name that
 * load, rename and delete use. Update rebinds if needed, turns keys and held buttons into a seek,
 * then refreshes the time displays and any lesson caption.
 */
#include "game/replay/ReplayPage.h"
#include "game/app/App.h"
#include "common/TrackDir.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/scene/SceneContainer.h"
#include "common/gui/MessageBox.h"
#include "common/gui/Slider.h"
#include "common/gui/TextFormat.h"
#include "common/replay/Replay2.h"
#include "common/gui/CGuiCom.h"
#include "game/hud/HudTimes.h"
#include <MyGUI.h>
#include <SDL_keyboard.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s); }

// Null when there is no GUI, no widget of that name, or one of another type: false makes both
// calls return null instead of throwing.
template <typename T> T* Find(const std::string& name)
{
    MyGUI::Gui* g = MyGUI::Gui::getInstancePtr();
    MyGUI::Widget* w = g ? g->findWidgetT(name, false) : nullptr;
    return w ? w->castType<T>(false) : nullptr;
}

} // namespace

bool IsPlainReplayName(const std::string& n)
{
    // one file name component that the list shows as typed
    return IsPlainTrackName(n) && n.size() < 200 && n.find(".rpl") == std::string::npos;
}

namespace
{
bool EndsWithRpl(const std::string& n)
{
    if (n.size() < 4) return false;
    std::string e = n.substr(n.size() - 4);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e == ".rpl";
}
} // namespace

ReplayPage::ReplayPage(App* a) : app(a)
{
    // MyGUI then calls _unlinkWidget for the widgets it destroys, so that no pointer kept here
    // outlives its widget.
    if (auto* wm = MyGUI::WidgetManager::getInstancePtr()) wm->registerUnlinker(this);
}

ReplayPage::~ReplayPage()
{
    if (auto* wm = MyGUI::WidgetManager::getInstancePtr()) wm->unregisterUnlinker(this);
}

void ReplayPage::_unlinkWidget(MyGUI::Widget* w)
{
    // a new GUI build: bind again to the new widgets
    for (MyGUI::Widget** p : {(MyGUI::Widget**)&list, (MyGUI::Widget**)&nameEdit, &name, &info, &info2, &playBtn, &back,
                              &forward, &percent, &timeCur, &timeLen, &recName, (MyGUI::Widget**)&slider,
                              (MyGUI::Widget**)&btnAll, (MyGUI::Widget**)&btnCur, &numViewsVal})
        if (*p == w) *p = nullptr;
}

double ReplayPage::SeekSpeed(int dir, bool ctrlKey, bool shift, bool alt, bool paused)
{
    // Without this, no key held would give -1 while playing and hold the clock still.
    if (dir == 0) return 0.0;
    double f = ctrlKey ? 4.0 : 1.0;
    if (shift) f *= 0.2;
    if (alt) f *= 8.0;
    // A playing replay already advances 1 s per second, so that is taken off: forward gives 2 - 1
    // = 1 and back -2 - 1 = -3, a net speed of 2 either way. Paused, the plain 2 or -2 is used;
    // Ctrl makes it 8, Shift 0.4, Alt 16.
    return 2.0 * dir * f - (paused ? 0.0 : 1.0);
}

std::string ReplayPage::Folder() const
{
    const Settings* s = app->pSet;
    // A mode that is no plain folder name falls back to the replays, as it would become part of
    // the path.
    if (s && s->rpl_listghosts && IsPlainTrackName(s->gui.sim_mode)) return PathManager::Ghosts() + "/" + s->gui.sim_mode;
    return PathManager::UserDataDir + "/replays";
}

void ReplayPage::Bind()
{
    list = Find<MyGUI::ListBox>("RplList");
    // With list still null, BindGui tries again at the next Update.
    if (!list) return;
    list->eventListChangePosition += MyGUI::newDelegate(this, &ReplayPage::OnList);
    list->eventListSelectAccept += MyGUI::newDelegate(this, &ReplayPage::OnList);
    nameEdit = Find<MyGUI::EditBox>("RplNameEdit");
    name = Find<MyGUI::Widget>("RplName");
    info = Find<MyGUI::Widget>("RplInfo");
    info2 = Find<MyGUI::Widget>("RplInfo2"); // may be missing
    recName = Find<MyGUI::Widget>("RplName2");
    // Returns the widget so that a caller can keep it, or null when the layout lacks it; the
    // button is then just not hooked.
    const auto click = [this](const char* n, void (ReplayPage::*f)(MyGUI::Widget*))
    {
        MyGUI::Widget* w = Find<MyGUI::Widget>(n);
        if (w) w->eventMouseButtonClick += MyGUI::newDelegate(this, f);
        return w;
    };
    click("RplLoad", &ReplayPage::OnLoad);
    click("RplSave", &ReplayPage::OnSave);
    click("RplDelete", &ReplayPage::OnDelete);
    click("RplRename", &ReplayPage::OnRename);
    // The number at the end of the name is what OnLesson reads, so it must stay a single
    // character.
    for (int i = 1; i <= 7; ++i) click(("BtnLesson" + std::to_string(i)).c_str(), &ReplayPage::OnLesson);
    if (auto* e = Find<MyGUI::EditBox>("RplFind")) e->eventEditTextChange += MyGUI::newDelegate(this, &ReplayPage::OnFind);
    playBtn = click("RplPlay", &ReplayPage::OnPlay);
    click("RplToStart", &ReplayPage::OnToStart);
    click("RplToEnd", &ReplayPage::OnToEnd);
    for (MyGUI::Widget** p : {&back, &forward})
    {
        *p = Find<MyGUI::Widget>(p == &back ? "RplBack" : "RplForward");
        // These two act as long as they are held, so press and release are hooked instead of the
        // click; Update reads the flags.
        if (!*p) continue;
        (*p)->eventMouseButtonPressed += MyGUI::newDelegate(this, &ReplayPage::OnPressed);
        (*p)->eventMouseButtonReleased += MyGUI::newDelegate(this, &ReplayPage::OnReleased);
    }
    slider = Find<MyGUI::Slider>("RplSlider");
    if (slider) slider->eventValueChanged += MyGUI::newDelegate(this, &ReplayPage::OnSlider);
    percent = Find<MyGUI::Widget>("RplPercent");
    timeCur = Find<MyGUI::Widget>("RplTimeCur");
    timeLen = Find<MyGUI::Widget>("RplTimeLen");
    if (Settings* s = app->pSet)
    {
        chkGhost.Init("RplChkGhost", &s->rpl_ghost);
        chkTrackGhost.Init("RplChkTrackGhost", &s->rpl_trackghost);
        chkRec.Init("RplChkAutoRec", &s->rpl_rec);
        chkBestOnly.Init("RplChkBestOnly", &s->rpl_bestonly);
        chkParticles.Init("RplChkParticles", &s->rpl_ghostpar);
        chkRewind.Init("RplChkRewind", &s->rpl_ghostrewind);
        chkGhostOther.Init("RplChkGhostOther", &s->rpl_ghostother);
        chkHideHudAids.Init("RplChkHideHudAids", &s->rpl_hideHudAids);
        chkListGhosts.Init("RplBtnGhosts", &s->rpl_listghosts);
        // The checks are members and live on through a GUI rebuild, unlike the widgets, so this
        // event is hooked only the first time; hooking it again would add the same delegate twice.
        if (!bound) chkListGhosts.eventChanged += MyGUI::newDelegate(this, &ReplayPage::OnListGhosts);
        bound = true;
        btnAll = Find<MyGUI::Button>("RplBtnAll");
        btnCur = Find<MyGUI::Button>("RplBtnCur");
        for (MyGUI::Button* b : {btnAll, btnCur})
            if (b) b->eventMouseButtonClick += MyGUI::newDelegate(this, &ReplayPage::OnListView);
        if (btnAll) btnAll->setStateSelected(s->rpl_listview == 0);
        if (btnCur) btnCur->setStateSelected(s->rpl_listview != 0);
        numViewsVal = Find<MyGUI::Widget>("RplNumViewportsVal");
        if (auto* v = Find<MyGUI::Slider>("RplNumViewports"))
        {
            v->eventValueChanged += MyGUI::newDelegate(this, &ReplayPage::OnNumViews);
            // The inverse of NumViewsOf: 3 views give 2 / 3, and 3 * 2 / 3 + 1 is 3 again.
            v->setValue((std::clamp(s->rpl_numViews, 1, 4) - 1) / 3.f);
            if (numViewsVal) numViewsVal->castType<MyGUI::TextBox>()->setCaption(std::to_string(std::clamp(s->rpl_numViews, 1, 4)));
        }
    }
    UpdateList();
    UpdatePlayButton();
}

void ReplayPage::UpdateList()
{
    if (!list) return;
    list->removeAllItems();
    std::vector<std::string> names;
    PathManager::DirList(Folder(), names, "rpl");
    const Settings* s = app->pSet;
    for (std::string n : names)
    {
        if (!EndsWithRpl(n)) continue;
        n.resize(n.size() - 4);
        if (!filter.empty())
        {
            std::string low = n;
            std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (low.find(filter) == std::string::npos) continue;
        }
        // rfind from position 0 matches only at the start of the name, where OnSave and the ghost
        // files put the track.
        if (s && s->rpl_listview == 1 && n.rfind(s->gui.track, 0) != 0) continue;
        // The text up to the first '_' is looked up as the track, or the whole name if it has
        // none. The name is escaped, since a '#' in it would be read as a colour tag; Selected
        // undoes both steps.
        list->addItem(TrackColour(n.substr(0, n.find('_'))) + EscapeTags(n));
    }
}

std::string ReplayPage::TrackColour(const std::string& track) const
{
    const std::string c = app->guiCom ? app->guiCom->GetSceneryColor(track) : "";
    // Selected cuts off seven characters, so a code of any other length must not get into a
    // caption.
    return c.size() == 7 && c[0] == '#' ? c : "#C0D0E0";
}

std::string ReplayPage::Selected() const
{
    if (!list || list->getIndexSelected() == MyGUI::ITEM_NONE) return {};
    std::string n = list->getItemNameAt(list->getIndexSelected());
    // A caption "#C0D0E0A##1" loses its colour here and becomes "A#1" in the loop below. Searching
    // on from at + 1 keeps the '#' just restored from pairing with the next one.
    if (n.size() >= 8 && n[0] == '#') n.erase(0, 7);
    // the caption escapes the name's own '#'
    for (size_t at = n.find("##"); at != std::string::npos; at = n.find("##", at + 1)) n.erase(at, 1);
    return n;
}

void ReplayPage::OnList(MyGUI::ListBox*, size_t)
{
    const std::string n = Selected();
    if (n.empty()) return;
    if (nameEdit) nameEdit->setCaption(n);
    if (name) name->castType<MyGUI::TextBox>()->setCaption(n);
    vl::Replay2 r;
    if (!r.LoadFile(Folder() + "/" + n + ".rpl", true)) return;
    std::string cars;
    const vl::CarsXml* table = app->sc && app->sc->data ? app->sc->data->cars.get() : nullptr;
    // Both limits are needed: the player count is read from the file and may exceed the car list.
    for (int i = 0; i < r.numPlayers && size_t(i) < r.cars.size(); ++i)
    {
        const vl::CarInfo* c = table ? table->Find(r.cars[size_t(i)]) : nullptr;
        cars += EscapeTags(c ? Tr("#{" + c->m + "}") : r.cars[size_t(i)]) + "  "; // the cars list's name
    }
    if (name)
        name->castType<MyGUI::TextBox>()->setCaption(Tr("#{Track}: ") + TrackColour(r.track) + EscapeTags(r.track) + (r.trackUser ? "  *" + Tr("#{TweakUser}") + "*" : "") +
                                                     "\n#C0D8F0" + Tr("#{Vehicles}: ") + cars);
    std::string nicks;
    if (r.networked)
    {
        nicks = "\n#90C0E0";
        for (const std::string& nick : r.nicks) nicks += EscapeTags(nick) + "  ";
    }
    if (info)
        info->castType<MyGUI::TextBox>()->setCaption("\n#C0D8F0" + Tr("#{RplTime}: ") + vl::TimeToStr(r.GetTimeLength()) +
                                                     "\n#90A0B0" + Tr("#{Simulation}: ") + r.simMode + nicks);
    if (info2)
    {
        std::error_code ec;
        // The error code keeps file_size from throwing; a failure shows as size 0. The unit is a
        // million bytes: 2500000 gives 2.5.
        const auto bytes = std::filesystem::file_size(Folder() + "/" + n + ".rpl", ec);
        info2->castType<MyGUI::TextBox>()->setCaption(
            "\n#A0A0A0" + Tr("#{RplFileSize}: ") + vl::FloatToStr(ec ? 0.f : float(bytes) / 1000000.f, 2, 5) +
            Tr(" #{UnitMB}") + "\n#808080" + Tr("#{RplVersion}: ") + std::to_string(r.ver));
    }
}

void ReplayPage::Message(const std::string& caption, const std::string& text, bool error)
{
    // Logged before the GUI test, so the message isn't lost when there is no GUI; the log gets the
    // tags untranslated.
    LogO((error ? "!Error: " : "") + caption + ": " + text);
    if (!MyGUI::Gui::getInstancePtr()) return;
    MyGUI::Message::Create("Message", Tr(caption), Tr(text),
                           MyGUI::MessageBoxStyle::Ok |
                               (error ? MyGUI::MessageBoxStyle::IconError : MyGUI::MessageBoxStyle::IconWarning),
                           "Overlapped", true);
}

void ReplayPage::LoadReplay(const std::string& path, bool reversed)
{
    std::vector<ReplayMissing> missing;
    // The list is read only for the Missing answer, where each entry becomes one line of the
    // message box.
    switch (app->StartReplay(path, &missing, reversed))
    {
    case App::ReplayStart::Started: break;
    case App::ReplayStart::Unreadable: Message("#{Replay} - #{RplLoad}", "#{Error}.", false); break;
    case App::ReplayStart::NoRace: Message("#{Replay} - #{RplLoad}", "#{Error}.", false); break;
    case App::ReplayStart::Missing:
    {
        std::string text = "\n";
        for (const ReplayMissing& m : missing)
        {
            const char* what = m.kind == ReplayMissing::Car       ? "#{Vehicle}: "
                               : m.kind == ReplayMissing::Track   ? "#{Track}: "
                               : m.kind == ReplayMissing::Mode    ? "#{Simulation}: "
                               : m.kind == ReplayMissing::Players ? "#{Players}: "
                                                                  : "#{Track} (#{TweakUser}): ";
            const char* why = m.kind == ReplayMissing::Players ? " - #{Error}." : " - #{DoesntExist}.";
            text += Tr(what) + EscapeTags(m.name) + Tr(why) + "\n";
        }
        Message("#{Replay} - #{RplLoad} - #{Error}", text, true);
        break;
    }
    }
}

MyGUI::Widget* ReplayPage::ListWidget() const { return list; }

void ReplayPage::SelectStep(int step)
{
    if (!list || list->getItemCount() == 0) return;
    const size_t cur = list->getIndexSelected();
    const int n = int(list->getItemCount());
    // With nothing selected, a step down starts at the first row and a step up at the last.
    // Otherwise the ends hold: index 8 of 10 rows with step 5 gives 13, clamped to 9.
    const int to = cur == MyGUI::ITEM_NONE ? (step > 0 ? 0 : n - 1) : std::clamp(int(cur) + step, 0, n - 1);
    list->setIndexSelected(size_t(to));
    list->beginToItemAt(size_t(std::max(0, to - 5)));
    OnList(list, size_t(to));
}

void ReplayPage::LoadSelected() { OnLoad(nullptr); }

void ReplayPage::OnLoad(MyGUI::Widget*)
{
    const std::string n = Selected();
    if (n.empty()) return;
    // Cleared first, so that Update doesn't run the lesson captions and the lesson's end over an
    // ordinary replay.
    lessonReplay = false;
    LoadReplay(Folder() + "/" + n + ".rpl");
}

void ReplayPage::OnLesson(MyGUI::Widget* sender)
{
    const std::string& n = sender->getName();
    if (!n.empty()) PlayLesson(n.back());
}

void ReplayPage::PlayLesson(char which)
{
    const Lesson l = LessonOf(which);
    if (l.replay.empty()) return;
    lessonCaptions = l.captions; // a lesson replaces every caption of the one before
    lessonReplay = true;
    LoadReplay(PathManager::DataDir + "/ghosts/lessons/" + l.replay + ".rpl", LessonReversed(l.replay));
    if (app->gui && app->gui->edLessonText) app->gui->edLessonText->setCaption("");
    // UpdateLesson sets the text only when this window is hidden, so hiding it lets the new
    // lesson's first caption in.
    if (app->mWndRplLessonText) app->mWndRplLessonText->setVisible(false);
    if (app->gui) app->gui->Ck("Times").SetValue(false); // the lap times would cover the captions
}

void ReplayPage::UpdateLesson(float t, float len)
{
    const int c = ActiveCaption(lessonCaptions, t);
    if (MyGUI::Window* w = app->mWndRplLessonText)
    {
        // The text and icon are set once as the window appears, not on each frame.
        if (c >= 0 && !w->getVisible() && app->gui)
        {
            const LessonCaption& cap = lessonCaptions[size_t(c)];
            if (app->gui->edLessonText) app->gui->edLessonText->setCaption(Tr(cap.tag));
            SetIconImage(app->gui->imgLesson, cap.hint);
        }
        w->setVisible(c >= 0);
    }
    // the lesson's end: back to the lessons
    if (t > 0.98f * len && !app->guiShown && app->gui)
    {
        // Reached past 98 percent, after 58.8 s of a 60 s lesson, since the clock wraps at the end
        // and might skip a later test. The guiShown test keeps this from repeating while the GUI
        // is up.
        app->pSet->menu = MenuHowToPlay;
        app->gui->ToggleGui(true);
        app->gui->Ck("Times").SetValue(true);
    }
}

void ReplayPage::OnSave(MyGUI::Widget*)
{
    const std::string n = nameEdit ? nameEdit->getCaption().asUTF8() : "";
    const std::string& track = app->pSet->game.track;
    // the typed name becomes part of a file name: one plain component only
    if ((!n.empty() && !IsPlainReplayName(n)) || !IsPlainTrackName(track))
    {
        LogO("Replay not saved: not a plain file name: " + track + "_" + n);
        Message("#{Replay} - #{RplSave}", "#{Error}.", false);
        return;
    }
    // Track T and name fast give "T_fast.rpl"; an empty name is allowed and gives "T_.rpl".
    const std::string dir = PathManager::UserDataDir + "/replays", path = dir + "/" + track + "_" + n + ".rpl";
    if (PathManager::FileExists(path))
    {
        Message("#{Replay} - #{RplSave}", "#{AlreadyExists}.", false);
        return;
    }
    // the simulation records into the replay: it is read only while the race is paused
    const char* why = !app->simPaused                   ? "the race is not paused"
                      : app->replay.GetNumFrames() == 0 ? "nothing recorded"
                      : !PathManager::CreateDir(dir)    ? "no replays folder"
                      : !app->replay.SaveFile(path)     ? "can't write the file"
                                                        : nullptr;
    // The chain stops at its first failure, so the folder is made only when there are frames to
    // save, and SaveFile runs last; null means the file was written.
    if (why)
    {
        LogO(std::string("Replay not saved, ") + why + ": " + path);
        Message("#{Replay} - #{RplSave}", "#{Error}.", false);
    }
    UpdateList();
}

void ReplayPage::OnRename(MyGUI::Widget*)
{
    if (app->pSet->rpl_listghosts) return; // ghost files keep their names
    // The typed text is the whole new name here, while OnSave puts the track before it.
    const std::string from = Selected(), to = nameEdit ? nameEdit->getCaption().asUTF8() : "";
    if (from.empty()) return;
    // both names stay one plain file name in the replays folder
    if (!IsPlainReplayName(to) || !IsPlainReplayName(from))
    {
        LogO("Replay not renamed: not a plain file name: " + to);
        Message("#{Replay} - #{Rename}", "#{Error}.", false);
        return;
    }
    const std::string dir = PathManager::UserDataDir + "/replays";
    // Tested first because std::rename may replace an existing file without asking.
    if (to == from || PathManager::FileExists(dir + "/" + to + ".rpl"))
    {
        Message("#{Replay} - #{Rename}", "#{AlreadyExists}.", false);
        return;
    }
    const std::string old = dir + "/" + from + ".rpl";
    // A file that is already gone gives no message; the rebuilt list just no longer shows it.
    if (PathManager::FileExists(old) && std::rename(old.c_str(), (dir + "/" + to + ".rpl").c_str()) != 0)
        Message("#{Replay} - #{Rename}", "#{Error}.", true);
    UpdateList();
}

void ReplayPage::OnListView(MyGUI::Widget* w)
{
    // 1 limits the list to names starting with the GUI's track, 0 doesn't; UpdateList reads it, so
    // it is set before the rebuild.
    app->pSet->rpl_listview = w == btnCur ? 1 : 0;
    if (btnAll) btnAll->setStateSelected(w != btnCur);
    if (btnCur) btnCur->setStateSelected(w == btnCur);
    UpdateList();
}

void ReplayPage::OnListGhosts(Check*) { UpdateList(); }

void ReplayPage::OnNumViews(MyGUI::Slider*, float v)
{
    app->pSet->rpl_numViews = NumViewsOf(v);
    if (numViewsVal) numViewsVal->castType<MyGUI::TextBox>()->setCaption(std::to_string(NumViewsOf(v)));
}

void ReplayPage::OnFind(MyGUI::EditBox* e)
{
    filter = e->getCaption().asUTF8();
    // UpdateList compares with names it has lowered the same way, so the filter must be kept in
    // lower case.
    std::transform(filter.begin(), filter.end(), filter.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    UpdateList();
}

void ReplayPage::OnDelete(MyGUI::Widget*)
{
    const std::string n = Selected();
    if (n.empty()) return;
    // Only asks; the file is removed in OnDeleteResult after a Yes.
    auto* m = MyGUI::Message::Create("Message", Tr("#{Replay} - #{Delete} ?"), n,
                                     MyGUI::MessageBoxStyle::Yes | MyGUI::MessageBoxStyle::No |
                                         MyGUI::MessageBoxStyle::IconQuest,
                                     "Overlapped", true);
    if (!m) return;
    m->eventResult += MyGUI::newDelegate(this, &ReplayPage::OnDeleteResult);
}

void ReplayPage::OnDeleteResult(MyGUI::Message*, MyGUI::MessageBoxStyle r)
{
    const std::string n = Selected();
    if (!(r == MyGUI::MessageBoxStyle::Yes) || n.empty()) return;
    const std::string path = Folder() + "/" + n + ".rpl";
    // A file already gone counts as deleted: the list and the texts are still refreshed. If the
    // removal fails, they stay as they are.
    if (PathManager::FileExists(path) && std::remove(path.c_str()) != 0)
    {
        LogO("!Error: can't delete " + path);
        return;
    }
    UpdateList();
    // the info and the name were the deleted replay's
    for (MyGUI::Widget* w : {name, info, info2})
        if (auto* t = w ? w->castType<MyGUI::TextBox>(false) : nullptr) t->setCaption("");
    // Only a field still holding the deleted name is emptied; anything else typed there stays.
    if (nameEdit && nameEdit->getOnlyText() == n) nameEdit->setCaption("");
}

void ReplayPage::OnPlay(MyGUI::Widget*)
{
    app->replayPause = !app->replayPause;
    UpdatePlayButton();
}

void ReplayPage::UpdatePlayButton()
{
    if (auto* b = playBtn ? playBtn->castType<MyGUI::Button>(false) : nullptr)
        b->setCaption(app->replayPause ? "|>" : "||");
}

void ReplayPage::OnToStart(MyGUI::Widget*)
{
    app->SeekReplay(0.0);
}

// A 60 s replay goes to 59.95 s; one shorter than 0.05 s goes to 0.
void ReplayPage::OnToEnd(MyGUI::Widget*)
{
    // the last moment, not past it: playing on from there wraps to the start
    if (app->replayPlay) app->SeekReplay(std::max(0.f, app->replay.GetTimeLength() - 0.05f));
}

// Only sets a flag, so the seek lasts until OnReleased clears it; a widget that isn't back counts
// as forward.
void ReplayPage::OnPressed(MyGUI::Widget* w, int, int, MyGUI::MouseButton)
{
    (w == back ? backHeld : forwardHeld) = true;
}

void ReplayPage::OnReleased(MyGUI::Widget* w, int, int, MyGUI::MouseButton)
{
    (w == back ? backHeld : forwardHeld) = false;
}

void ReplayPage::OnSlider(MyGUI::Slider*, float v)
{
    // The slider value is taken as a fraction of the length: 0.25 of an 80 s replay seeks to 20 s.
    if (app->replayPlay) app->SeekReplay(app->replay.GetTimeLength() * std::clamp(v, 0.f, 1.f));
}

void ReplayPage::BindGui()
{
    if (!list && MyGUI::Gui::getInstancePtr() && app->gui && Find<MyGUI::ListBox>("RplList")) Bind();
}

void ReplayPage::Update(float dt)
{
    BindGui(); // a GUI built by other code than CGui::InitGui has not bound the page
    const bool playing = app->replayPlay && app->framesAfterLoad == FramesRaceRunning;
    std::string caption;
    // Done before the return below, so that this caption appears also when no replay is playing.
    if (app->rplRecCaption.Take(caption) && recName) recName->castType<MyGUI::TextBox>()->setCaption(Tr(caption));
    if (!playing) return;
    app->replayGuiFocus = app->ctrlHeld;

    // Seeking: keys and the held buttons move the replay's clock, wrapping round its length.
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    const bool keyFwd = k && (k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_PAGEUP]);
    const bool keyBack = k && (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_PAGEDOWN]);
    const bool fwd = keyFwd || forwardHeld, bwd = keyBack || backHeld;
    const int dir = fwd == bwd ? 0 : fwd ? 1 : -1;
    // Ctrl speeds up only the keys: with a held button alone it is ignored.
    const double v = SeekSpeed(dir, app->ctrlHeld && (keyFwd || keyBack), app->shiftHeld, app->altHeld, app->replayPause);
    if (v != 0.0) app->MoveReplay(v * dt);

    // The least length of 0.001 s keeps the divisions below from dividing by zero. The time is
    // read after the move, so that the display follows the seek in the same frame.
    const float t = app->replayTime, len = std::max(app->replay.GetTimeLength(), 0.001f);
    if (percent) percent->castType<MyGUI::TextBox>()->setCaption(vl::FloatToStr(t / len * 100.f, 1, 4) + " %");
    if (timeCur) timeCur->castType<MyGUI::TextBox>()->setCaption(vl::TimeToStr(t));
    if (timeLen) timeLen->castType<MyGUI::TextBox>()->setCaption(vl::TimeToStr(len));
    if (slider) slider->setValue(std::clamp(t / len, 0.f, 1.f));
    if (lessonReplay) UpdateLesson(t, len);
    UpdatePlayButton();
}
