#pragma once
#include "game/app/AppGui.h"
#include "game/gui/GuiCarList.h"
#include "common/HelpSite.h"
#include "common/career/CareerProgress.h"
#include "common/gui/Check.h"
#include "common/gui/SliderValue.h"
#include "common/settings/CarPaint.h"
#include "input/DetectingBindingListener.h"
#include "game/gui/NetChatText.h"
#include "network/GameClientCallback.h"
#include "network/MasterClientCallback.h"
#include <array>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class Button;
class ComboBox;
class EditBox;
class TextBox;
class ImageBox;
class TabControl;
class MultiList2;
class MultiListBox;
class Slider;
class ListBox;
class PolygonalSkin;
class ScrollView;
} // namespace MyGUI
class CarTire;
struct TrackSurface;
namespace vl
{
class CarsXml;
class DataSets;
struct Challenge;
}
class ComboBinder;
class App;
class Settings;
class GameSim;
class CGuiCom;
class GuiPopup;

// The game's GUI object: loads the game's layouts, binds their widgets to the
// settings and runs the menu pages. One per run of the game, made by the App.
class CGui : public BGui, public ICS::DetectingBindingListener, public GameClientCallback, public MasterClientCallback
{
public:
    explicit CGui(App* app);
    ~CGui() override;

    //  links, not owned
    App* pApp = nullptr;
    Settings* pSet = nullptr;
    GameSim* pGameSim = nullptr;
    CGuiCom* pGuiCom = nullptr;   // set by the App right after construction
    GuiPopup* pPopup = nullptr;   // made and deleted by the App
    MyGUI::Gui* pMyGui = nullptr; // set by every InitGui

    bool bGuiReady = false;       // every widget bound; binders fire only while set
    bool bHelpDocsPending = true; // the help documents fill once, when first shown
    bool bReloadSimData = false;  // the next race load reloads the simulation data

    std::vector<MyGUI::TabControl*> vSubTabsGame, vSubTabsOptions, vSubTabsMat;

    //  GUI object
    void InitGui();
    void GuiUpdate();
    void GuiShortcut(int menu, int tab, int subTab, int gamesRow);
    int ListStep(MyGUI::MultiList2* list, int step, int visibleRows);
    void ListNext(int step);
    void ToggleGui(bool toggleFirst);
    bool rebuildRequested = false;        // the whole GUI is built again at the next update
    void RebuildGui();                    // destroys every layout and builds the GUI again
    void UnbindBinders();                 // binders forget their widgets until bound again

    //  main menu and game modes
    void InitMainMenu();
    void OnMainMenuButton(MyGUI::Widget* sender);
    void OnGameTabChanged(MyGUI::TabControl* control, size_t tab);
    void SetLocalPlayers(int n);
    void OnLocalPlayersButton(MyGUI::Widget* sender);
    void UpdateGameModeTitle();
    void OnNewGame(MyGUI::Widget* sender);
    void ShowTrackMissing(); // a refused start: the message box over the menu
    void SetTrackFromList();
    void ClearCareerEvent();
    bool IsChallengeMode() const;
    bool IsCollectionMode() const;
    std::string chosenTrack; // the track chosen in the track list
    bool chosenTrackUser = false;
    //  the track list of the track tab (a plain one while the common GUI has none)
    MyGUI::MultiList2* trackList = nullptr;
    void FillTrackList();
    void OnTrackListSelect(MyGUI::MultiList2* list, size_t row);
    MyGUI::Widget *quitButton = nullptr, *toolTip = nullptr;
    void OnQuit(MyGUI::Widget*);

    //  difficulty and simulation
    void comboDiff(MyGUI::ComboBox* cmb, size_t level);
    void comboSim(MyGUI::ComboBox* cmb, size_t entry);
    void ApplyDifficulty(int level);

