/*
 * Plants a track's trees and bushes and gives them collision. For each terrain and used layer,
 * CreateTrees works out a count, lets PlaceLayer choose the spots, reads the model and adds the
 * instances to a batch builder, while AddTreeCollision puts bodies at the same places. The batches
 * become meshes, items and nodes in one go at the end. LoadRoadDens has to run before CreateTrees
 * if placement is to know the roads. DestroyTrees undoes both the drawn side and the physics side.
 */
#include "TerraVeget.h"
#include "VegetPlacement.h"
#include "TreeBatch.h"
#include "TreeBatchReload.h"
#include "UniqueName.h"
#include "common/settings/GameSetup.h"
#include "common/log/Log.h"
#include "common/settings/SettingsCom.h"
#include "common/data/CollisionsXml.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "Terra/Terra.h"
#include "vehicle/BodyTag.h"
#include "vehicle/BtOgreMeshToShape.h"
#include <OgreDataStream.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace
{
const int kVegetTag = 1536; // shape tag of vegetation
const uint32_t kVegetFlags = 8;

std::string MeshStem(const std::string& name)
{
    // Drops the last five characters, the length of ".mesh", without checking what they are:
    // pine.mesh gives pine. A name shorter than five characters comes back whole.
    return name.size() < 5 ? name : name.substr(0, name.size() - 5);
}

// The layer's model read once per mesh and material; null when its mesh cannot be loaded.
const treebatch::Model* LayerModel(const vl::VegetLayer& V, std::map<std::string, treebatch::Model>& models)
{
    // The material is part of the key because the same mesh with another material is another
    // model. A failed load is not stored, so a later layer with that mesh tries and logs again.
    const std::string key = V.name + "|" + V.material;
    auto it = models.find(key);
    if (it != models.end()) return &it->second;
    try
    {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(
            V.name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        treebatch::Model model = treebatch::ReadModel(*mesh, V.material);
        // The caller uses this pointer while further models are added, which works because
        // std::map does not move its elements.
        return &models.emplace(key, std::move(model)).first->second;
    }
    catch (const Ogre::Exception& e)
    {
        LogO("Create veget fail: " + e.getDescription());
        return nullptr;
    }
}
} // namespace

void SceneContainer::LoadRoadDens()
{
    // Reset first, so the size is 0 unless an image loads. A failure also drops the image, which
    // CreateTrees takes as having no road map.
    imgRoadSize = 0;
    imgRoad = std::make_unique<Ogre::Image>();
    try
    {
        // The editor saves it under "objects/"; older tracks keep it beside "scene.xml".
        const std::string dir = app->TrackDir();
        std::ifstream f;
        // The second path is tried only if the first did not open, and a successful open clears
        // the stream's earlier failure state. An empty track directory skips both and leads to the
        // copy in the General group.
        for (const char* at : {"objects/roadDensity.png", "roadDensity.png"})
            if (!dir.empty() && !f.is_open()) f.open(dir + at, std::ios::binary);
        if (f.is_open())
        {
            // The file stream lives on the stack, so false tells Ogre not to delete it on close.
            Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(&f, false));
            imgRoad->load(s, "png");
        }
        else
            imgRoad->load("roadDensity.png", "General");
        imgRoadSize = static_cast<int>(imgRoad->getWidth());
        LogO("roadDensity: " + std::to_string(imgRoadSize));
    }
    catch (const Ogre::Exception&)
    {
        LogO("Warning: Trees can't load roadDensity !");
        imgRoadSize = 0;
        imgRoad.reset();
    }
}

void SceneContainer::DestroyRoadDens()
{
    imgRoadSize = 0;
    imgRoad.reset();
}

