#pragma once
#include <cstdint>

class CARDYNAMICS;
struct FluidBox;
struct ForceField;

// User object of the game's collision objects.
struct BodyTag
{
    enum Kind : int32_t
    {
        Car = 0,
        Fluid = 1,
        WheelTrigger = 2,
        Collectible = 3,
        Field = 4,
        Plant = 5
    };

    int32_t kind = Car;
    CARDYNAMICS* car = nullptr;
    FluidBox* fluid = nullptr;
    int32_t wheel = 0;
    bool* collected = nullptr; // flag of a collectible gem
    ForceField* field = nullptr;
    float plantDrag = 0.f;
};

// The integer in a collision shape's user pointer: kind * 256 + index.
namespace ShapeTag
{
enum Kind
{
    Road = 1,
    Pipe = 2,
    Wall = 3,
    Terrain = 5,
    Vegetation = 6,
    Border = 7,
    Object = 8,
    Surface = 9,
    Trigger = 10
};
inline int Make(int kind, int index)
{
    return kind * 256 + index;
}
} // namespace ShapeTag
