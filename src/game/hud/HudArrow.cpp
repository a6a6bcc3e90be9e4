/*
 * Places the 3D markers of the race: checkpoint arrows, collectible arrows and cups. Create makes
 * the mesh and its nodes, and until it succeeds the other calls have no scene node to act on. For
 * a checkpoint arrow, UpdateChkDir works out the target rotation and colours, and UpdateChkArrow
 * eases towards them and applies them to the scene. The lock guards the state these two share, so
 * they can run on different threads.
 */
#include "game/hud/HudArrow.h"
#include "game/hud/HudArrowMath.h"
#include "common/log/Log.h"
#include "render/RenderQueue.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <atomic>

namespace
{
// Gives each player a separate visibility bit: index 0 is 0x1000, 1 is 0x10000, 2 is 0x20000, and
// 5 or more is 0x100000.
uint32_t PlayerFlag(int index)
{
    return index <= 0 ? 0x1000u : 0x10000u << (std::min(index, 5) - 1);
}
// Entity names must be unique within a scene manager, so each arrow takes a new number.
std::atomic<unsigned> arrowCounter{0};
} // namespace

void HudArrow::Create(Ogre::SceneManager* mgr, float sizeArrow, bool showArrow, int idx, float cupSize,
                      const std::string& mesh, const std::string& material, Ogre::SceneNode* parentNode)
{
    if (item || !mgr) return;
    index = idx;
    std::string meshName = mesh, mtr = material;
    if (meshName.empty())
    {
        // The default arrow gets a material per index, such as "Arrow0", so recolouring one
        // player's arrow leaves the others as they are.
        meshName = "arrow.mesh";
        if (mtr.empty()) mtr = "Arrow" + std::to_string(idx);
    }
    try
    {
        item = mgr->createEntity("HudArrow" + std::to_string(arrowCounter++), meshName);
    }
    catch (const Ogre::Exception& e)
    {
        // Nothing else has been made yet, so after a failure the pointers stay null and Create can
        // be called again.
        LogO("!HudArrow: can't create " + meshName + ": " + e.getDescription());
        return;
    }
    parent = parentNode;
    // Remembers whether the parent was made here, since Destroy must not remove a node that
    // belongs to the caller.
    ownParent = !parent;
    if (ownParent) parent = mgr->getRootSceneNode()->createChildSceneNode();
    item->setCastShadows(false);
    item->setRenderQueueGroup(vl::render::RenderQueue(223));
    if (!mtr.empty()) item->setMaterialName(mtr);
    materialName = item->getNumSubEntities() ? item->getSubEntity(0)->getMaterialName() : mtr;
    node = parent->createChildSceneNode();
    node->attachObject(item);
    if (cupSize > 0.f) // the size only marks a cup: each cup mesh is made at its own size
    {
        node->setScale(Ogre::Vector3::UNIT_SCALE);
        node->setVisible(false);
    }
    else
    {
        node->setScale(HudArrowMath::CheckArrowScale(sizeArrow));
        node->setVisible(showArrow);
    }
    item->setVisibilityFlags(PlayerFlag(idx));
}

void HudArrow::Destroy(Ogre::SceneManager* mgr)
{
    if (node) mgr->destroySceneNode(node);
    if (parent && ownParent) mgr->destroySceneNode(parent);
    if (item) mgr->destroyEntity(item);
    node = parent = nullptr, item = nullptr, ownParent = false;
}

void HudArrow::Show()
{
    if (!node) return;
    // Restarts the cup's flight towards its place; Unhide shows the node without doing so.
    flyIn = 10.f;
    node->setVisible(true);
}

void HudArrow::Hide()
{
    if (node) node->setVisible(false);
}

void HudArrow::Unhide()
{
    if (node) node->setVisible(true);
}

void HudArrow::SetVisible(bool visible)
{
    if (node) node->setVisible(visible, true);
}

void HudArrow::SetScale(const Ogre::Vector3& scale)
{
    if (!node) return;
    node->setScale(scale);
    node->_getFullTransform();
}

