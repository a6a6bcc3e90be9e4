#include "camera/CamViews.h"
#include <gtest/gtest.h>
#include <cmath>

// The top view frames the whole terrain: its half size fills half the 45 degree view.
TEST(CamViews, TopViewFramesTheTerrainAndNeverLooksStraightDown)
{
    for (float h : {64.f, 500.f, 2048.f})
    {
        const camviews::Pose p = camviews::TopPose(h);
        EXPECT_NEAR(h / p.pos.y, std::tan(22.5f * 3.14159265f / 180.f), 1e-5f);
        EXPECT_EQ(p.pos.x, 0.f);
        EXPECT_NE(p.dir.x, 0.f) << "straight down leaves the camera's roll undefined";
        camviews::Pose b;
        ASSERT_TRUE(camviews::ButtonPose("CamTop", h, {}, 0.f, b));
        EXPECT_EQ(b.pos, p.pos);
    }
}

// The fourth view sits behind the start, whichever way the start faces.
TEST(CamViews, FourthViewIsBehindTheStartLookingItsWay)
{
    const Ogre::Vector3 start(30.f, 2.f, -40.f);
    for (float yaw : {0.f, 1.f, -2.5f, 3.14159265f})
    {
        camviews::Pose p;
        ASSERT_TRUE(camviews::ButtonPose("CamView4", 400.f, start, yaw, p));
        const Ogre::Vector3 toStart = start - p.pos;
        EXPECT_NEAR(toStart.y, -7.f, 1e-4f);
        EXPECT_NEAR(Ogre::Vector2(toStart.x, toStart.z).length(), 15.f, 1e-4f);
        EXPECT_NEAR(p.dir.x, toStart.x / 15.f, 1e-5f) << yaw;
        EXPECT_NEAR(p.dir.z, toStart.z / 15.f, 1e-5f) << yaw;
        EXPECT_LT(p.dir.y, 0.f);
    }
    camviews::Pose p;
    ASSERT_TRUE(camviews::ButtonPose("CamView4", 1.f, {0.f, 0.f, 0.f}, 0.f, p));
    EXPECT_LT(p.pos.x, 0.f) << "yaw 0 faces +x: the camera is at -x";
}

// The side views look at the middle from the terrain's edges; other names are no view.
TEST(CamViews, SideViewsLookInwardFromTheEdges)
{
    const float h = 300.f;
    for (const char* b : {"CamLeft", "CamRight", "CamFront", "CamBack", "CamView1", "CamView2", "CamView3"})
    {
        camviews::Pose p;
        ASSERT_TRUE(camviews::ButtonPose(b, h, {}, 0.f, p)) << b;
        const Ogre::Vector3 flat(p.pos.x, 0.f, p.pos.z);
        EXPECT_LE(flat.length(), h * 1.01f) << b << ": within the terrain";
        EXPECT_LT(Ogre::Vector3(p.dir.x, 0.f, p.dir.z).dotProduct(flat), 0.f) << b << ": towards the middle";
    }
    camviews::Pose p{{1.f, 2.f, 3.f}, {0.f, 0.f, 1.f}};
    EXPECT_FALSE(camviews::ButtonPose("CamView5", h, {}, 0.f, p));
    EXPECT_FALSE(camviews::ButtonPose("", h, {}, 0.f, p));
    EXPECT_EQ(p.pos, Ogre::Vector3(1.f, 2.f, 3.f)) << "unchanged";
}
