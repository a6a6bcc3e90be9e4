#include "game/view/VegetReach.h"
#include <OgreAny.h>
#include <OgreEntity.h>
#include <OgreUserObjectBindings.h>
#include <OgreViewport.h>

namespace
{
// Kept on the batch itself: a batch made again in the same memory starts without it.
constexpr const char* OwnReach = "vl/ownReach";
}  // namespace

VegetReach::VegetReach(Batches b) : batches(std::move(b)) {}

float VegetReach::OwnDistance(const Ogre::Entity& batch)
{
    const Ogre::Any& a = batch.getUserObjectBindings().getUserAny(OwnReach);
    return a.has_value() ? Ogre::any_cast<float>(a) : 0.f;
}

void VegetReach::preViewUpdate(Ogre::Camera* /*camera*/, Ogre::Viewport* viewport)
{
    Apply(vl::render::ViewPixelScale(viewport));
}

void VegetReach::Apply(float s)
{
    const std::vector<Ogre::Entity*>* list = batches ? batches() : nullptr;
    if (!list) return;
    // most views keep the last one's scale on the same batches: nothing to do
    if (s == scale && *list == seen) return;
    scale = s;
    seen = *list;
    for (Ogre::Entity* e : seen)
    {
        if (!e) continue;
        Ogre::UserObjectBindings& b = e->getUserObjectBindings();
        if (!b.getUserAny(OwnReach).has_value()) b.setUserAny(OwnReach, Ogre::Any(e->getRenderingDistance()));
        const float own = OwnDistance(*e);
        if (own > 0.f) e->setRenderingDistance(own * s);
    }
}
