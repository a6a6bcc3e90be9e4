/*
 * Fills the fluid and particle lists of the GUI and turns a click in them into a change of the
 * scene or of the next item's type. Bind puts in the rows with a colour code before each name and
 * hooks up the two handlers. Each handler gets the plain name back through ChosenRow, then either
 * renames the picked item and raises its refresh flag, or stores the name for the next insert.
 */
#include "objects/ItemTypeLists.h"
#include "app/App.h"
#include "common/data/FluidsXml.h"
#include "common/gui/CGuiCom.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "gui/CGui.h"
#include <MyGUI_Gui.h>
#include <MyGUI_ListBox.h>
#include <cctype>

namespace
{
// The colour of a name by what it holds, as the editor's other lists show it.
std::string NameColour(App* app, const std::string& name)
{
    const CGuiCom* com = app->gui ? app->gui->Com() : nullptr;
    return com ? com->MatNameColor(name) : "#A0C0E0";
}
std::string Lower(std::string s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

MyGUI::ListBox* FindList(MyGUI::Gui* gui, const char* name)
{
    // With false neither the search nor the cast throws: an absent or differently typed widget
    // gives null, and the caller skips that list.
    MyGUI::Widget* w = gui ? gui->findWidgetT(name, false) : nullptr;
    return w ? w->castType<MyGUI::ListBox>(false) : nullptr;
}
// The chosen row, 0 for none or one past the end; false: the list is empty.
bool ChosenRow(MyGUI::ListBox* list, size_t& index, std::string& name)
{
    if (!list || list->getItemCount() == 0) return false;
    if (index == MyGUI::ITEM_NONE || index >= list->getItemCount()) index = 0;
    name = list->getItemNameAt(index).asUTF8();
    // Takes off the colour code that Bind put before the name: "#A0C0E0abc" gives "abc", and a row
    // of seven characters or fewer gives an empty name.
    if (!name.empty() && name[0] == '#') name = name.size() > 7 ? name.substr(7) : std::string();
    return true;
}
} // namespace

void ItemTypeLists::Bind(MyGUI::Gui* gui, App* a)
{
    app = a;
    if (MyGUI::ListBox* l = FindList(gui, "FluidsList"))
    {
        l->removeAllItems();
        l->eventListChangePosition += MyGUI::newDelegate(this, &ItemTypeLists::OnFluidSelect);
        if (app && app->scene && app->scene->pFluidsXml)
            for (const auto& f : app->scene->pFluidsXml->fls) l->addItem(NameColour(app, f.name) + f.name);
    }
    if (MyGUI::ListBox* l = FindList(gui, "ParticlesList"))
    {
        l->removeAllItems();
        l->eventListChangePosition += MyGUI::newDelegate(this, &ItemTypeLists::OnParticleSelect);
        // The names must be loaded before the loop below reads them.
        if (app) app->LoadParticleNames();
        if (app)
            for (const std::string& n : app->particleNames) l->addItem(NameColour(app, Lower(n)) + n);
    }
}

void ItemTypeLists::OnFluidSelect(MyGUI::ListBox* sender, size_t index)
{
    std::string name;
    if (!app || !app->scene || !ChosenRow(sender, index, name)) return;
    auto& boxes = app->scene->fluids;
    // The picked index may be -1 or past the end of the list, so both ends are tested before it is
    // used.
    if (!boxes.empty() && app->pickedFluid >= 0 && size_t(app->pickedFluid) < boxes.size())
    {
        vl::FluidBox& b = boxes[size_t(app->pickedFluid)];
        // The row number becomes the id, so the rows must keep the order of pFluidsXml->fls.
        b.id = int(index), b.name = name;
        app->fluidsRefresh = true;
        LogO("Fluid " + std::to_string(app->pickedFluid + 1) + " is now " + name);
        return;
    }
    app->newFluidName = name;
    LogO("New fluid: " + name);
}

void ItemTypeLists::OnParticleSelect(MyGUI::ListBox* sender, size_t index)
{
    std::string name;
    if (!app || !app->scene || !ChosenRow(sender, index, name)) return;
    // Stored in both cases, whether an emitter is renamed or only the next one's particles are
    // chosen.
    app->particleIndex = int(index);
    auto& emitters = app->scene->emitters;
    if (!emitters.empty() && app->pickedEmitter >= 0 && size_t(app->pickedEmitter) < emitters.size())
    {
        emitters[size_t(app->pickedEmitter)].name = name;
        app->emittersRefresh = true;
        LogO("Emitter " + std::to_string(app->pickedEmitter + 1) + " is now " + name);
        return;
    }
    app->newEmitterParticles = name;
    LogO("New emitter: " + name);
}
