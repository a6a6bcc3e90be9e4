/*
 * Builds a temporary track folder on disk for a test and deletes it when the object goes out of
 * scope.
 */
#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A throw-away track folder: a fixture as its scene.xml and heightmaps of chosen sizes.
class TrackDir
{
public:
    explicit TrackDir(const std::string& tag)
    {
        // The process id keeps test programs running side by side apart; within one process the
        // tag has to differ.
        dir = std::filesystem::temp_directory_path() / ("vl_trk_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TrackDir() { std::filesystem::remove_all(dir); }

    std::string Scene(const std::string& fixture) const
    {
        auto to = dir / "scene.xml";
        std::filesystem::copy_file(std::string(VL_TEST_DIR) + "/scene/fixtures/" + fixture, to,
                                   std::filesystem::copy_options::overwrite_existing);
        return to.string();
    }
    void Hmap(const std::string& name, size_t floats) const
    {
        std::vector<float> h(floats, 0.f);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return.
        std::ofstream(dir / name, std::ios::binary).write((const char*)h.data(), h.size() * 4);
    }
    std::filesystem::path dir;
};
