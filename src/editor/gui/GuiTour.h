#pragma once
#include <string>
#include <vector>

class App;
class CGui;
namespace Ogre
{
class RenderWindow;
}

// A look at every part of the editor's GUI: the main menu, each tab of the five windows,
// the mode windows and the pick and colour windows are shown in turn, one picture each
// ("--gui-tour=FOLDER"). For tests and for a look at a new layout.
class GuiTour
{
public:
    // The steps from the built GUI; false when the folder is empty or the GUI not built.
    bool Start(const std::string& folder, App* app, CGui* gui);
    bool Active() const { return at < steps.size(); }
    // Per frame after the track is loaded: shows a step, then saves it two frames later.
    // True when the last picture was saved.
    bool Update(Ogre::RenderWindow* window);
    size_t Steps() const { return steps.size(); }

private:
    struct Step
    {
        int kind; // a window kind, or -1 the main menu, -2 a mode window, -3 the pick, -4 the colour window
        int index; // tab or mode
        std::string name;
    };
    void Show(const Step& s);

    App* app = nullptr;
    CGui* gui = nullptr;
    std::string folder;
    std::vector<Step> steps;
    size_t at = 0;
    int wait = 0;
};
