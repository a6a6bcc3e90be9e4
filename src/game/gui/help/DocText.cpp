/*
 * Turns text files into strings for widgets that read '#' as the start of a colour. Markdown pages
 * lose their marks and get heading colours, while notice files and paths go through Plain, which
 * keeps their '#' visible. The credits are put together from section headers and file blocks, cars
 * first and then the asset folders.
 */
#include "game/gui/help/DocText.h"
#include "common/PathManager.h"
#include <algorithm>
#include <fstream>

namespace doctext
{
namespace
{
// Searches from the start again after each cut, so "****" vanishes and "***" leaves "*". The mark
// must not be empty, or the loop would never end.
void EraseAll(std::string& s, const std::string& what)
{
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}
const std::string Separator(55, '-');

std::string SectionHeader(const std::string& title)
{
    return "\n" + std::string(HeadingColour) + Separator + Separator + "\n   " + Plain(title) + "\n" + Separator +
           Separator + "#D0D0D0\n";
}
// A file that can't be opened still gets its header line, with no text below it.
std::string FileBlock(const std::string& path)
{
    std::string out = "\n#F0F0C0====  File: " + Plain(path) + "#D0D0D0\n\n";
    std::ifstream f(path);
    for (std::string line; std::getline(f, line);) out += Plain(line) + "\n";
    return out;
}
} // namespace

std::string Page(std::istream& in, bool fromLinks)
{
    std::string out;
    bool shown = !fromLinks;
    for (std::string line; std::getline(in, line);)
    {
        // Files with Windows line ends would otherwise leave a stray carriage return on each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the '#' marks are erased, since the match needs them. If no line starts
        // this way, a fromLinks page comes out empty.
        if (line.compare(0, 8, "## Links") == 0) shown = true;
        const bool heading = !line.empty() && line[0] == '#';
        EraseAll(line, "#");
        EraseAll(line, "**");
        // Colours are added after the erasing, which would remove their own '#': "## Links"
        // becomes "#B0D0FF Links#C8D0D8".
        if (heading) line = HeadingColour + line + BodyColour;
        if (shown) out += line + "\n";
    }
    return out;
}

std::string Plain(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
    {
        out += c;
        if (c == '#') out += '#';
    }
    return out;
}

std::vector<std::string> CreditFolders(const std::string& dataDir)
{
    std::vector<std::string> out;
    const std::string models = dataDir + "/models/", textures = dataDir + "/textures/", data = dataDir + "/";
    for (const char* f : {"objects", "objects2", "objectsC", "objects0", "obstacles", "rocks", "rockshex", "gems"})
        out.push_back(models + f);
    for (const char* f : {"skies", "grass", "terrain", "road"}) out.push_back(textures + f);
    for (const char* f : {"trees", "trees2", "trees-old"}) out.push_back(models + f);
    for (const char* f : {"sounds", "hud", "particles"}) out.push_back(data + f);
    return out;
}

std::string Credits(const std::string& dataDir, const std::vector<std::string>& cars)
{
    std::string out = SectionHeader("Vehicles");
    for (const std::string& car : cars) out += FileBlock(dataDir + "/cars/" + car + "/about.txt");
    for (const std::string& folder : CreditFolders(dataDir))
    {
        out += SectionHeader(folder);
        std::vector<std::string> files;
        // The names come back without their folder, which is put in front again below. Sorting
        // makes the order independent of the directory listing.
        PathManager::DirList(folder, files, "txt");
        std::sort(files.begin(), files.end());
        for (const std::string& f : files)
            if (!f.empty() && f[0] == '_') out += FileBlock(folder + "/" + f);
    }
    return out;
}
} // namespace doctext
