#pragma once
// Screenshots of the terrain tools kept after the run, in the test folder's
// "terrain_shots", for a look at what the author saw.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

inline void KeepShot(const std::filesystem::path& shot, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::current_path() / "terrain_shots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::copy_file(shot, dir / name, std::filesystem::copy_options::overwrite_existing, ec))
        ADD_FAILURE() << "no screenshot " << shot << ": " << ec.message();
}
