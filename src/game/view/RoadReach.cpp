/*
 * Before each view is drawn, the roads choose their detail levels from that view's camera. The
 * choice is stored in the roads themselves, so every pick overwrites the last one, and Triangles
 * counts whatever the latest pick left visible.
 */
#include "game/view/RoadReach.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <OgreCamera.h>
#include <OgreViewport.h>

namespace
{
class CameraPlane : public RoadCamera
{
public:
    explicit CameraPlane(const Ogre::Camera& c) : cam(c) {}
    bool NearPlane(Ogre::Vector3& normal, float& d) const override
    {
        const Ogre::Plane& p = cam.getFrustumPlane(Ogre::FRUSTUM_PLANE_NEAR);  // normal points forward
        normal = p.normal, d = p.d;
        return true;
    }

private:
    const Ogre::Camera& cam;
};
}  // namespace

RoadReach::RoadReach(Roads r, std::function<float()> b) : roads(std::move(r)), bias(std::move(b)) {}

void RoadReach::preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport)
{
    Apply(camera, vl::render::ViewPixelScale(viewport));
}

void RoadReach::Apply(const Ogre::Camera* camera, float scale)
{
    // Asked anew on each call, so no pointer to the scene's list is kept between picks.
    const std::vector<SplineRoad*>* list = roads ? roads() : nullptr;
    if (!list || !camera) return;
    const CameraPlane from(*camera);
    const float b = bias ? bias() : 1.f;
    for (SplineRoad* r : *list)
        if (r) r->UpdateLodVisibility(from, b, scale);
    // Counts only picks that had both a list and a camera; ViewDetail leaves out its road part
    // while this is 0.
    ++picks;
}

long RoadReach::Triangles() const
{
    const std::vector<SplineRoad*>* list = roads ? roads() : nullptr;
    long n = 0;
    if (list)
        for (const SplineRoad* r : *list)
            if (r) n += r->st.iTris;
    return n;
}
