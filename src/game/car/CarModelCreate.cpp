/*
 * Builds the visible side of one car in an OGRE scene: body parts, wheels, brakes, lights, flares,
 * particles, tyre trails and the checkpoint beam. Create drives it all: it sets the name suffixes
 * and the resource group, makes the main node and its car child, then calls the other builders in
 * turn. What they make is collected in shared lists (nodes, items, lights, particles), which later
 * steps walk, as the ghost look does with items. The order matters: flares and particles find the
 * car node as the main node's first child, and the ghost look needs the parts and the paint to be
 * in place.
 */
#include "game/car/CarModel.h"
#include "game/car/TireMarks.h"
#include "render/Views.h"
#include "game/camera/ChaseCamera.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include "render/HlmsPbs.h"
#include "render/RenderQueue.h"
#include "render/TexFilter.h"
#include "vehicle/Car.h"
#include <OgreBillboardSet.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreLight.h>
#include <OgreLodStrategy.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTextureManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureUnitState.h>
#include <OgreTechnique.h>
#include <OgrePass.h>
#include <filesystem>

namespace
{
const unsigned FlagCar = 128, FlagGlass = 64;
// One visibility bit for each car index from 0 to 5, so a view's mask can pick out a single car's
// beam.
const unsigned BeamFlags[6] = {0x1000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000};
const char* const BeamMesh = "check.mesh";
const char* const NearBodyKey = "vl/nearBody";

bool FileExists(const std::string& p) { return std::filesystem::exists(p); }
uint8_t Queue(uint8_t id) { return vl::render::RenderQueue(id); }

// The beam over the next checkpoint: an open tube, made once per process.
void MakeBeamMesh()
{
    auto& mm = Ogre::MeshManager::getSingleton();
    if (mm.resourceExists(BeamMesh, Ogre::RGN_DEFAULT)) return;
    Ogre::ManualObject mo("vl/beamMaker");
    mo.begin("checkpoint_normal", Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_DEFAULT);
    const int n = 24;
    // The loop runs to n inclusive: column 24 lies where column 0 does but has u = 1 instead of 0.
    // Without this doubled seam the last face would squeeze the whole texture backwards into one
    // strip. That gives 25 columns of two vertices, 50 in all.
    for (int i = 0; i <= n; ++i)
    {
        const float a = Ogre::Math::TWO_PI * i / n, c = std::cos(a), s = std::sin(a);
        for (float y : {0.f, 1.f})
        {
            mo.position(c, y, s);
            mo.normal(c, 0.f, s);
            mo.textureCoord(float(i) / n, 1.f - y);
        }
    }
    for (int i = 0; i < n; ++i)
    {
        const uint32_t b = uint32_t(i * 2);
        // Column i owns vertices 2i (foot) and 2i + 1 (top), so the face goes foot, top, next top,
        // next foot. The last one, i = 23, uses 46, 47, 49, 48 and so ends on the seam column.
        mo.quad(b, b + 1, b + 3, b + 2);
    }
    mo.end();
    mo.convertToMesh(BeamMesh, Ogre::RGN_DEFAULT);
}

// The beam fades out upwards: its texture's alpha runs from 1 at the foot to 0 at the
// top, so the column keeps its colour near the road and never glares over the sky.
const char* const BeamFadeTex = "vl/BeamFade";

// Makes the fade texture on first use and finds it by name after that. It is one pixel wide
// because the alpha changes with height alone.
Ogre::TexturePtr BeamFade()
{
    auto& tm = Ogre::TextureManager::getSingleton();
    if (auto t = tm.getByName(BeamFadeTex, Ogre::RGN_DEFAULT)) return t;
    const int h = 64;
    std::vector<uint32_t> px(h);
    for (int y = 0; y < h; ++y)
    {
        const float v = float(y) / (h - 1); // texture v: 0 at the top row
        // The square makes the fade quick above the foot: row 63 has v = 1 and alpha 255, row 32
        // has v = 0.508 and alpha 65, row 0 has alpha 0. The colour stays white so that the
        // texture does not tint the beam.
        const uint32_t a = uint32_t(255.f * v * v);
        px[size_t(y)] = (a << 24) | 0x00FFFFFFu;
    }
    auto t = tm.createManual(BeamFadeTex, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 1, h, 0, Ogre::PF_BYTE_RGBA);
    Ogre::PixelBox box(1, h, 1, Ogre::PF_BYTE_RGBA, px.data());
    t->getBuffer()->blitFromMemory(box);
    return t;
}
} // namespace

