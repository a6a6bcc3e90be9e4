/*
 * Asks for each widget type before registering it, so a repeated call changes nothing; the GUI's
 * factory manager must already exist.
 */
#include "WidgetFactories.h"
#include "MultiList2.h"
#include "Slider.h"
#include <MyGUI_FactoryManager.h>

namespace vl
{
void RegisterWidgetFactories()
{
    auto& f = MyGUI::FactoryManager::getInstance();
    if (!f.isFactoryExist("Widget", MyGUI::MultiList2::getClassTypeName()))
        f.registerFactory<MyGUI::MultiList2>("Widget");
    if (!f.isFactoryExist("Widget", MyGUI::Slider::getClassTypeName()))
        f.registerFactory<MyGUI::Slider>("Widget");
}
}  // namespace vl
