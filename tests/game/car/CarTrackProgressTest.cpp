// A lap's progress in percent, as the times box shows it.
#include "game/car/CarModel.h"
#include "common/AxisConvert.h"
#include "common/settings/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace
{
// The least a CarModel needs to measure a lap without a running game. The host points at the
// members beside it, so a Lap must stay in place and outlive the cars made with it.
struct Lap
{
    Settings set;
    vl::Scene scene;
    SplineRoad road;
    CarModelHost host;
    Ogre::SceneNode node{nullptr};

    Lap()
    {
        axes::InitFixedRotations();
        host.settings = &set;
        host.scene = &scene;
        host.road = &road;
        // The first checkpoint is index 0 driving forwards and index 3 in reverse, matching the
        // four that Checkpoints adds.
        road.iChkId1 = 0, road.iChkId1Rev = 3, road.iDir = 1, road.isLooped = true;
    }
    // Four checkpoints on a loop around the start at the origin, with the road's distance table.
    void Checkpoints()
    {
        const Ogre::Vector3 at[4] = {{100, 0, 0}, {100, 0, 100}, {0, 0, 200}, {-100, 0, 100}};
        float sum = 0;
        for (int k = 0; k < 4; ++k)
        {
            CheckSphere c;
            c.pos = at[k];
            c.r = 10, c.r2 = 100;
            // Adds the way to the next checkpoint plus one radius; the last has no next and
            // repeats the total. The table becomes about 110, 261.4, 412.8 and 412.8, from gaps of
            // 100, 141.4 and 141.4.
            if (k < 3) sum += at[k].distance(at[k + 1]) + c.r;
            c.dist[0] = c.dist[1] = sum;
            road.mChks.push_back(c);
        }
        road.chksRoadLen = sum;
    }
    // Sets the checkpoint counters by hand, moves the node and measures. The car keeps its state
    // between calls, so the order of calls matters.
    float At(CarModel& m, const Ogre::Vector3& p, int passed, int cur, int next)
    {
        m.passedChks = passed, m.curChk = cur, m.nextChk = next;
        node.setPosition(p);
        m.GetTrackProgress();
        return m.trackPercent;
    }
};
} // namespace

TEST(CarTrackProgress, FromNothingAtTheStartToTheWholeLapAtTheFinish)
{
    Lap lap;
    lap.Checkpoints();
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &lap.host);
    m.ndMain = &lap.node;
    m.startPos = Ogre::Vector3::ZERO;
    m.ResetChecks(true);
    EXPECT_FLOAT_EQ(lap.At(m, Ogre::Vector3::ZERO, 0, -1, 0), 0.f);
    float last = 0;
    struct Step
    {
        // The current checkpoint is the last one passed, -1 before the first; the next wraps to 0
        // after the fourth.
        Ogre::Vector3 p;
        int passed, cur, next;
    } steps[] = {{{45, 0, 0}, 0, -1, 0},   {{100, 0, 0}, 1, 0, 1},   {{100, 0, 60}, 1, 0, 1},
                 {{60, 0, 150}, 2, 1, 2},  {{0, 0, 200}, 3, 2, 3},   {{-100, 0, 100}, 4, 3, 0},
                 {{-50, 0, 50}, 4, 3, 0}};
    for (const Step& s : steps)
    {
        const float p = lap.At(m, s.p, s.passed, s.cur, s.next);
        EXPECT_GT(p, last) << s.p;
        EXPECT_LT(p, 100.f) << s.p;
        last = p;
    }
    // driving back does not lower it; at the start line with every checkpoint passed the lap is whole
    EXPECT_FLOAT_EQ(lap.At(m, {-90, 0, 90}, 4, 3, 0), last);
    // The start point is the same as in the first call, which gave 0; the four passed checkpoints
    // make the difference.
    EXPECT_NEAR(lap.At(m, Ogre::Vector3::ZERO, 4, 3, 0), 100.f, 1e-3f);
    // The node belongs to the Lap, so the car lets go of it before it is destroyed.
    m.ndMain = nullptr;
}

TEST(CarTrackProgress, NeverAboveTheWholeLapWhenMeasuredBeforeTheRoadWasThere)
{
    Lap lap;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &lap.host);
    m.ndMain = &lap.node;
    // The reset comes before the checkpoints are added and is not repeated, so the car goes on
    // with what it measured on an empty road.
    m.ResetChecks(true); // no checkpoints yet: nothing to measure
    lap.Checkpoints();
    for (int passed = 0; passed <= 4; ++passed)
    {
        // The place stays fixed while the count runs from 0 to 4, so most rounds pair a position
        // with counters that do not fit it; the percentage must stay in range even then.
        const float p = lap.At(m, {0, 0, 200}, passed, passed - 1, passed % 4);
        EXPECT_GE(p, 0.f) << passed;
        EXPECT_LE(p, 100.f) << passed;
    }
    m.ndMain = nullptr;
}
