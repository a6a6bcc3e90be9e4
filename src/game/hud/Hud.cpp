/*
 * Builds and removes the in-race display of up to six local players. Create reads the race data
 * and the window size, so both must be set first; it loads fonts and materials, makes each
 * player's map, dials and texts, and then the parts common to the window. Places given here are
 * provisional, and layoutRequested asks for the real ones. Destroy takes it all down in an order
 * that follows widget parentage, but leaves the 3D arrows, which the destructor removes
 * separately.
 */
#include "game/hud/Hud.h"
#include "game/hud/HudMaterials.h"
#include "game/hud/HudGauges.h"
#include "game/hud/HudTimes.h"
#include "common/HudRenderable.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/FontTable.h"
#include "common/gui/HudFonts.h"
#include "common/gui/TextFormat.h"
#include <MyGUI.h>
#include <OgreCamera.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <chrono>

using namespace MyGUI;

namespace
{
constexpr uint32_t HudFlags = vl::render::HudVisibilityFlag; // drawn only in the viewport on top
// The track map pictures have a resource group of their own, so a new track can drop them without
// touching other resources.
const char* MapGroup = "TrkMini";

// With a parent, the position is relative to it and the widget is destroyed along with it, which
// Destroy has to allow for. With a null parent the result is a root widget on the "Back" layer, to
// be destroyed by itself.
template <class T>
T* Make(Gui* gui, Widget* parent, const char* skin, int x, int y, int w, int h, Align a,
        const std::string& name)
{
    if (parent) return parent->createWidget<T>(skin, IntCoord(x, y, w, h), a, name);
    return gui->createWidget<T>(skin, IntCoord(x, y, w, h), a, "Back", name);
}

void Shadow(TextBox* t)
{
    t->setTextShadow(true);
    t->setTextShadowColour(Colour::Black);
}

std::string Tr(const std::string& s)
{
    return LanguageManager::getInstance().replaceTags(s);
}

// A text in one of the HUD fonts, its letters `k` times the font's own height.
void FontAt(TextBox* t, const char* font, float k)
{
    t->setFontName(font);
    // Held at 8 pixels or more: a 20 pixel font at k 0.3 would come to 6 and becomes 8. At k 1 the
    // font's own height stands.
    if (k != 1.f) t->setFontHeight(std::max(8, int(float(t->getFontHeight()) * k)));
}
} // namespace

// Equal window heights give 1. With no font height recorded the factor is also 1, so texts keep
// the heights the fonts came with.
float CHud::FontResize() const
{
    return fontsWinH > 0 ? vl::FontScale(winH) / vl::FontScale(fontsWinH) : 1.f;
}

// The settings, scene manager and GUI are held as plain pointers and used again in Destroy, so
// they must outlive this object; the host is owned.
CHud::CHud(Settings* settings, Ogre::SceneManager* sceneMgr, MyGUI::Gui* g, std::unique_ptr<HudShowHost> h)
    : pSet(settings), host(std::move(h)), mgr(sceneMgr), gui(g)
{
    assert(pSet && host);
}

CHud::~CHud()
{
    Destroy();
    // Destroy keeps the arrows because they outlast a HUD rebuild, so they need their own call
    // here.
    DestroyArrows();
}

