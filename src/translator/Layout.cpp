/*
 * Gives each line of a layout the path of the widget it stands in, by text search instead of an
 * XML parser. A stack of open widgets carries the state from line to line and is emptied for each
 * file.
 */
#include "Layout.h"
#include "Text.h"
#include "TextFile.h"

#include <map>

namespace vl::translator
{
std::string ShortType(const std::string& type, const std::string& line)
{
    static const std::map<std::string, std::string> shortTypes = {
        {"TextBox", "Text"},   {"TabItem", "Tab"},    {"EditBox", "Edit"},
        {"ImageBox", "Image"}, {"ComboBox", "Combo"}, {"TabControl", "TabC"},
    };
    if (Contains(line, "CheckBox")) return "Check";
    const auto it = shortTypes.find(type);
    return it == shortTypes.end() ? type : it->second;
}

void LayoutReader::Read(std::istream& in, LayoutFile& layout)
{
    open_.clear();
    std::string line;
    while (ReadLine(in, line))
    {
        // The line is handled before its path is taken, so an opening tag counts as inside its
        // widget and a closing tag as outside.
        Handle(line);
        layout.lines.push_back(line);
        layout.paths.push_back(Path());
    }
}

void LayoutReader::Handle(const std::string& line)
{
    // A widget closed on its own line is not pushed, as no "</Widget>" would follow to pop it.
    if (Contains(line, "<Widget type=") && !Contains(line, "/>"))
        open_.push_back({{}, ShortType(TextBetween(line, "type=\"", "\""), line)});
    if (Contains(line, "</Widget>") && !open_.empty()) open_.pop_back();
    if (!open_.empty() && Contains(line, "key=\"Caption\""))
        open_.back().caption = CleanCaption(TextBetween(line, "value=\"", "\""), tags_);
}

// Outer widgets give their captions, the innermost its short type.
std::string LayoutReader::Path() const
{
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i)
    {
        const bool innermost = i + 1 == open_.size();
        const std::string& part = innermost ? open_[i].shortType : open_[i].caption;
        // Widgets without a caption leave no gap: "Main", an empty one and an innermost Button
        // give "Main.Button".
        if (part.empty()) continue;
        path += part;
        if (!innermost) path += '.';
    }
    return path.empty() ? "Root" : path;
}
} // namespace vl::translator
