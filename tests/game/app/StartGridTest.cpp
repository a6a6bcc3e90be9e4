// Grid places of the players' cars and where they put the cars on a track's start.
#include "common/settings/GameSetup.h"
#include "common/scene/Scene.h"
#include "game/app/StartGrid.h"
#include <gtest/gtest.h>

TEST(StartGrid, EveryPlayerHasItsOwnPlace)
{
    struct Case
    {
        int car, startIndex, players, order;
        bool collisions;
        int place;
    };
    const Case cases[] = {
        {0, -1, 2, 0, true, 0},  {1, -1, 2, 0, true, 1},  {1, -1, 2, 0, false, 1}, // cars that pass through
        {3, -1, 4, 0, false, 3}, {0, 2, 4, 0, false, 2},  {0, -1, 2, 1, false, 1}, // the order turned round
        {1, -1, 2, 1, true, 0},  {0, -1, 1, 1, false, 0}, {5, -1, 2, 1, false, 0}, // past the players
    };
    for (const Case& c : cases)
    {
        GameSetup g;
        g.local_players = c.players;
        g.start_order = c.order;
        g.collis_cars = c.collisions;
        EXPECT_EQ(StartGridPlace(c.car, c.startIndex, g), c.place)
            << "car " << c.car << " start " << c.startIndex << " of " << c.players << " order " << c.order;
    }
}

TEST(StartGrid, TwoPlayersWithoutCarCollisionsStartApartOnTheRoad)
{
    // Isl6-Flooded's start: facing along the road, turned about z.
    vl::Scene sc;
    sc.startPos[0] = Ogre::Vector3(281.9f, 0.f, 9.29f);
    sc.startRot[0] = vl::SimQuat(0.f, 0.f, 0.71907f, 0.69494f);
    GameSetup g;
    g.local_players = 2;
    g.collis_cars = false;
    const vl::Scene::Start a = sc.GetStart(StartGridPlace(0, -1, g), 0);
    const vl::Scene::Start b = sc.GetStart(StartGridPlace(1, -1, g), 0);
    EXPECT_NEAR((b.pos - a.pos).length(), 6.f, 1e-3f) << "a car's length apart and more";
    // behind the first car: against its forward axis (simulation x turned by the start)
    const Ogre::Vector3 fwd(1.f - 2.f * 0.71907f * 0.71907f, 2.f * 0.71907f * 0.69494f, 0.f);
    EXPECT_NEAR((b.pos - a.pos).dotProduct(fwd), -6.f, 1e-2f);
    EXPECT_EQ(a.rot, b.rot);
}
