#pragma once
#include <cstddef>

namespace MyGUI
{
class Gui;
class ListBox;
} // namespace MyGUI
class App;

// The objects tab's lists of what Insert places: "ObjListDyn" the objects with a physics
// file, "ObjListSt" the static ones. A row shows a 7-character colour code and the mesh
// name; choosing it makes that mesh the next object, and only one list keeps a selection.
class ObjectLists
{
public:
    void Bind(MyGUI::Gui* gui, App* app); // after each GUI build: fills the lists
    void OnSelect(MyGUI::ListBox* sender, size_t index);

private:
    App* app = nullptr;
    MyGUI::ListBox* lists[2] = {nullptr, nullptr};
};
