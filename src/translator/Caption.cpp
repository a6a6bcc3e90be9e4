/*
 * Reduces a caption to plain text: the colour code goes first, then tags are replaced in repeated
 * passes, then white space is removed. The passes stop once one of them replaces nothing.
 */
#include "Caption.h"
#include "Text.h"

namespace vl::translator
{
std::string StripColourPrefix(const std::string& text)
{
    static const std::string hex = "#0123456789ABCDEFabcdef";
    if (text.size() < 7 || text[0] != '#') return text;
    for (std::size_t i = 0; i < 7; ++i)
        if (hex.find(text[i]) == std::string::npos) return text;
    return text.substr(7);
}

std::string ReplaceTags(const std::string& text, bool& replaced, const TagTextMap& tags)
{
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size())
    {
        if (out[i] != '#')
        {
            ++i;
            continue;
        }
        if (i + 1 >= out.size()) break;
        if (out[i + 1] != '{')
        {
            // Steps over both characters, so in "##{Name}" the second "#" does not start a tag.
            i += 2;
            continue;
        }
        const auto close = out.find('}', i + 2);
        if (close == std::string::npos) break;
        const auto it = tags.find(out.substr(i + 2, close - i - 2));
        if (it != tags.end())
        {
            out.replace(i, close - i + 1, it->second);
            // Goes on behind the inserted text, leaving its tags to the next pass. With A as
            // "#{B}" and B as "Go", "#{A}" gives "#{B}", then "Go".
            i += it->second.size();
            replaced = true;
        }
        else
        {
            out.insert(i + 1, "#");
            i = close + 1;
        }
    }
    return out;
}

std::string CleanCaption(const std::string& text, const TagTextMap& tags)
{
    // A tag whose text names itself would never stop growing; real nesting is
    // one or two levels deep.
    const int maxPasses = 10;
    std::string out = StripColourPrefix(text);
    bool replaced = true;
    for (int pass = 0; replaced && pass < maxPasses; ++pass)
    {
        replaced = false;
        out = ReplaceTags(out, replaced, tags);
    }
    return RemoveWhiteSpace(out);
}
} // namespace vl::translator
