#pragma once
#include "CarTire.h"
#include "TrackSurface.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

// Shared simulation data of one sim mode: tires, surfaces, suspension curves.
class SimData
{
public:
    using Curve = std::vector<std::pair<double, double>>;

    std::vector<CarTire> tires;
    std::map<std::string, int> tireMap; // name -> index + 1
    std::string refTireName;
    int refTireIndex = 0;
    std::vector<TrackSurface> surfaces;
    std::map<std::string, int> surfaceMap; // name -> index + 1
    std::vector<Curve> springCurves, damperCurves;
    std::map<std::string, int> springMap, damperMap; // .susp name -> index + 1

    // dataDir: game data folder; userDir: user data folder; mode: sim mode folder name.
    bool Reload(const std::string& dataDir, const std::string& userDir, const std::string& mode);
    bool LoadTires(const std::string& dataDir, const std::string& userDir, const std::string& mode);
    bool LoadTireFile(CarTire& tire, const std::string& folder, std::string fileName);
    bool LoadSurfaces(const std::string& dataDir, const std::string& userDir, const std::string& mode);
    bool LoadSuspensions(const std::string& dataDir, const std::string& mode);
    void SetRefTire(const std::string& name);
};
