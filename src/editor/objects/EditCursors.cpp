/*
 * Makes one marker node for each kind up front, then only moves, shows and hides them. Create
 * fills the node table from the look table, and Hide and Place work on that table by kind. A kind
 * whose mesh couldn't be loaded keeps a null node, and both pass over it.
 */
#include "objects/EditCursors.h"
#include "common/log/Log.h"
#include "render/RenderQueue.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
struct CursorLook
{
    const char *mesh, *material;
};
// Indexed by Kind, so the rows must stay in the order of that enum.
const CursorLook Looks[EditCursors::Kinds] = {
    {"box_obj.mesh", "object_box"},  {"box_obj.mesh", "emitter_box"}, {"box_obj.mesh", "collect_box"},
    {"box_obj.mesh", "field_box"},   {"box_fluids.mesh", "fluid_box"}, {"cube.mesh", "start_box"},
    {"cube.mesh", "end_box"},        {"car_marker.mesh", "start_car"}, {"car_marker.mesh", "teleport_endcar"},
};
} // namespace

void EditCursors::Create(Ogre::SceneManager* sm)
{
    LogO("C--- create Cursors");
    for (int k = 0; k < Kinds; ++k)
    {
        // A second call makes only the markers that are still lacking.
        if (nodes[size_t(k)]) continue;
        Ogre::Entity* e = nullptr;
        try
        {
            e = sm->createEntity(Looks[k].mesh);
        }
        catch (const Ogre::Exception& ex)
        {
            LogO(std::string("!Cursor mesh missing: ") + Looks[k].mesh + " " + ex.getDescription());
            continue;
        }
        e->setMaterialName(Looks[k].material);
        e->setVisibilityFlags(MarkerFlag);
        e->setCastShadows(false);
        e->setRenderQueueGroup(vl::render::RenderQueue(87));
        e->setQueryFlags(0); // never picked in place of what it marks
        Ogre::SceneNode* n = sm->getRootSceneNode()->createChildSceneNode();
        // The start and end markers and the cars wait far off at x = 20000 until they are first
        // placed.
        n->setPosition(k >= Start ? 20000.f : 0.f, 0.f, 0.f);
        n->attachObject(e);
        n->setVisible(false);
        nodes[size_t(k)] = n;
    }
}

void EditCursors::Hide(Kind k)
{
    if (Ogre::SceneNode* n = nodes[size_t(k)]) n->setVisible(false);
}

void EditCursors::Place(Kind k, const Ogre::Vector3& pos, const Ogre::Quaternion& rot, const Ogre::Vector3& scale)
{
    Ogre::SceneNode* n = nodes[size_t(k)];
    if (!n) return;
    n->setPosition(pos);
    n->setOrientation(rot);
    n->setScale(scale);
    n->setVisible(true);
    // Brings the node's derived transform up to date at once instead of at the next scene update.
    n->_update(true, false);
}
