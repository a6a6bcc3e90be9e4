// The edit window's sky page and the global vegetation values: sliders bound to the scene.
#include "app/App.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SliderRow.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>
#include <iterator>

void CGui::BindScenePages()
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    struct Row
    {
        SliderRow slider;
        void (CGui::*changed)(SliderValue*);
    };
    // Ranges and defaults of the scene description's values; the vegetation ones take
    // effect when the vegetation is built again.
    const Row rows[] = {
        {{"SkyYaw", &s->skyYaw, nullptr, -180.f, 180.f, 1.f, 1, 4, 0.f}, &CGui::OnSkyYaw},
        {{"SunPitch", &s->ldPitch, nullptr, 0.f, 90.f, 1.f, 1, 4, 54.f}, &CGui::OnSun},
        {{"SunYaw", &s->ldYaw, nullptr, -180.f, 180.f, 1.f, 1, 4, -123.f}, &CGui::OnSun},
        {{"FogStart", &s->fogStart, nullptr, 0.f, 4000.f, 2.f, 0, 3, 100.f}, &CGui::OnFogChange},
        {{"FogEnd", &s->fogEnd, nullptr, 0.f, 9000.f, 2.f, 0, 3, 600.f}, &CGui::OnFogChange},
        {{"FogHeight", &s->fogHeight, nullptr, -200.f, 200.f, 1.f, 1, 4, -300.f}, &CGui::OnFogChange},
        {{"WindAmt", &s->windAmt, nullptr, 0.f, 6.f, 1.f, 2, 5, 0.f}, nullptr},
        {{"RainRate0", nullptr, &s->rainEmit[0], 0.f, 90000.f, 2.5f, 0, 0, 1000.f}, nullptr},
        {{"RainRate1", nullptr, &s->rainEmit[1], 0.f, 90000.f, 2.5f, 0, 0, 1000.f}, nullptr},
        {{"TrGlobDens", &s->densTrees, nullptr, 0.f, 3.f, 2.f, 2, 4, 0.3f}, nullptr},
        {{"TrRdDist", nullptr, &s->trRdDist, 0.f, 6.f, 1.f, 0, 0, 1.f}, nullptr},
        {{"GrDensSmooth", nullptr, &s->grDensSmooth, 0.f, 10.f, 1.f, 0, 0, 3.f}, nullptr},
        {{"LTrMinTerH", &s->vegLayers[0].minTerH, nullptr, -60.f, 60.f, 1.f, 1, 4, -100.f}, nullptr},
        {{"GrChMinH", &s->grChan[0].hMin, nullptr, -60.f, 60.f, 1.f, 1, 4, -200.f}, nullptr},
    };
    static_assert(std::size(rows) == std::tuple_size<decltype(sceneSliders)>::value);
    for (size_t k = 0; k < sceneSliders.size(); ++k)
    {
        const Row& r = rows[k];
        SliderValue& v = sceneSliders[k];
        InitSlider(v, r.slider);
        if (r.changed && v.eventChanged.empty()) v.eventChanged += MyGUI::newDelegate(this, r.changed);
    }
    skyMtr = Find<MyGUI::EditBox>("SkyMtr", false);
}

void CGui::UpdateScenePages()
{
    for (SliderValue& v : sceneSliders) v.Update();
    if (skyMtr && app && app->scene) skyMtr->setCaption(app->scene->skyMtr);
}

void CGui::OnSkyYaw(SliderValue*)
{
    if (!app || !app->sc) return;
    SceneContainer& sc = *app->sc;
    for (Ogre::SceneNode* n : sc.skyNode)
        if (n) n->setOrientation(Ogre::Quaternion(Ogre::Degree(-app->scene->skyYaw), Ogre::Vector3::UNIT_Y));
    sc.UpdateSun(0.f); // the sun turns with the sky
}

void CGui::OnSun(SliderValue*)
{
    if (app && app->sc) app->sc->UpdateSun(0.f);
}

void CGui::OnFogChange(SliderValue*)
{
    if (app && app->sc) app->sc->UpdateFog();
}