// Gives the body whose detail level decides whether this part is drawn, or null for a null part or
// one that DrawNearOnly never tied to a body. The cast must name exactly the pointer type stored
// there, const included, or any_cast throws.
const Ogre::Entity* NearOnlyBody(const Ogre::Entity* part)
{
    if (!part) return nullptr;
    const Ogre::Any& a = part->getUserObjectBindings().getUserAny(NearBodyKey);
    return a.has_value() ? Ogre::any_cast<const Ogre::Entity*>(a) : nullptr;
}

// Puts the fade texture into the first texture unit of the named material. The change is made in
// the shared material, so whatever wears it gets the fade. A material that is missing or has no
// technique, pass or texture unit is left alone, and a repeated call stops at the name check.
void ApplyBeamFade(const std::string& material)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    if (!m || m->getNumTechniques() == 0 || m->getTechnique(0)->getNumPasses() == 0) return;
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    if (p->getNumTextureUnitStates() == 0) return;
    Ogre::TextureUnitState* tu = p->getTextureUnitState(0);
    if (tu->getTextureName() == BeamFadeTex) return;
    tu->setTexture(BeamFade());
    // With wrapping, filtering at the top edge would blend the clear top row with the opaque
    // bottom row and draw a faint ring there.
    tu->setTextureAddressingMode(Ogre::TAM_CLAMP);
}

