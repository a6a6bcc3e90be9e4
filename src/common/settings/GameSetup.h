#pragma once
#include "common/settings/CarPaint.h"
#include <array>
#include <string>

// The setup of one race. Settings holds two: the race being played and the one the menus edit.
struct GameSetup
{
    static constexpr int MaxLocalPlayers = 6, MaxPaints = 8;

    std::string track = "Test1-Flat";                                                 // track folder name
    bool track_user = false;                                                          // a user track
    bool trk_reverse = false;                                                         // driven in reverse
    float trees = 1.5f, bushes = 1.f;                                                 // vegetation densities
    std::array<std::string, MaxLocalPlayers> car{"HI", "HI", "HI", "HI", "HI", "HI"}; // per local player
    std::array<CarPaint, MaxPaints> paints; // players, ghosts, track ghost
    int local_players = 1;                  // split-screen players
    int num_laps = 2;
    std::string sim_mode = "normal"; // one of the folders of carsim
    bool collis_veget = true, collis_cars = false, collis_roadw = false;
    bool dyn_objects = true, drive_horiz = false;
    int boost_type = 3;  // 0 never, 1 fuel per lap, 2 fuel over time, 3 always
    int flip_type = 2;   // 0 never, 1 paid with boost fuel, 2 always
    int damage_type = 1; // 0 none, 1 reduced, 2 normal
    int rewind_type = 1; // 0 none, 1 always, 2 going back in time
    float damage_dec = 0.4f;
    float boost_power = 1.f, boost_max = 6.f, boost_min = 2.f, boost_per_km = 1.f, boost_add_sec = 0.1f;
    int champ_num = -1, chall_num = -1; // career event being played, -1 none
    bool champ_rev = false;             // championship driven reversed
    int collect_num = -1;               // collection being played, -1 none; not stored
    int collect_all = 0;                // collectibles on the track; counted at load, not stored
    float pre_time = 2.f;               // countdown before the start, s
    int start_order = 0;

    void BoostDefault()
    {
        boost_power = 1.f, boost_max = 6.f, boost_min = 2.f, boost_per_km = 1.f, boost_add_sec = 0.1f;
    }
};
