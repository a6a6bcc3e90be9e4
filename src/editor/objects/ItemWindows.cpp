/*
 * Writes ready-made texts into the rows of the item windows through a table of text widgets, one
 * line per kind and one column per row. Bind must run before Show and SetColour, as it fills that
 * table.
 */
#include "objects/ItemWindows.h"
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_TextBox.h>

namespace
{
// In the order of Kind: the row number is added, so row 2 of Fluids is "flTxt2".
const char* const Prefix[ItemWindows::Kinds] = {"objTxt", "colTxt", "fldTxt", "flTxt", "emtTxt"};
std::string Tag(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
MyGUI::TextBox* Text(MyGUI::Gui* gui, const std::string& name)
{
    MyGUI::Widget* w = gui->findWidgetT(name, false);
    return w ? w->castType<MyGUI::TextBox>(false) : nullptr;
}
} // namespace

void ItemWindows::Bind(MyGUI::Gui* g)
{
    MyGUI::TextBox* f = g ? Text(g, "objTxt0") : nullptr;
    // One lookup stands in for all forty while the GUI is unchanged.
    if (g == gui && f == first) return;
    gui = g, first = f;
    for (auto& k : rows) k.fill(nullptr);
    if (!gui) return;
    for (int k = 0; k < Kinds; ++k)
        for (int r = 0; r < Rows; ++r) rows[size_t(k)][size_t(r)] = Text(gui, Prefix[k] + std::to_string(r));
}

void ItemWindows::Show(Kind kind, const std::vector<std::string>& texts)
{
    // Rows beyond the given texts are blanked, so no old value stays.
    for (size_t r = 0; r < size_t(Rows); ++r)
        if (MyGUI::TextBox* t = rows[size_t(kind)][r]) t->setCaption(r < texts.size() ? texts[r] : std::string());
}

void ItemWindows::SetColour(Kind kind, int row, Colour c)
{
    if (row < 0 || row >= Rows) return;
    if (MyGUI::TextBox* t = rows[size_t(kind)][size_t(row)]) t->setTextColour(MyGUI::Colour(c.r, c.g, c.b, 1.f));
}

std::string ItemWindows::Header(int picked, int count, int selected)
{
    // Counts from 1 for the user: picked 2 of 5 shows "3 / 5", but a selection shows its size
    // instead.
    if (picked < 0) return "#80FF80" + Tag("#{Road_New}") + "#B0D0B0     -";
    const std::string of = selected > 0 ? "#00FFFF" + Tag("#{Road_sel}  ") + std::to_string(selected)
                                        : std::to_string(picked + 1) + " / " + std::to_string(count);
    return "#A0D0FF" + Tag("#{Road_Cur}") + "#B0B0D0     " + of;
}
