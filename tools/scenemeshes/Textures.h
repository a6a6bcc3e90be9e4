#pragma once
#include <string>

// Procedural textures of the scene content: bark, leaves, rock, wood, paint, grass,
// skies and particle sprites.
bool WriteSceneTextures(const std::string& folder);
