#pragma once
#include <map>
#include <string>

namespace vl::translator
{
// Tag name to its English text.
using TagTextMap = std::map<std::string, std::string>;

// Drops a leading "#RRGGBB" colour code.
std::string StripColourPrefix(const std::string& text);

// One pass of "#{Name}" replacement. Unknown names get a second "#" so later
// passes leave them alone. Sets `replaced` when a tag was replaced.
std::string ReplaceTags(const std::string& text, bool& replaced, const TagTextMap& tags);

// A caption as it shows in widget paths: colour code off, tags resolved
// (nested ones too), all white space removed.
std::string CleanCaption(const std::string& text, const TagTextMap& tags);
} // namespace vl::translator
