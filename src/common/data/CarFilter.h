#pragma once
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace vl
{
class CarsXml;

// Which cars a challenge or collection allows.
class CarFilter
{
public:
    std::vector<std::string> types; // allowed car types
    std::vector<std::string> cars;  // allowed whatever their type
    std::vector<std::string> deny;  // never allowed
    int whMin = 0, whMax = 10;      // wheel count range of cars judged by type
    bool all = false;

    void LoadXml(const tinyxml2::XMLElement* event);
    bool IsAllowed(const CarsXml& table, const std::string& car) const;
    std::string GetTypesText(const CarsXml& table) const; // coloured, for the GUI
};
} // namespace vl
