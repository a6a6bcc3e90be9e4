#pragma once
#include <map>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace vl
{
// Reverb preset names for each place a car can be in.
struct ReverbSet
{
    std::string name, descr;
    std::string normal, cave, cavebig, pipe, pipebig, influid;
};

// The reverb sets of "reverbs.xml": one base set and the named sets.
class ReverbsXml
{
public:
    ReverbSet base;
    std::vector<ReverbSet> revs;
    std::map<std::string, int> nameToId; // 1-based, 0 unknown

    bool LoadXml(const std::string& path);
    static void LoadSet(const tinyxml2::XMLElement* e, ReverbSet& set);
    const ReverbSet* Find(const std::string& name) const; // null when unknown
};
} // namespace vl
