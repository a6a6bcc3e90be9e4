/*
 * Ties int settings to combo boxes by item index. OptionCombos lists each widget with its setting
 * and item texts, Init fills one box from such an entry and hooks its change event, and a later
 * choice is written back to the setting by OnChange. Init has to come first, since the box and
 * setting pointers start out null.
 */
#include "game/gui/GuiOptionCombo.h"
#include "game/gui/GuiModes.h"
#include "common/log/Log.h"
#include "common/NameTables.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <cassert>

bool* ComboBinder::guiInitialised = nullptr;

std::vector<OptionCombo> OptionCombos(Settings& s)
{
    GameSetup& g = s.gui;
    return {
        {"CmbBoost", &g.boost_type, {"#{Never}", "#{FuelLap}", "#{FuelTime}", "#{Always}"}},
        {"CmbFlip", &g.flip_type, {"#{Never}", "#{FuelBoost}", "#{Always}"}},
        {"CmbDamage", &g.damage_type, {"#{None}", "#{Reduced}", "#{Normal}"}},
        {"CmbRewind", &g.rewind_type, {"#{None}", "#{Always}", "#{GoBackTime}"}},
        {"CmbGraphsType", &s.graphs_type, std::vector<std::string>(GraphTypeNames.begin(), GraphTypeNames.end())},
    };
}

bool ComboBinder::Init(MyGUI::Gui* gui, const OptionCombo& o)
{
    assert(gui && o.pI);
    name = o.widget;
    pInt = o.pI;
    MyGUI::Widget* w = gui->findWidgetT(name, false);
    combo = w ? w->castType<MyGUI::ComboBox>(false) : nullptr;
    if (!combo)
    {
        LogO("!Error: GUI combo box not found: " + name);
        return false;
    }
    combo->removeAllItems();
    auto& lang = MyGUI::LanguageManager::getInstance();
    for (const std::string& t : o.items) combo->addItem(lang.replaceTags(t));
    // a hand-edited settings file may hold any number; the item list decides
    const int ok = ClampComboIndex(*pInt, combo->getItemCount());
    if (ok != *pInt)
        LogO("!Warning: setting of " + name + " out of range: " + std::to_string(*pInt) + ", now " +
             std::to_string(ok));
    *pInt = ok;
    Update();
    // Init may run again on the same box; adding the handler only to an empty event keeps one
    // choice from calling OnChange twice.
    if (combo->eventComboChangePosition.empty())
        combo->eventComboChangePosition += MyGUI::newDelegate(this, &ComboBinder::OnChange);
    return true;
}

void ComboBinder::Update()
{
    if (combo && pInt && combo->getItemCount() > 0)
        combo->setIndexSelected(size_t(ClampComboIndex(*pInt, combo->getItemCount())));
}

void ComboBinder::OnChange(MyGUI::ComboBox*, size_t index)
{
    // ITEM_NONE is the largest size_t and would be stored as -1.
    if (!pInt || index == MyGUI::ITEM_NONE) return;
    *pInt = int(index);
    // The setting is already stored at this point; only the event is held back while the flag is
    // null or false.
    if (guiInitialised && *guiInitialised) eventChanged(this);
}
