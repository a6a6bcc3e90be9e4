// The game's and the editor's layouts: an edit box that a layout declares multi-line, word-wrapped,
// static or read-only is so once MyGUI has loaded it (a misspelt key is silently ignored).
#include "GuiFixture.h"
#include <MyGUI_XmlDocument.h>
#include <functional>
#include <map>
#include <set>

namespace
{
class LayoutEditFlags : public GuiTest
{
};

// Edit box name -> the flag keys its layout sets to "true", in either spelling.
std::map<std::string, std::set<std::string>> DeclaredFlags(const std::string& path)
{
    std::map<std::string, std::set<std::string>> out;
    MyGUI::xml::Document doc;
    // An unreadable file gives an empty map and no failure here; the count at the end of the test
    // catches the case where nothing was read at all.
    if (!doc.open(path)) return out;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(MyGUI::xml::ElementPtr)> walk = [&](MyGUI::xml::ElementPtr e)
    {
        MyGUI::xml::ElementEnumerator it = e->getElementEnumerator();
        while (it.next())
        {
            if (it->getName() == "Widget")
            {
                const std::string type = it->findAttribute("type"), name = it->findAttribute("name");
                MyGUI::xml::ElementEnumerator prop = it->getElementEnumerator();
                // Boxes without a name are left out, since the test could not find them again
                // after loading.
                while (type == "EditBox" && !name.empty() && prop.next("Property"))
                    if (prop->findAttribute("value") == "true")
                    {
                        std::string key = prop->findAttribute("key");
                        // Brings both spellings to one form: "EditMultiLine" becomes "MultiLine",
                        // while "ReadOnly" stays as it is.
                        if (key.rfind("Edit", 0) == 0) key = key.substr(4);
                        out[name].insert(key);
                    }
            }
            // Goes into every element, not just widgets, so boxes nested at any depth are reached.
            walk(it.current());
        }
    };
    walk(doc.getRoot());
    return out;
}
} // namespace

TEST_F(LayoutEditFlags, DeclaredFlagsHoldAfterLoading)
{
    int checked = 0;
    for (const char* file : {"Common.layout", "Game.layout", "Game_Main.layout", "Game_Options.layout",
                             "Game_Replay.layout", "Game_Tweak.layout", "Game_Utils.layout", "Game_Help.layout",
                             "MaterialEditor.layout", "Editor.layout", "Editor_Track.layout", "Editor_Main.layout",
                             "Editor_Options.layout", "Editor_Tools.layout", "Editor_Utils.layout", "Editor_Help.layout"})
    {
        // The expectation comes from the XML itself, read apart from MyGUI, so a key that MyGUI
        // ignored still counts as declared.
        const auto declared = DeclaredFlags(std::string(VL_SOURCE_DIR) + "/data/gui/" + file);
        Load(file);
        for (const auto& [name, flags] : declared)
        {
            auto* e = Find<MyGUI::EditBox>(name);
            // Ends the whole test, so later layouts go unchecked once a box is missing.
            ASSERT_TRUE(e) << file << ": " << name;
            if (flags.count("MultiLine")) EXPECT_TRUE(e->getEditMultiLine()) << file << ": " << name;
            if (flags.count("WordWrap")) EXPECT_TRUE(e->getEditWordWrap()) << file << ": " << name;
            if (flags.count("Static")) EXPECT_TRUE(e->getEditStatic()) << file << ": " << name;
            if (flags.count("ReadOnly")) EXPECT_TRUE(e->getEditReadOnly()) << file << ": " << name;
            ++checked;
        }
        // Unloaded inside the loop, so a search in the next layout cannot find a box of the same
        // name from this one. Clearing the list keeps TearDown from unloading it again.
        MyGUI::LayoutManager::getInstance().unloadLayout(layout);
        layout.clear();
    }
    EXPECT_GT(checked, 0) << "no edit box with flags found: the layouts were not read";
}
