// The help window's buttons (web pages, the track editor) and its document pages.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/help/DocText.h"
#include "common/PathManager.h"
#include "common/data/CarsXml.h"
#include "common/gui/MessageBox.h"
#include "common/log/Log.h"
#include "platform/Spawn.h"
#include <MyGUI.h>
#include <fstream>

namespace
{
constexpr size_t MaxFileText = 1u << 20; // an edit box keeps 2048 characters unless told otherwise
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

// The project's pages, one per help button, below the home page.
struct Link
{
    const char* button;
    const char* page;
};
const Link Links[] = {{"OpenWebsite", ""},
                      {"OpenSources", "/source"},
                      {"OpenForum", "/forum"},
                      {"OpenDonations", "/donate"},
                      {"OpenWiki", "/docs"},
                      {"OpenWikiInput", "/docs/running#game-controllers"},
                      {"OpenEdTut", "/docs/editor"},
                      {"OpenTransl", "/docs/translating"}};

void Warn(const std::string& caption, const std::string& text)
{
    if (!MyGUI::Gui::getInstancePtr()) return;
    MyGUI::Message::Create("Message", Tr(caption), text, MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconWarning,
                           "Overlapped", true);
}

// The document's path below the folder above the data folder, else below the data folder.
std::string FindDoc(const std::string& rel)
{
    const std::string above = PathManager::DataDir + "/../" + rel, inside = PathManager::DataDir + "/" + rel;
    if (PathManager::FileExists(above)) return above;
    if (!PathManager::FileExists(inside)) LogO("Can't locate file: " + rel);
    return inside;
}
} // namespace

void CGui::ShowSaveFailed(const std::string& caption, const std::string& path)
{
    LogO("!Error: can't save " + path);
    Warn(caption, Tr("#{SaveFailed}") + "\n" + doctext::Plain(path));
}

void CGui::InitHelpLinks()
{
    editorPath = PathManager::BinDir + "/VL-Vazero3";
    for (const Link& l : Links)
        if (auto* b = Find<MyGUI::Button>(l.button); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnOpenUrl);
    if (auto* b = Find<MyGUI::Button>("BtnTrackEditor"); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::StartEditor);
}

// "OpenWelcome": the hints window of the first start, again, over the help window.
void CGui::OnHelpOpen(MyGUI::Widget*)
{
    MyGUI::Window* hints = pApp->mWndWelcome;
    if (!hints) return;
    hints->setVisible(true);
    MyGUI::LayerManager::getInstance().upLayerItem(hints);
}

void CGui::OnOpenUrl(MyGUI::Widget* w)
{
    if (!w) return;
    for (const Link& l : Links)
        if (w->getName() == l.button)
        {
            const std::string url = helpSite + l.page;
            if (auto* e = Find<MyGUI::EditBox>("OpenUrl", false)) e->setCaption(doctext::Plain(url));
            // the address goes to xdg-open as one argument; nothing reads it as a command
            if (!PathManager::OpenUrl(url)) LogO("!Error: can't open the web page: " + url);
        }
}

void CGui::StartEditor(MyGUI::Widget*)
{
    // the editor is its own program: started with no arguments from our folder, not waited for
    const int pid = vl::platform::StartProgram(editorPath, {}, PathManager::BinDir);
    if (pid > 0)
    {
        LogO("Track editor started: " + editorPath + "  pid " + std::to_string(pid));
        return;
    }
    LogO("!Error: can't start the track editor: " + editorPath);
    Warn("#{TrackEditor}", Tr("#{CantStartEditor}") + "\n" + doctext::Plain(editorPath));
}

void CGui::FillDocs()
{
    auto page = [&](const char* widget, const std::string& rel, bool fromLinks)
    {
        auto* e = Find<MyGUI::EditBox>(widget, false);
        if (!e) return;
        std::ifstream f(FindDoc(rel));
        if (!f) return; // the page keeps its text
        e->setMaxTextLength(MaxFileText);
        e->setCaption(doctext::Page(f, fromLinks));
        e->setVScrollPosition(0);
    };
    // the source tree names its read-me in capitals
    const std::string& d = PathManager::DataDir;
    const bool mixedCase = PathManager::FileExists(d + "/../Readme.md") || PathManager::FileExists(d + "/Readme.md");
    page("Readme", mixedCase ? "Readme.md" : "README.md", true);
    page("Changes", "docs/Changelog.md", false);
    page("Contributing", "docs/Contributing.md", false);
    if (auto* e = Find<MyGUI::EditBox>("Credits", false))
    {
        std::vector<std::string> cars;
        if (const vl::CarsXml* c = Cars())
            for (const vl::CarInfo& car : c->cars) cars.push_back(car.id);
        e->setMaxTextLength(MaxFileText);
        e->setCaption(doctext::Credits(PathManager::DataDir, cars));
        e->setVScrollPosition(0);
    }
}
