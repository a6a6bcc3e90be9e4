/*
 * Pulls material names out of data files line by line, without parsing JSON or scripts, and
 * converts between names and coloured list entries. Both readers append to the caller's vector, so
 * many files can fill one list. MaterialNameColour supplies the prefix that MaterialOfEntry
 * removes, while MaterialEntryFor compares only the end of an entry and so needs no stripping.
 */
#include "MaterialNames.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

namespace vl
{
namespace
{
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool StartsWithNoCase(const std::string& s, const std::string& p)
{
    return s.size() >= p.size() && Lower(s.substr(0, p.size())) == Lower(p);
}
bool EndsWithNoCase(const std::string& s, const std::string& p)
{
    return s.size() >= p.size() && Lower(s.substr(s.size() - p.size())) == Lower(p);
}
// Empty pieces are dropped, so a run of delimiters counts as one.
std::vector<std::string> Split(const std::string& s, const char* delims)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s)
        if (std::strchr(delims, c))
        {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        }
        else
            cur += c;
    if (!cur.empty()) out.push_back(cur);
    return out;
}
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    // For blank text both searches give npos, so it is handled before the subtraction.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
// Two nesting levels: two tabs, or the data's four blanks per level.
bool AtDepthTwo(const std::string& line)
{
    // The quote is part of the pattern: a third tab or a ninth blank in its place means a deeper
    // level and fails.
    return line.rfind("\t\t\"", 0) == 0 || line.rfind("        \"", 0) == 0;
}
} // namespace

bool ReadJsonMaterialNames(const std::string& path, const std::string& section, std::vector<std::string>& out)
{
    std::ifstream f(path);
    if (!f) return false;
    bool inSection = false;
    for (std::string line; std::getline(f, line);)
    {
        // Never switched off again, so keys at this depth count up to the end of the file. The
        // line that turns it on is tested too.
        if (!inSection && line.find(section) != std::string::npos) inSection = true;
        if (!inSection || !AtDepthTwo(line)) continue;
        // Takes the first piece only: two tabs and "Red" : { split into Red and {, and Red is
        // added.
        for (const std::string& piece : Split(line, " \t:\"\r"))
        {
            const std::string t = Trim(piece);
            if (t.empty()) continue;
            out.push_back(t);
            break;
        }
    }
    return true;
}

bool ReadScriptMaterialNames(const std::string& path, const std::string& keyword, std::vector<std::string>& out)
{
    std::ifstream f(path);
    if (!f) return false;
    for (std::string line; std::getline(f, line);)
    {
        const std::string t = Trim(line);
        // "HLMS Red pbs" passes for the keyword hlms and yields Red; a line with the keyword alone
        // adds nothing.
        if (!StartsWithNoCase(t, keyword)) continue;
        const std::vector<std::string> pieces = Split(t, " \t:");
        if (pieces.size() >= 2) out.push_back(Trim(pieces[1]));
    }
    return true;
}

bool HiddenMaterialName(const std::string& name)
{
    for (const char* n : {"road", "road_terrain", "column", "pipe_base", "pipe_glass"})
        if (name == n) return true;
    return false;
}

std::string MaterialNameColour(const std::string& lowerName,
                               const std::vector<std::pair<std::string, std::string>>& colours)
{
    // The first match wins, so a specific fragment has to stand before a more general one.
    for (const auto& [fragment, colour] : colours)
        if (lowerName.find(fragment) != std::string::npos) return colour;
    return "#A0C0E0";
}

std::string MaterialOfEntry(const std::string& entry)
{
    // The code is '#' and six digits, 7 characters; an entry with nothing after it gives an empty
    // name.
    if (!entry.empty() && entry[0] == '#') return entry.size() > 7 ? entry.substr(7) : std::string();
    return entry;
}

int MaterialEntryFor(const std::vector<std::string>& entries, const std::string& name)
{
    // Every string ends with the empty one, so without this test an empty name would select entry
    // 0.
    if (name.empty()) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (EndsWithNoCase(entries[i], name)) return int(i);
    return -1;
}
} // namespace vl
