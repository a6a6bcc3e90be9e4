#pragma once
#include <array>
#include <string>

// Names of small enumerations, indexed by the enumeration's value.
constexpr int GraphTypeCount = 14, GlobalActionCount = 8, PlayerActionCount = 13;
constexpr int RoadAngleTypeCount = 3, CollisionShapeTypeCount = 4;

extern const std::array<std::string, GraphTypeCount> GraphTypeNames;         // hud_tweak.graphs_type
extern const std::array<std::string, GlobalActionCount> GlobalActionNames;   // global input channels
extern const std::array<std::string, PlayerActionCount> PlayerActionNames;   // per-player input channels
extern const std::array<std::string, RoadAngleTypeCount> RoadAngleTypeNames; // road point angle types
extern const std::array<std::string, CollisionShapeTypeCount>
    CollisionShapeTypeNames; // collisions.xml shapes