void CHud::Create()
{
    // CreatePlayer indexes the car list without a check of its own, so an empty race has to stop
    // here.
    if (!pSet->hud_on || race.cars.empty() || !mgr || !gui) return;
    const auto t0 = std::chrono::steady_clock::now();
    if (huds[0].speedText || huds[0].timesValues) LogO("C--! Create Hud: exists !");
    // huds has six entries, so the count is held to 1..6; a count of 0 still builds one player's
    // HUD.
    const int n = std::clamp(race.localPlayers, 1, 6);
    LogO("C--- Create Hud  plrs= " + std::to_string(n));
    vl::LoadHudFonts();
    HudMaterials::Create(PathManager::DataDir);

    //  track map pictures, loaded fresh for this track
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    haveMapPictures = false;
    if (!race.mapFolder.empty() && PathManager::FileExists(race.mapFolder + "/terrain.jpg") &&
        PathManager::FileExists(race.mapFolder + "/road.png"))
    {
        // Ogre throws when a group is created under a name in use, so the group of an earlier
        // track goes first. This also makes the new pictures load although their file names are
        // the same.
        if (rgm.resourceGroupExists(MapGroup))
        {
            rgm.unloadResourceGroup(MapGroup);
            rgm.destroyResourceGroup(MapGroup);
        }
        rgm.createResourceGroup(MapGroup);
        rgm.addResourceLocation(race.mapFolder, "FileSystem", MapGroup, false, true);
        rgm.initialiseResourceGroup(MapGroup);
        haveMapPictures = true;
        LogO("C--- Hud minimap pictures: " + race.mapFolder);
    }
    // Called in both cases, so the map material is also told when a track has no pictures.
    HudMaterials::UpdateMinimap(haveMapPictures);

    //  car markers of all maps
    const int mapCars = MapCars();
    // One renderable serves the markers of all maps. Its count is players times cars per map: 2
    // players with 4 cars give 8, and with no cars on the map it is still one per player.
    carPosRend = new HudRenderable("hud/CarPos", mgr, HudRenderable::Quads, true, true, HudFlags,
                                   vl::render::RenderQueue(223), n * std::max(mapCars, 1), false);
    carPosNode = mgr->getRootSceneNode()->createChildSceneNode();
    carPosNode->attachObject(carPosRend);

    // The terrain is centred on the origin: a size of 1024 runs from -512 to 512 and gives a
    // miniScale of 1/1024. A size of 0 leaves the scale at 1 instead of dividing by zero.
    const float half = race.terrainSize * 0.5f;
    miniMin = -half, miniMax = half;
    // The map is drawn square at any window shape (its height is scaled by the aspect), so the
    // terrain maps onto it alike in x and y; a scale by the window's width would bunch the
    // markers into the map's left part on a wide window.
    miniScale = half > 0 ? 1.f / (2.f * half) : 1.f;

    for (int i = 0; i < n; ++i) CreatePlayer(i);
    CreateCommon();

    // a rebuilt HUD shows the camera's name again
    for (HudCar& c : race.cars) c.lapFade = 1.f, c.newCheckpoint = true, c.cameraChanged = !c.cameraName.empty();
    CreateDebugTexts();
    layoutRequested = true;
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    LogO(":::* Time Create Hud: " + vl::FloatToStr(ms, 0, 3) + " ms");
}

