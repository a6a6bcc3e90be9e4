#pragma once
// The editor GUI's widget lookup, for the files that build its pages.
#include "common/log/Log.h"
#include "gui/CGui.h"
#include <MyGUI_Gui.h>
#include <MyGUI_Widget.h>

template <class T> T* CGui::Find(const std::string& name, bool required)
{
    MyGUI::Widget* w = mGui ? mGui->findWidgetT(name, false) : nullptr;
    T* t = w ? w->castType<T>(false) : nullptr;
    // A damaged layout set costs that widget's use, never the editor.
    if (!t && required)
    {
        LogO("!Error: GUI widget missing or of another kind: " + name);
        guiErrors.push_back(name);
    }
    return t;
}
