/*
 * Sorts the meshes of the object folders into the rows of four lists and makes a chosen row the
 * next object to insert. MakeObjectListRows builds the rows and one flat list of names, which Bind
 * hands to the app. A selection is turned back into a name by cutting off the colour code, and the
 * place of that name in the flat list is the index given to the app. Choosing a category refills
 * the group list, and Step moves the selection from code and then follows the same path as a
 * click.
 */
#include "objects/ObjectLists.h"
#include "app/App.h"
#include "gui/CGui.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <algorithm>
#include <map>
#include <set>

namespace
{
const char* const DynamicColour = "#A0E0FF";
const char* const StaticColour = "#D0D0C8";
const char* const GroupColour = "#F0B0B0";
const char* const GroupedColour = "#E0E080";
constexpr size_t CodeLength = 7; // "#" and six hexadecimal digits before each row's name
constexpr int VisibleRows = 12;  // rows the tab's lists show at once

// A name shorter than four characters is its own key.
std::string GroupKey(const std::string& name) { return name.substr(0, 4); }
std::string RowName(const std::string& row) { return row.size() > CodeLength ? row.substr(CodeLength) : std::string(); }
} // namespace

// Each folder is read in two passes: the first parts dynamic from static meshes and counts the
// group keys, the second places the static ones. With "abcd1", "abcd2" and "wxyz1" in a folder,
// "abcd" becomes a category, the first two go to grouped and "wxyz1" gets a row of its own.
ObjectListRows MakeObjectListRows(const std::vector<ObjectFolderMeshes>& folders,
                                  bool (*isDynamic)(const std::string& name))
{
    ObjectListRows r;
    std::vector<std::string> dynamicNames, staticNames;
    std::set<std::string> listed;
    for (const ObjectFolderMeshes& f : folders)
    {
        if (!f.heading.empty()) r.categories.push_back(f.heading);
        std::vector<std::string> statics;
        std::map<std::string, int> groups; // per folder: groups never span folders
        for (const std::string& n : f.meshes)
        {
            // The set spans the folders, so a name found in two of them stays with the first.
            if (n.empty() || n == "sphere" || !listed.insert(n).second) continue;
            if (isDynamic && isDynamic(n))
            {
                r.dynamic.push_back(DynamicColour + n);
                dynamicNames.push_back(n);
                continue;
            }
            statics.push_back(n);
            ++groups[GroupKey(n)];
        }
        // The counts are complete only after the loop above, so no static mesh can be placed
        // before this point.
        for (const auto& [key, count] : groups)
            if (count > 1) r.categories.push_back(GroupColour + key);
        for (const std::string& n : statics)
        {
            staticNames.push_back(n);
            if (groups[GroupKey(n)] > 1) r.grouped.push_back(n);
            else r.statics.push_back(StaticColour + n);
        }
    }
    r.names = std::move(dynamicNames); // the dynamic meshes first, as their list comes first
    r.names.insert(r.names.end(), staticNames.begin(), staticNames.end());
    return r;
}

std::vector<std::string> CategoryRows(const std::vector<std::string>& grouped, const std::string& categoryRow)
{
    std::vector<std::string> rows;
    const std::string key = RowName(categoryRow);
    if (key.size() != 4) return rows; // a heading row chooses no group
    for (const std::string& n : grouped)
        if (n.size() >= 5 && n.compare(0, 4, key) == 0) rows.push_back(GroupedColour + n);
    return rows;
}

int SteppedRow(int selected, int step, int count)
{
    if (count <= 0) return -1;
    // Held at the ends, not wrapped: in 8 rows, 5 plus 10 gives 7 and 0 minus 1 gives 0.
    return std::clamp(selected + step, 0, count - 1);
}

