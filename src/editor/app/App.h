#pragma once
#include "keys/InputBar.h"
#include "keys/ListStepKeys.h"
#include "OgreCommon/GameState.h"
#include "OgreCommon/RunOptions.h"
#include "app/EditMode.h"
#include "app/EditorPhysics.h"
#include "app/MinimapLayout.h"
#include "app/PreviewScene.h"
#include "app/RttView.h"
#include "app/TrackRequest.h"
#include "camera/FreeCamera.h"
#include "checks/WarningsLog.h"
#include "export/ExportLog.h"
#include "common/scene/SceneHost.h"
#include "common/settings/GameSetup.h"
#include "gui/InfoBoxes.h"
#include "objects/EditCursors.h"
#include "objects/ItemSelection.h"
#include "objects/ObjectLists.h"
#include "objects/ItemTypeLists.h"
#include "objects/ItemWindows.h"
#include "road/RoadWindows.h"
#include "common/scene/SceneItems.h"
#include "terrain/BrushMask.h"
#include "terrain/BrushSet.h"
#include "terrain/TerrainBrush.h"
#include "vehicle/SimData.h"
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ogre
{
class Terra;
class Camera;
class RenderWindow;
class Root;
class SceneManager;
class SceneNode;
class Entity;
} // namespace Ogre
namespace MyGUI
{
class Gui;
class OgrePlatform;
} // namespace MyGUI
namespace vl
{
class Scene;
class TerrainData;
namespace render
{
class Views;
class Atmosphere;
struct CameraRec;
class SelectionGlow;
} // namespace render
} // namespace vl
class CGui;
class BrushWindow;
class EditorSettings;
class ExportRoR;
struct DirtyRect;
class GraphicsSystem;
class GuiTour;
class HudRenderable;
class GuiPress;
class RoadCameraOgre;
class SceneContainer;
class SplineRoad;
class WaterFluids;

// The track editor's application object: owns the loaded track, the view, the
// free camera and the edit state; runs everything on the main thread. The graphics
// system drives it as its GameState.
class App : public GameState, public SceneHost
{
public:
    explicit App(EditorSettings* settings); // settings: owned by the entry, outlive the App
    ~App() override;

    // GameState
    void createScene() override;
    void destroyScene() override;
    void update(float dt) override;
    void onKeyDown(const SDL_Event& evt) override;
    void onKeyUp(const SDL_Event& evt) override;
    void onMouseMove(const SDL_Event& evt) override;
    void onMouseDown(const SDL_Event& evt, uint8_t button) override;
    void onMouseUp(const SDL_Event& evt, uint8_t button) override;
    void onTextInput(const SDL_Event& evt) override; // typed into the GUI while it is shown
    void onJoyDeviceAdded(const SDL_Event&) override {}   // the editor reads no joysticks
    void onJoyDeviceRemoved(const SDL_Event&) override {} // the editor reads no joysticks

    // SceneHost
    Ogre::SceneManager* SceneMgr() const override { return mSceneMgr; }
    const SettingsCom& Com() const override;
    const GameSetup& Played() const override { return played; }
    btDynamicsWorld* Physics() const override;
    void ApplyTexFilter(Ogre::MovableObject* item) const override; // graph_detail.tex_filter, anisotropy
    bool FogSwitch() const override;                              // set.fog, flipped by a key
    bool FirstCar(CarInfo&) const override { return false; }      // the editor has no car
    bool EmittersShown() const override;                          // set.emitters
    std::string TrackDir() const override; // of game.track, with a separator; empty for a bad name
    vl::render::HlmsPbs* LitMaterials() const override;
    vl::HlmsTerra* TerrainMaterials() const override;
    bool ItemTriggers() const override { return false; } // nothing drives into the editor's gems and fields

