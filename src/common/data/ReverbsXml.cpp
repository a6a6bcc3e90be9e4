/*
 * Reads one base reverb set and a list of named ones from XML, using LoadSet for both, and finds a
 * named set through a map of 1-based positions.
 */
#include "common/data/ReverbsXml.h"
#include "common/data/XmlAttr.h"
#include <cassert>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

bool ReverbsXml::LoadXml(const std::string& path)
{
    XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != XML_SUCCESS) return false;
    const XMLElement* root = doc.RootElement();
    if (!root) return false;

    revs.clear();
    nameToId.clear();
    // The base set is not cleared first, so a file without this element keeps the earlier one.
    if (const XMLElement* b = root->FirstChildElement("base")) LoadSet(b, base);

    for (const XMLElement* e = root->FirstChildElement("rev"); e; e = e->NextSiblingElement("rev"))
    {
        ReverbSet set;
        LoadSet(e, set);
        revs.push_back(set);
        // With a repeated name, the last set read is the one Find returns.
        nameToId[set.name] = (int)revs.size();
    }
    return true;
}

void ReverbsXml::LoadSet(const XMLElement* e, ReverbSet& set)
{
    assert(e);
    xml::Str(e, "name", set.name);
    xml::Str(e, "descr", set.descr);
    xml::Str(e, "normal", set.normal);
    xml::Str(e, "cave", set.cave);
    xml::Str(e, "cavebig", set.cavebig);
    xml::Str(e, "pipe", set.pipe);
    xml::Str(e, "pipebig", set.pipebig);
    xml::Str(e, "influid", set.influid);
}

const ReverbSet* ReverbsXml::Find(const std::string& name) const
{
    // Uses find because operator[] would add unknown names, and can't be called in a const method.
    auto it = nameToId.find(name);
    return it == nameToId.end() ? nullptr : &revs[it->second - 1];
}
} // namespace vl
