#pragma once
// Widget lookups of the edit window's tabs: a missing widget, or one of another kind, is
// logged and named in the tab's list of missing widgets, and costs only its own use.
#include "common/log/Log.h"
#include <MyGUI.h>
#include <string>
#include <vector>

template <class T> T* FindTabWidget(MyGUI::Gui* gui, const char* name, std::vector<std::string>* missing)
{
    MyGUI::Widget* w = gui ? gui->findWidgetT(name, false) : nullptr;
    T* t = w ? w->castType<T>(false) : nullptr;
    if (!t)
    {
        LogO(std::string("!Error: GUI widget missing or of another kind: ") + name);
        if (missing) missing->push_back(name);
    }
    return t;
}

// The click handler of a button, bound once.
template <class Tab>
void BindTabClick(MyGUI::Gui* gui, std::vector<std::string>* missing, const char* name, Tab* tab,
                  void (Tab::*handler)(MyGUI::Widget*))
{
    if (auto* b = FindTabWidget<MyGUI::Widget>(gui, name, missing); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(tab, handler);
}
