#pragma once
#include "render/Views.h"
#include <functional>
#include <vector>

class SplineRoad;

// Each view picks the road's levels from its own camera: a split view behind the first
// one drew every segment behind that camera at its finest. A smaller picture takes the
// coarser levels nearer, at the band edges times its ViewPixelScale; the road's nearest
// and farthest reach stay as a whole window has them.
class RoadReach : public vl::render::ViewListener
{
public:
    // The scene's roads now (null: none) and graph_detail.road_dist, asked at each pick.
    using Roads = std::function<const std::vector<SplineRoad*>*()>;
    RoadReach(Roads roads, std::function<float()> bias);

    void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport* viewport) override;
    // Every road's levels as seen from `camera` in a picture of that scale.
    void Apply(const Ogre::Camera* camera, float scale);
    // Triangles the roads show now (after the last pick).
    long Triangles() const;
    long Picks() const { return picks; }

private:
    Roads roads;
    std::function<float()> bias;
    long picks = 0;
};
