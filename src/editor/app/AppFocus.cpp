// The focus key: the camera keeps its direction and moves along it until the edited
// item of the current mode lies straight ahead, at a distance that suits it.
#include "app/App.h"
#include "app/FocusRules.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "render/Views.h"
#include <OgreSceneNode.h>

void App::FocusCamera()
{
    if (!cameraRec || !cameraRec->node) return;
    Ogre::SceneNode* node = cameraRec->node;
    if (editMode == EditMode::PreviewCam)
    {
        if (!scene) return;
        node->setPosition(scene->camPos);
        if (scene->camDir.squaredLength() > 1e-12f)
            node->setDirection(scene->camDir.normalisedCopy(), Ogre::Node::TS_WORLD);
        return;
    }
    Ogre::Vector3 focus;
    float dist = 0.f;
    const SplineRoad* road = sc ? sc->road : nullptr;
    if (const FocusRule* rule = FocusRuleOf(editMode))
    {
        // The item's box cursor, where it last stood, whether shown or not.
        const Ogre::SceneNode* cursor = cursors.Node(rule->cursor);
        if (!cursor) return;
        focus = cursor->getPosition(), dist = rule->distance(cursor->getScale());
    }
    else if (editMode == EditMode::Road)
    {
        if (!road || road->activePoint < 0 || road->activePoint >= road->getNumPoints()) return;
        focus = road->mP[size_t(road->activePoint)].pos, dist = 50.f;
    }
    else
    {
        const vl::TerrainData* td = CurTerrainData();
        if (!brushHitValid || !td) return; // the spot under the mouse
        focus = brushHit, dist = modeBrushes[size_t(brushMode)].size * td->fTriangleSize * 1.2f;
    }
    const Ogre::Vector3 dir = node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    node->setPosition(focus - dir.normalisedCopy() * dist);
}
