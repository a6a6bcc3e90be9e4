// Writes the terrain data of the scenic tracks: each track's road file is
// read and the terrain carved to lie under it, then the heightmap, the road
// density of the vegetation and the preview images are written, and the heightmap of
// the horizon terrain round it. The flat test
// tracks keep their committed terrain and get only their preview images.
#include "Previews.h"
#include "Track.h"
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 1;
    }
    int failed = 0;
    std::vector<gen::Track> tracks = gen::ScenicTracks();
    for (gen::Track& t : gen::FlatTracks()) tracks.push_back(std::move(t));
    for (const gen::Track& t : tracks)
    {
        const std::string dir = std::string(argv[1]) + "/tracks/" + t.name;
        gen::RoadPath road;
        if (!road.Load(dir + "/road.xml"))
        {
            std::fprintf(stderr, "%s: can't read road.xml\n", t.name.c_str());
            ++failed;
            continue;
        }
        road.Sample(1.f);
        std::vector<float> dist;
        const gen::Heightmap m = gen::BuildHeightmap(t, road, dist);
        std::error_code ec;
        std::filesystem::create_directories(dir + "/preview", ec);
        std::filesystem::create_directories(dir + "/objects", ec);
        auto write = [&](const std::string& file, const gen::Heightmap& h) {
            std::ofstream(dir + "/" + file, std::ios::binary)
                .write(reinterpret_cast<const char*>(h.h.data()), std::streamsize(h.h.size() * sizeof(float)));
        };
        if (t.ownTerrain) write("heightmap.f32", m);
        if (t.ownTerrain && t.horizonSide > 0) write("heightmap2.f32", gen::BuildHorizon(t, m));
        const bool ok = gen::WriteTerrainMap(dir + "/preview/terrain.jpg", t, m, dist, 1024) &&
                        gen::WriteRoadMap(dir + "/preview/road.png", m, dist, 1024) &&
                        (!t.ownTerrain || gen::WriteRoadDensity(dir + "/objects/roadDensity.png", m, dist, 1024)) &&
                        gen::WriteView(dir + "/preview/view.jpg", t, m, dist, 1024, 1024, 16.f / 9.f);
        if (!ok)
        {
            std::fprintf(stderr, "%s: can't write its images\n", t.name.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