void ObjectLists::Bind(MyGUI::Gui* gui, App* a)
{
    app = a;
    const char* const names[Lists] = {"ObjListDyn", "ObjListSt", "ObjListBld", "ObjListCat"};
    for (int k = 0; k < Lists; ++k)
    {
        MyGUI::Widget* w = gui ? gui->findWidgetT(names[k], false) : nullptr;
        lists[k] = w ? w->castType<MyGUI::ListBox>(false) : nullptr;
        // A list that is not in the layout stays null, and the other methods test for that.
        if (!lists[k]) continue;
        lists[k]->removeAllItems();
        lists[k]->eventListChangePosition +=
            MyGUI::newDelegate(this, k == Category ? &ObjectLists::OnCategorySelect : &ObjectLists::OnSelect);
    }
    if (!app) return;
    const ObjectListRows rows = app->ScanObjectFolders();
    // OnSelect searches objectNames for a row's name, so it has to come from the same scan as the
    // rows.
    app->objectNames = rows.names;
    app->categoryObjects = grouped = rows.grouped;
    // In the order of List; the Grouped list has no rows here, since OnCategorySelect fills it.
    const std::vector<std::string>* fill[] = {&rows.dynamic, &rows.statics, nullptr, &rows.categories};
    for (int k = 0; k < Lists; ++k)
        if (lists[k] && fill[k])
            for (const std::string& row : *fill[k]) lists[k]->addItem(row);
}

void ObjectLists::OnSelect(MyGUI::ListBox* sender, size_t index)
{
    if (!sender || !app || sender->getItemCount() == 0) return;
    // Clearing the other lists leaves one selection at most among the three, which Step relies on
    // to find its list.
    for (MyGUI::ListBox* l : {lists[Dynamic], lists[Static], lists[Grouped]})
        if (l && l != sender) l->setIndexSelected(MyGUI::ITEM_NONE);
    // A click below the last row gives ITEM_NONE; the first row is taken then, and shown as
    // selected.
    if (index == MyGUI::ITEM_NONE || index >= sender->getItemCount())
    {
        index = 0;
        sender->setIndexSelected(0);
    }
    const std::string name = RowName(sender->getItemNameAt(index).asUTF8());
    const auto& names = app->objectNames;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return;
    // The index counts through dynamic and static names together, so it differs from the row
    // number in the clicked list.
    app->SelectNewObject(int(it - names.begin()));
    if (app->gui) app->gui->SetPreviewMesh(name + ".mesh", "");
    LogO("New object: " + name);
}

void ObjectLists::OnCategorySelect(MyGUI::ListBox* sender, size_t index)
{
    MyGUI::ListBox* bld = lists[Grouped];
    if (!sender || !bld) return;
    // The old group goes first, so choosing a heading row leaves the list empty.
    bld->removeAllItems();
    if (sender->getItemCount() == 0) return;
    if (index == MyGUI::ITEM_NONE || index >= sender->getItemCount()) index = 0;
    for (const std::string& row : CategoryRows(grouped, sender->getItemNameAt(index).asUTF8())) bld->addItem(row);
    LogO("Object group: " + RowName(sender->getItemNameAt(index).asUTF8()) + ", " +
         std::to_string(bld->getItemCount()) + " objects");
}

bool ObjectLists::Shown() const { return lists[Dynamic] && lists[Dynamic]->getInheritedVisible(); }

void ObjectLists::Step(int step)
{
    MyGUI::ListBox* list = nullptr;
    for (MyGUI::ListBox* l : {lists[Dynamic], lists[Static], lists[Grouped]})
        if (l && l->getIndexSelected() != MyGUI::ITEM_NONE) list = l;
    if (!list || list->getItemCount() == 0) return;
    const int row = SteppedRow(int(list->getIndexSelected()), step, int(list->getItemCount()));
    list->setIndexSelected(size_t(row));
    // Scrolls so that the row is the last one visible: row 15 puts row 4 at the top, while rows 0
    // to 11 show the list from its start.
    list->beginToItemAt(size_t(row < VisibleRows ? 0 : row - (VisibleRows - 1)));
    // Setting the selection from code raises no MyGUI event, so the handler is called directly.
    OnSelect(list, size_t(row));
}
