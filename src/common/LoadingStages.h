#pragma once
#include <array>
#include <string>

// Captions of the 19 race loading stages (language tags); stages 8..16 show "#{LS_SCENE} ".
constexpr int LoadingStageCount = 19;
extern const std::array<std::string, LoadingStageCount> LoadingStageNames;

// Cache files the graphics system reads at start and writes at exit, in the cache folder.
extern const std::string ShaderCacheFileName;  // "shaderCode.cache"
extern const std::string TextureCacheFileName; // "textureData.json"
