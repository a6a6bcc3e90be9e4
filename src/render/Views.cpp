/*
 * Puts the player views on one window. A rebuild drops the old view viewports, runs the shadow and
 * cubemap hooks, turns each planned view into a camera, a viewport and a workspace record, and
 * then makes the GUI viewport if there is none yet. Visibility masks keep each view's own objects,
 * the HUD and the editor's map items apart. View cameras outlive a rebuild in the registry, and
 * this object in the scene manager, so they are looked up by name. Before a view draws, the
 * window's callback settles its camera's detail bias, then tells the listeners.
 */
#include "Views.h"
#include "Rtss.h"
#include "common/log/Log.h"
#include <OgreAny.h>
#include <OgreCamera.h>
#include <OgreUserObjectBindings.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace vl::render
{
namespace
{
// The flags of views 0 to 5 together. A view's mask clears them all and puts one back, so this
// must cover the range ViewVisibilityFlag accepts.
constexpr uint32_t AllViewFlags = 0x1000 | 0x10000 | 0x20000 | 0x40000 | 0x80000 | 0x100000;
const Ogre::ColourValue SkyClear(0.52f, 0.66f, 0.86f);  // behind the sky dome, before it exists

// False while there is no render system or it has no capabilities yet; the Ogre root itself must
// exist.
bool EsmCompute()
{
    const Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
    return rs && rs->getCapabilities() && rs->getCapabilities()->hasCapability(Ogre::RSC_COMPUTE_PROGRAM);
}
}  // namespace

uint32_t ViewVisibilityFlag(int view)
{
    assert(view >= 0 && view < 6);
    // View 3 gets 0x10000 << 2 = 0x40000. View 0 stands apart because 0x2000 to 0x8000, the bits
    // after its own, belong to the HUD and the map items.
    return view == 0 ? 0x1000u : 0x10000u << (view - 1);
}

float ViewPixelScale(const Ogre::Camera* camera) { return ViewPixelScale(camera ? camera->getViewport() : nullptr); }

float ViewPixelScale(const Ogre::Viewport* vp)
{
    const Ogre::RenderTarget* target = vp ? vp->getTarget() : nullptr;
    // The cast tells a window from a texture target, and the height test guards the division
    // below.
    if (!target || !dynamic_cast<const Ogre::RenderWindow*>(target) || target->getHeight() == 0) return 1.f;
    // A view 540 high in a window of 1080 gives 0.5. The floor of 1/16 is the one
    // ViewCoarserLevels uses, which limits it to four levels.
    return std::clamp(float(vp->getActualHeight()) / float(target->getHeight()), 1.f / 16.f, 1.f);
}

uint32_t ViewCoarserLevels(float pixelScale)
{
    // whole halvings only: a third of the height (five views) is one level, not two
    return uint32_t(std::max(0.f, std::floor(-std::log2(std::max(pixelScale, 1.f / 16.f)) + 1e-3f)));
}

// One shared bit is enough for an object to be drawn, and bits outside these groups stay set in
// the mask. An object meant for one view must therefore carry that view's flag without ordinary
// bits.
uint32_t ViewVisibilityMask(int view)
{
    return (~AllViewFlags | ViewVisibilityFlag(view)) & ~(HudVisibilityFlag | MapOnlyFlags | WaterDomeFlag | ReflectDomeFlag);
}

// Both pointers are borrowed and must outlive this object, as the destructor still uses them. The
// default flags are static in MovableObject: they reach new objects of any scene manager, while
// objects made earlier keep theirs.
Views::Views(Ogre::SceneManager* s, Ogre::RenderWindow* w) : sm(s), window(w)
{
    assert(sm && window);
    // New objects stay out of the top viewport unless they carry the HUD flag.
    Ogre::MovableObject::setDefaultVisibilityFlags(~(HudVisibilityFlag | MapOnlyFlags));
    window->addListener(this);
}

namespace
{
// Keys under which DestroyCameras leaves a pose on the camera for CreateCamera. Both sides must
// agree on the types, Vector3 and Quaternion, or the any_cast throws.
constexpr const char* PoseAt = "vl/viewPos";
constexpr const char* PoseTurn = "vl/viewTurn";
}  // namespace

Views::~Views()
{
    // Viewports go before the cameras they point at.
    DestroyViewports();
    if (guiViewport) window->removeViewport(GuiZOrder);
    window->removeListener(this);
    DestroyCameras();
}

void Views::DestroyCameras()
{
    for (auto& r : registry)
    {
        // The camera stays with the scene manager, where the next views find it by
        // name, placed as it was; its node goes with the scene.
        auto& b = static_cast<Ogre::MovableObject*>(r->cam)->getUserObjectBindings();
        // The world pose, not the local one, because CreateCamera puts it on a node directly under
        // the root.
        b.setUserAny(PoseAt, Ogre::Any(r->node->_getDerivedPosition()));
        b.setUserAny(PoseTurn, Ogre::Any(r->node->_getDerivedOrientation()));
        r->node->detachAllObjects();
        // This also frees the node's name, which CreateCamera uses again for the same camera.
        sm->destroySceneNode(r->node);
    }
    registry.clear();
    viewCameras.clear();
    mainCamera = nullptr;
    if (!guiCamera) return;
    Ogre::SceneNode* node = guiCamera->getParentSceneNode();
    if (node) node->detachAllObjects(), sm->destroySceneNode(node);
    // Unlike the view cameras this one is destroyed: CreateGuiViewport creates it under a fixed
    // name, and a second camera of that name would throw.
    sm->destroyCamera(guiCamera);
    guiCamera = nullptr;
}

// viewCameras holds copies that a rebuild replaces, so the name leads on to the registry's record,
// whose address lasts until DestroyCameras.
CameraRec* Views::ViewCamera(int i)
{
    if (i < 0 || size_t(i) >= viewCameras.size()) return nullptr;
    for (auto& r : registry)
        if (r->name == viewCameras[size_t(i)].name) return r.get();
    return nullptr;
}

void Views::Log(const std::string& line)
{
    logLines.push_back(line);
    LogO(line);
}

// Offscreen records go too, so the cubemap hook has to add its own on each rebuild, and references
// from AddOffscreen end here. The GUI viewport has no record and stays.
void Views::DestroyViewports()
{
    for (auto& w : workspaces)
        if (w->viewport) window->removeViewport(w->viewport->getZOrder());
    workspaces.clear();
}

// Three cases: a camera in the registry keeps its node and pose, one left in the scene manager
// gets a new node with its saved pose, and a new one is placed by the arguments. So pos and lookAt
// count only for a new camera.
CameraRec* Views::CreateCamera(const std::string& name, const Ogre::Vector3& pos, const Ogre::Vector3& lookAt)
{
    for (auto& r : registry)
        if (r->name == name)
        {
            Log("---: got cam: " + name);
            viewCameras.push_back(*r);
            return r.get();
        }
    auto rec = std::make_unique<CameraRec>();
    rec->name = name;
    const bool kept = sm->hasCamera(name);  // from the views before these
    rec->cam = kept ? sm->getCamera(name) : sm->createCamera(name);
    rec->node = sm->getRootSceneNode()->createChildSceneNode(name + "/node");
    rec->node->attachObject(rec->cam);
    rec->node->setFixedYawAxis(true);
    if (kept)
    {
        Log("---: got cam: " + name);
        const auto& b = static_cast<Ogre::MovableObject*>(rec->cam)->getUserObjectBindings();
        const Ogre::Any& at = b.getUserAny(PoseAt);
        const Ogre::Any& turn = b.getUserAny(PoseTurn);
        if (at.has_value()) rec->node->setPosition(Ogre::any_cast<Ogre::Vector3>(at));
        if (turn.has_value()) rec->node->setOrientation(Ogre::any_cast<Ogre::Quaternion>(turn));
        viewCameras.push_back(*rec);
        registry.push_back(std::move(rec));
        return registry.back().get();
    }
    Log("c--: new cam: " + name);
    rec->node->setPosition(pos);
    // Equal points give no direction to look in.
    if (lookAt != pos) rec->node->lookAt(lookAt, Ogre::Node::TS_WORLD);
    rec->cam->setNearClipDistance(0.1f);
    rec->cam->setAutoAspectRatio(true);
    // Copied first, since the move leaves rec null.
    viewCameras.push_back(*rec);
    registry.push_back(std::move(rec));
    return registry.back().get();
}

// Remembers the value given, so that preViewportUpdate can tell it from a bias set by others. A
// bias of 2 in a half-height view gives the camera 1.
void Views::GiveLodBias(WorkspaceRec& w)
{
    Ogre::Camera* cam = w.viewport ? w.viewport->getCamera() : nullptr;
    if (!cam) return;
    w.lodBiasGiven = w.lodBias * ViewPixelScale(w.viewport);
    cam->setLodBias(w.lodBiasGiven);
}

void Views::SetLodBias(float bias)
{
    for (const auto& w : workspaces)
        if (w->viewport) w->lodBias = bias, GiveLodBias(*w);
}

WorkspaceRec& Views::AddOffscreen(const std::string& definition, const std::string& camera)
{
    auto w = std::make_unique<WorkspaceRec>();
    w->definition = definition;
    w->camera = camera;
    w->enabled = false;
    workspaces.push_back(std::move(w));
    return *workspaces.back();
}

const WorkspaceRec* Views::CreateWorkspaces(const ViewOptions& o)
{
    logLines.clear();
    Log("D### destroy Compositor, workspaces: " + std::to_string(workspaces.size()));
    // Before the hooks: clearing later would lose the record the cubemap hook adds.
    DestroyViewports();

    if (onSetupShadows && o.shadowType > 0) onSetupShadows(o);
    if (onCreateCubemap) onCreateCubemap(*this);

    Log("D### destroy Cameras-");
    // After the cubemap hook, so that a camera it made through CreateCamera stays in the registry
    // but does not shift the view indices.
    viewCameras.clear();
    const std::vector<ViewPlan> plan = PlanViews(o, EsmCompute(), rects);
    for (size_t i = 0; i < plan.size(); ++i)
    {
        const ViewPlan& p = plan[i];
        CameraRec* cam = CreateCamera(p.camera, Ogre::Vector3(p.pos.data()), Ogre::Vector3(p.lookAt.data()));
        cam->cam->setFarClipDistance(o.viewDist);
        cam->cam->setLodBias(o.lodBias);
        if (i == 0) mainCamera = cam->cam;
        Log(p.logLine + std::to_string(workspaces.size()));

        auto w = std::make_unique<WorkspaceRec>();
        w->definition = p.definition;
        w->camera = p.camera;
        w->offsetScale = p.offsetScale;
        w->vpModifierMask = p.vpModifierMask;
        w->executionMask = p.executionMask;
        w->node = p.node;
        const bool whole = p.offsetScale[2] == 0.f;  // zero scale: the whole window
        const auto& r = p.offsetScale;
        // The view index is also the Z order: it must be unique on the window, stay below
        // GuiZOrder, and is what DestroyViewports removes by.
        w->viewport = window->addViewport(cam->cam, int(i), whole ? 0.f : r[0], whole ? 0.f : r[1],
                                          whole ? 1.f : r[2], whole ? 1.f : r[3]);
        w->viewport->setBackgroundColour(SkyClear);
        w->viewport->setOverlaysEnabled(false);  // the GUI viewport draws them
        // In VR each viewport takes the mask of view 0, so all of them show that view's own
        // objects.
        w->viewport->setVisibilityMask(ViewVisibilityMask(o.vr ? 0 : int(i)));
        UseRtss(w->viewport);
        w->lodBias = o.lodBias;
        // Needs the viewport in place, as the scale comes from its height.
        GiveLodBias(*w);
        workspaces.push_back(std::move(w));
    }
    if (o.vr) Log("C### Created VR workspaces: " + std::to_string(workspaces.size()));
    CreateGuiViewport();
    return workspaces.empty() ? nullptr : workspaces.front().get();
}

void Views::CreateGuiViewport()
{
    // Rebuilds leave this viewport alone, so one is enough.
    if (guiViewport) return;
    guiCamera = sm->createCamera("vl/GuiCamera");
    guiCamera->setAutoAspectRatio(true);
    sm->getRootSceneNode()->createChildSceneNode("vl/GuiCamera/node")->attachObject(guiCamera);
    guiViewport = window->addViewport(guiCamera, GuiZOrder);
    // Clearing would wipe the views already drawn beneath.
    guiViewport->setClearEveryFrame(false);
    guiViewport->setVisibilityMask(HudVisibilityFlag);  // no scene, only the GUI and the HUD
    guiViewport->setSkiesEnabled(false);
    guiViewport->setShadowsEnabled(false);
    guiViewport->setOverlaysEnabled(true);
}

// Viewports are indexed in Z order, so the index moves with the number of views: 4 above four
// views. Ask again after a rebuild. Without a GUI viewport it is 0.
unsigned short Views::GuiViewportIndex() const
{
    for (unsigned short i = 0; i < window->getNumViewports(); ++i)
        if (window->getViewport(i) == guiViewport) return i;
    return 0;
}

// Listeners are not owned and must be removed before they die. Neither adding nor removing may
// happen inside preViewUpdate, whose caller is walking this list.
void Views::AddListener(ViewListener* l)
{
    if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
}

void Views::RemoveListener(ViewListener* l)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), l), listeners.end());
}

void Views::preViewportUpdate(const Ogre::RenderTargetViewportEvent& evt)
{
    if (evt.source == guiViewport) return;
    for (auto& w : workspaces)
        if (w->viewport == evt.source && w->viewport->getCamera())
        {
            const float now = w->viewport->getCamera()->getLodBias();
            // If 1 was given and the camera now has 3, then 3 becomes the view's bias and a
            // half-height view gets 1.5. Listeners are told afterwards and see the settled value.
            if (now != w->lodBiasGiven) w->lodBias = now, GiveLodBias(*w);
        }
    for (ViewListener* l : listeners) l->preViewUpdate(evt.source->getCamera(), evt.source);
}
}  // namespace vl::render
