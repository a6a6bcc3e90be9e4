#pragma once
// The common GUI's widget lookup, for its own source files.
#include "CGuiCom.h"
#include <MyGUI_Gui.h>

template <class T> T* CGuiCom::Find(const std::string& name, bool throwError) const
{
    if (!gui) return nullptr;
    MyGUI::Widget* w = gui->findWidgetT(name, throwError);
    return w ? w->castType<T>(throwError) : nullptr;
}
