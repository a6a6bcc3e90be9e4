#pragma once
#include <string>
#include <vector>

class App;
class CGui;
namespace MyGUI
{
class Widget;
}

// A short script of what a track author does in the GUI, run by the program itself
// ("--gui-press=FILE"): open a window's tab, click a widget by name (a mouse click at its
// middle, through the editor's own mouse handling), type into an edit box, select the
// current road's points, wait, save. One step a frame once the track is loaded; the
// program quits after the last step. Lines:
//   open WINDOW TAB [SUBTAB]   window: track, edit, help, options, materials
//   click NAME | type NAME TEXT | selectroad | wait FRAMES | save   (# starts a comment)
//   slide NAME SHARE           a click on a slider at SHARE (0 left end, 1 right end)
//   header LIST COLUMN         a click on the header of a list's column (0 the first)
//   clickin NAME FX FY         a click inside NAME at shares FX, FY of its width and height
//   select LIST TEXT           the list box row, combo item or tab that shows TEXT, as a click on it would
//   camera                     logs the camera's position and direction
//   rects NAME                 logs NAME's parent, then the shown widgets beside NAME: name,
//                              screen rectangle, text width
//   pace                       logs the road's pace notes and how many of them are shown
//   cursor                     logs the mode's box cursor (the focus key's target): position, size
//   text NAME                  logs a text box's caption, its line breaks as "|"
//   turn NAME                  logs how far a turning image is turned (radians) and its centre
//   fits NAME                  logs a text box's screen rectangle and its text's width and height
//   rows NAME                  logs a list box's rows, between them "|"
//   image NAME                 logs an image box's texture and whether it is shown
//   weather                    logs the weather's particles, fall direction and the shaders' wind
//   key NAME [alt]             an SDL key name pressed and released, Alt held with alt
//   down NAME | up NAME        the key pressed, and released at a later step: held between
//   wheel NOTCHES              the mouse wheel turned, positive away from the user
//   mouse X Y                  the pointer to shares X, Y of the window's width and height
//   drag DX DY                 the pointer moved by shares DX, DY, as a hand moves it (with
//                              the motion that mouse editing reads)
//   press BUTTON | release BUTTON   left, right or middle, where the pointer is
//   answer BUTTON              the open message box's button clicked (Ok, Yes, No), its
//                              caption logged first
//   title                      logs the window's title
//   tree NAME                  logs NAME and the shown widgets inside it: name, screen rectangle
//                              ("hidden" for a hidden NAME)
//   tab NAME                   logs the chosen tab of a tab control, or row of a list box
//   resize W H                 the render window resized to W x H pixels, as by its border
class GuiPress
{
public:
    bool Start(const std::string& file, App* app, CGui* gui); // false: no such file or no steps
    bool Active() const { return at < steps.size(); }
    bool Update(); // per frame while no track work is pending; false once all steps are done

private:
    struct Step
    {
        std::string verb, name, text;
        int a = 0, b = -1;
        float x = 0.5f, y = 0.5f;
    };
    bool Run(const Step& s);
    bool Click(const std::string& name, float fx = 0.5f);
    bool ClickWidget(MyGUI::Widget* w, float fx = 0.5f, float fy = 0.5f);
    bool ClickHeader(const std::string& name, int column);
    MyGUI::Widget* ClickAt(int x, int y); // what the pointer was over
    static bool Inside(const MyGUI::Widget* w, const MyGUI::Widget* in);
    bool Select(const std::string& list, const std::string& text);
    void LogCamera();
    bool LogCursor();
    bool LogPhysics();
    bool LogRects(const std::string& name);
    bool LogTree(const std::string& name);
    bool LogWeather();
    bool Key(const std::string& name, bool alt);
    bool Hold(const std::string& name, bool down);
    void Send(bool down, int scancode);
    bool MouseTo(float fx, float fy);
    bool MouseBy(float dx, float dy);
    bool Button(const std::string& name, bool down);
    bool Answer(const std::string& button);

    App* app = nullptr;
    CGui* gui = nullptr;
    std::vector<Step> steps;
    size_t at = 0;
    int wait = 0;
};
