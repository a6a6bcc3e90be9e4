// The map views: road density, road preview, terrain preview, the 3D view and the
// mesh preview, each rendered into a texture and shown as the minimap; three of
// them are saved with the track.
#include "app/App.h"
#include "app/MinimapLayout.h"
#include "common/HudRenderable.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include "files/JpegFile.h"
#include "files/TrackFiles.h"
#include "gui/CGui.h"
#include "render/RenderQueue.h"
#include "render/Rtss.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <filesystem>
#include <sstream>

namespace
{
constexpr float CameraHeight = 1500.f;
const char* const NodeNames[minimap::Views] = {"Rtt_RoadDens", "Rtt_RoadPreview", "Rtt_Terrain", "Rtt_View3D",
                                               "Rtt_PreView3D"};
const char* const TexGroup = Ogre::RGN_DEFAULT;

// What each view draws: the road items of their own flags, the ground without
// sky, markers and particles, the editor's view, the preview scene.
uint32_t ViewMask(int i)
{
    using namespace vl::render;
    constexpr uint32_t particles = 128, markers = 0x1000;
    switch (i)
    {
    case 0: return 0x4000;
    case 1: return 0x8000;
    case 2: return ViewVisibilityMask(0) & ~(SkyDomeFlags | particles | markers);
    case 3: return ViewVisibilityMask(0);
    default: return ~HudVisibilityFlag;
    }
}
// Density: white where no road is; the road preview on a transparent ground.
Ogre::ColourValue ViewClear(int i)
{
    switch (i)
    {
    case 0: return Ogre::ColourValue(1, 1, 1, 1);
    case 1: return Ogre::ColourValue(0, 0, 0, 0);
    case 2: return Ogre::ColourValue(0.16f, 0.18f, 0.2f, 1);
    case 3: return Ogre::ColourValue(0.52f, 0.66f, 0.86f, 1);
    default: return Ogre::ColourValue(0.14f, 0.15f, 0.17f, 1);
    }
}

// The views' cameras look straight down (up, for the density view) with the
// image's top along -x; the density view's right is +z, the others' -z.
Ogre::Quaternion ViewOrientation(int i)
{
    const Ogre::Vector3 up(-1, 0, 0);
    return i == 0 ? Ogre::Quaternion(Ogre::Vector3(0, 0, 1), up, Ogre::Vector3(0, -1, 0))
                  : Ogre::Quaternion(Ogre::Vector3(0, 0, -1), up, Ogre::Vector3(0, 1, 0));
}

void DestroyQuad(Ogre::SceneManager* sm, HudRenderable*& quad, Ogre::SceneNode*& node)
{
    if (node) sm->destroySceneNode(node);
    delete quad;
    quad = nullptr, node = nullptr;
}

HudRenderable* MakeQuad(Ogre::SceneManager* sm, const std::string& material, bool uv, uint8_t queue,
                        Ogre::SceneNode*& node)
{
    auto* q = new HudRenderable(material, sm, HudRenderable::Quads, uv, false, vl::render::HudVisibilityFlag,
                                vl::render::RenderQueue(queue), 1, false);
    node = sm->getRootSceneNode()->createChildSceneNode();
    node->attachObject(q);
    return q;
}

// Every technique of the view's material shows its texture (the generated ones too).
void BindViewTexture(int i)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName("ed_Rtt_" + std::to_string(i));
    if (!m)
    {
        LogO("!Error: material ed_Rtt_" + std::to_string(i) + " missing");
        return;
    }
    for (Ogre::Technique* t : m->getTechniques())
        for (Ogre::Pass* p : t->getPasses())
            if (p->getNumTextureUnitStates() > 0) p->getTextureUnitState(0)->setTextureName("EdTex" + std::to_string(i));
}
} // namespace

float App::MapWorldSize() const
{
    // Without a terrain the maps cover the ground a flat default terrain would.
    return scene && !scene->tds.empty() && scene->tds[0].fTerWorldSize > 0.f ? scene->tds[0].fTerWorldSize : 1000.f;
}