    // Deferred track work: the status text is drawn one frame before the work runs.
    void RequestLoadTrack();
    void RequestSaveTrack(); // refused for the data folder's tracks without misc.allow_save
    void RequestUpdateTrack();
    void LoadTrack();
    bool SaveTrack(); // false: something was not written (reported in red, working copies kept)
    void UpdateTrack(); // rebuilds the terrains from the working copies, the saved heightmaps stay
    void LoadRoads();
    void DestroyTrack();
    void RebuildVegetation(bool trees, bool grass); // with set.trees on; the scene's values as they are now
    void RebuildSky(); // sky, sun, fog and weather from the scene's values
    // Writes every built terrain's heights: the working copies ("-new") or the saved heightmaps.
    bool WriteHeightmaps(bool workingCopies);
    void DeleteWorkHeightmaps();
    void UpdateWindowTitle();
    void ShowStatus(const std::string& text, float r, float g, float b) { info.ShowStatus(text, r, g, b); }

    // The track warnings of the loaded track into the warnings list (misc.check_load, check_save).
    void CheckTrackWarnings();
    void SetEditMode(EditMode m); // a terrain mode also makes its brush the current one

    // Terrain brushes: the current brush of each terrain mode, its mask and the Filter kernel.
    TerrainBrush& CurBrush();
    Ogre::Terra* CurTerrain() const; // the terrain the brushes edit, null when none
    void UpdateBrushPreview();       // mask, kernel, and the brush window's picture
    void SetBrush(int index, bool update); // stored brush index onto the current brush
    void RandomBrush(bool noise);
    void BrushKeyEdit(float step);   // the held brush keys and the brush window's rows
    bool TerrainKeyPress(int scancode); // the terrain modes' key presses; true: used
    // Writes the current terrain's heightmap file (edited: its "-new" working copy) and
    // makes it the terrain built from its working copy unless noWorkingIndex. False,
    // with a red status, when it could not be written: then nothing has changed.
    bool WriteHeightmap(const float* heights, size_t bytes, bool noWorkingIndex, bool edited);
    void GenerateTerrain(const std::string& buttonName); // "TerrainGenAdd", "TerrainGenSub", else multiply
    void AlignHorizon(int baseTerrain, float depth);     // lowers the current terrain below the base one
    bool AlignTerrainToRoad(); // the current terrain follows the selected segments of the current road
    bool LoadSurfaces(); // the shipped surfaces the terrain layers name; false: no file
    vl::TerrainData* CurTerrainData(); // the record of the terrain the tools edit, null when none
    // Whole-heightmap tools: each writes the new heights as the current terrain's working
    // copy, adopts them and asks for a track update. False (nothing changed) when refused
    // or when the file could not be written.
    bool ReplaceHeights(std::vector<float>& heights, int side, float triangleSize);
    bool HeightmapNew(int side);
    bool HeightmapHalf();
    bool HeightmapDouble();
    bool HeightmapMove(int dx, int dy);
    // The terrain list: a flat side x side terrain at height after the others, made the
    // current one; the current terrain removed, never the last. False: nothing changed.
    bool AddTerrain(int side, float height);
    bool DeleteTerrain();
    void FocusCamera(); // the edited item of the current mode straight ahead
    void StoreCameraToSettings();
    bool IsMouseLook() const { return cameraMode && !guiShown; }
    void ToggleGui(); // the menus on or off; the mouse is the GUI's while they are shown
    void Quit();

    EditorSettings* pSet = nullptr; // not owned
    GraphicsSystem* mGraphicsSystem = nullptr;
    Ogre::Root* mRoot = nullptr;
    Ogre::SceneManager* mSceneMgr = nullptr;
    Ogre::RenderWindow* mWindow = nullptr;
    Ogre::Camera* mCamera = nullptr;
    vl::render::CameraRec* cameraRec = nullptr; // the view's camera; move its node

    std::unique_ptr<SceneContainer> sc;
    std::unique_ptr<vl::render::Atmosphere> atmosphere; // the sky's fog and wind for the shaders, as in the game
    vl::Scene* scene = nullptr; // sc's
    std::unique_ptr<RoadCameraOgre> roadCamera;
    EditorPhysics physics;
    GameSetup played; // what the scene content reads of a race: defaults in the editor
    SimData surfaces; // the surfaces the scene's layers name ("normal" simulation)

    // Input state: keys by SDL scancode, modifiers, mouse.
    std::array<uint8_t, 512> keys{};
    bool altDown = false, ctrlDown = false, shiftDown = false;
    bool mouseLeft = false, mouseRight = false, mouseMiddle = false;
    int mouseDx = 0, mouseDy = 0, mouseWheel = 0;
    int guiMouseX = 0, guiMouseY = 0, guiWheel = 0; // the pointer as the GUI gets it
    bool cameraMode = false; // createScene sets it: keys and mouse fly the camera
    bool guiShown = false;
    EditMode editMode = EditMode::Deform;
    float frameDt = 0.f;