void SceneContainer::CreateTrees()
{
    if (terrains.empty() || !app) return;
    // a rebuild replaces the old instances and their bodies, before the new pass is logged
    if (!vegetNodes.empty() || !vegetItems.empty() || !vegetMeshes.empty() || !vegetBodies.empty())
        DestroyTrees();
    LogO("C--V Create Veget Trees");
    Ogre::Timer timer;
    vegetCount = 0;

    const SettingsCom& s = app->Com();
    const GameSetup& gs = app->Played();
    const vl::PresetsXml* presets = data ? data->presets.get() : nullptr;
    vl::CollisionsXml* cols = data ? data->collisions.get() : nullptr;
    const Ogre::Terra* mainTer = nullptr;
    const RoadDensityMap road = ReadRoadMap(imgRoad.get(), imgRoadSize);
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    std::map<std::string, treebatch::Model> models; // by mesh and material
    treebatch::Builder batches;
    double placeMs = 0, modelMs = 0, bodyMs = 0; // the parts of the time logged at the end
    Ogre::Timer part;

    for (size_t ti = 0; ti < terrains.size() && ti < scn->tds.size(); ++ti)
    {
        const vl::TerrainData& d = scn->tds[ti];
        const Ogre::Terra* t = terrains[ti];
        // A terrain with iHorizon of 2 or more gets no vegetation. With 1 it is planted using the
        // horizon multipliers and gets no collision.
        if (!t || d.iHorizon >= 2) continue;
        const bool horizon = d.iHorizon == 1;
        float L = d.fTerWorldSize, trF = 1.f, buF = 1.f;
        if (horizon)
        {
            LogO("C--V Create Veget on Horizon");
            L = d.fTerWorldSize * s.hor_trees_dist;
            trF = s.hor_trees;
            buF = s.hor_bushes;
        }
        // The count grows with the area, so doubling L gives four times as many. With densTrees 1
        // and L 1000 the base is about 1; with the multipliers at 1 as well, a layer of density
        // 0.5 asks for about 3000 instances.
        const float base = scn->densTrees / 1000000.f * L * L;
        const float trees = d.vegetMul * gs.trees * base * trF, bushes = d.vegetMul * gs.bushes * base * buF;
        if (trees <= 0.f && bushes <= 0.f) continue;

        VegetRandom rnd(1213); // the same instances on every load
        if (!imgRoad) LogO("TREES no imgRoad !");
        // The wrapper needs some terrain, so it falls back to the current one when no main terrain
        // is known yet. In that case pass.mainTer stays null and the wrapper is not used.
        const TerraVeget tv(t), mainTv(mainTer ? mainTer : t);
        VegetPass pass;
        pass.L = L;
        pass.triangleSize = d.fTriangleSize;
        pass.ter = &tv;
        pass.mainTer = horizon && mainTer ? &mainTv : nullptr;
        pass.road = imgRoad ? &road : nullptr;
        pass.limit = s.veg_limit;
        int shapes = 0;

        for (int l : scn->vegUsed)
        {
            vl::VegetLayer& V = scn->vegLayers[l];
            V.count = 0;
            if (!rgm.resourceExistsInAnyGroup(V.name))
            {
                LogO("WARNING: not found vegetation model: " + V.name);
                continue;
            }
            const std::string stem = MeshStem(V.name);
            const vl::PVeget* P = presets ? presets->GetVeget(stem) : nullptr;
            if (!P)
            {
                LogO("WARNING: not found vegetation in presets.xml: " + stem);
                continue;
            }
            // The table may list a model with or without its extension, so the full name is tried
            // first and the stem second.
            const vl::CollisionDef* D = cols ? cols->Find(V.name) : nullptr;
            if (!D && cols) D = cols->Find(stem);
            const float ox = D ? D->ofs.x : 0.f, oy = D ? D->ofs.y : 0.f;
            const int n = static_cast<int>(V.dens * 6000.f * (P->bush ? bushes : trees));

            std::vector<VegetPlace> places;
            part.reset();
            PlaceLayer(*scn, V, n, ox, oy, pass, rnd, vegetCount, places);
            placeMs += part.getMicroseconds() / 1000.0;
            part.reset();
            // Read after placing, so a model that fails to load does not change the random draws
            // that later layers get.
            const treebatch::Model* model = LayerModel(V, models);
            modelMs += part.getMicroseconds() / 1000.0;
            if (!model) continue;
            const float dist = P->bush ? s.bushes_dist : s.trees_dist;
            const uint8_t queue = vl::render::RenderQueue(P->alpha ? 83 : 70);
            for (const VegetPlace& p : places)
            {
                // Every third instance shows to the far distance, the others to the near one.
                const float d = dist * (p.index % 3 == 0 ? P->farDist : P->visDist);
                const Ogre::Quaternion q(Ogre::Degree(p.yaw), Ogre::Vector3::UNIT_Y);
                // The instance is lowered by yOfs, which is not scaled. The mesh shape in
                // AddTreeCollision uses the same height, so the two line up.
                batches.Add(*model, d, queue, Ogre::Vector3(p.pos.x, p.pos.y - P->yOfs, p.pos.z), q, p.scale);
            }
            part.reset();
            if (!horizon)
                for (const VegetPlace& p : places) AddTreeCollision(p, *P, V, D, shapes);
            bodyMs += part.getMicroseconds() / 1000.0;
            V.count = static_cast<int>(places.size());
            LogO("Tree:  " + V.name + "\t cnt: " + std::to_string(V.count) + " / " + std::to_string(n));
        }
        // Kept for horizon terrains further down the list, so a horizon terrain finds the main one
        // only if it comes after it.
        if (!horizon) mainTer = t;
        LogO("***** Vegetation models count: " + std::to_string(vegetCount) +
             "  shapes: " + std::to_string(shapes));
    }
    part.reset();
    for (const treebatch::Made& m : batches.Build(app->SceneMgr(), kVegetFlags, treeReloader.get()))
    {
        app->ApplyTexFilter(m.item);
        vegetItems.push_back(m.item);
        vegetNodes.push_back(m.node);
        vegetMeshes.push_back(m.mesh);
    }
    LogO("***** Vegetation batches: " + std::to_string(vegetItems.size()));
    const double buildMs = part.getMicroseconds() / 1000.0;
    char ms[160];
    std::snprintf(ms, sizeof ms, "%3lu ms (places %.0f, models %.1f, bodies %.0f, batches %.0f)",
                  static_cast<unsigned long>(timer.getMilliseconds()), placeMs, modelMs, bodyMs, buildMs);
    LogO(std::string(":::* Time Trees: ") + ms);
}

