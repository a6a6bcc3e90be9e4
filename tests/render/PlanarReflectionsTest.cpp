#include "render/PlanarReflections.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(PlanarReflections, SlotsGoToTheClosestByPriorityAndKeepReservedOnes)
{
    // Actor 0 far, 1 near, 2 nearest but low priority (high value), 3 owns slot 1.
    const std::vector<ActorChoice> v = {
        {127, 900.f, false, 255}, {127, 100.f, false, 255}, {200, 1.f, false, 255}, {127, 400.f, true, 1}};
    const std::vector<bool> reserved = {false, true, false};
    const auto got = ChooseSlots(v, 3, reserved);
    const std::vector<std::pair<int, int>> want = {{1, 0}, {3, 1}, {0, 2}};
    EXPECT_EQ(got, want);

    // More visible than slots: the rest get none this frame.
    const auto two = ChooseSlots(v, 2, {false, false});
    EXPECT_EQ(two, (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}}));
    // No free slot left for a new actor.
    EXPECT_TRUE(ChooseSlots({{127, 1.f, false, 255}}, 1, {true}).empty());
}

TEST(PlanarReflections, DistanceToTheRectangle)
{
    PlanarReflectionActor a;
    a.plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f);
    a.orientation = Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_X);  // Z axis up
    a.halfExtent = {10, 5};
    EXPECT_FLOAT_EQ(a.getSquaredDistanceTo({0, 3, 0}), 9.f);    // above the middle
    EXPECT_FLOAT_EQ(a.getSquaredDistanceTo({14, 3, 0}), 25.f);  // beside the X edge: 4 out, 3 up
    EXPECT_FLOAT_EQ(a.getSquaredDistanceTo({0, 0, -9}), 16.f);  // past the Y edge (world -Z)
}

TEST(PlanarReflections, RenderableTakesTheFacingActorWithinReach)
{
    PlanarReflectionActor up, tilted;
    up.plane = Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f);
    up.orientation = Ogre::Quaternion(Ogre::Degree(-90), Ogre::Vector3::UNIT_X);
    tilted = up;
    tilted.plane = Ogre::Plane(Ogre::Vector3(0, 1, 1).normalisedCopy(), 0.f);  // 45 degrees off
    const std::vector<std::pair<const PlanarReflectionActor*, int>> active = {{&tilted, 0}, {&up, 1}};
    EXPECT_EQ(SlotForRenderable(Ogre::Vector3::UNIT_Y, {0, 0.5f, 0}, active, 2500.f), 1);
    EXPECT_EQ(SlotForRenderable(Ogre::Vector3::UNIT_Y, {0, 80, 0}, active, 2500.f), -1) << "too far";
    EXPECT_EQ(SlotForRenderable(Ogre::Vector3::UNIT_X, {0, 0, 0}, active, 2500.f), -1) << "facing away";
}
