/*
 * Recovers XML that was cut off part way. The text is parsed as it stands first, and just when
 * that fails is it trimmed to its last complete tag, closed and parsed again. Damage before the
 * cut isn't repaired, so the second parse can fail too.
 */
#include "common/data/XmlSalvage.h"
#include <fstream>
#include <sstream>
#include <tinyxml2.h>
#include <vector>

namespace vl
{
namespace
{
// The name ends at white space, "/" or ">", so attributes are left out of the closing tag built
// from it.
std::string TagName(const std::string& t, size_t from)
{
    size_t end = t.find_first_of(" \t\r\n/>", from);
    return t.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// End of the tag that starts at '<' in pos, skipping quoted values; npos when cut.
size_t TagEnd(const std::string& t, size_t pos)
{
    char quote = 0;
    for (size_t i = pos + 1; i < t.size(); ++i)
    {
        char c = t[i];
        if (quote)
        {
            if (c == quote) quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return std::string::npos;
}
} // namespace

// Keeps a stack of open elements while walking the tags. For <a><b/><c><d y="2 the cut tag d is
// dropped, a and c are still open, and the result is <a><b/><c></c></a>.
std::string CloseTruncatedXml(const std::string& t)
{
    std::vector<std::string> open;
    size_t good = 0; // end of the last complete tag
    for (size_t i = t.find('<'); i != std::string::npos; i = t.find('<', i))
    {
        size_t end;
        if (t.compare(i, 4, "<!--") == 0)
        {
            // Comments are skipped as a whole because they may contain tags and quotes; adding 2
            // moves end to the ">" like TagEnd does.
            end = t.find("-->", i);
            if (end == std::string::npos) break;
            end += 2;
        }
        else
        {
            end = TagEnd(t, i);
            if (end == std::string::npos) break;
            if (t[i + 1] == '/')
            {
                // Names aren't compared here; a mismatched closing tag is left for the parser to
                // reject.
                if (!open.empty()) open.pop_back();
            }
            else if (t[i + 1] != '?' && t[i + 1] != '!' && t[end - 1] != '/')
                open.push_back(TagName(t, i + 1));
        }
        good = end + 1;
        i = good;
    }
    // Text after the last complete tag is dropped; with no complete tag the result is empty and
    // the caller gives up.
    std::string out = t.substr(0, good);
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

bool LoadXmlSalvaged(tinyxml2::XMLDocument& doc, const std::string& path, bool& salvaged)
{
    salvaged = false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    if (doc.Parse(text.c_str(), text.size()) == tinyxml2::XML_SUCCESS) return true;

    const std::string fixed = CloseTruncatedXml(text);
    if (fixed.empty() || doc.Parse(fixed.c_str(), fixed.size()) != tinyxml2::XML_SUCCESS) return false;
    salvaged = true;
    return true;
}
} // namespace vl
