/*
 * Turns a tag key into the "#: " reference lines of a gettext template by searching lines already
 * held in memory. Both searches are plain substring tests and give an empty string when the key is
 * found nowhere. Line breaks are written late: a match only notes that one is due, and the next
 * piece of text puts it in front of itself, so a break noted last is not written.
 */
#include "References.h"
#include "Text.h"

namespace vl::translator
{
namespace
{
// Builds the layout references of one tag across all layouts.
class LayoutRefBuilder
{
public:
    void File(const std::string& key, const LayoutFile& layout)
    {
        bool first = true;
        for (std::size_t j = 0; j < layout.lines.size(); ++j)
        {
            if (!Contains(layout.lines[j], key)) continue;
            Use(layout, j, first);
            first = false;
        }
        if (!first) pendingBreak_ = true;
    }
    std::string Text() const { return text_; }

private:
    void Use(const LayoutFile& layout, std::size_t j, bool first)
    {
        const bool wasPending = pendingBreak_;
        if (pendingBreak_) text_ += "\n#: ";
        if (first)
        {
            if (!wasPending) text_ += "#: ";
            text_ += "data/gui/" + layout.name;
        }
        pendingBreak_ = false;
        text_ += ":" + std::to_string(j);
        if (first) text_ += "\n#: ";
        const std::string& path = layout.paths[j];
        if (path != previousPath_)
        {
            text_ += ".." + path;
            pendingBreak_ = true;
        }
        previousPath_ = path;
    }

    std::string text_;
    std::string previousPath_;
    bool pendingBreak_ = false;
};
} // namespace

std::string LayoutReferences(const std::string& key, const std::vector<LayoutFile>& layouts)
{
    LayoutRefBuilder builder;
    for (const auto& layout : layouts) builder.File(key, layout);
    return builder.Text();
}

std::string SourceReferences(const std::string& key, const std::vector<SourceFile>& sources)
{
    std::string text;
    bool pendingBreak = false;
    for (const auto& source : sources)
    {
        bool first = true;
        for (std::size_t j = 0; j < source.lines.size(); ++j)
        {
            if (!Contains(source.lines[j], key)) continue;
            if (first)
            {
                if (pendingBreak) text += "\n";
                pendingBreak = false;
                text += "#: " + source.reference;
                first = false;
            }
            text += ":" + std::to_string(j);
        }
        if (!first) pendingBreak = true;
    }
    return text;
}
} // namespace vl::translator
