/*
 * Checks the layout reader, which gives each line of a MyGUI layout a readable widget path, and
 * the short type names used in those paths. The reader takes a map from tag names to texts, so
 * that captions can stand in the path as the player sees them.
 */
#include "Layout.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vl::translator;

namespace
{
// Reads from memory; without `tags`, no caption tag can be resolved.
LayoutFile ReadLayout(const std::string& text, const TagTextMap& tags = {})
{
    LayoutFile layout;
    std::istringstream in(text);
    LayoutReader(tags).Read(in, layout);
    return layout;
}
} // namespace

TEST(ShortType, MapsKnownTypesAndCheckBoxSkins)
{
    // The last two types have no short form and come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"TextBox", "Text"},   {"TabItem", "Tab"},     {"EditBox", "Edit"},  {"ImageBox", "Image"},
        {"ComboBox", "Combo"}, {"TabControl", "TabC"}, {"Button", "Button"}, {"MultiList2", "MultiList2"},
    };
    for (const auto& [type, expected] : cases) EXPECT_EQ(ShortType(type, "<Widget>"), expected) << type;
    // The skin in the widget's line decides here: the same type without it stays "Button".
    EXPECT_EQ(ShortType("Button", "<Widget type=\"Button\" skin=\"CheckBox\">"), "Check");
}

TEST(LayoutReader, WidgetPathPerLine)
{
    // "Options" is the one known tag, so #{Nope} below shows what happens to an unknown one.
    const TagTextMap tags = {{"Options", "Game options"}};
    const auto layout = ReadLayout("<MyGUI>\n"                                                 // 0
                                   "<Widget type=\"Widget\" name=\"Panel\">\n"                 // 1
                                   "<Widget type=\"Window\">\n"                                // 2
                                   "<Property key=\"Caption\" value=\"#FFFFFF#{Options}\"/>\n" // 3
                                   "<Widget type=\"Button\" skin=\"CheckBox\">\n"              // 4
                                   "<Property key=\"Caption\" value=\"#{Nope}\"/>\n"           // 5
                                   "<Widget type=\"TextBox\">\n"                               // 6
                                   "<Widget type=\"ImageBox\" name=\"Img\"/>\n"                // 7
                                   "\n"                                                        // 8
                                   "</Widget>\n"                                               // 9
                                   "</Widget>\n"                                               // 10
                                   "</Widget>\n"                                               // 11
                                   "</Widget>\n"                                               // 12
                                   "</Widget>\n"                                               // 13
                                   "<Property key=\"Caption\" value=\"#{Options}\"/>\n"        // 14
                                   "</MyGUI>\n",
                                   tags);
    const std::vector<std::string> expected = {
        "Root",
        "Widget",
        "Window",
        "Window",
        "Gameoptions.Check",
        "Gameoptions.Check",
        "Gameoptions.##{Nope}.Text",
        "Gameoptions.##{Nope}.Text",
        "Gameoptions.##{Nope}.Text",
        "Gameoptions.Check",
        "Window",
        "Widget",
        "Root",
        "Root",
        "Root",
        "Root",
    };
    EXPECT_EQ(layout.paths, expected);
    EXPECT_EQ(layout.lines.size(), expected.size());
    // The blank line keeps its place, so an index into lines and paths means the same line.
    EXPECT_EQ(layout.lines[8], "");
}
