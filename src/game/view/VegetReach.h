#pragma once
#include "render/Views.h"
#include <functional>
#include <vector>

namespace Ogre
{
class Entity;
}

// Tree and bush batches reach from a view as far as they look as large as at their own
// distance in a whole window: a split view cuts them at distance * its ViewPixelScale,
// so a quarter view draws half as deep a band of small far trees.
class VegetReach : public vl::render::ViewListener
{
public:
    // The scene's batches now (null: none); asked before every view.
    using Batches = std::function<const std::vector<Ogre::Entity*>*()>;
    explicit VegetReach(Batches batches);

    void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport) override;
    // Every batch at its own distance times `scale` (0, no limit, stays).
    void Apply(float scale);
    float Scale() const { return scale; }
    // The batches' own distance (as built), 0 for one never scaled here.
    static float OwnDistance(const Ogre::Entity& batch);

private:
    Batches batches;
    std::vector<Ogre::Entity*> seen;  // the list last scaled
    float scale = 1.f;
};