void App::CreateRtts()
{
    if (!mSceneMgr || rtts[0].tex) return;
    const float W = MapWorldSize();
    auto& tm = Ogre::TextureManager::getSingleton();
    for (int i = 0; i < minimap::Views; ++i)
    {
        RttView& v = rtts[size_t(i)];
        const std::string n = std::to_string(i);
        const bool preview = i == minimap::Views - 1;
        v.tex = tm.createManual("EdTex" + n, TexGroup, Ogre::TEX_TYPE_2D, minimap::ImageSide, minimap::ImageSide, 0,
                                Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
        v.target = v.tex->getBuffer()->getRenderTarget();
        if (!preview)
        {
            v.camera = mSceneMgr->createCamera("RttCam" + n);
            v.cameraNode = mSceneMgr->getRootSceneNode()->createChildSceneNode();
            v.cameraNode->attachObject(v.camera);
            v.cameraNode->setPosition(0, i == 0 ? -CameraHeight : CameraHeight, 0);
            v.cameraNode->setOrientation(ViewOrientation(i));
            v.camera->setNearClipDistance(0.5f);
            v.camera->setFarClipDistance(50000.f);
            v.camera->setAspectRatio(1.f);
            if (i < minimap::View3D)
            {
                v.camera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
                v.camera->setOrthoWindow(W, W);
            }
            else if (mCamera)
                v.camera->setFOVy(mCamera->getFOVy());
        }
        Ogre::Camera* cam = preview ? prvScene.Camera() : v.camera;
        if (cam)
        {
            v.viewport = v.target->addViewport(cam);
            v.viewport->setBackgroundColour(ViewClear(i));
            v.viewport->setClearEveryFrame(true);
            v.viewport->setOverlaysEnabled(false);
            v.viewport->setShadowsEnabled(false);
            v.viewport->setSkiesEnabled(i == minimap::View3D);
            v.viewport->setVisibilityMask(ViewMask(i));
            vl::render::UseRtss(v.viewport);
        }
        v.target->setAutoUpdated(true);
        v.target->setActive(false); // UpdateRtts chooses what is drawn each frame
        v.rendered = false;
        // The definitions stay for the run: the next track's views reuse them.
        const std::string def = "RttWrk" + n;
        if (!rttDefinitions.insert(def).second) LogO("Workspace already exists: " + def);
        LogO("--++ WS add:  Ed " + std::string(NodeNames[i]) + ", all: " + std::to_string(i));
        BindViewTexture(i);
        v.quad = MakeQuad(mSceneMgr, "ed_Rtt_" + n, true, 222, v.node);
        v.node->setVisible(false);
    }
    bckQuad = MakeQuad(mSceneMgr, "ed_Bck", false, 221, bckNode);
    bckQuad->begin();
    const float cx[4] = {-1, 1, -1, 1}, cy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) bckQuad->position(cx[k], cy[k], 0);
    bckQuad->end();
    if (!markerQuad) markerQuad = MakeQuad(mSceneMgr, "hud/CarPos", true, 223, markerNode);
    UpdateRttVisibility();
    UpdateMinimapSize();
}

void App::DestroyRtts()
{
    if (!mSceneMgr) return;
    for (RttView& v : rtts)
    {
        if (v.target) v.target->removeAllViewports();
        if (v.cameraNode) mSceneMgr->destroySceneNode(v.cameraNode);
        if (v.camera) mSceneMgr->destroyCamera(v.camera);
        if (v.tex) Ogre::TextureManager::getSingleton().remove(v.tex);
        DestroyQuad(mSceneMgr, v.quad, v.node);
        v = RttView{};
    }
    DestroyQuad(mSceneMgr, bckQuad, bckNode);
    DestroyQuad(mSceneMgr, markerQuad, markerNode);
}

void App::DestroyHudQuads()
{
    if (!mSceneMgr) return;
    DestroyQuad(mSceneMgr, bckQuad, bckNode);
    DestroyQuad(mSceneMgr, markerQuad, markerNode);
}

void App::UpdateRttVisibility()
{
    const bool previewCam = editMode == EditMode::PreviewCam;
    for (int i = 0; i < minimap::Views; ++i)
        if (Ogre::SceneNode* n = rtts[size_t(i)].node)
            n->setVisible(previewCam ? i == minimap::View3D : pSet->trackmap && i == pSet->miniNum);
    if (bckNode) bckNode->setVisible(previewCam);
    if (markerNode) markerNode->setVisible(pSet->trackmap && !previewCam);
}

void App::UpdateMinimapSize()
{
    if (mWindow) mapLaidOut = {mWindow->getWidth(), mWindow->getHeight()};
    if (mapLaidOut[1] > 0) mapAspect = float(mapLaidOut[0]) / float(mapLaidOut[1]);
    if (rtts[0].quad)
    {
        const minimap::Quad r = minimap::ViewQuad(pSet->miniNum, (gui ? gui->MinimapSize() : pSet->sizeMinimap), mapAspect);
        std::ostringstream o;
        o << "Minimap laid out: " << mapLaidOut[0] << " " << mapLaidOut[1] << " " << r.left << " " << r.top;
        LogO(o.str());
    }
    for (int i = 0; i < minimap::Views; ++i)
    {
        HudRenderable* q = rtts[size_t(i)].quad;
        if (!q) continue;
        const minimap::Quad r = minimap::ViewQuad(i, (gui ? gui->MinimapSize() : pSet->sizeMinimap), mapAspect);
        q->begin();
        q->position(r.left, -1, 0), q->texUV(r.uLeft, 1);
        q->position(1, -1, 0), q->texUV(r.uRight, 1);
        q->position(r.left, r.top, 0), q->texUV(r.uLeft, 0);
        q->position(1, r.top, 0), q->texUV(r.uRight, 0);
        q->end();
    }
    if (markerNode) markerNode->setScale(minimap::MarkerScale, minimap::MarkerScale, 1);
}

