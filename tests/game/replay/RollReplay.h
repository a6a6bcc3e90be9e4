#pragma once
// Replay files written for the runs that play them: cars rolling on from the first start
// place of Test1-Flat, one behind the other, as a race's replay holds them.
#include "common/replay/Replay2.h"
#include "common/scene/Scene.h"
#include <OgreQuaternion.h>
#include <string>
#include <vector>

namespace rollreplay
{
struct Player
{
    const char* car;
    std::string nick;
    float ahead; // metres in front of the first start place
};

// Six seconds of rolling at 4 m/s; `networked` makes it the replay of a network race,
// with the players' names. The frames hold no track progress (an old replay's).
inline bool WriteReplay(const std::string& file, const std::vector<Player>& players, bool networked)
{
    vl::Scene scene;
    if (!scene.LoadXml(VL_SOURCE_DIR "/data/tracks/Test1-Flat/scene.xml")) return false;
    const vl::Scene::Start st = scene.GetStart(0, 0);
    vl::Replay2 r;
    r.InitHeader("Test1-Flat", false, true);
    r.numPlayers = int8_t(players.size());
    r.Clear(true);
    r.ResizePlayerLists();
    r.networked = networked ? 1 : 0;
    r.simMode = "normal";
    for (size_t i = 0; i < players.size(); ++i)
    {
        r.cars[i] = players[i].car;
        r.nicks[i] = players[i].nick;
        r.numWheels[i] = 4;
    }
    const Ogre::Quaternion q(st.rot.w, st.rot.x, st.rot.y, st.rot.z);
    const Ogre::Vector3 fwd = q * Ogre::Vector3::UNIT_X;
    for (int k = 1; k <= 120; ++k)
        for (size_t i = 0; i < players.size(); ++i)
        {
            vl::ReplayFrame f;
            f.time = 0.05f * k;
            const Ogre::Vector3 p = st.pos + fwd * (players[i].ahead + 4.f * f.time) + Ogre::Vector3(0, 0, 0.4f);
            f.pos[0] = p.x, f.pos[1] = p.y, f.pos[2] = p.z;
            f.rot[0] = st.rot.x, f.rot[1] = st.rot.y, f.rot[2] = st.rot.z, f.rot[3] = st.rot.w;
            f.gear = 1;
            f.wheels.resize(4);
            for (auto& w : f.wheels) w.pos[0] = p.x, w.pos[1] = p.y, w.pos[2] = p.z - 0.2f;
            r.AddFrame(f, int(i));
        }
    return r.SaveFile(file);
}
} // namespace rollreplay
