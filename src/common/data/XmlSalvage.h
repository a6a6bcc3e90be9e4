#pragma once
#include <string>

namespace tinyxml2
{
class XMLDocument;
}

namespace vl
{
// Parses an XML file; when it is cut short (a save that did not finish), parses
// again what stands before the cut, with the open elements closed. Returns
// false when neither gives a document; sets salvaged when the second one did.
bool LoadXmlSalvaged(tinyxml2::XMLDocument& doc, const std::string& path, bool& salvaged);

// The text up to its last complete tag, with every element still open closed.
std::string CloseTruncatedXml(const std::string& text);
} // namespace vl
