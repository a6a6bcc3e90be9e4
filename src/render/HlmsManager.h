#pragma once
#include "Hlms.h"
#include <array>
#include <memory>
#include <string>

namespace vl::render
{
// Owns the registered material systems, one per type number, and loads
// ".material.json" files into them.
class HlmsManager
{
public:
    // Takes ownership; a system of the same type is replaced.
    Hlms* RegisterHlms(std::unique_ptr<Hlms> hlms);
    Hlms* GetHlms(HlmsType type) const { return systems.at(type).get(); }

    // Creates every material of the text; logs bad ones and goes on.
    // Returns the number of materials made.
    int LoadMaterialJson(const std::string& text, const std::string& sourceName, const std::string& group);
    // Loads every "*.material.json" of a resource group.
    int LoadMaterialFiles(const std::string& group);

private:
    std::array<std::unique_ptr<Hlms>, HLMS_MAX> systems;
};
}  // namespace vl::render
