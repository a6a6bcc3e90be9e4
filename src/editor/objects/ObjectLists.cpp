#include "objects/ObjectLists.h"
#include "app/App.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <algorithm>

void ObjectLists::Bind(MyGUI::Gui* gui, App* a)
{
    app = a;
    const char* const names[2] = {"ObjListDyn", "ObjListSt"};
    for (int k = 0; k < 2; ++k)
    {
        MyGUI::Widget* w = gui ? gui->findWidgetT(names[k], false) : nullptr;
        lists[k] = w ? w->castType<MyGUI::ListBox>(false) : nullptr;
        if (!lists[k]) continue;
        lists[k]->removeAllItems();
        lists[k]->eventListChangePosition += MyGUI::newDelegate(this, &ObjectLists::OnSelect);
    }
    if (!app) return;
    app->LoadObjectNames();
    for (const std::string& n : app->objectNames)
    {
        const bool dynamic = PathManager::FileExists(PathManager::DataDir + "/models/objects/" + n + ".bullet");
        if (MyGUI::ListBox* l = lists[dynamic ? 0 : 1]) l->addItem((dynamic ? "#A0FFA0" : "#E0E080") + n);
    }
}

void ObjectLists::OnSelect(MyGUI::ListBox* sender, size_t index)
{
    if (!sender || !app || sender->getItemCount() == 0) return;
    for (MyGUI::ListBox* l : lists)
        if (l && l != sender) l->setIndexSelected(MyGUI::ITEM_NONE);
    if (index == MyGUI::ITEM_NONE || index >= sender->getItemCount())
    {
        index = 0;
        sender->setIndexSelected(0);
    }
    const std::string text = sender->getItemNameAt(index).asUTF8();
    const std::string name = text.size() > 7 ? text.substr(7) : std::string();
    const auto& names = app->objectNames;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return;
    app->SelectNewObject(int(it - names.begin()));
    LogO("New object: " + name);
}