namespace
{
// A part seen only from near is drawn by a camera for which the body draws its own, fine
// copy (the same distance and detail bias): a far car, or any car in a small split view,
// leaves the cabin and the brakes out and so draws ten sub-entities fewer. One listener
// for all cars; it holds nothing and outlives every entity that names it.
class NearOnlyParts final : public Ogre::MovableObject::Listener
{
public:
    bool objectRendering(const Ogre::MovableObject* part, const Ogre::Camera* cam) override
    {
        // The cast relies on this listener being set on entities alone, which DrawNearOnly ensures
        // through its parameter type.
        const Ogre::Entity* body = NearOnlyBody(static_cast<const Ogre::Entity*>(part));
        if (!body || !cam) return true;
        const Ogre::Mesh* m = body->getMesh().get();
        // The level count includes the full mesh, so below 2 the body has no coarser copy to
        // switch to and the part is drawn at any distance.
        if (m->getNumLodLevels() < 2) return true;
        // Index 0 is the full mesh. The value comes from the body, not the part, so both change
        // over at the same moment for a given camera.
        return m->getLodIndex(m->getLodStrategy()->getValue(body, cam)) == 0;
    }
};
// Ties a part to its body. Either may be null, since CreatePart returns null for a mesh the car
// does not have, and then the part is drawn as usual. The body is held as a bare pointer, so it
// must stay alive as long as the part can be rendered.
void DrawNearOnly(Ogre::Entity* part, const Ogre::Entity* body)
{
    static NearOnlyParts listener;
    if (!part || !body) return;
    part->getUserObjectBindings().setUserAny(NearBodyKey, Ogre::Any(body));
    part->setListener(&listener);
}

// The car's group holds only its meshes: materials come from the shared groups.
void ShareMaterials(Ogre::Entity* e)
{
    for (size_t i = 0; i < e->getNumSubEntities(); ++i)
    {
        Ogre::SubEntity* se = e->getSubEntity(i);
        const std::string& name = se->getSubMesh()->getMaterialName();
        // Autodetect looks the name up across the groups; a lookup limited to the car's own group
        // would not find a shared material.
        if (!name.empty()) se->setMaterialName(name, Ogre::RGN_AUTODETECT);
    }
}

// The player's texture filter on every material of a car part: a body wears several.
void FilterTextures(Ogre::Entity* e, const Settings* s)
{
    if (!e || !s) return;
    for (size_t i = 0; i < e->getNumSubEntities(); ++i)
    {
        const Ogre::MaterialPtr& m = e->getSubEntity(i)->getMaterial();
        if (!m) continue;
        for (Ogre::Technique* t : m->getTechniques())
            for (Ogre::Pass* p : t->getPasses())
                for (Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                    if (vl::render::FilterableUnit(*tu)) vl::render::SetSamplerFilter(*tu, s->tex_filter, s->anisotropy);
    }
}
} // namespace

// Makes a child node and records it in nodes, so nodes for this model should be created through
// here.
Ogre::SceneNode* CarModel::NewNode(Ogre::SceneNode* parent, const Ogre::Vector3& pos)
{
    Ogre::SceneNode* n = parent->createChildSceneNode(pos);
    nodes.push_back(n);
    return n;
}

// Logs one mesh and adds it mul times to the totals. A caller passes 2 or 4 for a mesh that the
// car shows on several wheels, so that one log line stands for all of them. Three indices make a
// triangle, and a sub-mesh without index data counts as none.
void CarModel::LogMeshInfo(const Ogre::Entity* item, const std::string& name, int mul)
{
    const Ogre::MeshPtr& mesh = item->getMesh();
    int n = 0;
    size_t tris = 0;
    for (const Ogre::SubMesh* sm : mesh->getSubMeshes())
    {
        ++n;
        const size_t idx = sm->indexData ? sm->indexData->indexCount : 0;
        tris += idx / 3;
    }
    meshTris += mul * int(tris);
    meshSubs += mul * n;
    LogO("MESH info:  " + name + "\t sub: " + std::to_string(n) + "  tri: " + vl::FloatToStr(tris / 1000.f, 1, 4, ' ') + "k");
}

// Returns null when there is no PBS manager or no base paint; CreatePart then leaves the mesh's
// own materials on. The name joins car and suffix, so car "X" with index 0 gets "X_0", while
// models with the suffix "G" share one paint "X_G". A paint found under the name is reused, not
// rebuilt.
Ogre::MaterialPtr CarModel::PaintMaterial() const
{
    // The body's paint is a lit material of its own, made from the shared paint with
    // its kind, so each car wears its colour; one a material file names is taken as it is.
    vl::render::HlmsPbs* pbs = app ? app->pbs : nullptr;
    if (!pbs) return Ogre::MaterialPtr();
    const std::string name = carName + "_" + idSuffix;
    if (!pbs->HasDatablock(name))
    {
        const vl::render::MaterialDesc* base = pbs->GetDesc(PaintBase);
        if (!base) return Ogre::MaterialPtr();
        pbs->CreateDatablock(name, *base, Ogre::RGN_DEFAULT);
    }
    return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
}

// Loads one mesh of the car and hangs it on the parent. A missing file is normal, since cars
// differ in their parts, and gives null. With body set, the sub-entities whose mesh names
// PaintBase get the car's own paint and the rest keep theirs.
Ogre::Entity* CarModel::CreatePart(Ogre::SceneNode* parent, const std::string& prefix, const std::string& suffix,
                                   unsigned flags, bool body, bool log)
{
    if (!FileExists(prefix + suffix)) return nullptr;
    LogO("C==C CreatePart " + resGroup + " " + prefix + suffix + " r " + resGroup + " mtr " + idSuffix);
    Ogre::SceneManager* sm = app->sceneMgr;
    Ogre::Entity* e = nullptr;
    try
    {
        // The serial number keeps entity names unique in the scene manager, which refuses
        // duplicates; two models of one car would otherwise collide.
        e = sm->createEntity(carName + suffix + "#" + std::to_string(index) + "." + std::to_string(serial_++),
                             carName + suffix, resGroup);
        ShareMaterials(e);
        if (body)
        {
            Ogre::MaterialPtr m = PaintMaterial();
            for (size_t i = 0; m && i < e->getNumSubEntities(); ++i)
                if (e->getSubEntity(i)->getSubMesh()->getMaterialName() == PaintBase) e->getSubEntity(i)->setMaterial(m);
            LogO(m ? "db2 cast ok" : "db2 cast fail");
            if (m)
            {
                // SetPaint comes after paintDb is set because the pointer tells which material is
                // this car's paint. MakeGhostLook compares against it too.
                paintDb = m.get();
                SetPaint();
            }
        }
    }
    catch (const Ogre::Exception& ex)
    {
        LogO("## Vehicle CreatePart failed! " + ex.getDescription());
        // If the entity was created and a later step threw, the part is kept and shown with
        // whatever materials it has by then; just a failed creation gives up.
        if (!e) return nullptr;
    }
    FilterTextures(e, settings());
    items.push_back(e);
    if (flags == FlagGlass) e->setRenderQueueGroup(Queue(84));
    parent->attachObject(e);
    e->setVisibilityFlags(flags);
    if (log) LogMeshInfo(e, carName + suffix, 1);
    return e;
}

// Creates a light on a node of its own at p, in the car node's frame. The kind decides power,
// cone, range and shadows, and a sphere vehicle gets point lights in place of spots. The lit
// factor scales the power of a single lamp.
void CarModel::AddLight(Ogre::SceneNode* parent, CarLightKind kind, const Ogre::Vector3& p, const Ogre::ColourValue& c,
                        float lit)
{
    LogO("C**L Add light: " + std::string(lightKindNames[kind]) + "  pos " + Ogre::StringConverter::toString(p));
    const Settings* s = settings();
    Ogre::SceneNode* n = NewNode(parent, p);
    Ogre::Light* l = app->sceneMgr->createLight("CarLight" + std::to_string(index) + "." + std::to_string(serial_++));
    n->attachObject(l);
    const float bright = s ? s->bright * 1.17f * s->contrast : 1.17f;
    l->setDiffuseColour(c * bright);
    l->setSpecularColour(c * bright);
    const bool sphere = vehType == VT_Sphere;
    // Headlights share a total of 10, so two give 5 each and a car with more lamps is not
    // brighter. The max keeps a count of zero from dividing by zero.
    float base = kind == LI_Front ? (sphere ? 2.f : 10.f / std::max(1, numLights)) : (sphere ? 1.f : 3.f);
    base *= lit * Ogre::Math::PI;
    l->setPowerScale(base * (s ? s->li_bright : 1.f));
    if (sphere)
        l->setType(Ogre::Light::LT_POINT);
    else
    {
        l->setType(Ogre::Light::LT_SPOTLIGHT);
        const float a = kind == LI_Front ? 1.f : kind == LI_Under ? 0.f : -1.f;
        const float b = kind == LI_Front ? -0.1f : kind == LI_Under ? -1.f : -0.f;
        // Both forms aim the same way once the car node has turned. The front light is (-1, 0.1,
        // 0) on an unturned node; with rotFix it is (0, -0.1, 1), which the half turn about X
        // makes (0, 0.1, -1) and the quarter turn about Y makes (-1, 0.1, 0). A change to one form
        // needs the matching change in the other.
        const Ogre::Vector3 d = rotFix ? Ogre::Vector3(0, b, a) : Ogre::Vector3(-a, -b, 0);
        l->setDirection(d.normalisedCopy());
        const float outer = kind == LI_Front ? 40.f : kind == LI_Brake ? 120.f : 170.f;
        l->setSpotlightRange(Ogre::Degree(0), Ogre::Degree(outer), 1.f);
    }
    // Range from the radius and threshold: light falls to the threshold at the radius.
    auto attenuate = [l](float radius, float threshold)
    { l->setAttenuation(radius, 1.f, 0.f, (1.f / threshold - 1.f) / (radius * radius)); };
    if (kind == LI_Front)
    {
        attenuate(30.f, 0.01f);
        l->setCastShadows(s && s->li_car_shadows);
    }
    else
    {
        attenuate(3.f, 0.1f);
        l->setCastShadows(false);
    }
    // Underglow overrides the power, range and direction set above, so at creation its power does
    // not depend on li_bright. Its node ignores the car's orientation, which keeps the direction
    // fixed while the car rolls.
    if (kind == LI_Under)
    {
        l->setPowerScale(2.f * Ogre::Math::PI);
        attenuate(10.f, 0.1f);
        n->setInheritOrientation(false);
        l->setDirection(rotFix ? Ogre::Vector3(0, -1, 0) : Ogre::Vector3(0, 1, 0));
    }
    const bool needLights = app->scene && app->scene->needLights;
    // Underglow starts lit, and headlights do so if the scene needs lights. Brake, reverse, boost
    // and thrust lights start dark until something turns them on.
    l->setVisible(kind == LI_Under || (kind == LI_Front && needLights));
    // The stored base leaves out li_bright, so the power can be worked out again from a changed
    // setting without multiplying it in twice.
    lights.push_back({l, kind, base});
}

// Makes one billboard set with a flare at each position of the group, all of one size and colour.
// It is returned visible; the caller sets the starting state.
Ogre::BillboardSet* CarModel::NewFlares(const FlareGroup& g, Ogre::SceneNode* parent)
{
    Ogre::BillboardSet* b = app->sceneMgr->createBillboardSet(
        "CarFlares" + std::to_string(index) + "." + std::to_string(serial_++), 20);
    b->setDefaultDimensions(g.size, g.size);
    b->setVisibilityFlags(FlagCar);
    for (const Ogre::Vector3& p : g.positions) b->createBillboard(p, g.colour);
    b->setMaterialName("flare1", Ogre::RGN_AUTODETECT);
    parent->attachObject(b);
    return b;
}

// Returns null for an empty template name or one that OGRE cannot create, so callers must check
// the result. The node is made after that point, and a failure leaves none behind. A queue of 0
// keeps the default render queue.
Ogre::ParticleSystem* CarModel::NewParticles(const std::string& tmpl, Ogre::SceneNode* parent, const Ogre::Vector3& pos,
                                             unsigned char queue)
{
    if (tmpl.empty()) return nullptr;
    Ogre::ParticleSystem* ps = nullptr;
    try
    {
        ps = app->sceneMgr->createParticleSystem("CarPar" + std::to_string(index) + "." + std::to_string(serial_++), tmpl);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("C--P no particle system " + tmpl + ": " + e.getDescription());
        return nullptr;
    }
    particles.push_back(ps);
    ps->setVisibilityFlags(FlagCar);
    if (queue) ps->setRenderQueueGroup(Queue(queue));
    NewNode(parent, pos)->attachObject(ps);
    // Emission starts at zero, or the effect would spray from the moment the car is created. This
    // silences the first emitter; a template with more would keep the others running.
    if (ps->getNumEmitters() > 0) ps->getEmitter(0)->setEmissionRate(0.f);
    return ps;
}

// Needs app with a scene manager, carName, type and index set beforehand. Each builder relies on
// the ones before it, so steps should not be moved without checking what they read.
void CarModel::Create()
{
    assert(app && app->sceneMgr);
    Ogre::SceneManager* sm = app->sceneMgr;
    LogO("");
    LogO("C==C ----- Creating Vehicle: " + carName + " -----");
    // The suffix keeps ghosts apart from a player with the same index: index 2 gives the group
    // "Car2" for a player but "Car2Z" for the track's ghost, whose paint suffix is "T". The paint
    // suffix tests the track ghost first, so it never falls through to "G".
    std::string s = std::to_string(index) + (type == CMT_TrackGhostCar ? "Z" : type == CMT_GhostOther ? "V" : "");
    idSuffix = type == CMT_TrackGhostCar ? "T" : type >= CMT_Ghost ? "G" : std::to_string(index);
    resGroup = "Car" + s;
    const std::string folder = PathManager::DataDir + "/cars/" + carName;
    texFolder = folder + "/textures";
    const std::string prefix = folder + "/" + carName;

    // The car's own group, in the global pool so its meshes find the shared materials; a
    // second model of the same car takes the meshes already loaded under their names.
    auto& rg = Ogre::ResourceGroupManager::getSingleton();
    if (!rg.resourceGroupExists(resGroup))
    {
        rg.createResourceGroup(resGroup, true);
        if (std::filesystem::is_directory(folder)) rg.addResourceLocation(folder, "FileSystem", resGroup);
        if (std::filesystem::is_directory(texFolder)) rg.addResourceLocation(texFolder, "FileSystem", resGroup);
        rg.initialiseResourceGroup(resGroup);
        rg.loadResourceGroup(resGroup);
    }

    ndMain = NewNode(sm->getRootSceneNode());
    // This must stay the first child of ndMain: CreateFlares and CreateParticlesAndTrails fetch it
    // with getChild(0).
    Ogre::SceneNode* ndCar = NewNode(ndMain);

    if (cameraRec && car)
    {
        camera = std::make_unique<ChaseCamera>(cameraRec, settings());
        camera->ignoreBody = car->dynamics.body;
        camera->LoadCameras();
        for (CameraView& v : camera->views)
        {
            v.dist *= driverDist;
            // The stored seat points have z up, while the view offsets have y up, hence (x, z,
            // -y): a point (0.2, 0.5, 1.1) becomes (0.2, 1.1, -0.5). The match is by view name, so
            // renaming one of these views in the camera list drops its offset.
            if (v.name == "Car driver") v.offset = Ogre::Vector3(driverPos.x, driverPos.z, -driverPos.y);
            if (v.name == "Car bonnet") v.offset = Ogre::Vector3(hoodPos.x, hoodPos.z, -hoodPos.y);
            if (v.name == "Car ground") v.offset = Ogre::Vector3(groundPos.x, groundPos.z, -groundPos.y);
        }
        // Applied after the loop so that the current view starts with the adjusted distance and
        // offset.
        camera->ApplyView();
    }
    if (type == CMT_Local && !app->challengeBeamOff && !app->replayPlayback) CreateBeam();

    // Zeroed before the first part, because LogMeshInfo adds to both, and printed once
    // CreateWheels has added the wheels and brakes.
    meshSubs = meshTris = 0;
    if (rotFix)
        ndCar->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y) *
                              Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_X));
    const Ogre::Entity* body = CreatePart(ndCar, prefix, "_body.mesh", FlagCar, true, IsPlayer());
    // The body must be created first, since its pointer is what the interior is tied to. A missing
    // body or interior arrives as null and is ignored there.
    DrawNearOnly(CreatePart(ndCar, prefix, "_interior.mesh", FlagCar, false, IsPlayer()), body);
    CreatePart(ndCar, prefix, "_glass.mesh", FlagGlass, false, IsPlayer());

    const Settings* st = settings();
    if (st && st->li_car && IsPlayer())
    {
        LogO("C--L create car lights: " + std::to_string(numLights) + " flares: " + std::to_string(frontFlares.positions.size()));
        // Bounded by both counts, so a car that declares more lamps than it has positions gets one
        // light per position. The lit list must be as long as the positions.
        for (int i = 0; i < numLights && i < int(frontFlares.positions.size()); ++i)
            AddLight(ndCar, LI_Front, frontFlares.positions[i], frontFlares.colour, frontFlares.lit[i]);
    }
    if (st && st->li_underglow && IsPlayer())
    {
        // The double modulo keeps the slot within 0 to 7 for negative values as well: -1 gives -1,
        // then 7, and 10 gives 2.
        const PaintHsv& h = st->game.paints[size_t((colourSlot % 8 + 8) % 8)].clr_light;
        Ogre::ColourValue c;
        // The paint stores its hue running the other way from OGRE's, so it is mirrored: 0.25
        // becomes 0.75.
        c.setHSB(1.f - h[0], h[1], h[2]);
        for (const Ogre::Vector3& p : underGlow.positions) AddLight(ndCar, LI_Under, p, c, 1.f);
    }
    CreateWheels(prefix, body);
    if (IsPlayer())
        LogO("MESH info:  " + carName + "\t ALL sub: " + std::to_string(meshSubs) +
             "  tri: " + vl::FloatToStr(meshTris / 1000.f, 1, 4, ' ') + "k");
    CreateFlares();
    if (type != CMT_TrackGhostCar)
    {
        CreateParticlesAndTrails();
        ShowParticlesTrails(true);
    }
    // Last, because it walks items and would miss a part added after it.
    if (!IsPlayer()) MakeGhostLook();
    LogO("C--L ----- Created Vehicle: " + carName + "  total lights: " + std::to_string(lights.size()) + " -----\n");
}