    //  option bindings and handlers
    void InitOptionBindings();
    void InitFontSliders();
    void OnCountdown(MyGUI::Slider* s, float pos);
    void OnKmh(MyGUI::Widget*);
    void OnMph(MyGUI::Widget*);
    void OnStartOrder(MyGUI::Widget*);
    void OnPlayerTab(MyGUI::TabControl* tab, size_t index);
    void OnDevTrack(MyGUI::ComboBox* cmb, size_t index);
    void OnSimQuality(SliderValue*);
    //  handlers of the options (CGuiHandlers.cpp)
    void BindOptionHandlers();
    void HudRedisplay();
    bool HudAidsHidden() const; // a replay plays and hides the HUD's aids
    void UpdateArrowsVisibility();
    void OnHudRedisplay(Check*);
    void OnHudRebuild(Check*);
    void OnSliderRebuild(SliderValue*);
    void OnSliderHud(SliderValue*);
    void OnBoostType(ComboBinder*);
    void OnChkArrow(Check*);
    void OnSizeArrow(SliderValue*);
    void OnChkBeam(Check*);
    void OnChkTrail(Check*);
    void OnParticlesTrails(Check*);
    void OnReverse(Check*);
    void OnWireframe(Check*);
    void OnGraphs(Check*);
    void OnGraphsType(ComboBinder*);
    void OnVolMaster(SliderValue*);
    void OnVolHud(SliderValue*);
    void OnCarAutos(Check*);
    const vl::Challenge* ActiveChallenge() const; // of the race being played, or none
    void InitSteerPage();
    void BindSteerSliders();
    void OnTabCarTires(MyGUI::TabControl* tab, size_t index);
    void OnSteerReset(MyGUI::Widget* button);
    void OnHelpOpen(MyGUI::Widget*);
    void OnHintClose(MyGUI::Widget*);
    void OnHintOpen(MyGUI::Widget*);
    void OnHintPage(MyGUI::Widget*);
    void OnHowToBack(MyGUI::Widget*);
    void OnNetEndClose(MyGUI::Widget*);
    void OnDrivingAid(MyGUI::Widget*);
    void UpdateSteerRangeGraph(SliderValue*);

    //  games page
    void UpdateGamesPage();
    void UpdateGamesInfoText();
    void OnGameInfo(MyGUI::Widget*);
    MyGUI::EditBox* edGameInfo = nullptr;

    //  games tab: the career lists and their details (CGuiCareer.cpp)
    void InitGamesTab();
    void ResetCareerHandles();
    const vl::DataSets* Data() const; // the App's tables, or none
    void FillChampionshipList();
    void FillChallengeList();
    void FillCollectionList();
    void ChampionshipSelected(MyGUI::MultiList2* list, size_t row);
    void ChallengeSelected(MyGUI::MultiList2* list, size_t row);
    void CollectionSelected(MyGUI::MultiList2* list, size_t row);
    void StageSelected(MyGUI::MultiList2* list, size_t row);
    // A game track's details in the career pages' set (CGuiTrackInfo.cpp); false: not a plain name.
    bool ReadTrackInfoFor(const std::string& track, bool reversed);
    void ShowCareerTrack(const std::string& track, bool reversed); // details, drivability, chosen track
    void ChampTabChanged(MyGUI::TabControl* tab, size_t index);
    void ChallTabChanged(MyGUI::TabControl* tab, size_t index);
    void CollectTabChanged(MyGUI::TabControl* tab, size_t index);
    void OnCareerFilter(Check*);
    void OnStageStep(MyGUI::Widget*);
    void NextStageTrack(); // one stage on, wrapping; the first from none
    void PrevStageTrack(); // one stage back, wrapping; the last from none
    void GamesListResize();
    int SelectedEvent(MyGUI::MultiList2* list, size_t row, size_t count, const char* what); // index or -1
    void ShowEventStages(const std::vector<std::pair<std::string, int>>& stages); // track, laps
    void ShowEventTexts(const std::string& name, const std::string& descr, int difficulty, int stages, float time);
    MyGUI::MultiList2 *liChamps = nullptr, *liChalls = nullptr, *liCollect = nullptr, *liStages = nullptr;
    MyGUI::TabControl *tabChamp = nullptr, *tabChall = nullptr, *tabCollect = nullptr;
    MyGUI::TextBox *txTrackText = nullptr, *txtChDetail = nullptr, *txtChName = nullptr, *valChDetail = nullptr,
                   *txColDetail0 = nullptr, *txColDetail1 = nullptr, *txStageNum = nullptr;
    std::array<MyGUI::TextBox*, 3> txtChP{}, valChP{};
    std::array<MyGUI::ImageBox*, 8> imgTrk{};
    MyGUI::EditBox* edChampDescr = nullptr;
    MyGUI::Widget* panCh = nullptr;
    MyGUI::ImageBox *imgTrkBig = nullptr, *imgTut = nullptr, *imgChamp = nullptr, *imgChall = nullptr,
                    *imgCollect = nullptr, *imgCareer = nullptr;
    MyGUI::Button *btTutStart = nullptr, *btChampStart = nullptr, *btChallStart = nullptr, *btChRestart = nullptr,
                  *btCollectStart = nullptr, *btCollectRestart = nullptr, *btChampStageStart = nullptr,
                  *btChallStageStart = nullptr;
    MyGUI::EditBox *edChampStage = nullptr, *edChampEnd = nullptr, *edChallStage = nullptr, *edChallEnd = nullptr;
    MyGUI::ImageBox *imgChampStage = nullptr, *imgChallStage = nullptr, *imgChampEndCup = nullptr,
                    *imgChallEndFail = nullptr, *imgChallEndCup = nullptr;
    MyGUI::TextBox *txChampEndFinished = nullptr, *txChallEndFinished = nullptr, *txChallEndCongrats = nullptr;

