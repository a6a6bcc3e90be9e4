/*
 * Holds the list of camera views read from XML, makes one of them current and places the render
 * camera at a given pose. A change of view goes through ApplyView, which copies the chosen entry
 * to curView and builds the title that TakeTitle hands out once. Edits of curView are therefore
 * lost at the next ApplyView. The mutex is recursive because methods call each other while holding
 * it; Apply takes no lock, as it reads only the pose and the camera record.
 */
#include "game/camera/ChaseCamera.h"
#include "render/Views.h"
#include "vehicle/CarPreview.h"
#include "common/PathManager.h"
#include "common/replay/CarPose.h"
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <algorithm>
#include <tinyxml2.h>

// Indexed by CameraType, so the order must match the enum.
const char* const CameraTypeNames[CAM_ALL] = {"Follow", "Free", "Arena", "Car", "ExtAng"};

CameraView CameraView::Fallback()
{
    CameraView v;
    v.type = CAM_Follow;
    v.name = "Follow Default";
    v.yaw = 0.f;
    v.pitch = Ogre::Degree(14.f).valueRadians();
    v.dist = 9.f;
    v.offset = Ogre::Vector3(0.f, 2.f, 0.f);
    v.speed = 15.f;
    v.spRot = 10.f;
    v.bounce = 1.f;
    v.mainView = 0;
    v.hideGlass = 0;
    return v;
}

ChaseCamera::ChaseCamera(vl::render::CameraRec* rec, Settings* s) : settings(s), cameraRec(rec) {}

bool ChaseCamera::LoadCameras()
{
    return LoadCameras(PathManager::DataDir + "/cars/cameras.xml");
}

namespace
{
using Ogre::StringConverter;

float Attr(const tinyxml2::XMLElement* e, const char* name, float def)
{
    const char* a = e->Attribute(name);
    return a ? StringConverter::parseReal(a) : def;
}
int AttrInt(const tinyxml2::XMLElement* e, const char* name, int def)
{
    const char* a = e->Attribute(name);
    return a ? StringConverter::parseInt(a) : def;
}
float AttrDeg(const tinyxml2::XMLElement* e, const char* name)
{
    return Ogre::Degree(Attr(e, name, 0.f)).valueRadians();
}

// One "Camera" element; a view without a name takes its type's name.
CameraView ReadView(const tinyxml2::XMLElement* e, bool& isDefault)
{
    CameraView v;
    v.type = AttrInt(e, "type", CAM_Follow);
    const char* n = e->Attribute("name");
    v.name = n ? n : (v.type >= 0 && v.type < CAM_ALL ? CameraTypeNames[v.type] : "Camera");
    isDefault = AttrInt(e, "default", 0) == 1;
    // The file's "on" decides where a view goes: 1 (the default) gives 0, an ordinary view; 2
    // gives 1, a main view; 0 gives -1, which LoadCameras drops; -1 gives -2, kept apart as the
    // preview view.
    v.mainView = AttrInt(e, "on", 1) - 1;
    v.hideGlass = AttrInt(e, "hideGlass", 0);
    v.yaw = AttrDeg(e, "yaw");
    v.pitch = AttrDeg(e, "pitch");
    v.dist = Attr(e, "dist", 10.f);
    const char* o = e->Attribute("offset");
    v.offset = o ? StringConverter::parseVector3(o) : Ogre::Vector3(0.f, 1.2f, 0.f);
    v.speed = Attr(e, "speed", 10.f);
    // Must come after speed is read, which is its default.
    v.spRot = Attr(e, "spRot", v.speed);
    v.bounce = Attr(e, "bounce", 1.f);
    return v;
}
} // namespace