// Makes the model's materials translucent. The car's own paint is changed in place, while other
// materials are cloned first, since the originals are shared with solid cars.
void CarModel::MakeGhostLook()
{
    // Ghosts are seen through: their own blended copies of the car's materials.
    auto& mm = Ogre::MaterialManager::getSingleton();
    for (Ogre::Entity* e : items)
    {
        if (e == itBeam) continue;
        for (size_t i = 0; i < e->getNumSubEntities(); ++i)
        {
            Ogre::SubEntity* se = e->getSubEntity(i);
            Ogre::MaterialPtr m = se->getMaterial();
            if (!m) continue;
            if (m.get() != paintDb)
            {
                // one copy per model: another ghost may wear the same shared material
                const std::string name = m->getName() + "_ghost" + std::to_string(index);
                Ogre::MaterialPtr g = mm.getByName(name, m->getGroup());
                // A second sub-entity with the same material finds the copy by name here. Just
                // newly made copies are recorded in ghostMaterials_.
                if (!g)
                {
                    g = m->clone(name);
                    ghostMaterials_.push_back(g);
                }
                se->setMaterial(g);
                m = g;
            }
            for (Ogre::Technique* t : m->getTechniques())
                for (Ogre::Pass* p : t->getPasses())
                {
                    Ogre::ColourValue d = p->getDiffuse();
                    // The min leaves a material that is already clearer than GhostAlpha as it is,
                    // and makes repeated passes over one copy harmless.
                    d.a = std::min(d.a, GhostAlpha);
                    p->setDiffuse(d);
                    p->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
                    p->setTransparentSortingEnabled(true);
                }
        }
    }
}