void CHud::CreatePlayer(int i)
{
    PlayerHud& h = huds[size_t(i)];
    const std::string s = std::to_string(i);
    // A player beyond the end of the car list shares the last car: with one car, player 1 reads
    // cars[0].
    const HudCar& car = race.cars[size_t(std::min(i, int(race.cars.size()) - 1))];
    const int vt = car.vehicleType;
    const HudViewRect view = i < int(race.views.size()) ? race.views[size_t(i)] : HudViewRect{};
    const float px = HudPixelScale(winH, view), fit = HudFitScale(view, winW, winH, px, pSet->font_times, pSet->size_gauges);
    h.pixelScale = px * fit; // a narrow view's boxes and their texts shrink together
    h.dialScale = HudDialScale(winW, view);
    // A view that fills the window skips the split scale; the 0.999 limit allows for rounding in
    // the view's fractions.
    h.fontScale = (view.width >= 0.999f && view.height >= 0.999f ? 1.f : HudSplitScale(view)) * fit;
    const HudWidgetSizes z = HudSizes(pSet->font_hud, pSet->font_times, h.pixelScale, h.dialScale);
    const float fs = h.fontScale * FontResize();
    // A given height comes from HudSizes, which has already worked with this view's scales, so it
    // replaces the scaling by fs and is not multiplied by it.
    auto Font = [fs](TextBox* t, const char* font, int height = 0)
    {
        FontAt(t, font, height > 0 ? 1.f : fs);
        if (height > 0) t->setFontHeight(height);
    };
    // The fonts are made for the window's height at start; the digits at the dials follow the dials.
    const float toDial = h.dialScale / HudPixelScale(fontsWinH > 0 ? fontsWinH : winH, HudViewRect{});
    // With a dialScale of 1.5 and a scale of 1.2 at the fonts' window height, toDial is 1.25 and a
    // 40 pixel font becomes 50. A given height is used unscaled, and neither goes below 10.
    auto DialFont = [toDial](TextBox* t, const char* font, int height = 0)
    {
        t->setFontName(font);
        t->setFontHeight(std::max(10, height > 0 ? height : int(float(t->getFontHeight()) * toDial)));
    };
    // The columns of the times and lap boxes start at their backgrounds' tops.
    auto Column = [](TextBox* t) { t->setTextAlign(Align::Left | Align::Top); };
    const int W = winW, Hh = winH + 20;

    h.miniRend = new HudRenderable("hud/minimap", mgr, HudRenderable::Quads, true, false, HudFlags,
                                   vl::render::RenderQueue(221), 1, false);
    h.miniNode = mgr->getRootSceneNode()->createChildSceneNode();
    h.miniNode->attachObject(h.miniRend);
    h.miniNode->setVisible(pSet->trackmap && race.minimapAllowed);

    // The gauge type picks the material by name, "hud_0" upwards, so it is clamped to keep a bad
    // setting from naming a material outside the range. Vehicle type 0 gets four quads, other
    // types two.
    h.gaugesRend =
        new HudRenderable("hud_" + std::to_string(std::clamp(pSet->gauges_type, 0, GaugeTypes - 1)), mgr, HudRenderable::Quads,
                          true, false, HudFlags, vl::render::RenderQueue(221), vt == 0 ? 4 : 2, false);
    h.gaugesNode = mgr->getRootSceneNode()->createChildSceneNode();
    h.gaugesNode->attachObject(h.gaugesRend);
    h.gaugesNode->setVisible(pSet->show_gauges);

    // The empty skin draws nothing; the widget groups this player's parts, whose positions are
    // relative to it.
    h.root = gui->createWidget<Widget>("", IntCoord(0, 0, W, Hh), Align::Left, "Back", "main" + s);
    Widget* r = h.root;
    const int off = 1200; // off screen until UpdateLayout

    // For other vehicle types gearBack and gearText stay null, as do the boost parts for type 2
    // and the damage parts at damageType 0. Code using these pointers must check them.
    if (vt == 0)
    {
        h.gearBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.gearBack.w, z.gearBack.h, Align::Left, "IGear" + s);
        h.gearBack->setImageTexture("back_gear.png");
        h.gearBack->setAlpha(0.7f);
        h.gearText = Make<TextBox>(gui, r, "TextBox", 0, off, z.gear.w, z.gear.h, Align::Left, "Gear" + s);
        h.gearText->setVisible(false);
        DialFont(h.gearText, "DigGear", z.gearFont);
        h.gearText->setTextAlign(Align::Center);
        Shadow(h.gearText);
    }
    h.speedBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.speedBack.w, z.speedBack.h, Align::Left, "IVel" + s);
    h.speedBack->setImageTexture("back_gear.png");
    h.speedBack->setAlpha(0.7f);
    h.speedText = Make<TextBox>(gui, r, "TextBox", 0, off, z.speed.w, z.speed.h, Align::Right, "Vel" + s);
    h.speedText->setVisible(false);
    DialFont(h.speedText, "DigGear");
    Shadow(h.speedText);

    if (vt != 2)
    {
        h.boostText = Make<TextBox>(gui, r, "TextBox", 0, off, z.boost.w, z.boost.h, Align::Right, "Fuel" + s);
        h.boostText->setVisible(false);
        h.boostText->setTextAlign(Align::Right);
        DialFont(h.boostText, "DigGearSeg", z.boostFont);
        h.boostText->setTextColour(Colour(0.6f, 0.8f, 1.0f));
        h.boostIcon = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.boostIcon.w, z.boostIcon.h, Align::Left, "IFuel" + s);
        h.boostIcon->setImageInfo("gui_icons.png", IntCoord(512, 0, 128, 128), IntSize(128, 128));
    }
    if (race.damageType > 0)
    {
        h.dmgFlashImg = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.dmgFlash.w, z.dmgFlash.h, Align::Left, "PDmg" + s);
        h.dmgFlashImg->setImageTexture("menu2.png");
        h.dmgText = Make<TextBox>(gui, r, "TextBox", 0, off, z.dmg.w, z.dmg.h, Align::Right, "Dmg" + s);
        h.dmgText->setTextAlign(Align::Right);
        DialFont(h.dmgText, "hud.replay");
        h.dmgText->setTextColour(Colour(0.7f, 0.7f, 0.7f));
        Shadow(h.dmgText);
        h.dmgIcon = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.dmgIcon.w, z.dmgIcon.h, Align::Left, "IDmg" + s);
        h.dmgIcon->setImageInfo("gui_icons.png",
                                race.damageType == 1 ? IntCoord(512, 256, 128, 128)
                                                     : IntCoord(640, 384, 128, 128),
                                IntSize(128, 128));
    }

    //  times box
    h.timesBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.timesBack.w, z.timesBack.h, Align::Left, "TimP" + s);
    h.timesBack->setVisible(false);
    h.timesBack->setColour(Colour(0.1f, 0.1f, 0.1f));
    h.timesBack->setAlpha(0.4f);
    h.timesBack->setImageTexture("back_times.png");
    // A championship counts as multi even with one local player, so TimesLabels gets the same
    // choice as in a split screen.
    const bool multi = race.localPlayers > 1 || race.championship;
    h.timesLabels = Make<TextBox>(gui, r, "TextBox", 0, off, z.timesLabels.w, z.timesLabels.h, Align::Left, "TimT" + s);
    Font(h.timesLabels, "hud.text");
    Column(h.timesLabels);
    Shadow(h.timesLabels);
    // Keeps the text at its own opacity whatever alpha its parent has.
    h.timesLabels->setInheritsAlpha(false);
    h.timesLabels->setCaption(Tr(TimesLabels(multi, race.collection)));
    h.timesValues = Make<TextBox>(gui, r, "TextBox", 0, off, z.timesValues.w, z.timesValues.h, Align::Left, "Tim" + s);
    h.timesValues->setInheritsAlpha(false);
    Font(h.timesValues, "hud.text");
    Column(h.timesValues);
    Shadow(h.timesValues);
    h.collectList = Make<TextBox>(gui, r, "TextBox", 0, off, z.timesValues.w, z.timesValues.h, Align::Left, "Tim" + s);
    h.collectList->setInheritsAlpha(false);
    Font(h.collectList, "hud.text", z.collectFont);
    Column(h.collectList);
    Shadow(h.collectList);

    //  lap results
    h.lapBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.lapBack.w, z.lapBack.h, Align::Left, "LapP" + s);
    h.lapBack->setVisible(false);
    h.lapBack->setColour(Colour(0.4f, 0.4f, 0.4f));
    h.lapBack->setAlpha(0.5f);
    h.lapBack->setImageTexture("back_times.png");
    h.lapLabels = Make<TextBox>(gui, r, "TextBox", 0, off, z.lapLabels.w, z.lapLabels.h, Align::Left, "LapT" + s);
    Font(h.lapLabels, "hud.text");
    Column(h.lapLabels);
    Shadow(h.lapLabels);
    h.lapLabels->setInheritsAlpha(false);
    h.lapLabels->setCaption(Tr(LapLabels()));
    h.lapLabels->setVisible(false);
    h.lapValues = Make<TextBox>(gui, r, "TextBox", 0, off, z.lapValues.w, z.lapValues.h, Align::Left, "Lap" + s);
    h.lapValues->setInheritsAlpha(false);
    Font(h.lapValues, "hud.text");
    Column(h.lapValues);
    Shadow(h.lapValues);
    h.lapValues->setVisible(false);

    //  centre boxes
    h.warnBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.warn.w, z.warn.h, Align::Left, "WarnB" + s);
    h.warnBack->setVisible(false);
    h.warnBack->setImageTexture("back_times.png");
    // The text is a child of its box, so it moves, shows and hides with the box and needs no
    // placing or visibility of its own. placeText is built in the same way.
    h.warnText = Make<TextBox>(gui, h.warnBack, "TextBox", 0, 0, z.warn.w, z.warn.h, Align::Center, "WarnT" + s);
    Font(h.warnText, "hud.text");
    Shadow(h.warnText);
    h.warnText->setTextColour(Colour(1.0f, 0.3f, 0.0f));
    h.warnText->setTextAlign(Align::Center);
    h.warnText->setCaption(Tr("#{WrongChk}"));

    h.placeBack = Make<ImageBox>(gui, r, "ImageBox", 0, off, z.place.w, z.place.h, Align::Left, "PlcB" + s);
    h.placeBack->setVisible(false);
    h.placeBack->setImageTexture("back_times.png");
    h.placeText = Make<TextBox>(gui, h.placeBack, "TextBox", 0, 0, z.place.w, z.place.h, Align::Left, "PlcT" + s);
    Font(h.placeText, "hud.text");
    Shadow(h.placeText);
    h.placeText->setTextAlign(Align::Center);

    h.countText = Make<TextBox>(gui, r, "TextBox", 0, off, z.count.w, z.count.h, Align::Left, "CntT" + s);
    h.countText->setVisible(false);
    Font(h.countText, "DigGear");
    Shadow(h.countText);
    h.countText->setTextColour(Colour(0.8f, 0.9f, 1.0f));
    h.countText->setTextAlign(Align::Center);

    h.absText = Make<TextBox>(gui, r, "TextBox", 0, off, z.abs.w, z.abs.h, Align::Left, "AbsT" + s);
    Font(h.absText, "hud.text");
    Shadow(h.absText);
    h.absText->setCaption("ABS");
    h.absText->setTextAlign(Align::Left | Align::Top);
    h.absText->setTextColour(Colour(1.0f, 1.0f, 0.6f));
    h.tcsText = Make<TextBox>(gui, r, "TextBox", 0, off, z.tcs.w, z.tcs.h, Align::Left, "TcsT" + s);
    Font(h.tcsText, "hud.text");
    Shadow(h.tcsText);
    h.tcsText->setCaption("TCS");
    h.tcsText->setTextAlign(Align::Left | Align::Top);
    h.tcsText->setTextColour(Colour(0.6f, 1.0f, 1.0f));
    h.camText = Make<TextBox>(gui, r, "TextBox", 0, 0, z.cam.w, z.cam.h, Align::Left, "CamT" + s);
    Font(h.camText, "hud.text");
    Shadow(h.camText);
    h.camText->setTextColour(Colour(0.65f, 0.85f, 0.85f));
}