bool ChaseCamera::LoadCameras(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    // Any value from 1 up keeps UpdateInfoText quiet; MouseMove sets it to 0 to start the text.
    infoTimer = 5.f;
    viewCount = 0;
    viewIndex = 0;
    views.clear();

    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS && doc.RootElement())
        for (auto* e = doc.RootElement()->FirstChildElement("Camera"); e; e = e->NextSiblingElement("Camera"))
        {
            bool isDefault = false;
            CameraView v = ReadView(e, isDefault);
            // viewCount is still the number of views kept so far, which is the index this one gets
            // when it is added below.
            if (isDefault) viewIndex = viewCount;
            if (v.mainView >= 0)
            {
                views.push_back(v);
                ++viewCount;
            }
            else if (v.mainView == -2)
                previewView = v;
        }
    viewCount = int(views.size());
    // A missing file, broken XML and a file with no usable view all end here, so there is at least
    // one view to apply.
    if (viewCount == 0)
    {
        views.push_back(CameraView::Fallback());
        viewCount = 1;
    }
    ApplyView();
    BuildInfoFormats();
    return true;
}

void ChaseCamera::ApplyView()
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    if (viewCount <= 0) return;
    viewIndex = std::clamp(viewIndex, 0, viewCount - 1);
    const CameraView& v = views[viewIndex];
    // Another view type places the camera by other rules, so the follow state has to start afresh.
    if (v.type != curView.type)
    {
        firstUpdate = true;
        updateCount = 0;
    }
    // In preview mode the chosen view is only counted and clamped; the preview view takes its
    // place, also in the title.
    curView = carPreviewMode > 0 ? previewView : v;
    pullIn = 0.f;
    title = std::to_string(viewIndex + 1) + "/" + std::to_string(viewCount) + (curView.mainView > 0 ? ". " : "  ") +
            curView.name;
    titleChanged = true;
}

void ChaseCamera::SetViewIndex(int i)
{
    // An index out of range is clamped by ApplyView, so a saved index stays usable after the list
    // has become shorter.
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    viewIndex = i;
    ApplyView();
}

void ChaseCamera::Next(bool back, bool mainOnly)
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    if (viewCount <= 0) return;
    const int step = back ? -1 : 1;
    // Also right for negative numbers: with 5 views, -1 gives (-1 + 5) % 5 = 4.
    auto wrap = [this](int i) { return (i % viewCount + viewCount) % viewCount; };
    if (!mainOnly)
    {
        viewIndex = wrap(viewIndex + step);
        ApplyView();
        return;
    }
    const int before = viewIndex;
    // The last of the viewCount steps lands on the starting view, so a lone main view is applied
    // again. With no main view the old index is put back and nothing changes.
    for (int k = 0; k < viewCount; ++k)
    {
        viewIndex = wrap(viewIndex + step);
        if (views[viewIndex].mainView > 0)
        {
            ApplyView();
            return;
        }
    }
    viewIndex = before;
}

void ChaseCamera::SetFirstUpdate()
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    firstUpdate = true;
    updateCount = 0;
}

void ChaseCamera::Apply(const vl::CarPose& pose) const
{
    if (!cameraRec) return;
    if (cameraRec->node)
    {
        cameraRec->node->setPosition(pose.camPos);
        cameraRec->node->setOrientation(pose.camRot);
        // Asking for the full transform makes Ogre bring the node's cached matrix up to date now.
        cameraRec->node->_getFullTransform();
    }
    else if (cameraRec->cam)
    {
        // A camera not attached to a node is left where it is.
        if (Ogre::SceneNode* n = cameraRec->cam->getParentSceneNode())
        {
            n->setPosition(pose.camPos);
            n->setOrientation(pose.camRot);
        }
    }
}

bool ChaseCamera::TakeTitle(std::string& out)
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    if (!titleChanged) return false;
    // Clearing the flag under the same lock as the copy keeps a title set meanwhile from being
    // lost.
    titleChanged = false;
    out = title;
    return true;
}

int ChaseCamera::GetViewIndex() const
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    return viewIndex;
}

int ChaseCamera::GetViewType() const
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    return curView.type;
}

CameraView ChaseCamera::GetCurView() const
{
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    return curView;
}