void CarModel::CreateBeam()
{
    MakeBeamMesh();
    itBeam = app->sceneMgr->createEntity("CarBeam" + std::to_string(index) + "." + std::to_string(serial_++), BeamMesh);
    itBeam->setRenderQueueGroup(Queue(87));
    itBeam->setCastShadows(false);
    itBeam->setMaterialName("checkpoint_normal", Ogre::RGN_AUTODETECT);
    ApplyBeamFade("checkpoint_normal");
    items.push_back(itBeam);
    // The beam hangs on the root, not on the car, so it stays put while the car drives. It starts
    // hidden.
    ndBeam = NewNode(app->sceneMgr->getRootSceneNode());
    ndBeam->attachObject(itBeam);
    // The clamp keeps the index inside the table: any car from index 5 up shares the last bit.
    itBeam->setVisibilityFlags(BeamFlags[std::clamp(index, 0, 5)]);
    ndBeam->setVisible(false);
}

// Wheels and brakes hang on the root because they are posed in world space, apart from the body.
// Each node is made even when its mesh is missing, so ndWheel[w] can be used for any wheel below
// numWheels.
void CarModel::CreateWheels(const std::string& prefix, const Ogre::Entity* body)
{
    Ogre::SceneNode* root = app->sceneMgr->getRootSceneNode();
    // The number of front wheels: a two-wheeler has wheel 0 in front and wheel 1 behind, other
    // vehicles have 0 and 1 in front.
    const int fc = numWheels == 2 ? 1 : 2;
    for (int w = 0; w < numWheels; ++w)
    {
        ndWheel[w] = NewNode(root);
        std::string suffix = "_wheel.mesh";
        // A front or rear mesh wins over a left or right one, and the plain wheel is the fallback.
        // With four wheels and just front and left files, wheels 0 and 1 take the front mesh,
        // wheel 2 the left one and wheel 3 the plain one.
        if (w < fc && FileExists(prefix + "_wheel_front.mesh")) suffix = "_wheel_front.mesh";
        else if (w >= fc && FileExists(prefix + "_wheel_rear.mesh")) suffix = "_wheel_rear.mesh";
        else if (w % 2 == 0 && FileExists(prefix + "_wheel_left.mesh")) suffix = "_wheel_left.mesh";
        else if (w % 2 == 1 && FileExists(prefix + "_wheel_right.mesh")) suffix = "_wheel_right.mesh";
        if (FileExists(prefix + suffix))
        {
            Ogre::Entity* e = app->sceneMgr->createEntity(
                carName + "wheel" + std::to_string(index) + "." + std::to_string(serial_++), carName + suffix, resGroup);
            ShareMaterials(e);
            FilterTextures(e, settings());
            items.push_back(e);
            ndWheel[w]->attachObject(e);
            e->setVisibilityFlags(FlagCar);
            // Wheels 0 and 2 stand for their axles, so each counts double in the totals; the brake
            // below counts four times.
            if (IsPlayer() && (w == 0 || w == 2)) LogMeshInfo(e, carName + suffix, 2);
        }
        if (FileExists(prefix + "_brake.mesh") && type != CMT_TrackGhostCar)
        {
            Ogre::Entity* e = app->sceneMgr->createEntity(
                carName + "brake" + std::to_string(index) + "." + std::to_string(serial_++), carName + "_brake.mesh", resGroup);
            ShareMaterials(e);
            FilterTextures(e, settings());
            items.push_back(e);
            ndBrake[w] = NewNode(root);
            ndBrake[w]->attachObject(e);
            DrawNearOnly(e, body);
            e->setVisibilityFlags(FlagCar);
            if (IsPlayer() && w == 0) LogMeshInfo(e, carName + "_brake.mesh", 4);
        }
    }
}