void CHud::CreateCommon()
{
    camInfoText = Make<TextBox>(gui, nullptr, "TextBox", 0, 1200, 1200, 100, Align::Left, "CamIT");
    camInfoText->setVisible(false);
    // These parts belong to the window and not to one view, so their fonts follow the window
    // height alone, without a player's split or fit scale.
    FontAt(camInfoText, "hud.text", FontResize());
    camInfoText->setTextColour(Colour(0.8f, 0.9f, 0.9f));
    msgBox = Make<ImageBox>(gui, nullptr, "ImageBox", 0, 1200, 600, 80, Align::Left, "MsgB");
    msgBox->setVisible(false);
    msgBox->setAlpha(0.9f);
    msgBox->setColour(Colour(0.5f, 0.5f, 0.5f));
    msgBox->setImageTexture("back_times.png");
    msgText = Make<TextBox>(gui, msgBox, "TextBox", 16, 10, 800, 80, Align::Left, "PlcT");
    // The box is drawn at alpha 0.9; without this its text would fade with it.
    msgText->setInheritsAlpha(false);
    FontAt(msgText, "hud.text", FontResize());
    msgText->setTextColour(Colour(0.95f, 0.95f, 1.0f));
}

// Frees children before their parents, because destroying a MyGUI widget also destroys its
// children and would leave pointers to them dangling. Pointers are nulled on the way, so a second
// call finds nothing to do.
void CHud::Destroy()
{
    if (!pSet->hud_on) return;
    // The marker renderable is made before the first player's root, so either one shows that there
    // is something to remove.
    if (!Created() && !carPosRend) return;
    LogO("D--- Destroy Hud");
    auto kill = [this](auto*& w)
    {
        // Taking the pointer by reference lets the helper null the member itself, and a part that
        // was never made is skipped.
        if (w && gui) gui->destroyWidget(w);
        w = nullptr;
    };
    auto killGeo = [this](HudRenderable*& r, Ogre::SceneNode*& n)
    {
        // Destroying the node detaches the renderable, which can then be deleted without a node
        // still referring to it.
        if (n) mgr->destroySceneNode(n);
        delete r;
        r = nullptr, n = nullptr;
    };
    // Goes through all six entries and not the current player count, which may have changed since
    // Create; unused entries hold null and cost nothing.
    for (PlayerHud& h : huds)
    {
        killGeo(h.miniRend, h.miniNode);
        killGeo(h.gaugesRend, h.gaugesNode);
        kill(h.gearText), kill(h.gearBack), kill(h.speedText), kill(h.speedBack), kill(h.absText);
        kill(h.tcsText), kill(h.camText), kill(h.boostText), kill(h.dmgText), kill(h.dmgFlashImg);
        kill(h.boostIcon), kill(h.dmgIcon), kill(h.timesLabels), kill(h.timesValues), kill(h.timesBack);
        kill(h.lapLabels), kill(h.lapValues), kill(h.lapBack);
        // The last built texts belong to widgets that are now gone, so they are forgotten and
        // don't carry over to the next HUD.
        h.timesText.clear(), h.lapText.clear();
        h.warnText = nullptr, h.placeText = nullptr; // children of their boxes
        kill(h.warnBack), kill(h.placeBack), kill(h.countText);
        h.collectList = nullptr; // a child of root
        kill(h.root);
        h.damage = DamageFlash();
    }
    DestroyDebugTexts();
    killGeo(carPosRend, carPosNode);
    msgText = nullptr;
    kill(msgBox), kill(camInfoText);
}

