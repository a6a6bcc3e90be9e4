#pragma once
#include "Layout.h"
#include "SourceFiles.h"

#include <string>
#include <vector>

namespace vl::translator
{
// The "#: " reference lines (without the last line end) of every line that
// holds `key`: layouts with their widget paths, sources one line per file.
// Line numbers count from 0.
std::string LayoutReferences(const std::string& key, const std::vector<LayoutFile>& layouts);
std::string SourceReferences(const std::string& key, const std::vector<SourceFile>& sources);
} // namespace vl::translator