    FreeCamera freeCam;
    TrackRequest trackRequest;
    InfoBoxes info;
    WarningsLog warnings; // the editor window binds its widgets; batch runs write the log
    ExportLog exportLog;
    std::unique_ptr<ExportRoR> exporter; // of the loaded track to RoR's formats; none in batch runs
    int batchExit = -1;   // the command line's batch checks ran: the exit code, no track loaded
    RunOptions runOptions;
    std::unique_ptr<CGui> gui;     // the menus and windows; after MyGUI started
    std::unique_ptr<GuiTour> tour; // "--gui-tour=FOLDER": a picture of every window and tab
    std::unique_ptr<GuiPress> press; // "--gui-press=FILE": clicks and typing of a script
    bool vegetToggle = false; // one-shot requests of the keys
    bool terrainRefresh = false; // the current terrain's blend weights from its layers again (set.ter_skip)
    bool terGenPreview = false;  // the generator's preview image again
    int trackLoads = 0;       // tracks loaded in this run
    std::string loadedDir;    // folder of the loaded track, with a separator
    int savedTerrains = 0;    // heightmaps the track folder holds; a save removes those past the terrains
    std::string objectsPath;  // the track's "objects" folder while it is a resource location

    std::array<TerrainBrush, BrushModes> modeBrushes{TerrainBrush::ModeDefault(), TerrainBrush::ModeDefault(),
                                                     TerrainBrush::ModeDefault(), TerrainBrush::ModeDefault()};
    int brushMode = 0;         // the last terrain mode entered
    BrushMask brushMask;
    FilterKernel filterKernel;
    BrushSet brushSet;
    bool brushLocked = false;  // the brush spot stays where it is
    Ogre::Vector3 brushHit{0, 0, 0}; // the terrain spot under the mouse
    bool brushHitValid = false, brushHitEver = false;
    int terIndex = 0;          // the terrain the brushes edit
    int mouseX = 0, mouseY = 0; // pointer in window pixels
    std::unique_ptr<BrushWindow> brushWnd;

    // Road mode (road/): the key commands, the held keys, the road list, the mouse pick.
    static constexpr const char* RoadMarkerMesh = "sphere.mesh";
    static constexpr int AngleSteps = 7;
    void RoadKeyPress(int scancode); // a current road exists
    void RoadKeyEdit(float step);    // a current road exists
    void StartKeyPress(int scancode); // a current road exists
    void AddNewRoad();
    void DeleteCurRoad(); // never the last road
    void SelectRoad(int step);
    void SetAngleStep(int index);
    int angleStepIndex = 0;
    float angleStep = 0.f; // degrees the keys 1 to 4 turn by; 0: held keys turn freely
    bool secondPos = false; // the end of an open road's start is edited
    RoadWindows roadWnd;

