#pragma once
#include <map>
#include <string>
#include <vector>

namespace vl
{
// One car of "cars.xml".
struct CarInfo
{
    std::string id = "AA";
    std::string m = "Other";               // name tag shown for the car
    std::string t = "Other";               // type
    std::string a;                         // author
    float s = 5.f;                         // speed class
    int y = 2015;                          // year
    int o = 4;                             // wheel count
    int w = 3, r = 5, d = 3;               // width class, rating, difficulty
    int b = 0, j = 0, l = 0, p = 0, u = 0; // drivability weights: bumps, jumps, loops, pipes, underwater
    float e = 0.96f, n = 1.f;              // time factors, easy and normal simulation
};

// The cars table of "cars.xml".
class CarsXml
{
public:
    std::vector<CarInfo> cars;
    std::map<std::string, int> carmap;              // id to 1-based position
    std::map<std::string, std::string> typeColours; // type to colour text
    float magic = 0.01f;

    bool LoadXml(const std::string& path);
    const CarInfo* Find(const std::string& id) const;
};
} // namespace vl