void SceneContainer::AddTreeCollision(const VegetPlace& p, const vl::PVeget& P, const vl::VegetLayer& V,
                                      const vl::CollisionDef* D, int& shapes)
{
    const Ogre::Quaternion q(Ogre::Degree(p.yaw), Ogre::Vector3::UNIT_Y);
    btDynamicsWorld* world = app->Physics();
    const vl::CollisionsXml* cols = data ? data->collisions.get() : nullptr;
    if (!world || !app->Played().collis_veget) return;
    if (cols && (cols->noCollision.count(V.name) || cols->noCollision.count(MeshStem(V.name)))) return;

    auto add = [&](btCollisionShape* shape, const btTransform& tr, float frict, float restit, float damp)
    {
        ShapeTag::Set(shape, kVegetTag);
        auto* co = new btCollisionObject();
        co->setActivationState(DISABLE_SIMULATION);
        co->setCollisionShape(shape);
        co->setWorldTransform(tr);
        // A shape with damp above 0 is no obstacle: contacts are detected without pushing the
        // other body away, and the tag carries the drag value. With no damp it is a solid static
        // body with friction and restitution.
        if (damp > 0.f)
        {
            co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
            auto* tag = new BodyTag();
            tag->kind = BodyTag::Plant;
            tag->plantDrag = damp;
            AttachTag(co, tag);
        }
        else
        {
            co->setFriction(frict);
            co->setRestitution(restit);
            co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        }
        world->addCollisionObject(co, 2, -3);
        vegetBodies.push_back(co);
        vegetShapes.push_back(shape);
        ++shapes;
    };

    // No definition, or a single shape of type Mesh, means the model's own triangles are used.
    // Past this block D is never null, which the loop below relies on.
    if (!D || (D->shapes.size() == 1 && D->shapes[0].type == vl::CollisionShape::Mesh))
    {
        Ogre::Matrix4 m;
        // Yaw, scale and position go into the triangles, hence the identity transform passed to
        // add.
        m.makeTransform(Ogre::Vector3(p.colPos.x, p.pos.y - P.yOfs, p.colPos.z), Ogre::Vector3(p.scale), q);
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName(
            V.name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        if (!mesh) return;
        BtOgre::StaticMeshToShapeConverter conv(mesh, m);
        if (conv.indices.empty()) return;
        const vl::CollisionShape fallback;
        const vl::CollisionShape& cs = D ? D->shapes[0] : cols ? cols->defaultShape : fallback;
        add(conv.createTriMeshShape(), btTransform::getIdentity(), cs.frict, cs.restit, 0.f);
        ShapeTag::Set(vegetShapes.back(), kVegetTag);
        btCollisionObject* co = vegetBodies.back();
        co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
        return;
    }
    // A shape's offset turns and scales with the plant. At yaw 90 and scale 2 an offset of (1, 0)
    // moves px by 0 and pz by -2.
    const float a = -p.yaw * static_cast<float>(M_PI) / 180.f, sc = p.scale;
    for (const vl::CollisionShape& cs : D->shapes)
    {
        const float px = p.colPos.x + (cs.ofs.x * std::cos(a) - cs.ofs.y * std::sin(a)) * sc;
        const float pz = p.colPos.z + (cs.ofs.x * std::sin(a) + cs.ofs.y * std::cos(a)) * sc;
        // The ground is sampled under each shape and not once per plant, so a shape set off to the
        // side follows the slope. Without ter the plant's own height serves.
        const float py = ter ? ter->heightAtXZ(px, pz) : p.pos.y;
        btCollisionShape* shape =
            cs.type == vl::CollisionShape::CapsZ
                ? static_cast<btCollisionShape*>(new btCapsuleShapeZ(sc * cs.r, sc * cs.h))
                : new btSphereShape(sc * cs.r);
        // Physics has z up, so render (x, y, z) becomes (x, -z, y). A shape at px 3, pz 5 on
        // ground of height 1, with no vertical offset, sits at (3, -5, 1).
        add(shape, btTransform(btQuaternion::getIdentity(), btVector3(px, -pz, sc * cs.ofs.z + py)), cs.frict,
            cs.restit, cs.damp);
    }
}

void SceneContainer::DestroyTrees()
{
    LogO("D--V destroy Veget Trees");
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    btDynamicsWorld* world = app ? app->Physics() : nullptr;
    if (mgr)
    {
        for (Ogre::SceneNode* n : vegetNodes) mgr->destroySceneNode(n);
        for (Ogre::Entity* e : vegetItems) mgr->destroyEntity(e);
    }
    // Comes after the items are destroyed, because an entity holds a reference to its mesh.
    for (const std::string& m : vegetMeshes) Ogre::MeshManager::getSingleton().remove(m, "General");
    if (treeReloader) treeReloader->Clear();
    vegetNodes.clear();
    vegetItems.clear();
    vegetMeshes.clear();
    // Bodies go with the instances, so a rebuild never leaves the old ones behind.
    for (btCollisionObject* co : vegetBodies)
    {
        if (world) world->removeCollisionObject(co);
        delete DetachTag(co);
        delete co;
    }
    // Freed last, once the collision objects that point to them are gone. Deleting a collision
    // object does not delete its shape.
    for (btCollisionShape* sh : vegetShapes) delete sh;
    vegetBodies.clear();
    vegetShapes.clear();
}