void App::UpdateMinimapMarker()
{
    if (!markerNode || !markerQuad || !cameraRec || !cameraRec->node) return;
    const Ogre::Vector3 p = cameraRec->node->getPosition();
    const float yaw = cameraRec->node->getOrientation().getYaw().valueDegrees();
    const minimap::Marker m = minimap::CameraMarker(p.x, p.z, yaw, MapWorldSize(), (gui ? gui->MinimapSize() : pSet->sizeMinimap), mapAspect);
    markerNode->setPosition(m.x, m.y, 0);
    markerQuad->begin();
    const int order[4] = {0, 1, 3, 2};
    const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        markerQuad->position(m.cornerX[size_t(order[k])], m.cornerY[size_t(order[k])], 0);
        markerQuad->texUV(u[k], v[k]);
    }
    markerQuad->end();
}

void App::UpdateRtts()
{
    if (!rtts[0].tex) return;
    // A resized window stretches the quads: they are laid out for its new shape.
    if (mWindow && (mWindow->getWidth() != mapLaidOut[0] || mWindow->getHeight() != mapLaidOut[1]))
        UpdateMinimapSize();
    ++rttFrames;
    const bool previewCam = editMode == EditMode::PreviewCam;
    for (int i = 0; i < minimap::Views; ++i)
    {
        RttView& v = rtts[size_t(i)];
        if (!v.viewport) continue;
        if (i == minimap::View3D && cameraRec && cameraRec->node)
        {
            v.cameraNode->setPosition(cameraRec->node->_getDerivedPosition());
            v.cameraNode->setOrientation(cameraRec->node->_getDerivedOrientation());
        }
        // Software drawing can't afford five views a frame: the shown one every
        // frame, the maps of the ground now and then (saving draws them again).
        const bool shown = previewCam ? i == minimap::View3D : pSet->trackmap && i == pSet->miniNum;
        const bool map = i < minimap::View3D && (!v.rendered || rttFrames % MapRefreshFrames == 0);
        v.target->setActive(shown || map);
        v.rendered = v.rendered || shown || map;
    }
}

namespace
{
// One view as an image file in a folder that is there: RGB for JPEG, whose readers take
// no alpha; the file's ending says which. False: not written, the log says why.
bool SaveRttImage(RttView& v, const std::string& path, Ogre::PixelFormat format)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec; // a folder that can't even be looked at is one not to write into
    if (!v.viewport || !std::filesystem::is_directory(folder, ec))
    {
        LogO("!Error: can't save " + path);
        return false;
    }
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (jpeg) format = Ogre::PF_BYTE_RGB;
    try
    {
        v.target->update(); // what the track is now, not some frames ago
        const int n = minimap::ImageSide;
        Ogre::Image rgba(Ogre::PF_BYTE_RGBA, n, n);
        v.tex->getBuffer()->blitToMemory(rgba.getPixelBox());
        Ogre::Image img(format, n, n);
        Ogre::PixelUtil::bulkPixelConversion(rgba.getPixelBox(), img.getPixelBox());
        if (!jpeg) img.save(path);
        else if (!trackfiles::WriteJpeg(path, n, n, std::vector<uint8_t>(img.getData(), img.getData() + img.getSize())))
            return false; // the writer said why
        LogO("RTT saved: " + path);
        return true;
    }
    catch (const Ogre::Exception& e)
    {
        LogO("!Error: can't save " + path + ": " + e.getDescription());
        return false;
    }
}
} // namespace

bool App::SaveRttImages()
{
    if (!rtts[0].tex || loadedDir.empty()) return true; // nothing to save without the views
    struct Out
    {
        int view;
        const char* file;
        Ogre::PixelFormat format; // the road preview needs its alpha
    };
    const Out outs[] = {{0, "objects/roadDensity.png", Ogre::PF_BYTE_RGB},
                        {1, "preview/road.png", Ogre::PF_BYTE_RGBA},
                        {2, "preview/terrain.jpg", Ogre::PF_BYTE_RGB}};
    bool ok = true;
    for (const Out& o : outs) ok = SaveRttImage(rtts[size_t(o.view)], loadedDir + o.file, o.format) && ok;
    return ok;
}

// What the preview camera looks at, as the track list's big picture of the track.
bool App::SavePreviewView()
{
    RttView& v = rtts[size_t(minimap::View3D)];
    if (!v.tex || loadedDir.empty())
    {
        LogO("!Error: no 3D view to save as the track's preview");
        return false;
    }
    const std::string file = loadedDir + "preview/view.jpg";
    if (!trackfiles::DirCreate(loadedDir + "preview") || !SaveRttImage(v, file, Ogre::PF_BYTE_RGB)) return false;
    if (gui) gui->PreviewViewSaved(file); // the track page shows the new view at once
    return true;
}
