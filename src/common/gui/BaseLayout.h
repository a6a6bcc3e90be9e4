#pragma once
#include <MyGUI_Widget.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace wraps
{
// Loads a layout under a per-instance name prefix, finds its root widget and binds
// named children, with placeholders for missing ones.
class BaseLayout
{
public:
    virtual ~BaseLayout();

protected:
    void LoadLayout(const std::string& layout, MyGUI::Widget* parent, bool throwErrors, bool placeholders);
    template <class T> T* BindWidget(const std::string& name, bool throwErrors, bool placeholders)
    {
        return static_cast<T*>(BindWidgetT(name, typeid(T), T::getClassTypeName(), throwErrors, placeholders));
    }
    MyGUI::Widget* MakePlaceholder(const std::string& type, MyGUI::Widget* parent);
    static void ApplySnapTo(MyGUI::Widget* w);

    std::string layoutFile;
    std::string namePrefix;                   // unique per instance, ends with "_"
    MyGUI::VectorWidgetPtr rootWidgets;
    MyGUI::Widget* mainWidget = nullptr;
    std::vector<BaseLayout*> childLayouts;    // owned

private:
    MyGUI::Widget* BindWidgetT(const std::string& name, const std::type_info& info, const std::string& type,
                               bool throwErrors,
                               bool placeholders);
};
}  // namespace wraps