Ogre::Quaternion HudArrow::TargetRot() const
{
    std::lock_guard<std::mutex> g(const_cast<std::mutex&>(lock));
    return targetRot;
}

void HudArrow::UpdateChkDir(const Ogre::Vector3& checkpoint, const Ogre::Vector3& carPos, bool lapStart,
                            const Ogre::Quaternion& camera)
{
    Ogre::Quaternion q;
    if (!HudArrowMath::CheckpointRotation(checkpoint, carPos, q)) return; // on the checkpoint: unchanged
    const float d = HudArrowMath::ViewAgreement(q, camera);
    std::lock_guard<std::mutex> g(lock);
    // A turn starts from the rotation on screen, so a new target causes no jump. At a lap start it
    // begins at the target itself.
    startRot = lapStart ? q : shownRot;
    targetRot = q;
    diffuse = HudArrowMath::ArrowDiffuse(d);
    specular = HudArrowMath::ArrowSpecular(d);
    colourChanged = true;
}

void HudArrow::UpdateChkArrow(const Ogre::Camera* cam, bool carWasReset, float dt)
{
    if (!parent || !node || !cam) return;
    parent->setPosition(cam->getDerivedPosition() + cam->getDerivedDirection() * 10.f +
                        cam->getDerivedUp() * 3.5f);
    Ogre::Quaternion shown;
    bool recolour;
    Ogre::ColourValue dif, spe;
    {
        std::lock_guard<std::mutex> g(lock);
        // Covers 5 * dt of the way from startRot: a tenth at dt 0.02, all of it from 0.2 s. A car
        // reset jumps straight to the target.
        shownRot = carWasReset ? targetRot
                               : Ogre::Quaternion::Slerp(std::min(5.f * dt, 1.f), startRot, targetRot, true);
        shown = shownRot;
        recolour = colourChanged;
        colourChanged = false;
        dif = diffuse, spe = specular;
    }
    node->setOrientation(shown);
    // Tilts the arrow after its orientation is set afresh, so the 20 degrees don't add up over
    // frames.
    node->pitch(Ogre::Degree(-20.f));
    if (recolour)
        if (Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(materialName))
            for (Ogre::Technique* t : m->getTechniques())
                for (Ogre::Pass* p : t->getPasses()) p->setDiffuse(dif), p->setSpecular(spe);
}

void HudArrow::UpdateCollectArrow(const Ogre::Vector3& carPos, const Ogre::Quaternion& carRot, bool inCar,
                                  const Ogre::Vector3& target, float scale)
{
    if (!parent || !node) return;
    const HudArrowMath::CollectFrom from = HudArrowMath::CollectArrowFrom(carPos, carRot, inCar, target);
    Ogre::Vector3 v = from.away;
    const float dist = v.length();
    // Too close to give a direction: the last pose stays, and the division below can't be by zero.
    if (dist < 1e-4f) return;
    v /= dist;
    // Position and rotation are in world space, so the derived setters are used to allow for the
    // parent's transform.
    node->_setDerivedPosition(from.pos - v);
    node->_setDerivedOrientation(Ogre::Vector3::UNIT_Z.getRotationTo(v));
    node->setScale(HudArrowMath::CollectArrowScale(dist, scale));
}

void HudArrow::UpdateCup(const Ogre::Camera* cam, float dt)
{
    if (!parent || !node || !cam) return;
    const Ogre::Vector3 up = cam->getDerivedUp();
    parent->setPosition(cam->getDerivedPosition() +
                        cam->getDerivedDirection() * HudArrowMath::CupDistance(flyIn) - up * 0.2f);
    flyIn = HudArrowMath::CupFlyIn(flyIn, dt);
    shownRot = Ogre::Quaternion(Ogre::Degree(spinAngle), Ogre::Vector3::UNIT_Y);
    spinAngle += 25.f * dt;
    startRot = Ogre::Quaternion(Ogre::Degree(20.f), up);
    // Applied from right to left: the spin about the cup's own axis, the camera's orientation,
    // then 20 degrees about the camera's up.
    node->setOrientation(startRot * cam->getDerivedOrientation() * shownRot);
}
