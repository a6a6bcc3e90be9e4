#pragma once
#include "Caption.h"

#include <istream>
#include <string>
#include <vector>

namespace vl::translator
{
// One GUI layout's lines, each with the widget path it stands in.
struct LayoutFile
{
    std::string name; // file name with extension, e.g. "Game.layout"
    std::vector<std::string> lines;
    std::vector<std::string> paths;
};

// The short type a widget shows in paths; check-box buttons become "Check".
std::string ShortType(const std::string& type, const std::string& line);

// Reads a layout line by line as text, tracking the open widgets.
class LayoutReader
{
public:
    explicit LayoutReader(const TagTextMap& tags) : tags_(tags) {}
    void Read(std::istream& in, LayoutFile& layout);

private:
    struct Widget
    {
        std::string caption;
        std::string shortType;
    };
    void Handle(const std::string& line);
    std::string Path() const;

    const TagTextMap& tags_;
    std::vector<Widget> open_;
};
} // namespace vl::translator
