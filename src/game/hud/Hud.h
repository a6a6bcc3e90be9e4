#pragma once
#include "game/hud/HudArrow.h"
#include "game/hud/HudCarTexts.h"
#include "game/hud/HudLayout.h"
#include "game/hud/HudRace.h"
#include "game/hud/HudShowHost.h"
#include <OgreVector.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Camera;

} // namespace Ogre
namespace MyGUI
{
class Gui;
class Widget;
class TextBox;
class ImageBox;
} // namespace MyGUI
class HudRenderable;
class Settings;

// The HUD of one local player. Widgets are named by a prefix and the player index.
struct PlayerHud
{
    MyGUI::ImageBox* timesBack = nullptr;  // "TimP"
    MyGUI::TextBox* timesLabels = nullptr; // "TimT"
    MyGUI::TextBox* timesValues = nullptr; // "Tim"
    MyGUI::TextBox* collectList = nullptr; // "Tim" too: nearest collectibles
    std::string timesText, lapText;        // last texts built
    MyGUI::TextBox* lapLabels = nullptr;   // "LapT"
    MyGUI::TextBox* lapValues = nullptr;   // "Lap"
    MyGUI::ImageBox* lapBack = nullptr;    // "LapP"
    MyGUI::TextBox* warnText = nullptr;    // "WarnT"
    MyGUI::TextBox* placeText = nullptr;   // "PlcT"
    MyGUI::ImageBox* warnBack = nullptr;   // "WarnB"
    MyGUI::ImageBox* placeBack = nullptr;  // "PlcB"
    MyGUI::TextBox* countText = nullptr;   // "CntT"
    HudRenderable* gaugesRend = nullptr;   // dials and needles
    Ogre::SceneNode* gaugesNode = nullptr;
    MyGUI::TextBox* speedText = nullptr;    // "Vel"
    MyGUI::TextBox* gearText = nullptr;     // "Gear"
    MyGUI::TextBox* absText = nullptr;      // "AbsT"
    MyGUI::TextBox* tcsText = nullptr;      // "TcsT"
    MyGUI::ImageBox* speedBack = nullptr;   // "IVel"
    MyGUI::ImageBox* gearBack = nullptr;    // "IGear"
    DamageFlash damage;                     // flash alpha and last damage shown
    MyGUI::ImageBox* dmgFlashImg = nullptr; // "PDmg"
    MyGUI::TextBox* dmgText = nullptr;      // "Dmg"
    MyGUI::TextBox* boostText = nullptr;    // "Fuel"
    MyGUI::ImageBox* dmgIcon = nullptr;     // "IDmg"
    MyGUI::ImageBox* boostIcon = nullptr;   // "IFuel"
    MyGUI::TextBox* camText = nullptr;      // "CamT"
    HudRenderable* miniRend = nullptr;      // track map picture
    Ogre::SceneNode* miniNode = nullptr;

    struct MiniCar
    {
        float x = 0, y = 0;           // marker position, -1..1 map units; x -100 hides it
        float cx[4] = {}, cy[4] = {}; // corner offsets of the marker quad
    };
    std::vector<MiniCar> miniCars = std::vector<MiniCar>(6);
    HudPlayerLayout layout;        // gauge centres and widget places, from UpdateLayout
    MyGUI::Widget* root = nullptr; // "main" + index, invisible, covers the player's view
    float pixelScale = 1.f;        // box sizes and offsets, HudPixelScale
    float dialScale = 1.f;         // the parts at the dials, HudDialScale
    float fontScale = 1.f;         // text heights of a split view
};

// The in-race display of every local player: gauges, track maps with car
// markers, times, lap results, places, countdown and the common texts.
// Main thread only. Create and Destroy always come in pairs.
class CHud
{
public:
    CHud(Settings* settings, Ogre::SceneManager* sceneMgr, MyGUI::Gui* gui, std::unique_ptr<HudShowHost> host);
    ~CHud();
    CHud(const CHud&) = delete;
    CHud& operator=(const CHud&) = delete;