    // Objects mode (objects/): placing, picking, selecting, copying and simulating objects.
    void ObjectKeyPress(int scancode); // neither the camera nor the GUI has the keys
    void PickObject();                 // the object under the mouse, by its item
    void PickCollect();                // the gem under the mouse, by its item
    // Of the items the mouse ray meets, the index whose centre lies nearest the ray's line;
    // indexOf gives an item's index (-1: not one of them), centre the index's centre.
    int NearestUnderMouse(const std::function<int(const Ogre::MovableObject*)>& indexOf,
                          const std::function<Ogre::Vector3(int)>& centre);
    bool AddNewObject(bool atCursor);  // a copy of newObject; false: its mesh can't be made
    void DeleteObject(int index);
    void CopySelectedObjects();
    void PasteObjects();
    void SelectNewObject(int index);  // the mesh of the next object
    // The next or previous look of the mesh's materials (presets): the selection, else the
    // picked object, else the next one.
    void CycleObjectsMaterial(int step);
    void CycleObjectMaterial(int step, vl::SceneObject& o);
    ObjectListRows ScanObjectFolders() const; // the object folders' meshes, as the objects tab lists them
    void LoadObjectNames();           // the shipped objects' meshes, once
    ObjectLists objectLists;          // the objects tab's lists choose the next object
    ItemTypeLists itemTypeLists;      // the fluid and particle lists: the picked item's or the next one's
    void ToggleObjectsSimulate();     // after objectsSimulate changed
    void UpdatePhysicsObjects(float dt);
    void MouseEditObjects(float mx, float my);
    // One object of a mouse edit; a group turns and spreads about its centre (render axes).
    void TurnObject(vl::SceneObject& o, float degrees, bool group, const Ogre::Vector3& centre) const;
    void ScaleObject(vl::SceneObject& o, float factor, bool group, const Ogre::Vector3& centre) const;
    Ogre::Vector3 SelectedObjectsCentre() const; // render axes
    vl::SceneObject* ObjectTarget(); // the picked object, the template when none is picked, else null
    std::vector<int> EditedObjects() const; // the selection, else the picked one
    int objEditMode = 0; // the mouse: 0 moves, 1 turns, 2 sizes (keys 1, 2, 3)
    std::vector<std::string> objectNames;   // meshes offered for new objects
    std::vector<std::string> categoryObjects; // the static meshes listed by their group
    int newObjectIndex = 0;
    vl::SceneObject newObject;              // template of the next object; its z: height above the ground
    int pickedObject = -1;
    ItemSelection selectedObjects;
    std::vector<vl::SceneObject> copiedObjects; // without live handles
    bool objectsSimulate = false;
    void UpdateObjectsGlow(); // the selected objects glow, the others not
    std::unique_ptr<vl::render::SelectionGlow> selectionGlow; // on the view's scene manager, from createScene
    // Gems, fields and fluid boxes (objects/AppSceneItems.cpp), in their modes.
    void CollectKeyPress(int scancode);
    void StepCollectGroup(int step); // of the picked gem, else of the next one; 0 to 9
    void StepCollectName(int step);  // the gem preset, the picked gem made again
    void FieldKeyPress(int scancode);
    void FluidKeyPress(int scancode);
    bool GroundUnderMouse(Ogre::Vector3& at) const; // render axes; false: the mouse meets no ground
    void MouseEditItems(float mx, float my); // the picked gem, field or fluid box
    void MouseEditField(vl::SceneField& f, float mx, float my);
    void MouseEditFluid(vl::FluidBox& b, float mx, float my);
    int collectEditMode = 0, fieldEditMode = 0; // 0 move, 1 turn, 2 size
    // Fluid boxes as drawn; rebuilt from the records when fluidsRefresh is raised.
    void RefreshFluids();
    std::unique_ptr<WaterFluids> fluidsView;
    bool fluidsRefresh = false;
    // Particle emitters (objects/AppEmitters.cpp), in Particles mode with set.emitters on.
    bool EmittersEditable() const;
    void EmitterKeyPress(int scancode);
    void PickEmitter(); // the emitter nearest to the mouse ray, by its position
    void ClampPickedEmitter();
    void StepEmitterParticles(int step); // of the picked emitter, else of the next one
    void MouseEditEmitter(float mx, float my);
    void RefreshEmitters(); // when emittersRefresh: every emitter's system made again
    void PreviewEmitters(); // into the preview camera: made; out of it: gone again without set.emitters
    std::vector<std::string> particleNames; // the particle systems emitters are offered
    void LoadParticleNames();               // once
    int particleIndex = 0, pickedEmitter = -1, emitEditMode = 0;
    std::string newEmitterParticles = "Smoke";
    bool emittersRefresh = false;
    // The box cursors and the object Insert would place (objects/AppCursors.cpp): every frame.
    void UpdateCursors();
    // The current road's pace notes (app/AppPace.cpp): made with the road, shown near the camera.
    void CreatePaceNotes();
    void UpdatePaceNotes();
    void RebuildPaceNotes(SplineRoad* road); // after the first road rebuilt
    void CreateTrail();                      // the reference lap's racing line ("ChkTrail")
    void UpdateNewObjectPreview();
    void MakeNewObjectPreview();
    void DestroyNewObjectPreview();
    EditCursors cursors;
    struct NewObjectPreview
    {
        Ogre::SceneNode* node = nullptr;
        Ogre::Entity* item = nullptr;
        std::string mesh, material; // what the item shows
        unsigned made = 0;          // item names are never reused
    } preview;
    bool MouseMoveItem(Ogre::Vector3& renderPos, float distanceFactor, float mx, float my) const;
    static std::string PosText(const Ogre::Vector3& p); // for the log: "x y z"
    void ShowItemWindows(); // the rows of the current item mode's window
    void ItemKeyEdit(float step); // the held keys and the wheel of the item modes, each frame
    ItemWindows itemWnd;
    int pickedCollect = -1, pickedField = -1, pickedFluid = 0;
    vl::SceneCollectible newCollect; // its y: height above the ground
    vl::SceneField newField;         // its y: height above the ground
    std::string newFluidName = "water"; // a type of the shipped fluids table

