#pragma once
#include "MaterialTweak.h"
#include "SliderValue.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class EditBox;
class ListBox;
} // namespace MyGUI
class MaterialHost;
class SettingsCom;

// The material editor window ("MaterialsWnd"): the list of the data's lit materials with
// its filter, one loaded material on sliders with its description, and saving. The game
// and the editor each own one; the host and the settings outlive it.
class MaterialEditor
{
public:
    MaterialEditor(MaterialHost* host, SettingsCom* settings);

    void Init(MyGUI::Gui* gui); // binds the window's widgets, built from "MaterialEditor.layout"
    void Forget();              // the layouts are gone: no pointers into them
    void UpdateInfo();          // the material of tweak.mtr on the sliders and in "MtrInfo"
    void UpdateList();          // "TweakMtr" from the data's material files, filtered
    void OnFindChanged(MyGUI::EditBox* ed);
    void OnSelected(MyGUI::ListBox* list, size_t index);
    // Where "MtrSave" writes a material; empty for a name that can't be a file name.
    static std::string SavePath(const std::string& cacheDir, const std::string& material);

    std::string name;         // the material being edited; empty: none (no loaded lit material)
    vl::MaterialTweak values; // what its sliders show
    std::map<std::string, SliderValue> sliders;     // by widget name
    std::vector<std::string> names;                 // file header lines and the names found in each file
    std::vector<std::pair<std::string, std::string>> colours; // name fragment, colour code

private:
    void ReadNames();
    void OnSliderChanged(SliderValue* sv);
    void OnLoad(MyGUI::Widget*);
    void OnSave(MyGUI::Widget*);
    void OnSaveAll(MyGUI::Widget*);

    MaterialHost* host = nullptr;
    SettingsCom* settings = nullptr;
    MyGUI::Gui* gui = nullptr;
    bool scanPending = true; // the files are read on the first list update only
    MyGUI::EditBox *edInfo = nullptr, *edFind = nullptr;
    MyGUI::ListBox* list = nullptr;
};
