// The edit window's game tab: the rules the loaded track gives its races.
#include "app/App.h"
#include "common/scene/Scene.h"
#include "gui/CGui.h"
#include <iterator>

// Ties the game tab's checks and sliders directly to fields of the loaded scene, so edits need no
// copying back. Without a scene nothing is bound. Since the rows hold addresses inside that scene
// object, binding must be repeated if app->scene comes to point to another one.
void CGui::BindGameRules()
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    const std::pair<const char*, bool*> rows[] = {{"DenyReversed", &s->denyReversed},
                                                  {"TiresAsphalt", &s->asphalt},
                                                  {"NoWrongChks", &s->noWrongChks},
                                                  {"NeedLights", &s->needLights},
                                                  {"Road1Mtr", &s->road1mtr}};
    // A rule added to the rows without growing ruleChecks, or the reverse, stops the build here.
    static_assert(std::size(rows) == std::tuple_size<decltype(ruleChecks)>::value);
    for (size_t i = 0; i < ruleChecks.size(); ++i) ruleChecks[i].Init(rows[i].first, rows[i].second);
    ruleSliders[0].InitFD("DamageMul", &s->damageMul, 0.f, 2.f, 1.f, 2, 4);
    ruleSliders[0].SetDefaultF(1.f);
    ruleSliders[1].InitFD("Gravity", &s->gravity, 2.f, 20.f, 1.5f, 2, 4);
    ruleSliders[1].SetDefaultF(9.81f);
}

void CGui::UpdateGameRules()
{
    for (Check& c : ruleChecks) c.Update();
    for (SliderValue& s : ruleSliders) s.Update();
}