    // Map views (app/AppRtt.cpp): made with the track, drawn into textures, shown
    // as the minimap and, in the preview camera mode, as the 3D view on the right.
    void CreateRtts();
    void DestroyRtts();
    void UpdateRtts();
    bool SaveRttImages(); // false: an image could not be written
    bool SavePreviewView(); // the 3D view as "preview/view.jpg"; false: not written
    void UpdateRttVisibility();
    void UpdateMinimapSize();
    void UpdateMinimapMarker();
    void DestroyHudQuads();
    float MapWorldSize() const; // of the first terrain
    std::array<RttView, minimap::Views> rtts;
    HudRenderable* bckQuad = nullptr; // owned, like the marker
    Ogre::SceneNode* bckNode = nullptr;
    HudRenderable* markerQuad = nullptr;
    Ogre::SceneNode* markerNode = nullptr;
    float mapAspect = 16.f / 9.f;
    std::array<unsigned, 2> mapLaidOut{}; // the window size the minimap quads were laid out for
    int rttFrames = 0;
    std::set<std::string> rttDefinitions; // the views' definitions made in this run
    static constexpr int MapRefreshFrames = 30;
    PreviewScene prvScene; // the mesh the objects' lists chose, turning

private:
    RoadWindowState RoadState() const;
    void BindRoadWindows();
    void RebuildAfterSelectionEdits();
    void PickRoad();
    bool roadSelEdited = false;
    int roadLodFrames = 4; // the roads' levels of detail follow the camera every 5th frame
    // Mouse editing (road/AppMouseEdit.cpp): the frame's mouse motion, taken before the camera.
    void MouseEdit();
    void MouseEditRoad(float mx, float my);
    bool MouseEditPosRot(float mx, float my, Ogre::Vector3& simPos, Ogre::Vector4& simRot);
    float MoveSpeedMul() const;
    int editMouseDx = 0, editMouseDy = 0;
    void UpdateKeyEdits(float dt);
    ListStepKeys listKeys;
    bool GuiWidgetHasKeys() const; // an edit box or a list of the GUI takes the arrow keys itself
    void UpdateInputBar(float dt); // the input bar's line, while misc.inputBar is on
    InputBarHints inputHints;
    void StartKeyEdit(float step); // start box height and width of the current road
    void UpdateFreeCam(float dt);
    void UpdateCamInfo();
    void UpdateEditing(float dt);
    void RefreshCurrentTerrain(); // normals and layer weights of the whole current terrain
    int terRefreshFrames = 0;
    void PickBrushSpot();
    void BrushStroke(float dt);
    void CopyHeightsToTrack(const DirtyRect& d);
    void CreateView();
    bool GlobalKey(int scancode);
    bool EditKey(int scancode);
    bool GuiKey(const SDL_Event& evt); // true: a GUI edit box took the key
    void UpdateMouseCapture();
    void SetHeldKey(int scancode, bool held);

    std::unique_ptr<vl::render::Views> views;
    void CreateSky(); // and the atmosphere block; only the sun without the sky's material
    void UpdateAtmosphere(float dt); // sun, fog, wind and weather follow the scene
    MyGUI::OgrePlatform* mPlatform = nullptr;
    MyGUI::Gui* mGui = nullptr;
    float editSecond = 0.f; // towards the next second of the scene's edit time
    int framesDone = 0;
};