    void SetWindowSize(int width, int height) { winW = width, winH = height; }
    // The window height the HUD fonts were made for (at start). A window of another
    // height scales the HUD's texts by the fonts' rule, as the boxes scale; 0: this window's.
    void SetFontsWindowHeight(int height) { fontsWinH = height; }
    HudRace race; // filled by the application before Create and each frame

    void Create();
    void Destroy();
    void UpdateLayout();
    void Show(bool hideAll = false);
    // Once per car model in index order, then once with -1 for the common parts.
    void Update(int carIndex, float dt);

    // A name tag over a car; the caller owns the widget.
    MyGUI::TextBox* CreateNickText(int carIndex, const std::string& nick);
    // Window pixels of a world point and whether it is in front of the camera (+1) or not (-1).
    static Ogre::Vector3 ProjectToScreen(const Ogre::Camera* cam, const Ogre::Vector3& world, int winW,
                                         int winH);

    bool layoutRequested = false; // raised by Create: the next frame lays the HUD out
    // One log line per part of every player ("HUD part ..."), window pixels: written
    // on the first update after each layout, once the texts hold their values.
    void LogRects() const;
    bool rectsDue = false;
    std::vector<PlayerHud> huds = std::vector<PlayerHud>(6);
    MyGUI::TextBox* camInfoText = nullptr; // "CamIT"
    MyGUI::ImageBox* fpsBack = nullptr;    // the frame-rate box, the application's; shown by "tweak.fps"
    MyGUI::TextBox* fpsText = nullptr;
    bool Created() const { return huds[0].root != nullptr; }

    //  3D markers: made by the race loading, kept over a HUD rebuild
    void CreateArrows();  // checkpoint arrows of the local players (on a road) and the cups
    void DestroyArrows(); // with the race
    void UpdateArrows(float dt);
    void ShowMessage(const std::string& text, bool show); // the message box: network places and chat
    std::array<HudArrow, 6> chkArrows;
    std::array<HudArrow, 18> collectArrows; // player * 3 + k
    std::array<HudArrow, 3> cups;           // bronze, silver, gold
    std::array<Ogre::Vector3, 18> collectTargets{}; // the gem each collectible arrow points at

    //  developer aids: car data, surfaces, profiler, tire forces
    std::array<MyGUI::TextBox*, 4> carDbgText{};
    MyGUI::TextBox* surfDbgText = nullptr;
    MyGUI::TextBox* profText = nullptr;
    MyGUI::TextBox* bltProfText = nullptr; // its caption is written elsewhere
    std::array<HudRenderable*, 4> tireVisRend{};
    std::array<Ogre::SceneNode*, 4> tireVisNode{};
    void UpdateDebugTexts();

private:
    void HideParts();
    void ShowParts(); // as the options say
    void CreateDebugTexts();
    void DestroyDebugTexts();
    void ShowDebugTexts();
    int lastDbgColour = -2;   // the text colour applied last
    bool dbgTextWasOn = false; // the car texts were on in the last call
    int profCalls = 0;
    void CreatePlayer(int i);
    void CreateCommon();
    void FitTimesBack(PlayerHud& h);
    void FitCamText(PlayerHud& h);
    void UpdateMinimaps(int carIndex);
    void UpdateMiniCar(int p, int j);
    void UpdateMapPicture(int p);
    void UpdateCarMarkers();
    void UpdateCarTexts(int j, PlayerHud& h, float dt);
    void UpdateTimes(int j, PlayerHud& h, float dt);
    void UpdateCollectList(int j, PlayerHud& h, const HudCar& c);
    float Aspect() const { return winH > 0 ? float(winW) / float(winH) : 1.f; }
    int MapCars() const;

    Settings* pSet;
    std::unique_ptr<HudShowHost> host;
    Ogre::SceneManager* mgr;
    MyGUI::Gui* gui;
    int winW = 1280, winH = 720;
    int fontsWinH = 0;
    float FontResize() const; // text heights against the fonts as made
    HudRenderable* carPosRend = nullptr; // markers of all track maps
    Ogre::SceneNode* carPosNode = nullptr;
    MyGUI::TextBox* msgText = nullptr;
    MyGUI::ImageBox* msgBox = nullptr; // "MsgB"
    float miniScale = 1.f, miniMin = 0.f, miniMax = 0.f;
    bool haveMapPictures = false;
};
