#pragma once
// The game's GUI over its real layouts and shipped data, in the GUI tests' window,
// with a throw-away user folder; the pages are used through their widgets.
#include "MenuAppTest.h"
#include "common/data/DataSets.h"
#include "game/gui/CGui.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

class GamePage : public MenuAppTest
{
protected:
    GamePage() : MenuAppTest("page") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        app->sc->data->LoadPaints(false); // as the App's start-up loads the tables
    }
    // A page of the game window, as its shortcut key opens it.
    void ShowGameTab(int tab)
    {
        app->pSet->menu = MenuSingle;
        gui->GuiShortcut(MenuSingle, tab, -2, -1);
        win->Render();
    }
    // Some shown text of the GUI (a message box's too) holds `part`.
    static bool Shows(const std::string& part)
    {
        for (auto e = MyGUI::Gui::getInstance().getEnumerator(); e.next();)
            if (Holds(e.current(), part)) return true;
        return false;
    }
    static bool Holds(MyGUI::Widget* w, const std::string& part)
    {
        if (!w->getVisible()) return false;
        if (auto* t = w->castType<MyGUI::TextBox>(false); t && t->getCaption().asUTF8().find(part) != std::string::npos)
            return true;
        for (size_t i = 0; i < w->getChildCount(); ++i)
            if (Holds(w->getChildAt(i), part)) return true;
        return false;
    }
    static std::string ReadFile(const std::filesystem::path& p)
    {
        std::ifstream f(p);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};
