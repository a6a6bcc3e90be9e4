/*
 * Checks the "#:" reference comments that tell a translator where a tag is used, in layouts with
 * the widget path and in sources with line numbers. Lines are counted from 0.
 */
#include "References.h"

#include <gtest/gtest.h>

using namespace vl::translator;

namespace
{
// `paths` needs one entry for each of `lines`, as they are matched by index.
LayoutFile Layout(const std::string& name, std::vector<std::string> lines, std::vector<std::string> paths)
{
    return {name, std::move(lines), std::move(paths)};
}
} // namespace

TEST(LayoutReferences, OneLayoutTwoLinesSamePath)
{
    const auto refs = LayoutReferences("#{Laps}", {Layout("Game.layout", {"x", "#{Laps}", "#{Laps} #{Laps}"},
                                                          {"Root", "Opt.Check", "Opt.Check"})});
    EXPECT_EQ(refs, "#: data/gui/Game.layout:1\n#: ..Opt.Check\n#: :2");
}

TEST(LayoutReferences, PathChangesAndSeveralLayouts)
{
    const std::vector<LayoutFile> layouts = {
        Layout("Common.layout", {"a"}, {"Root"}),
        Layout("Editor.layout", {"#{Back}", "b"}, {"Tab", "Tab"}),
        Layout("Game.layout", {"#{Back}", "#{Back}", "#{Back}"}, {"Tab", "Win.Button", "Win.Button"}),
    };
    // The second layout's first use has the previous path, so no path follows it.
    EXPECT_EQ(LayoutReferences("#{Back}", layouts), "#: data/gui/Editor.layout:0\n#: ..Tab\n"
                                                    "#: data/gui/Game.layout:0\n#: :1..Win.Button\n#: :2");
    EXPECT_EQ(LayoutReferences("#{Nope}", layouts), "");
}

TEST(SourceReferences, OneLinePerFileWithAllItsLineNumbers)
{
    std::vector<std::string> lines(21, "none");
    lines[3] = lines[8] = lines[20] = "TR(\"#{Back}\")";
    const std::vector<SourceFile> sources = {
        {"../../src/game/CGui.cpp", "src/game/CGui.cpp", lines},
        {"../../src/editor/Other.cpp", "src/editor/Other.cpp", {"none"}},
        {"../../src/common/Gui.cpp", "src/common/Gui.cpp", {"#{Back}"}},
    };
    // The second name of each source is printed, not the "../../" one.
    EXPECT_EQ(SourceReferences("#{Back}", sources), "#: src/game/CGui.cpp:3:8:20\n#: src/common/Gui.cpp:0");
    // The closing brace is part of the search, so #{Ba} doesn't match #{Back}.
    EXPECT_EQ(SourceReferences("#{Ba}", sources), "");
}
