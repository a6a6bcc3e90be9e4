/*
 * Gives tests the full path of a named fixture file, from a folder set at build time.
 */
#pragma once
#include <string>

inline std::string DataFixture(const std::string& name)
{
    return std::string(VL_TEST_DIR) + "/data/fixtures/" + name;
}