// Does nothing without a car or any flare positions. Ghosts get brake flares but no lights, while
// front and reverse flares are for players. An entry in lit that is zero shows its brake or
// reverse flare without casting light.
void CarModel::CreateFlares()
{
    const bool anyFront = !frontFlares.positions.empty() && numLights > 0;
    if (!car || !(!brakeFlares.positions.empty() || anyFront || !reverseFlares.positions.empty())) return;
    Ogre::SceneNode* ndCar = static_cast<Ogre::SceneNode*>(ndMain->getChild(0));
    Ogre::SceneNode* ndFlares = NewNode(ndCar);
    const Settings* s = settings();
    if (!brakeFlares.positions.empty())
    {
        bbsBrake = NewFlares(brakeFlares, ndFlares);
        for (size_t i = 0; i < brakeFlares.positions.size(); ++i)
            if (brakeFlares.lit[i] != 0.f && s && s->li_brake && IsPlayer())
                AddLight(ndCar, LI_Brake, brakeFlares.positions[i], brakeFlares.colour, brakeFlares.lit[i]);
        bbsBrake->setVisible(false);
    }
    if (anyFront && IsPlayer())
    {
        bbsFront = NewFlares(frontFlares, ndFlares);
        // Switches the car's lights on before the flare's visibility is read from the same flag,
        // so the flares match the headlights that AddLight showed for such a scene.
        if (app->scene && app->scene->needLights) car->lightsOn = true;
        bbsFront->setVisible(s && s->li_car && car->lightsOn);
    }
    if (!reverseFlares.positions.empty() && IsPlayer())
    {
        bbsReverse = NewFlares(reverseFlares, ndFlares);
        for (size_t i = 0; i < reverseFlares.positions.size(); ++i)
            if (reverseFlares.lit[i] != 0.f && s && s->li_reverse)
                AddLight(ndCar, LI_Reverse, reverseFlares.positions[i], reverseFlares.colour, reverseFlares.lit[i]);
        bbsReverse->setVisible(false);
    }
}

