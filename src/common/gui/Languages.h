#pragma once
#include <MyGUI_UString.h>
#include <cstddef>
#include <map>
#include <string>

namespace MyGUI
{
class ComboBox;
}

namespace vl
{
// Code to display name (in the current language) of every language the GUI has.
using LanguageNames = std::map<std::string, MyGUI::UString>;
LanguageNames GuiLanguages();
// The combo's items are the names, in code order; the current code's is selected.
void FillLanguageCombo(MyGUI::ComboBox* combo, const LanguageNames& names, const std::string& current);
// The code of the item at index; of equal names the last; empty for no item or no name.
std::string LanguageOfItem(MyGUI::ComboBox* combo, size_t index, const LanguageNames& names);
} // namespace vl