    //  career play: progress, starting events, stage and end windows (career/)
    std::array<vl::ChampionshipProgressList, 2> progress; // [0] normal, [1] reversed
    std::array<vl::ChallengeProgressList, 2> progressL;
    vl::CollectionProgressList progressC;
    int wonPrize = -1; // of the last finished championship or challenge, 0..2
    void LoadAllProgress();
    void SaveChampionshipProgress(bool refresh);
    void SaveChallengeProgress(bool refresh);
    void SaveCollectionProgress(bool refresh);
    void ChampStart();
    void ChallStart();
    void CollectStart();
    void ResetSelectedProgress();
    bool ChallengeAllowsCar(const std::string& car) const;
    bool CollectionAllowsCar(const std::string& car) const;
    void ShowStageWindow();
    void ChampFillStageInfo(bool finished);
    void ChallFillStageInfo(bool finished);
    void ChampEnd(float time);
    void ChallEnd(float time);
    void ChampStageNext();
    void ChallStageNext();
    void ChampStageBack();
    void ChallStageBack();
    void ChampEndClose();
    void ChallEndClose();
    void OnCareerButton(MyGUI::Widget* sender); // the career pages' and windows' buttons by name
    void ShowChampProgress(int champ); // stage scores, progress texts, start and restart buttons
    void ShowChallProgress(int chall);
    void ShowCollectProgress(int collect);

