#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class ListBox;
} // namespace MyGUI
class App;

// What the object folders offer, as the objects tab lists it. Names sharing their first
// four letters within one folder form a group: a row of "ObjListCat", whose choice lists
// the group in "ObjListBld"; every other static mesh has its own row in "ObjListSt".
struct ObjectFolderMeshes
{
    std::string heading;             // a row of "ObjListCat" before the folder, empty: none
    std::vector<std::string> meshes; // names without ".mesh", sorted
};
struct ObjectListRows
{
    std::vector<std::string> dynamic, statics, categories; // rows, with their colour codes
    std::vector<std::string> names;     // every mesh offered: the dynamic ones, then the static
    std::vector<std::string> grouped;   // the static meshes in groups, for "ObjListBld"
};
// isDynamic: the mesh has a physics file. A name already listed is not listed again.
ObjectListRows MakeObjectListRows(const std::vector<ObjectFolderMeshes>& folders,
                                  bool (*isDynamic)(const std::string& name));
// The rows of "ObjListBld" for a category row's text (colour code included).
std::vector<std::string> CategoryRows(const std::vector<std::string>& grouped, const std::string& categoryRow);
// The row a step moves to in a list of count rows, held within it; -1 for an empty list.
int SteppedRow(int selected, int step, int count);

// The objects tab's lists: "ObjListDyn", "ObjListSt", "ObjListBld" choose the next
// object and only one of them keeps a selection; "ObjListCat" fills "ObjListBld".
class ObjectLists
{
public:
    enum List
    {
        Dynamic,
        Static,
        Grouped,
        Category,
        Lists
    };
    void Bind(MyGUI::Gui* gui, App* app); // after each GUI build: fills the lists
    void OnSelect(MyGUI::ListBox* sender, size_t index);
    void OnCategorySelect(MyGUI::ListBox* sender, size_t index);
    bool Shown() const; // the objects tab is open
    // The last object list with a selection moves by step rows, held at its ends.
    void Step(int step);

private:
    App* app = nullptr;
    MyGUI::ListBox* lists[Lists] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<std::string> grouped;
};
