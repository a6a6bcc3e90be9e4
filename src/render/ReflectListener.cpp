/*
 * Before a view draws, hands the planar reflections its camera, the aspect it is drawn at and its
 * visibility mask.
 */
#include "ReflectListener.h"
#include "PlanarReflections.h"
#include <OgreCamera.h>
#include <OgreViewport.h>
#include <cassert>

namespace vl::render
{
float ReflectListener::AspectOf(const Ogre::Camera& camera, const Ogre::Viewport& viewport)
{
    // A viewport without height would divide by zero below, so the camera's own ratio is used.
    if (!camera.getAutoAspectRatio() || viewport.getActualHeight() <= 0) return camera.getAspectRatio();
    return float(viewport.getActualWidth()) / float(viewport.getActualHeight());
}

void ReflectListener::preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport)
{
    assert(camera && viewport);
    if (!reflections) return;
    reflections->resetFrame();
    reflections->update(camera, AspectOf(*camera, *viewport), viewport->getVisibilityMask());
}
}  // namespace vl::render