// The widget isn't stored in this class, so Destroy leaves it alone. It starts hidden at a
// provisional place, and carIndex goes into its name. The GUI pointer must be set, as it is used
// without a check.
MyGUI::TextBox* CHud::CreateNickText(int carIndex, const std::string& nick)
{
    TextBox* t = gui->createWidget<TextBox>("TextBox", IntCoord(100, 100, 360, 32), Align::Center, "Back",
                                            "NickTxt" + std::to_string(carIndex));
    t->setVisible(false);
    t->setFontHeight(28);
    Shadow(t);
    t->setCaption(EscapeTags(nick)); // a peer's name, never read as colour or language tags
    return t;
}

Ogre::Vector3 CHud::ProjectToScreen(const Ogre::Camera* cam, const Ogre::Vector3& world, int W, int H)
{
    // Multiplying a Vector3 by the projection matrix includes the divide by w, so points inside
    // the view come out at -1..1 in x and y.
    const Ogre::Vector3 p = cam->getProjectionMatrix() * (cam->getViewMatrix() * world);
    // Maps -1..1 to pixels and turns y over, since window y grows downwards. In a 1280 x 720
    // window, p = (0.5, 0.5) gives x = 960 and y = 180.
    const float x = float(W) * (0.5f * p.x + 0.5f), y = float(H) * (0.5f - 0.5f * p.y);
    // The sign comes from the camera's frustum test, so a point ahead of the camera but outside
    // its view also gives -1.
    return {x, y, cam->isVisible(world) ? 1.f : -1.f};
}

// Counts the cars with a marker on each map. An added ghost is taken off except in a replay: 4
// cars with a ghost give 3. The cap of 6 matches the size of miniCars, so 8 cars without a ghost
// give 6.
int CHud::MapCars() const
{
    const int c = std::min(int(race.cars.size()), 8);
    const int g = race.ghostAdded && !race.replay ? 1 : 0;
    return std::max(0, std::min(c - g, 6));
}
