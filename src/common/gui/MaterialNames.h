#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vl
{
// Names of the lit materials in the data's material files, read as text without
// loading them; for the material editor's list.

// Keys two levels in (two tabs, or eight blanks) from the first line that holds
// `section` on; the whole scan stops at a read error. False: the file can't be opened.
bool ReadJsonMaterialNames(const std::string& path, const std::string& section, std::vector<std::string>& out);
// Second word of every line that starts with `keyword` (any letter case, blanks trimmed).
bool ReadScriptMaterialNames(const std::string& path, const std::string& keyword, std::vector<std::string>& out);

// Engine materials the editor never offers.
bool HiddenMaterialName(const std::string& name);
// Colour code of the first fragment found in the (lower-case) name; "#A0C0E0" for none.
std::string MaterialNameColour(const std::string& lowerName,
                               const std::vector<std::pair<std::string, std::string>>& colours);
// A list entry's material: its colour code dropped.
std::string MaterialOfEntry(const std::string& entry);
// First entry that ends with the name (any letter case); -1 for none or an empty name.
int MaterialEntryFor(const std::vector<std::string>& entries, const std::string& name);
} // namespace vl
