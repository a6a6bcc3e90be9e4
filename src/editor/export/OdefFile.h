#pragma once
#include <string>

// RoR's object definition: the mesh file, its scale text ("x, y, z") and a concrete collision.
// False when the file could not be written.
bool WriteOdef(const std::string& file, const std::string& meshFile, const std::string& scale);
