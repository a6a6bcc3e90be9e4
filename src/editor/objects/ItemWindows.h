#pragma once
#include <array>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class TextBox;
} // namespace MyGUI

// The rows of the item mode windows ("ObjectsWnd", "CollectsWnd", "FieldsWnd",
// "FluidsWnd"): what is picked, or the template of the next item, and its values.
// The texts are made by the caller; the widgets are found again after a GUI rebuild.
class ItemWindows
{
public:
    enum Kind
    {
        Objects,
        Collects,
        Fields,
        Fluids,
        Emitters,
        Kinds
    };
    static constexpr int Rows = 8;
    void Bind(MyGUI::Gui* gui); // every frame: cheap when nothing changed
    void Show(Kind kind, const std::vector<std::string>& rows);
    struct Colour
    {
        float r, g, b;
    };
    void SetColour(Kind kind, int row, Colour c); // of the row's text outside its colour codes

    // Row 0: "#{Road_New}" for the template (picked -1), else the picked number of count.
    static std::string Header(int picked, int count, int selected = 0);

private:
    MyGUI::Gui* gui = nullptr;
    MyGUI::TextBox* first = nullptr; // "objTxt0", to notice a rebuilt GUI
    std::array<std::array<MyGUI::TextBox*, Rows>, Kinds> rows{};
};