    //  multiplayer page (CGuiNet.cpp): hosting, joining, the lobby
    void InitNetPage();
    void InitNetEndWindow();
    void ResetNetHandles();
    void OnNetCreate(MyGUI::Widget*);
    void OnNetDirect(MyGUI::Widget*);
    void OnNetDirectOk();
    void OnNetJoin(MyGUI::Widget*);
    void OnNetJoinPasswordOk();
    bool JoinGame(const std::string& address, const std::string& port, const std::string& password);
    void OnNetLeave(MyGUI::Widget*);
    void OnNetReady(MyGUI::Widget*);
    void OnNetRefresh(MyGUI::Widget*);
    void OnNetChatAccept(MyGUI::EditBox*);
    void SendChatMessage();
    void SetHostMode(bool host);
    void ShowNetGamePanels(bool inGame, bool host);
    void PublishGameInfo();
    void GameInfoText();
    void UpdatePeerList();
    void UpdateServerList(const std::map<uint32_t, GameInfo>& games);
    void OnGameInfoChanged(); // joined: show and take over the host's game
    bool ApplyGameInfo();     // the host's game into the menu setup; false: its track is not here
    void NetStartGame();
    //  network events (CGuiNetEvents.cpp): the clients' threads store, UpdateNetGui applies
    void peerConnected(PeerInfo peer) override;
    void peerDisconnected(PeerInfo peer) override;
    void peerInfo(PeerInfo peer) override;
    void peerMessage(PeerInfo peer, std::string text) override;
    void peerState(PeerInfo peer, uint8_t state) override;
    void gameInfo(GameInfo game) override;
    void startRace() override;
    void timeInfo(int8_t id, uint8_t lap, double time) override;
    void returnToLobby() override;
    void error(std::string text) override;
    void gameListChanged(std::map<uint32_t, GameInfo> games) override;
    void AddNetText(const std::string& colour, const std::string& line, bool append); // netMutex held
    void UpdateNetGui(); // main thread, every frame
    void ApplyNetLaps(); // simulation thread, after each pass of a network race: peers' laps to the lap timer
    struct NetLapRecord
    {
        int car;
        uint8_t lap;
        double time;
    };
    std::vector<NetLapRecord> netLaps; // under netMutex
    NetChatText netText;                 // under netMutex
    std::map<uint32_t, GameInfo> netGames; // under netMutex
    GameInfo netGameInfoReceived;          // under netMutex
    GameInfo netGameInfo;                  // main thread: shown, published or applied
    std::string netRaceLine, netRaceLineOld; // the HUD's chat lines during a race; under netMutex
    float netRaceLineAge = 0.f;
    bool netPeersChanged = false, netGamesChanged = false, netGameInfoChanged = false, netTextChanged = false,
         netStartRequested = false, netReturnRequested = false, netPublishRequested = false,
         netInGame = false; // under netMutex
    void OnNetGameNameChanged(MyGUI::EditBox*);
    void OnNetPasswordChanged(MyGUI::EditBox*);
    void OnNetNickChanged(MyGUI::EditBox*);
    void OnNetMasterAddressChanged(MyGUI::EditBox*);
    void OnNetMasterPortChanged(MyGUI::EditBox*);
    void OnNetLocalPortChanged(MyGUI::EditBox*);
    MyGUI::TabControl* tabNet = nullptr;
    MyGUI::MultiListBox *listNetGames = nullptr, *listNetPlayers = nullptr;
    MyGUI::Button *btNetRefresh = nullptr, *btNetJoin = nullptr, *btNetCreate = nullptr, *btNetDirect = nullptr,
                  *btNetReady = nullptr, *btNetLeave = nullptr;
    MyGUI::EditBox *edNetGameName = nullptr, *edNetPassword = nullptr, *edNetChat = nullptr, *edNetChatMsg = nullptr,
                   *edNetNick = nullptr, *edNetServerIP = nullptr, *edNetServerPort = nullptr,
                   *edNetLocalPort = nullptr;
    MyGUI::TextBox *valNetPassword = nullptr, *valNetGameInfo = nullptr;
    MyGUI::Widget *panNetServer = nullptr, *panNetServer2 = nullptr, *panNetGame = nullptr;
    MyGUI::MultiList2* listNetEnd = nullptr; // results of a network race

    //  car list and details
    void InitCarTab();
    void CollectCars();
    void AddCarRow(const std::string& name, const vl::CarInfo& car);
    void UpdateCarList();
    void OnCarView1(MyGUI::Widget*); // the car list's first columns only
    void OnCarView2(MyGUI::Widget*); // all of them
    void SetCarSetting();
    void UpdateCarDetails(MyGUI::MultiList2* list, size_t row);
    void UpdateDrivability(const std::string& track, bool userTrack);
    void UpdateCarStats(bool showEngine);
    const vl::CarsXml* Cars() const;
    std::unique_ptr<vl::CarsXml> ownCars; // when the App has no tables loaded
    std::list<CarListItem> carSource;
    MyGUI::MultiList2* carList = nullptr;
    std::string selectedCar;
    int carPlayerTab = 0;
    int steerSet = 0;

