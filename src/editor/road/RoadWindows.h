#pragma once
#include <array>
#include <functional>
#include <string>

namespace MyGUI
{
class Gui;
class ImageBox;
class TextBox;
class Widget;
class Window;
} // namespace MyGUI
class SplineRoad;

// What the road windows show besides the road itself.
struct RoadWindowState
{
    float angleStep = 0.f;
    int roadIndex = 0, roads = 1;
    bool secondPos = false;
};

// The texts of the "RoadCur", "RoadStats" and "StartWnd" windows, and the road list buttons.
// The widgets are found again whenever the GUI was built anew.
class RoadWindows
{
public:
    struct Buttons
    {
        std::function<void()> add, del, prev, next;
    };
    void Bind(MyGUI::Gui* gui, const Buttons& b); // every frame: cheap when nothing changed
    void ShowRoad(const SplineRoad& r, const RoadWindowState& s);
    void ShowStart(const SplineRoad& r, const RoadWindowState& s);

    static constexpr int Rows = 14, StatRows = 11, StartRows = 6;

private:
    void OnButton(MyGUI::Widget* w);
    MyGUI::Gui* gui = nullptr;
    MyGUI::Window *roadCur = nullptr, *roadStats = nullptr, *startWnd = nullptr;
    std::array<MyGUI::TextBox*, Rows> txt{}, val{}, key{};
    std::array<MyGUI::ImageBox*, Rows> img{};
    std::array<MyGUI::TextBox*, StatRows> stTxt{}, stVal{};
    std::array<MyGUI::TextBox*, StartRows> start{};
    Buttons buttons;
    bool fixedSet = false, statLabelsSet = false; // once per run
};
