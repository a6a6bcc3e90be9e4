/*
 * Loads a MyGUI layout file, finds its main widget and looks up named widgets in it for binding.
 * LoadLayout has to come before BindWidgetT, because it sets the name prefix and root widgets that
 * the search uses. When something isn't found, both log a warning and then throw, create a
 * placeholder or carry on without a widget, depending on their flags.
 */
#include "BaseLayout.h"
#include <MyGUI_Gui.h>
#include <MyGUI_LayoutManager.h>
#include <MyGUI_LogManager.h>
#include <MyGUI_Diagnostic.h>
#include <MyGUI_SkinManager.h>
#include <atomic>

namespace wraps
{
namespace
{
// A new number for each load keeps widget names distinct when the same layout is loaded several
// times.
std::string NextPrefix()
{
    static std::atomic<unsigned> counter{0};
    return "BaseLayout" + std::to_string(++counter) + "_";
}
}  // namespace

// Child layouts are owned here and deleted newest first, before this layout's own widgets are
// unloaded. An empty layoutFile means there is nothing to unload, and the parent's widget is left
// alone.
BaseLayout::~BaseLayout()
{
    for (auto it = childLayouts.rbegin(); it != childLayouts.rend(); ++it) delete *it;
    childLayouts.clear();
    if (!layoutFile.empty()) MyGUI::LayoutManager::getInstance().unloadLayout(rootWidgets);
    rootWidgets.clear();
}

void BaseLayout::LoadLayout(const std::string& layout, MyGUI::Widget* parent, bool throwErrors, bool placeholders)
{
    layoutFile = layout;
    // Without a file the parent itself serves as main widget; rootWidgets stays empty, so
    // BindWidgetT finds nothing by name.
    if (layoutFile.empty())
    {
        mainWidget = parent;
        return;
    }
    namePrefix = NextPrefix();
    rootWidgets = MyGUI::LayoutManager::getInstance().loadLayout(layoutFile, namePrefix, parent);
    // The prefix is part of the name: with "BaseLayout3_" the main widget is "BaseLayout3__Main"
    // or "BaseLayout3_Root". The first match in load order wins.
    for (MyGUI::Widget* w : rootWidgets)
        if (w->getName() == namePrefix + "_Main" || w->getName() == namePrefix + "Root")
        {
            mainWidget = w;
            ApplySnapTo(w);
            return;
        }
    MYGUI_LOG(Warning, "Root widget with name '" << "_Main" << "' or '" << "Root" << "'  not found. ["
                                                  << layoutFile << "]");
    if (throwErrors)
    {
        MYGUI_EXCEPT("No root widget. ['" << layoutFile << "]");
    }
    if (placeholders) mainWidget = MakePlaceholder(MyGUI::Widget::getClassTypeName(), parent);
}

// Searches the roots in order and stops at the first widget of that name. One of the wrong type is
// treated like a missing one, so the caller can cast the result to the requested type.
MyGUI::Widget* BaseLayout::BindWidgetT(const std::string& name, const std::type_info& info, const std::string& type,
                                       bool throwErrors,
                                       bool placeholders)
{
    MyGUI::Widget* found = nullptr;
    for (MyGUI::Widget* root : rootWidgets)
        if ((found = root->findWidget(namePrefix + name))) break;

    if (found && found->isType(info)) return found;
    if (found)
        MYGUI_LOG(Warning, "Widget with name '" << name << "' have wrong type ('" << found->getTypeName()
                                                << "instead of '" << type << "'). [" << layoutFile << "]");
    else
        MYGUI_LOG(Warning, "Widget with name '" << name << "' not found. [" << layoutFile << "]");

    if (throwErrors)
    {
        MYGUI_EXCEPT("Can't assign widget with name '" << name << "'. [" << layoutFile << "]");
    }
    return placeholders ? MakePlaceholder(type, mainWidget) : nullptr;
}

// The empty coordinates give the placeholder zero size; without a parent it is created as a root
// widget.
MyGUI::Widget* BaseLayout::MakePlaceholder(const std::string& type, MyGUI::Widget* parent)
{
    const std::string skin = MyGUI::SkinManager::getInstance().getDefaultSkin();
    if (parent) return parent->createWidgetT(type, skin, MyGUI::IntCoord(), MyGUI::Align::Default);
    return MyGUI::Gui::getInstance().createWidgetT(type, skin, MyGUI::IntCoord(), MyGUI::Align::Default, "");
}

// Places the widget within its parent, each axis on its own. In a parent 800 wide, a widget 200
// wide gets left 600 for right, 300 for centre, and 0 with width 800 for stretch. Without the
// "SnapTo" string the layout's coordinates stay.
void BaseLayout::ApplySnapTo(MyGUI::Widget* w)
{
    if (!w->isUserString("SnapTo")) return;
    const MyGUI::Align a = MyGUI::Align::parse(w->getUserString("SnapTo"));
    const MyGUI::IntSize p = w->getParentSize();
    MyGUI::IntCoord c = w->getCoord();
    if (a.isHStretch()) c.left = 0, c.width = p.width;
    else if (a.isLeft()) c.left = 0;
    else if (a.isRight()) c.left = p.width - c.width;
    else c.left = (p.width - c.width) / 2;
    if (a.isVStretch()) c.top = 0, c.height = p.height;
    else if (a.isTop()) c.top = 0;
    else if (a.isBottom()) c.top = p.height - c.height;
    else c.top = (p.height - c.height) / 2;
    w->setCoord(c);
}
}  // namespace wraps
