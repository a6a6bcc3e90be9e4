#pragma once
// The combo boxes of the race-setup and debug pages: a setting that is an item index.
#include <MyGUI_Delegate.h>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class ComboBox;
} // namespace MyGUI
class Settings;

struct OptionCombo
{
    const char* widget;
    int* pI;
    std::vector<std::string> items; // language tags or plain names, in item order
};
std::vector<OptionCombo> OptionCombos(Settings& s);

// Binds an int setting to a combo box with a fixed item list. Owns neither.
class ComboBinder
{
public:
    static bool* guiInitialised; // until it is true, a choice stores but fires nothing

    MyGUI::ComboBox* combo = nullptr;
    int* pInt = nullptr;
    std::string name;
    MyGUI::delegates::CMultiDelegate1<ComboBinder*> eventChanged;

    // Fills the items (tags translated), limits the setting to them and selects its item.
    // False when the GUI lacks the combo box.
    bool Init(MyGUI::Gui* gui, const OptionCombo& o);
    void Update(); // the setting's item selected again, nothing fired
    void Unbind() { combo = nullptr; }

private:
    void OnChange(MyGUI::ComboBox* cmb, size_t index);
};