    //  binders: sliders and checks bound to settings
    std::map<std::string, std::unique_ptr<SliderValue>> sliders; // made once, re-bound at every build
    std::map<std::string, std::unique_ptr<Check>> checks;
    std::map<std::string, std::unique_ptr<ComboBinder>> combos;
    SliderValue& Sv(const std::string& name);
    Check& Ck(const std::string& name);
    ComboBinder& Cb(const std::string& name);
    SliderValue svCountdownScratch;
    std::vector<SliderValue*> svTrackFilterMax; // of CGuiCom when there; ours otherwise

    //  widget handles, renewed by every build
    MyGUI::ComboBox *cmbBoost = nullptr, *cmbFlip = nullptr, *cmbDamage = nullptr, *cmbRewind = nullptr;
    MyGUI::ComboBox* cmbGraphsType = nullptr;
    MyGUI::TextBox *valGraphsType = nullptr, *valCountdown = nullptr, *valLocPlayers = nullptr,
                   *txSimDetail = nullptr;
    MyGUI::Button *btKmh = nullptr, *btMph = nullptr, *btStartOrder = nullptr, *btnNewGame1 = nullptr;
    MyGUI::Button *btCarABS = nullptr, *btCarTCS = nullptr;
    MyGUI::TabControl *tabPlayer = nullptr, *tabPlayer2 = nullptr;
    MyGUI::EditBox *edHintTitle = nullptr, *edHintText = nullptr, *edLessonText = nullptr;
    MyGUI::ImageBox *imgHint = nullptr, *imgLesson = nullptr;
    MyGUI::Widget* panNetTrack = nullptr; // over the track list while a network game runs
    //  car tab
    MyGUI::ImageBox *imgCar = nullptr, *imgCarSpeedBar = nullptr;
    MyGUI::EditBox* edCarDesc = nullptr;
    MyGUI::TextBox *txCarSpeed = nullptr, *txCarType = nullptr, *txCarYear = nullptr, *txCarRating = nullptr,
                   *txCarDiff = nullptr, *txCarWidth = nullptr, *txCarAuthor = nullptr,
                   *txTrackAuthor = nullptr;
    std::array<MyGUI::TextBox*, 3> txTrkDrivab{};
    std::array<MyGUI::ImageBox*, 3> imgTrkDrivab{};
    std::array<MyGUI::TextBox*, CarStatRows> txStatTitle{}, txStatValue{};
    std::array<MyGUI::ImageBox*, CarStatRows> imgStatBar{};
    std::array<MyGUI::PolygonalSkin*, 4> graphLines{}; // speed graph grid, curve; steering grid, curve
    void CreateGraphLines();
    void DrawGraph(int first, const GraphLines& g);
    int hintIndex = 0;
    bool wireframe = false;                                // drawn as lines; no settings key
    int carPreviewMode = 0;                                // 0 off; no settings key
    std::string helpSite = vl::HelpSite; // shown on the help page

    std::mutex netMutex; // network callbacks to the main thread

    //  paints page (gui/paint)
    void InitPaintsPage();
    void ResetPaintHandles();
    int PaintSlot() const; // 0..5 players, 6 ghosts, 7 track's ghost
    CarPaint& SlotPaint();
    void UpdatePaint(bool applyToCars);
    void UpdatePaintSliders();
    void UpdatePaintImage();
    void UpdatePaintSelection();
    void ApplyPaintToCars();
    void StorePaintToList();
    void UpdatePaintsList();
    void PaintListNext(int step);
    void RandomPaint();
    void OnPaintSlider(SliderValue*);
    void OnPaintRate(SliderValue*);
    void OnPaintNewLine(Check*);
    void OnPaintType(SliderValue*);
    void OnPaintColorTab(MyGUI::TabControl*, size_t);
    void OnPaintAdjust(Check*);
    void OnPaintIconClick(MyGUI::Widget*);
    void OnPaintButton(MyGUI::Widget*); // random, save, add, delete, load, load defaults
    CarPaint paintScratch; // what the paint binders show until a slot is bound
    std::vector<MyGUI::Widget*> paintIcons, paintLabels; // made by UpdatePaintsList
    MyGUI::ImageBox *imgPaint = nullptr, *imgPaintCur = nullptr;
    MyGUI::TextBox* txPaintRgb = nullptr;
    MyGUI::TabControl* tabColorType = nullptr;
    MyGUI::Widget *panPaintAdj = nullptr, *panPaintHSV = nullptr, *panPaintMix = nullptr, *plrPaints = nullptr;
    MyGUI::ScrollView* scvPaints = nullptr;

