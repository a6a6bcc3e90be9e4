// The help window over the shipped documents: its pages show the read-me's links,
// the change log and the contributors' guide with their headings and the credits;
// its buttons start the track editor and show the web page they open.
#include "GamePage.h"
#include "common/PathManager.h"
#include "game/gui/GuiModes.h"
#include "game/gui/help/DocText.h"
#include <MyGUI.h>
#include <OgreLogManager.h>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
struct LogLines : Ogre::LogListener
{
    LogLines() { Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this); }
    ~LogLines() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        text += m + "\n";
    }
    bool Has(const std::string& s) const { return text.find(s) != std::string::npos; }
    std::string text;
};

class HelpPage : public GamePage
{
protected:
    std::string Page(const char* name)
    {
        auto* e = Find<MyGUI::EditBox>(name);
        return e ? e->getOnlyText().asUTF8() : "<no " + std::string(name) + ">";
    }
    std::string Coloured(const char* name)
    {
        auto* e = Find<MyGUI::EditBox>(name);
        return e ? e->getCaption().asUTF8() : "";
    }
    void Press(const char* button)
    {
        auto* b = Find<MyGUI::Button>(button);
        ASSERT_TRUE(b) << button;
        b->eventMouseButtonClick(b);
    }
    std::string oldBin = PathManager::BinDir;
    void TearDown() override
    {
        PathManager::BinDir = oldBin;
        GamePage::TearDown();
    }
};
} // namespace

TEST_F(HelpPage, DocumentsShowWithTheirHeadingsOnce)
{
    gui->InitGui();
    gui->GuiShortcut(MenuHelp, 1, -2, -1);
    win->Render();

    const std::string readme = Page("Readme");
    EXPECT_EQ(readme.rfind(" Links\n", 0), 0u) << readme; // from its links section on
    EXPECT_EQ(readme.find("Set-up on a fresh"), std::string::npos);
    EXPECT_NE(readme.find("game controllers"), std::string::npos) << "bold marks dropped";
    EXPECT_NE(Coloured("Readme").find(" Links"), std::string::npos);

    const std::string changes = Page("Changes");
    EXPECT_EQ(changes.rfind(" Changes\n", 0), 0u) << changes;
    EXPECT_NE(changes.find("\n 0.3\n"), std::string::npos) << changes;
    EXPECT_NE(Coloured("Changes").find(std::string(doctext::HeadingColour) + " 0.3"), std::string::npos);
    EXPECT_NE(Page("Contributing").find(" Tests\n"), std::string::npos);

    const std::string credits = Page("Credits");
    EXPECT_NE(credits.find("   Vehicles\n"), std::string::npos);
    EXPECT_NE(credits.find("Hillrunner: rally hatch"), std::string::npos) << credits.substr(0, 2000);
    EXPECT_NE(credits.find("_sounds.txt"), std::string::npos) << "a notice file of the sounds folder";
    EXPECT_NE(credits.find("Sounds: engine"), std::string::npos);
    win->SaveShot("help_docs.png");

    //  shown again: not read again
    Find<MyGUI::EditBox>("Changes")->setCaption("kept");
    gui->GuiShortcut(MenuMain, -1, -2, -1);
    gui->GuiShortcut(MenuHelp, 1, -2, -1);
    EXPECT_EQ(Page("Changes"), "kept");
}

TEST(DocText, LinesOfADocument)
{
    struct Case
    {
        const char* doc;
        bool fromLinks;
        std::string page;
    } cases[] = {
        {"# Title\nbody **bold** text\n", false, "#B0D0FF Title#C8D0D8\nbody bold text\n"},
        {"### 1.2\n", false, "#B0D0FF 1.2#C8D0D8\n"},
        {"intro\n## Links\nsite\n", true, "#B0D0FF Links#C8D0D8\nsite\n"},
        {"no links here\n", true, ""},
        {"a # in a line\n", false, "a  in a line\n"},
    };
    for (const Case& c : cases)
    {
        std::istringstream in(c.doc);
        EXPECT_EQ(doctext::Page(in, c.fromLinks), c.page) << c.doc;
    }
    EXPECT_EQ(doctext::Plain("#FF0000 red"), "##FF0000 red");
}

TEST_F(HelpPage, EditorButtonStartsTheEditorAndAFailureIsShown)
{
    LogLines log;
    //  a stand-in editor that ends at once: the real one would run on past the test
    const fs::path bin = user / "editor-bin";
    fs::create_directories(bin);
    const std::string editor = (bin / "VL-Vazero3").string();
    std::ofstream(editor) << "#!/bin/sh\nexit 0\n";
    fs::permissions(editor, fs::perms::owner_all);
    PathManager::BinDir = bin.string();
    gui->InitGui();
    gui->GuiShortcut(MenuHelp, 0, -2, -1);
    win->Render();
    Press("BtnTrackEditor");
    EXPECT_TRUE(log.Has("Track editor started: " + editor)) << log.text;

    //  a web page: its address is shown even when no browser takes it
    Press("OpenWikiInput");
    auto* url = Find<MyGUI::EditBox>("OpenUrl");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->getOnlyText().asUTF8(), gui->helpSite + "/docs/running#game-controllers");

    //  no editor beside the game: logged and shown, the game goes on
    const fs::path empty = user / "bin";
    fs::create_directories(empty);
    PathManager::BinDir = empty.string();
    gui->rebuildRequested = true;
    gui->GuiUpdate();
    gui->GuiShortcut(MenuHelp, 0, -2, -1);
    win->Render();
    Press("BtnTrackEditor");
    win->Render();
    EXPECT_TRUE(log.Has("!Error: can't start the track editor: " + empty.string() + "/VL-Vazero3")) << log.text;
    EXPECT_TRUE(Shows("could not be started"));
    win->SaveShot("help_editor_failed.png");

}

// The help window's welcome button shows the hints of the first start again, in front of
// the help window, after they were closed.
TEST_F(HelpPage, TheWelcomeButtonShowsTheHintsAgainInFront)
{
    gui->InitGui();
    gui->GuiShortcut(MenuHelp, 1, -2, -1);
    MyGUI::Window* hints = app->mWndWelcome;
    ASSERT_TRUE(hints && app->mWndHelp);
    Press("btnHintClose");
    ASSERT_FALSE(hints->getVisible());
    Press("OpenWelcome");
    win->Render();
    EXPECT_TRUE(hints->getVisible());
    EXPECT_TRUE(app->mWndHelp->getVisible()) << "the help stays open beneath";
    const MyGUI::IntPoint middle = hints->getAbsoluteCoord().point() + MyGUI::IntPoint(hints->getWidth() / 2, 12);
    MyGUI::Widget* top = MyGUI::LayerManager::getInstance().getWidgetFromPoint(middle.left, middle.top);
    while (top && top != hints) top = top->getParent();
    EXPECT_EQ(top, hints) << "the hints lie over the help window";
    win->SaveShot("help_welcome.png");
}
