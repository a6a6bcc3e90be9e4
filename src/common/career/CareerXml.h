#pragma once
#include <string>
#include <tinyxml2.h>

namespace vl
{
// The root element of a career file, or none when it can't be read or parsed.
inline const tinyxml2::XMLElement* OpenCareerRoot(tinyxml2::XMLDocument& doc, const std::string& path)
{
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
    return doc.RootElement();
}
} // namespace vl
