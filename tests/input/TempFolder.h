/*
 * Gives a test its own folder for controller files, plus helpers to read and write whole files.
 * Test name and process id make up the folder's name, so a TempFolder can only be made while a
 * test runs.
 */
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh folder per test and process, removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("vl_input_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

inline std::string readText(const std::string& file)
{
    // Binary mode keeps line ends as they are, for exact comparison.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::string& file, const std::string& text)
{
    // The temporary stream closes with this statement, so the text can be read back at once.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string fixture(const std::string& name)
{
    return std::string(VL_TEST_DIR) + "/fixtures/" + name;
}
