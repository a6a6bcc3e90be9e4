// Fluid boxes drawn in the editor as the game draws them, without reflections: each
// edit of a box raises fluidsRefresh and the next frame builds the surfaces again.
#include "app/App.h"
#include "common/data/FluidsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/SettingsCom.h"
#include "render/HlmsPbs.h"
#include "render/WaterFluids.h"

void App::RefreshFluids()
{
    if (!fluidsRefresh || !sc || !scene || !mSceneMgr) return;
    fluidsRefresh = false;
    if (!fluidsView)
    {
        const vl::FluidsXml* table = scene->pFluidsXml;
        if (vl::render::HlmsPbs* pbs = LitMaterials())
        {
            vl::render::FluidTest test;
            if (table) test = [table](const std::string& name) { return table->HasMaterial(name); };
            pbs->SetFluids(test, Com().water_refract);
        }
        // no reflection targets: the editor's views are for editing
        fluidsView = std::make_unique<WaterFluids>(mSceneMgr, Com(), nullptr, LitMaterials());
    }
    fluidsView->DestroyFluids();
    scene->UpdateFluidsId();
    fluidsView->CreateFluids(scene->fluids, scene->pFluidsXml);
}
