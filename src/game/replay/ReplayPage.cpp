#include "game/replay/ReplayPage.h"
#include "game/app/App.h"
#include "common/TrackDir.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/TracksIni.h"
#include "common/gui/MessageBox.h"
#include "common/gui/Slider.h"
#include "common/gui/TextFormat.h"
#include "common/replay/Replay2.h"
#include <MyGUI.h>
#include <SDL_keyboard.h>
#include <algorithm>
#include <cstdio>

namespace
{
std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s); }

template <typename T> T* Find(const std::string& name)
{
    MyGUI::Gui* g = MyGUI::Gui::getInstancePtr();
    MyGUI::Widget* w = g ? g->findWidgetT(name, false) : nullptr;
    return w ? w->castType<T>(false) : nullptr;
}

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
    if (auto* wm = MyGUI::WidgetManager::getInstancePtr()) wm->registerUnlinker(this);
}

ReplayPage::~ReplayPage()
{
    if (auto* wm = MyGUI::WidgetManager::getInstancePtr()) wm->unregisterUnlinker(this);
}

void ReplayPage::_unlinkWidget(MyGUI::Widget* w)
{
    // a new GUI build: bind again to the new widgets
    for (MyGUI::Widget** p : {(MyGUI::Widget**)&list, (MyGUI::Widget**)&nameEdit, &name, &info, &playBtn, &back,
                              &forward, &percent, &timeCur, &timeLen, &recName, (MyGUI::Widget**)&slider})
        if (*p == w) *p = nullptr;
}

double ReplayPage::SeekSpeed(int dir, bool ctrlKey, bool shift, bool alt, bool paused)
{
    if (dir == 0) return 0.0;
    double f = ctrlKey ? 4.0 : 1.0;
    if (shift) f *= 0.2;
    if (alt) f *= 8.0;
    return 2.0 * dir * f - (paused ? 0.0 : 1.0);
}

std::string ReplayPage::Folder() const
{
    const Settings* s = app->pSet;
    if (s && s->rpl_listghosts && IsPlainTrackName(s->gui.sim_mode)) return PathManager::Ghosts() + "/" + s->gui.sim_mode;
    return PathManager::UserDataDir + "/replays";
}

void ReplayPage::Bind()
{
    list = Find<MyGUI::ListBox>("RplList");
    if (!list) return;
    list->eventListChangePosition += MyGUI::newDelegate(this, &ReplayPage::OnList);
    list->eventListSelectAccept += MyGUI::newDelegate(this, &ReplayPage::OnList);
    nameEdit = Find<MyGUI::EditBox>("RplNameEdit");
    name = Find<MyGUI::Widget>("RplName");
    info = Find<MyGUI::Widget>("RplInfo");
    recName = Find<MyGUI::Widget>("RplName2");
    const auto click = [this](const char* n, void (ReplayPage::*f)(MyGUI::Widget*))
    {
        MyGUI::Widget* w = Find<MyGUI::Widget>(n);
        if (w) w->eventMouseButtonClick += MyGUI::newDelegate(this, f);
        return w;
    };
    click("RplLoad", &ReplayPage::OnLoad);
    click("RplSave", &ReplayPage::OnSave);
    click("RplDelete", &ReplayPage::OnDelete);
    playBtn = click("RplPlay", &ReplayPage::OnPlay);
    click("RplToStart", &ReplayPage::OnToStart);
    for (MyGUI::Widget** p : {&back, &forward})
    {
        *p = Find<MyGUI::Widget>(p == &back ? "RplBack" : "RplForward");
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
        if (s && s->rpl_listview == 1 && n.rfind(s->gui.track, 0) != 0) continue;
        list->addItem(n);
    }
}

std::string ReplayPage::Selected() const
{
    if (!list || list->getIndexSelected() == MyGUI::ITEM_NONE) return {};
    return list->getItemNameAt(list->getIndexSelected());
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
    for (const std::string& c : r.cars) cars += c + "  ";
    if (name)
        name->castType<MyGUI::TextBox>()->setCaption(Tr("#{Track}: ") + r.track + (r.trackUser ? "  *" + Tr("#{TweakUser}") + "*" : "") +
                                                     "\n#C0D8F0" + Tr("#{Vehicles}: ") + cars);
    if (info)
        info->castType<MyGUI::TextBox>()->setCaption("\n#C0D8F0" + Tr("#{RplTime}: ") + vl::TimeToStr(r.GetTimeLength()) +
                                                     "\n#90A0B0" + Tr("#{Simulation}: ") + r.simMode);
}

void ReplayPage::Message(const std::string& caption, const std::string& text, bool error)
{
    LogO((error ? "!Error: " : "") + caption + ": " + text);
    if (!MyGUI::Gui::getInstancePtr()) return;
    MyGUI::Message::Create("Message", Tr(caption), Tr(text),
                           MyGUI::MessageBoxStyle::Ok |
                               (error ? MyGUI::MessageBoxStyle::IconError : MyGUI::MessageBoxStyle::IconWarning),
                           "Overlapped", true);
}

