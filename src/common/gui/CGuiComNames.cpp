// Colours of material, object and particle names by what they look like, and the names
// a resource script defines; the editor's lists use both, the game leaves the table empty.
#include "CGuiCom.h"
#include "MaterialNames.h"
#include "common/log/Log.h"
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>
#include <OgreStringVector.h>
#include <algorithm>
#include <cctype>

namespace
{
// Table order decides overlaps: "road" before "_ter", "water" before "river".
const std::pair<const char*, const char*> NameColours[] = {
    {"cyan", "#00F0F0"},   {"green", "#00F000"}, {"jungle", "#20FF00"}, {"moss", "#00FFA0"},
    {"blue", "#1060F0"},   {"mud", "#904020"},   {"crysta", "#2060C0"}, {"marble", "#F090D0"},
    {"red", "#FF0808"},    {"yellow", "#F0F000"}, {"desert", "#F0E090"}, {"orange", "#FF9000"},
    {"lava", "#FF4000"},   {"white", "#FFFFFF"}, {"ice", "#F9F9F9"},    {"snow", "#EEEEEE"},
    {"viol", "#8040FF"},   {"pink", "#FF40FF"},  {"sunset", "#F0C010"}, {"alien", "#90F020"},
    {"space", "#90C0E0"},  {"dark", "#606060"},  {"sand", "#FFE0B0"},   {"savan", "#A0F080"},
    {"stone", "#C0C0C0"},  {"metal", "#6090C0"}, {"gravel", "#909090"}, {"glass", "#F0F8FF"},
    {"road", "#904000"},   {"pipe", "#C0C000"},  {"water", "#60A0FF"},  {"river", "#80C0FF"},
    {"_ter", "#403020"},   {"house", "#A0C0D0"}, {"balloon", "#F0A040"}, {"pyrami", "#F0C010"},
};
} // namespace

// Keeps the table's order, which decides overlaps. Pairs are appended without clearing, so a
// second call would add them all again.
void CGuiCom::InitMatNameColors()
{
    for (const auto& [part, colour] : NameColours) matColors.emplace_back(part, colour);
}

std::string CGuiCom::MatNameColor(const std::string& name) const
{
    return vl::MaterialNameColour(name, matColors);
}

// Collects the first word after `prefix` from each line that starts with it. The prefix must be
// given in lower case, because only the line's head is lowered before comparing.
void CGuiCom::GetMaterials(const std::string& file, bool clear, const std::string& prefix)
{
    // With `clear` false, names from several files gather in one list.
    if (clear) resNames.clear();
    Ogre::ResourceGroupManager& rg = Ogre::ResourceGroupManager::getSingleton();
    // The default group is preferred; another group is used only if the file exists there and not
    // in the default one.
    const std::string group = rg.resourceExistsInAnyGroup(file) && !rg.resourceExists(Ogre::RGN_DEFAULT, file)
                                  ? rg.findGroupContainingResource(file)
                                  : Ogre::RGN_DEFAULT;
    Ogre::DataStreamPtr stream = rg.openResource(file, group); // not found anywhere: the renderer's error
    try
    {
        while (!stream->eof())
        {
            std::string line = stream->getLine(); // trimmed at both ends
            // A line shorter than the prefix yields a shorter head, which simply fails to match.
            std::string head = line.substr(0, prefix.size());
            std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (head != prefix) continue;
            // With the prefix "material", the line "Material Rock/Wet : Base" splits into
            // "Material", "Rock/Wet" and "Base". Word 0 is the keyword, so "Rock/Wet" is stored
            // and the parent after the colon is ignored.
            const Ogre::StringVector words = Ogre::StringUtil::split(line, " \t:");
            for (size_t i = 1; i < words.size(); ++i)
            {
                std::string w = words[i];
                Ogre::StringUtil::trim(w);
                if (w.empty()) continue;
                resNames.push_back(w);
                break;
            }
        }
    }
    catch (const Ogre::Exception& e)
    {
        // Names read before the error stay in resNames, and the stream is still closed below.
        LogO("GetMaterials Exception! " + e.getFullDescription());
    }
    stream->close();
}
