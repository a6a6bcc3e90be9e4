// The edit window's information page: the track's edit time and base track, and the
// pace notes and ghost trail settings.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SliderRow.h"
#include "gui/TrackStatsText.h"
#include <MyGUI.h>
#include <iterator>

void CGui::BindInfoPage()
{
    edInfo = Find<MyGUI::TextBox>("EdInfo");
    // The pace notes' look is read when they are built; these only store it.
    const SliderRow rows[] = {
        {"PaceShow", nullptr, &pSet->paceShow, 0.f, 5.f, 1.f, 0, 0, 3.f},
        {"PaceDist", &pSet->pace_dist, nullptr, 20.f, 2000.f, 2.f, 0, 3, 600.f},
        {"PaceSize", &pSet->pace_size, nullptr, 0.1f, 2.f, 1.f, 2, 4, 1.f},
        {"PaceNear", &pSet->pace_near, nullptr, 0.1f, 2.f, 1.f, 2, 4, 1.f},
        {"PaceAlpha", &pSet->pace_alpha, nullptr, 0.3f, 1.f, 1.f, 2, 4, 1.f},
    };
    static_assert(std::size(rows) == std::tuple_size<decltype(paceSliders)>::value);
    for (size_t k = 0; k < paceSliders.size(); ++k) InitSlider(paceSliders[k], rows[k]);
    paceChecks[0].Init("ReverseOn", &pSet->paceReverse);
    paceChecks[1].Init("ChkTrail", &pSet->trail_show);
    if (paceChecks[0].eventChanged.empty())
        paceChecks[0].eventChanged += MyGUI::newDelegate(this, &CGui::OnReverseOn);
    if (paceChecks[1].eventChanged.empty())
        paceChecks[1].eventChanged += MyGUI::newDelegate(this, &CGui::OnChkTrail);
}

void CGui::UpdateTrackStats()
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!edInfo || !s) return;
    edInfo->setCaption(
        MyGUI::LanguageManager::getInstance().replaceTags(TrackStatsText(s->secEdited, s->baseTrk)));
}

// The road is built again for the other way round; its pace notes follow.
void CGui::OnReverseOn(Check*)
{
    if (SplineRoad* r = app && app->sc ? app->sc->road : nullptr) r->RequestRebuild(true);
}

void CGui::OnChkTrail(Check*)
{
    if (SplineRoad* t = app && app->sc ? app->sc->trail[0] : nullptr) t->SetVisible(pSet->trail_show);
}
