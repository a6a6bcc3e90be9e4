#pragma once
#include "SplitViewRect.h"
#include "WorkspacePlan.h"
#include <OgreRenderTargetListener.h>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class RenderWindow;
class SceneManager;
class SceneNode;
class Viewport;
}  // namespace Ogre
namespace vl::render
{
// A camera of the views: found again by name on every rebuild.
struct CameraRec
{
    Ogre::SceneNode* node = nullptr;  // carries the camera; move this one
    Ogre::Camera* cam = nullptr;
    std::string name;
};

// One "workspace": a view's viewport or an offscreen target, under the name
// of the definition it stands for.
struct WorkspaceRec
{
    std::string definition;
    std::string camera;
    Ogre::Viewport* viewport = nullptr;  // null for offscreen ones
    std::array<float, 4> offsetScale{0, 0, 0, 0};
    uint8_t vpModifierMask = 0, executionMask = 0xFF;
    bool enabled = true;
    NodeSetup node;
    // The camera's mesh detail bias as set for the view, and as given to the camera
    // (times the view's height share); a bias set on the camera since is a new one.
    float lodBias = 1.f, lodBiasGiven = -1.f;
};

// Told before each view's viewport draws (atmosphere, planar reflections).
class ViewListener
{
public:
    virtual ~ViewListener() = default;
    virtual void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport) = 0;
};

// Flag of the HUD's 2D geometry (window coordinates): drawn only in the
// full-window viewport on top, never in a player's view; scene objects lack it.
constexpr uint32_t HudVisibilityFlag = 0x2000;
// Flags of the road items only the editor's map views draw (road density,
// road preview); no view of the window shows them and new objects lack them.
constexpr uint32_t MapOnlyFlags = 0x4000 | 0x8000;

// Flags of the three sky domes: one shape seen by three kinds of camera at
// three scales; a view draws only its own (each covers the whole picture).
constexpr uint32_t MainDomeFlag = 0x100, WaterDomeFlag = 0x200, ReflectDomeFlag = 0x400;
constexpr uint32_t SkyDomeFlags = MainDomeFlag | WaterDomeFlag | ReflectDomeFlag;

// The per-view visibility flag of view i (0x1000, then 0x10000 << (i - 1)).
uint32_t ViewVisibilityFlag(int view);
// The viewport mask of view i: everything but the other views' own objects.
uint32_t ViewVisibilityMask(int view);

// How large a camera's pictures are beside a whole window's: its viewport's share of
// the window's height (a split view of four or two 0.5), 1 for a whole window and for
// cameras that draw into textures. A thing's pixel size goes with it, so detail chosen
// by distance (mesh levels, terrain cells, vegetation reach) goes with distance / scale.
float ViewPixelScale(const Ogre::Camera* camera);
float ViewPixelScale(const Ogre::Viewport* viewport);
// Terrain levels to add in a view of that scale: one for each whole halving of its pictures.
uint32_t ViewCoarserLevels(float pixelScale);

// The game's views on one window: one viewport per player view placed by its
// split rectangle, and a full-window viewport on top for GUI and HUD.
class Views : private Ogre::RenderTargetListener
{
public:
    Views(Ogre::SceneManager* sceneManager, Ogre::RenderWindow* window);
    ~Views() override;
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    // Tears the views down and builds them for the options; returns the first
    // workspace of the list (the cubemap's when there is one).
    const WorkspaceRec* CreateWorkspaces(const ViewOptions& options);
    CameraRec* CreateCamera(const std::string& name, const Ogre::Vector3& pos, const Ogre::Vector3& lookAt);
    // The mesh detail bias of the views' cameras (graph_detail.lod_bias): a split view
    // takes it times its height share, so that its meshes and grass go coarser at the
    // same pixel size as in a whole window. A bias set on a view's camera directly is
    // taken the same way before the view draws.
    void SetLodBias(float bias);

    // Called during a rebuild before the views are added: shadows once per
    // run, the reflection cubemap (which may add an offscreen workspace).
    std::function<void(const ViewOptions&)> onSetupShadows;
    std::function<void(Views&)> onCreateCubemap;
    // Adds an offscreen workspace record (cubemap, reflections).
    WorkspaceRec& AddOffscreen(const std::string& definition, const std::string& camera);

    void AddListener(ViewListener* l);
    void RemoveListener(ViewListener* l);

    Ogre::Camera* MainCamera() const { return mainCamera; }
    // The lasting record of view i's camera (move its node); null past the views.
    CameraRec* ViewCamera(int i);
    const std::vector<CameraRec>& ViewCameras() const { return viewCameras; }
    const std::vector<std::unique_ptr<WorkspaceRec>>& Workspaces() const { return workspaces; }
    const std::array<SplitViewRect, 6>& Rects() const { return rects; }
    Ogre::Viewport* GuiViewport() const { return guiViewport; }
    // Index of the GUI viewport among the window's viewports (for MyGUI).
    unsigned short GuiViewportIndex() const;
    // Log lines of the last rebuild, in order.
    const std::vector<std::string>& LogLines() const { return logLines; }

    static constexpr int GuiZOrder = 100;  // above every view

private:
    void Log(const std::string& line);
    void DestroyViewports();
    void DestroyCameras();  // every camera made here, with its node
    void CreateGuiViewport();
    void preViewportUpdate(const Ogre::RenderTargetViewportEvent& evt) override;
    static void GiveLodBias(WorkspaceRec& w);

    Ogre::SceneManager* sm;
    Ogre::RenderWindow* window;
    std::vector<std::unique_ptr<CameraRec>> registry;  // every camera ever made here
    std::vector<CameraRec> viewCameras;                 // of the current views
    std::vector<std::unique_ptr<WorkspaceRec>> workspaces;
    std::array<SplitViewRect, 6> rects;
    std::vector<ViewListener*> listeners;
    std::vector<std::string> logLines;
    Ogre::Camera* mainCamera = nullptr;
    Ogre::Camera* guiCamera = nullptr;
    Ogre::Viewport* guiViewport = nullptr;
};
}  // namespace vl::render
