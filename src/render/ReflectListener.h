#pragma once
#include "Views.h"

namespace vl::render
{
class PlanarReflections;

// Renders the planar reflections for each player view before it draws. It is
// made for every track, one without water too, where it has no reflections.
class ReflectListener : public ViewListener
{
public:
    explicit ReflectListener(PlanarReflections* reflections) : reflections(reflections) {}
    void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport) override;
    PlanarReflections* Reflections() const { return reflections; }

    // The aspect a view is drawn at: its viewport's for a camera that follows it.
    static float AspectOf(const Ogre::Camera& camera, const Ogre::Viewport& viewport);

private:
    PlanarReflections* reflections;  // none for a track without fluids
};
}  // namespace vl::render
