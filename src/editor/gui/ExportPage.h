#pragma once
#include "common/gui/Check.h"
#include "common/gui/SliderValue.h"
#include <array>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class TextBox;
} // namespace MyGUI
class App;
namespace vl
{
struct RorExport;
}

// The export page's values: the two export switches and the friction of the settings,
// the loaded scene's RoR parameters, which an export reads and the scene file keeps.
// The binders outlive the widgets, which go with the GUI.
class ExportPage
{
public:
    explicit ExportPage(App* app); // app, its settings and its scene outlive the page

    void Init(MyGUI::Gui* gui, std::vector<std::string>& missing);
    void Destroy();         // the widgets are gone
    void Update();          // the widgets from the values, after a load
    void UpdateRoadLayerText();

private:
    void OnRoadLayer(SliderValue*) { UpdateRoadLayerText(); }
    vl::RorExport* Par() const;

    App* app = nullptr;
    MyGUI::TextBox* roadLayTxt = nullptr;
    std::array<Check, 3> checks;       // export on load, copy data, bridge pillars
    std::array<SliderValue, 19> sliders; // friction, then the scene's in the page's order
};