void ReplayPage::LoadReplay(const std::string& path)
{
    std::vector<ReplayMissing> missing;
    switch (app->StartReplay(path, &missing))
    {
    case App::ReplayStart::Started: break;
    case App::ReplayStart::Unreadable: Message("#{Replay} - #{RplLoad}", "#{Error}.", false); break;
    case App::ReplayStart::NoRace: Message("#{Replay} - #{RplLoad}", "#{Error}.", false); break;
    case App::ReplayStart::Missing:
    {
        std::string text = "\n";
        for (const ReplayMissing& m : missing)
        {
            const char* what = m.kind == ReplayMissing::Car     ? "#{Vehicle}: "
                               : m.kind == ReplayMissing::Track ? "#{Track}: "
                                                                : "#{Track} (#{TweakUser}): ";
            text += Tr(what) + m.name + Tr(" - #{DoesntExist}.") + "\n";
        }
        Message("#{Replay} - #{RplLoad} - #{Error}", text, true);
        break;
    }
    }
}

void ReplayPage::OnLoad(MyGUI::Widget*)
{
    const std::string n = Selected();
    if (!n.empty()) LoadReplay(Folder() + "/" + n + ".rpl");
}

void ReplayPage::OnSave(MyGUI::Widget*)
{
    const std::string n = nameEdit ? nameEdit->getCaption().asUTF8() : "";
    const std::string& track = app->pSet->game.track;
    // the typed name becomes part of a file name: one plain component only
    if (!IsPlainTrackName(track + "_" + n))
    {
        Message("#{Replay} - #{RplSave}", "#{Error}.", false);
        return;
    }
    const std::string dir = PathManager::UserDataDir + "/replays", path = dir + "/" + track + "_" + n + ".rpl";
    if (PathManager::FileExists(path))
    {
        Message("#{Replay} - #{RplSave}", "#{AlreadyExists}.", false);
        return;
    }
    // the simulation records into the replay: it is read only while the race is paused
    if (!app->simPaused || app->replay.GetNumFrames() == 0 || (PathManager::CreateDir(dir), !app->replay.SaveFile(path)))
        Message("#{Replay} - #{RplSave}", "#{Error}.", false);
    UpdateList();
}

void ReplayPage::OnDelete(MyGUI::Widget*)
{
    const std::string n = Selected();
    if (n.empty()) return;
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
    if (PathManager::FileExists(path) && std::remove(path.c_str()) != 0) LogO("!Error: can't delete " + path);
    UpdateList();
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
    if (app->replayPlay) app->SeekReplay(app->replay.GetTimeLength() * std::clamp(v, 0.f, 1.f));
}

void ReplayPage::Update(float dt)
{
    if (!list && MyGUI::Gui::getInstancePtr() && app->gui && Find<MyGUI::ListBox>("RplList")) Bind();
    const bool playing = app->replayPlay && app->framesAfterLoad == FramesRaceRunning;
    if (MyGUI::Window* w = app->mWndRplControls)
    {
        const bool show = playing && !app->guiShown && app->replayWindow;
        if (show != shownControls || w->getVisible() != show) w->setVisible(show);
        shownControls = show;
    }
    std::string caption;
    if (app->rplRecCaption.Take(caption) && recName) recName->castType<MyGUI::TextBox>()->setCaption(Tr(caption));
    if (!playing) return;
    app->replayGuiFocus = app->ctrlHeld;

    // Seeking: keys and the held buttons move the replay's clock, wrapping round its length.
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    const bool keyFwd = k && (k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_PAGEUP]);
    const bool keyBack = k && (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_PAGEDOWN]);
    const bool fwd = keyFwd || forwardHeld, bwd = keyBack || backHeld;
    const int dir = fwd == bwd ? 0 : fwd ? 1 : -1;
    const double v = SeekSpeed(dir, app->ctrlHeld && (keyFwd || keyBack), app->shiftHeld, app->altHeld, app->replayPause);
    if (v != 0.0) app->MoveReplay(v * dt);

    const float t = app->replayTime, len = std::max(app->replay.GetTimeLength(), 0.001f);
    if (percent) percent->castType<MyGUI::TextBox>()->setCaption(vl::FloatToStr(t / len * 100.f, 1, 4) + " %");
    if (timeCur) timeCur->castType<MyGUI::TextBox>()->setCaption(vl::TimeToStr(t));
    if (timeLen) timeLen->castType<MyGUI::TextBox>()->setCaption(vl::TimeToStr(len));
    if (slider) slider->setValue(std::clamp(t / len, 0.f, 1.f));
    if (recName && app->pSet->rpl_rec) recName->castType<MyGUI::TextBox>()->setCaption("");
    UpdatePlayButton();
}
