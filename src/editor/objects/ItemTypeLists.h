#pragma once
#include <cstddef>

namespace MyGUI
{
class Gui;
class ListBox;
} // namespace MyGUI
class App;

// The objects tab's "FluidsList" (the fluids table's types) and "ParticlesList" (the
// emitters' particle systems). A choice changes the picked fluid box or emitter, or,
// with none in the scene, the type of the next one.
class ItemTypeLists
{
public:
    void Bind(MyGUI::Gui* gui, App* app); // after each GUI build: fills the lists
    void OnFluidSelect(MyGUI::ListBox* sender, size_t index);
    void OnParticleSelect(MyGUI::ListBox* sender, size_t index);

private:
    App* app = nullptr;
};