    //  a save that failed: logged and shown in the warning box; the caption's tags are translated
    void ShowSaveFailed(const std::string& caption, const std::string& path);

    //  help page: web pages, the editor, documents (gui/help)
    void InitHelpLinks();
    void OnOpenUrl(MyGUI::Widget*);
    void StartEditor(MyGUI::Widget* = nullptr);
    void FillDocs();
    std::string editorPath; // the editor's program, set from BinDir by InitHelpLinks

    //  tweak window: the car file, collisions, tires and surfaces (gui/tweak)
    void InitTweakPages();
    void ResetTweakHandles();
    // The car file of `car` in the played mode: the user copy unless forced or absent; true for the user copy.
    bool GetCarPath(std::string* path, std::string* userPath, std::string* userDir, const std::string& car,
                    bool forceData) const;
    void ToggleTweak();
    void LoadTweakCar();
    void SaveCar(MyGUI::Widget* = nullptr);
    void LoadTweakCollisions();
    void SaveTweakCollisions(MyGUI::Widget* = nullptr);
    void UpdateCollisionsLabel(bool user);
    void OnCarEditTab(MyGUI::TabControl*, size_t);
    void OnTweakTab(MyGUI::TabControl*, size_t);
    void ShowPerfReport(); // each frame: a finished performance test's report
    std::string tweakCarPath; // the car file the pages show
    std::array<MyGUI::EditBox*, 12> edCar{};
    MyGUI::EditBox *edPerfTest = nullptr, *edTweakCol = nullptr, *edTireSet = nullptr;
    MyGUI::TextBox *txTweakPath = nullptr, *txTweakPathCol = nullptr, *txTireSaved = nullptr;
    MyGUI::TabControl *tabEdCar = nullptr, *tabTweak = nullptr;
    //  tires and surfaces
    void InitTirePages();
    std::string UserTireFolder() const;
    void FillTweakLists();
    TrackSurface* WheelSurface(); // under the first car's first wheel, or none
    CarTire* WheelTire();         // that surface's tire, or none
    void OnTireLoad(MyGUI::Widget* = nullptr);
    void OnTireDelete(MyGUI::Widget*);
    void OnTireReset(MyGUI::Widget*);
    void SaveTire(MyGUI::Widget* = nullptr);
    void OnTweakList(MyGUI::ListBox*, size_t); // both tire lists and the surfaces
    void OnTireNameChange(MyGUI::EditBox*);
    void SelectTweakSurface(int index);
    void OnSurfacePickWheel(MyGUI::Widget*);
    void OnSurfaceCombo(MyGUI::ComboBox*, size_t); // the surface's tire or type
    void TweakReloadDone(); // each frame: lists and tire again after a reload of the sim data
    int tweakSurface = -1;       // the surface the sliders edit
    std::string tireToReselect;  // a tire just saved, chosen after the reload
    float surfaceScratch = 0.f;  // the surface sliders' value until a surface is chosen
    MyGUI::ListBox *liTiresUser = nullptr, *liTiresOrig = nullptr, *liSurfaces = nullptr;
    MyGUI::ComboBox *cmbSuTire = nullptr, *cmbSuType = nullptr;

private:
    void LoadGuiLayout(const std::string& name);
    void FindWindows();
    void FindTabs();
    void InitHints();
    void InitHelp();
    void InitTrackPage();
    void InitStartButtons();
    void InitReplaysWindow(); // the replays page binds itself to this build
    void InitInputGui();      // and the input bindings page
    void BindHandlersOnce();
    template <class T> T* Find(const std::string& name, bool required = true);
    void ResetWidgetHandles();
    static void SetTexture(MyGUI::ImageBox* img, const std::string& texture); // only when it exists
};
