// The options page's camera buttons: fixed views of the current terrain.
#include "app/App.h"
#include "camera/CamViews.h"
#include "common/AxisConvert.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "render/Views.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>

namespace
{
// Moves the editor camera to fixed poses over the current terrain. BindCamViews ties each name
// here to OnCamView, which tells the buttons apart by widget name alone and lets
// camviews::ButtonPose turn that name into a pose. ToggleTopView is a separate switch: it saves
// pose and fog setting on the way in and puts them back on the way out, while TopView hands out
// the saved pose.
const char* const CamButtons[] = {"CamView1", "CamView2", "CamView3", "CamView4", "CamTop",
                                  "CamLeft",  "CamRight", "CamFront", "CamBack"};
} // namespace

void CGui::BindCamViews()
{
    for (const char* b : CamButtons) BindClick(b, &CGui::OnCamView);
}

void CGui::OnCamView(MyGUI::Widget* w)
{
    const vl::TerrainData* td = app ? app->CurTerrainData() : nullptr;
    if (!w || !td || !app->scene || !app->cameraRec || !app->cameraRec->node) return; // no terrain: no view
    // Half the world size: a terrain 1000 wide gives 500.
    const float h = 0.5f * td->fTerWorldSize;
    const Ogre::Vector3 start = axes::ToOgreVec(app->scene->startPos[0].ptr());
    const float yaw = axes::ToOgreQuat180(app->scene->startRot[0].ptr()).getYaw().valueRadians();
    camviews::Pose p;
    // An unknown button name ends here, before the camera is touched.
    if (!camviews::ButtonPose(w->getName(), h, start, yaw, p)) return;
    Ogre::SceneNode* node = app->cameraRec->node;
    node->setPosition(p.pos);
    node->setDirection(p.dir.normalisedCopy(), Ogre::Node::TS_WORLD);
    app->freeCam.Reset(); // no drift of the last flight into the new view
}

void CGui::ToggleTopView()
{
    if (!app || !pSet || !app->cameraRec || !app->cameraRec->node) return;
    Ogre::SceneNode* node = app->cameraRec->node;
    topView = !topView;
    if (topView)
    {
        // Pose and fog setting must be saved before the lines below overwrite them, or switching
        // back would have nothing to return to.
        topViewPos = node->getPosition();
        // The node looks along its negative Z axis. Only this direction is kept, so a roll is not
        // restored.
        topViewDir = node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
        const vl::TerrainData* td = app->CurTerrainData();
        // Without a terrain the view still works, with 500 as the half size.
        const camviews::Pose p = camviews::TopPose(td ? 0.5f * td->fTerWorldSize : 500.f);
        node->setPosition(p.pos);
        node->setDirection(p.dir.normalisedCopy(), Ogre::Node::TS_WORLD);
        topViewFog = pSet->fog;
        pSet->fog = true;
    }
    else
    {
        node->setPosition(topViewPos);
        node->setDirection(topViewDir.normalisedCopy(), Ogre::Node::TS_WORLD);
        pSet->fog = topViewFog;
    }
    app->freeCam.Reset();
    if (app->sc) app->sc->UpdateFog();
}

bool CGui::TopView(Ogre::Vector3& pos, Ogre::Vector3& dir) const
{
    // While the top view is off, pos and dir stay untouched, so callers must check the result
    // first.
    if (topView) pos = topViewPos, dir = topViewDir;
    return topView;
}