// May be called again: the null checks create what is still missing and leave the rest, so a
// template that failed before is tried once more.
void CarModel::CreateParticlesAndTrails()
{
    Ogre::SceneNode* root = app->sceneMgr->getRootSceneNode();
    Ogre::SceneNode* ndCar = static_cast<Ogre::SceneNode*>(ndMain->getChild(0));
    const Settings* s = settings();
    if (!parSparks) parSparks = NewParticles("Sparks", root, Ogre::Vector3::ZERO, 0);
    for (int i = 0; i < boostCount; ++i)
        if (!parBoost[i])
        {
            parBoost[i] = NewParticles(boostParName, ndCar, boostPos[i], 108);
            if (s && s->li_boost && IsPlayer())
                AddLight(ndCar, LI_Boost, boostPos[i],
                         Ogre::ColourValue(boostColour[0], boostColour[1], boostColour[2], 1.f), 1.f);
            if (parBoost[i] && rotFix && parBoost[i]->getNumEmitters() > 0)
                parBoost[i]->getEmitter(0)->setDirection(Ogre::Vector3(0, 0, -1));
        }
    for (int t = 0; t < 4; ++t)
    {
        const ThrustEmitter& e = thrusters[t];
        if (e.name.empty()) continue;
        const int n = e.sizeZ > 0.f ? 2 : 1;
        for (int k = 0; k < n; ++k)
            if (!parThrust[t][k])
            {
                const Ogre::Vector3 p(e.x, e.y, e.z + (2 * k - 2) * e.sizeZ);
                parThrust[t][k] = NewParticles(e.name, ndMain, p, 108);
                if (e.lit && s && s->li_thrust && IsPlayer())
                    AddLight(ndCar, LI_Thrust, p,
                             Ogre::ColourValue(thrustColour[0], thrustColour[1], thrustColour[2], 1.f), 1.f);
            }
    }
    if (!IsPlayer()) return;
    const vl::Scene* sc = app->scene;
    const std::string names[PAR_ALL] = {sc ? sc->sParSmoke : "", sc ? sc->sParMud : "", sc ? sc->sParDust : "",
                                        sc ? sc->sFluidWater : "", sc ? sc->sFluidMud : "", sc ? sc->sFluidMudSoft : ""};
    // a point every 0.28 m, faded out in about 12 s at the default length
    const float trailLen = std::max(s ? s->trail_len : 1.f, 0.01f);
    const bool hovers = vehType == VT_Drone || vehType == VT_Hovercar || vehType == VT_Hovercraft;
    if (!hovers && !marks)
    {
        marks = new TireMarks("CarMarks" + std::to_string(index) + "." + std::to_string(serial_++), app->sceneMgr,
                              numWheels, std::max(2, int(trailLen * 320)), trailLen * 90.f, 0.08f / trailLen);
        marks->setRenderQueueGroup(Queue(76));
        root->attachObject(marks);
    }
    // Set outside the creation block so that a later call applies a changed trail length to
    // existing marks.
    if (marks) marks->SetLength(trailLen * 90.f, 0.08f / trailLen);
    for (int k = 0; k < PAR_ALL; ++k)
        if (!parWheel[k]) NewWheelParticles(k, names[k]);
    for (int w = 0; w < numWheels; ++w)
    {
        // Hovering vehicles have no marks object, so this skip also guards the pointer. The others
        // start with zero alpha and width, which leaves no visible trail until a wheel is given
        // some.
        if (hovers) continue;
        marks->SetColour(w, Ogre::ColourValue(0.1f, 0.1f, 0.1f, 0.f));
        marks->SetWidth(w, 0.f);
    }
}
