/*
 * Fills one car's measures from two files: its section of the shapes file, then its own car file
 * for the tyres and wheels.
 */
#include "CarShape.h"
#include "common/config/CfgFile.h"

void CarShape::Read(const CfgFile& c)
{
    const std::string s = name + ".";
    c.Get(s + "kind", kind);
    float* f[] = {&front, &rear, &halfWidth, &bottom, &nose, &belt, &tail, &screenBase, &roofFront, &roofBack,
                  &rearBase, &bPillar, &roof, &roofHalfWidth, &planRound, &sectionRound, &radius, &wingSpan,
                  &tireWidth};
    const char* keys[] = {"front", "rear", "half_width", "bottom", "nose", "belt", "tail", "screen_base",
                          "roof_front", "roof_back", "rear_base", "b_pillar", "roof", "roof_half_width",
                          "plan_round", "section_round", "radius", "wing_span", "tire_width"};
    // Keys and fields pair up by position, so a new measure goes at the same place in both lists.
    for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); ++i) c.Get(s + keys[i], *f[i]);
}

bool CarShape::ReadCarFile(const std::string& path)
{
    CfgFile car;
    if (!car.Load(path)) return false;
    car.Get("tire-front.radius", tireRadius);
    // Read second, so a radius given for both axles wins over the front one.
    car.Get("tire-both.radius", tireRadius);
    std::string type;
    car.Get("type", type);
    if (!type.empty() && type != "car") return true; // sphere, ship, hover: nothing touches the ground
    const char* names[] = {"FL", "FR", "RL", "RR", "RL2", "RR2", "RL3", "RR3"};
    int n = 4;
    car.Get("wheels", n);
    for (int w = 0; w < n && w < 8; ++w)
    {
        std::array<float, 3> p{};
        // The file puts right before forward: (0.7, 1.2, 0.1) becomes forward 1.2, right 0.7. A
        // wheel without a position is skipped.
        if (car.Get(std::string("wheel-") + names[w] + ".position", p)) wheels.push_back({p[1], p[0], p[2]});
    }
    return true;
}
