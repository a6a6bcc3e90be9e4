// Writes every track's reference lap and the lessons' replays: a scripted driver takes the car "ES"
// once round the road from the track's start (LapDrive), the drive is kept as
// the track's reference replay (ghosts/original/<track>_ES.rpl) and converted
// into its track ghost (ghosts/<track>.gho) as the game's "convert" tool does.
#include "LapDrive.h"
#include "common/config/CfgFile.h"
#include "common/data/TracksIni.h"
#include "common/ghost/ReplayToGhost.h"
#include "common/replay/Replay2.h"
#include "common/scene/Scene.h"
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tinyxml2.h>

namespace
{
namespace fs = std::filesystem;

bool LoadHeightmap(const std::string& path, float spacing, gen::Heightmap& m)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const auto bytes = size_t(f.tellg());
    m.n = int(std::lround(std::sqrt(double(bytes / sizeof(float)))));
    if (m.n < 2 || size_t(m.n) * size_t(m.n) * sizeof(float) != bytes) return false;
    m.spacing = spacing, m.half = 0.5f * float(m.n) * spacing;
    m.h.resize(size_t(m.n) * size_t(m.n));
    f.seekg(0);
    return bool(f.read(reinterpret_cast<char*>(m.h.data()), std::streamsize(bytes)));
}

float RoadHeightOfs(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.FirstChildElement()) return 0.f;
    const auto* dim = doc.FirstChildElement()->FirstChildElement("dim");
    return dim ? dim->FloatAttribute("heightOfs", 0.f) : 0.f;
}

// The car's body origin over the ground at rest: its front wheels' height under it and their radius.
float RideHeight(const std::string& carFile)
{
    CfgFile car;
    std::array<float, 3> wheel{0.f, 0.f, -0.25f};
    float radius = 0.32f;
    if (car.Load(carFile))
    {
        car.Get("wheel-FL.position", wheel);
        car.Get("tire-front.radius", radius);
    }
    return radius - wheel[2];
}

// The scripted lap of a track as the game records a replay: car "ES", mode "normal".
// Reversed: from the same start the other way round the road.
bool DriveReplay(const std::string& data, const std::string& track, const gen::DriveLimits& lim, bool reversed,
                 vl::Replay2& rpl)
{
    const std::string dir = data + "/tracks/" + track;
    vl::Scene sc;
    gen::RoadPath road;
    if (!sc.LoadXml(dir + "/scene.xml") || sc.tds.empty() || !road.Load(dir + "/road.xml"))
    {
        std::fprintf(stderr, "%s: can't read its scene or road\n", track.c_str());
        return false;
    }
    gen::Heightmap terrain;
    if (!LoadHeightmap(dir + "/heightmap.f32", sc.tds[0].fTriangleSize, terrain))
    {
        std::fprintf(stderr, "%s: can't read heightmap.f32\n", track.c_str());
        return false;
    }
    gen::RoadGround ground{&terrain, RoadHeightOfs(dir + "/road.xml")};
    // as the game builds the road: points on the terrain lie on it, bridges and their ends follow the spline
    for (gen::RoadPoint& p : road.points)
        if (p.onTer) p.y = terrain.Sample(p.x, p.z) + ground.heightOfs;
    road.Sample(1.f);
    // start and its forward axis, simulation to renderer axes: (x, y, z) -> (x, z, -y)
    const Ogre::Vector3 st = sc.startPos[0];
    const Ogre::Vector4 q = sc.startRot[0];
    const float fx = 1.f - 2.f * (q.y * q.y + q.z * q.z), fy = 2.f * (q.x * q.y + q.w * q.z);
    const float way = reversed ? -1.f : 1.f;
    const std::vector<gen::LapPose> lap = gen::DriveLap(road, ground, st.x, -st.y, way * fx, -way * fy, lim);
    if (lap.size() < 100)
    {
        std::fprintf(stderr, "%s: no lap driven\n", track.c_str());
        return false;
    }

    rpl.InitHeader(track, false, true);
    rpl.numPlayers = 1;
    rpl.ResizePlayerLists();
    rpl.cars[0] = "ES";
    rpl.numWheels[0] = 4;
    rpl.simMode = "normal";
    rpl.Clear(true);
    for (const gen::LapPose& p : lap)
    {
        vl::ReplayFrame f;
        f.time = p.time;
        for (int i = 0; i < 3; ++i) f.pos[i] = p.pos[i];
        for (int i = 0; i < 4; ++i) f.rot[i] = p.rot[i];
        f.flags = p.braking ? vl::RF_Braking : 0;
        f.steer = int8_t(p.steer * 127.f);
        f.throttle = p.braking ? 0 : 255;
        f.wheels.resize(4);
        for (auto& w : f.wheels)
            for (int i = 0; i < 3; ++i) w.pos[i] = p.pos[i];
        rpl.AddFrame(f, 0);
    }
    return true;
}

bool MakeTrack(const std::string& data, const std::string& track, const gen::DriveLimits& lim)
{
    vl::Replay2 rpl;
    if (!DriveReplay(data, track, lim, false, rpl)) return false;
    fs::create_directories(data + "/ghosts/original");
    vl::TrackGhost ghost;
    vl::ReplayToGhost(rpl.frames[0], ghost);
    const std::string rplFile = data + "/ghosts/original/" + track + "_ES.rpl", ghoFile = data + "/ghosts/" + track + ".gho";
    if (!rpl.SaveFile(rplFile) || !ghost.SaveFile(ghoFile))
    {
        std::fprintf(stderr, "%s: can't write its replay or ghost\n", track.c_str());
        return false;
    }
    std::printf("%s: lap of %.1f s, %d ghost frames\n", track.c_str(), ghost.GetTimeLength(), ghost.GetNumFrames());
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 1;
    }
    const std::string data = argv[1];
    vl::TracksIni ini;
    if (!ini.LoadIni(data + "/config/tracks.ini", false) || ini.trks.empty())
    {
        std::fprintf(stderr, "can't read tracks.ini\n");
        return 1;
    }
    gen::DriveLimits lim;
    lim.rideHeight = RideHeight(data + "/carsim/normal/cars/ES.car");
    int failed = 0;
    for (const vl::TrackInfo& t : ini.trks) failed += !MakeTrack(data, t.name, lim);
    // The lessons of the how-to-play window: a lap each, "b" names drive the track reversed.
    struct Lesson
    {
        const char* name;
        const char* track;
    } lessons[] = {{"1", "For2-Hills"},    {"2", "Test10-FlatPerf"}, {"3", "Des4-Canyon"}, {"4b", "Isl6-Flooded"},
                   {"5b", "Des4-Canyon"}, {"6", "Isl6-Flooded"},     {"7", "For2-Hills"}};
    fs::create_directories(data + "/ghosts/lessons");
    for (const Lesson& l : lessons)
    {
        vl::Replay2 rpl;
        const bool ok = DriveReplay(data, l.track, lim, std::string(l.name).find('b') != std::string::npos, rpl) &&
                        rpl.SaveFile(data + "/ghosts/lessons/" + l.name + ".rpl");
        if (ok) std::printf("lesson %s on %s: %.1f s\n", l.name, l.track, rpl.GetTimeLength());
        else std::fprintf(stderr, "lesson %s: can't drive or write it\n", l.name);
        failed += !ok;
    }
    return failed ? 1 : 0;
}
