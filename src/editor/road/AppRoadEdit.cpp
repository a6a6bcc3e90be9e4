// Road mode, every frame: the held keys on the current road, its window, the point and the
// terrain spot under the mouse, the markers.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include <MyGUI_Gui.h>
#include <OgreRay.h>
#include <OgreCamera.h>
#include <OgreRay.h>
#include <OgreRenderWindow.h>
#include <SDL_scancode.h>

namespace
{
constexpr float MarkersNearSq = 360000.f; // point markers within 600 of the camera
} // namespace

// A copy of what the road window shows; without a scene container the index and the count are 0.
RoadWindowState App::RoadState() const
{
    RoadWindowState s;
    s.angleStep = angleStep;
    s.roadIndex = sc ? sc->roadIdx : 0;
    s.roads = sc ? int(sc->roads.size()) : 0;
    s.secondPos = secondPos;
    return s;
}

// The buttons call the same methods as the keys in RoadKeyPress, so both ways keep the current
// road and its index in step.
void App::BindRoadWindows()
{
    RoadWindows::Buttons b;
    b.add = [this] { AddNewRoad(); };
    b.del = [this] { DeleteCurRoad(); };
    b.prev = [this] { SelectRoad(-1); };
    b.next = [this] { SelectRoad(1); };
    roadWnd.Bind(MyGUI::Gui::getInstancePtr(), b);
}

// Applies the held keys to the current road, with s as the size of the step for all but the wheel.
// The caller must make sure that sc and sc->road are set, as neither is tested here.
void App::RoadKeyEdit(float s)
{
    SplineRoad& r = *sc->road;

    auto held = [&](SDL_Scancode a) { return keys[size_t(a)] != 0; };
    auto either = [&](SDL_Scancode a, SDL_Scancode b) { return held(a) || held(b); };
    Ogre::Vector3 R = Ogre::Vector3::UNIT_X, D = Ogre::Vector3::NEGATIVE_UNIT_Z;
    if (mCamera)
    {
        R = mCamera->getDerivedRight(), D = mCamera->getDerivedDirection();
        // Flattened and brought back to length 1, so a tilted camera neither lifts the points nor
        // slows them: a direction of (0.6, -0.8, 0) becomes (1, 0, 0).
        R.y = D.y = 0.f;
        R.normalise(), D.normalise();
    }
    if (either(SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4)) r.MoveSelected(-R * s);
    if (either(SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6)) r.MoveSelected(R * s);
    if (either(SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2)) r.MoveSelected(-D * s);
    if (either(SDL_SCANCODE_UP, SDL_SCANCODE_KP_8)) r.MoveSelected(D * s);
    if (held(SDL_SCANCODE_KP_MINUS)) r.MoveSelected(Ogre::Vector3(0, -s, 0));
    if (held(SDL_SCANCODE_KP_MULTIPLY)) r.AddWidth(0.4f * s);
    if (held(SDL_SCANCODE_KP_PLUS)) r.MoveSelected(Ogre::Vector3(0, s, 0));
    if (held(SDL_SCANCODE_KP_DIVIDE)) r.AddWidth(-0.4f * s);
    // With the angle step at 0 the digits turn for as long as they are held. With another step
    // RoadKeyPress turns once per press, and with Alt it uses 1 and 2 for other commands, so both
    // cases are left out here.
    if (angleStepIndex == 0 && !altDown)
    {
        if (held(SDL_SCANCODE_3)) r.AddYaw(-3.f * s, 0.f, false);
        if (held(SDL_SCANCODE_1)) r.AddRoll(-3.f * s, 0.f);
        if (held(SDL_SCANCODE_4)) r.AddYaw(3.f * s, 0.f, false);
        if (held(SDL_SCANCODE_2)) r.AddRoll(3.f * s, 0.f);
    }
    if (either(SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_O)) r.AddPipe(-0.2f * s);
    if (either(SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_P)) r.AddPipe(0.2f * s);
    // Ctrl makes the change four times finer: for s = 1 it is 0.05 instead of 0.2.
    const float c = 0.2f * s * (ctrlDown ? 0.25f : 1.f);
    if (held(SDL_SCANCODE_K)) r.AddCheckRadius(-c, ctrlDown);
    if (held(SDL_SCANCODE_L)) r.AddCheckRadius(c, ctrlDown);
    if (mouseWheel > 0) r.ChooseNext();
    else if (mouseWheel < 0) r.ChoosePrev();
}

// Held keys changed selected points: one full rebuild once they are let go.
void App::RebuildAfterSelectionEdits()
{
    SplineRoad* r = sc ? sc->road : nullptr;
    if (!r) return;
    // An edit in this frame only sets the flag; the first frame without one asks for the rebuild.
    // Held keys thus cost one full rebuild, not one per frame.
    if (r->selectionEdited) roadSelEdited = true;
    else if (roadSelEdited)
    {
        roadSelEdited = false;
        r->RequestRebuild(true);
    }
    // Cleared every time, so that the next call sees only the edits made since this one.
    r->selectionEdited = false;
}

void App::PickRoad()
{
    SplineRoad* r = sc ? sc->road : nullptr;
    if (!r || !mCamera || !mWindow || mWindow->getWidth() == 0 || mWindow->getHeight() == 0) return;
    // Ogre wants the viewport position from 0 to 1, hence the division; the test above returns
    // early for a window of zero size.
    const Ogre::Ray ray = mCamera->getCameraToViewportRay(float(mouseX) / float(mWindow->getWidth()),
                                                          float(mouseY) / float(mWindow->getHeight()));
    const Ogre::Plane& near = mCamera->getFrustumPlane(Ogre::FRUSTUM_PLANE_NEAR);
    SplineRoad::PickRay pr;
    pr.origin = ray.getOrigin(), pr.dir = ray.getDirection().normalisedCopy();
    pr.nearNormal = near.normal, pr.nearD = near.d;
    const bool road = editMode == EditMode::Road;
    // Picking still runs in the other modes and with the camera moving; this only tells it to hide
    // the markers.
    const bool hide = !road || cameraMode;
    // The first terrain's world size, or 1000 when there is none to ask.
    const float size = scene && !scene->tds.empty() ? scene->tds[0].fTerWorldSize : 1000.f;
    r->Pick(pr, !guiShown, road, hide, size, !hide && !guiShown);
    if (!road) r->HideMarkers();

    const Ogre::Vector3 cam = mCamera->getDerivedPosition();
    // Other roads get their near markers too, but the last argument is true just for the current
    // road, in road mode and with the camera not being moved.
    for (SplineRoad* each : sc->roads)
        if (each->type != RoadType::RacingLine)
            each->ShowMarkersNear(cam, MarkersNearSq, each == r && road && !cameraMode);
}
