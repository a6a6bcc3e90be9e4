#pragma once
#include "game/car/CarModelHost.h"
#include "vehicle/CarDynamics.h" // VehicleType
#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreVector.h>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CAR;
class CfgFile;
class ChaseCamera;
class TireMarks;
namespace vl::render
{
struct CameraRec;
}
namespace vl
{
struct CarPose;
}
namespace Ogre
{
class SceneNode;
class Entity;
class Light;
class ParticleSystem;
class ParticleEmitter;
class BillboardSet;
class Material;
} // namespace Ogre
namespace MyGUI
{
class TextBox;
}

enum CarModelType
{
    CMT_Local = 0,         // driven on this machine
    CMT_Remote = 1,        // a network peer's car
    CMT_Ghost = 3,         // best-lap ghost with the player's car
    CMT_GhostOther = 4,    // best-lap ghost of another car
    CMT_TrackGhostCar = 5, // the track's reference lap
};


enum CarLightKind
{
    LI_Front = 0,
    LI_Brake,
    LI_Reverse,
    LI_Boost,
    LI_Thrust,
    LI_Under,
};

enum WheelParticleKind
{
    PAR_Smoke = 0,
    PAR_Mud,
    PAR_Dust,
    PAR_FluidWater,
    PAR_FluidMud,
    PAR_FluidMudSoft,
    PAR_ALL
};

struct FlareGroup
{
    std::vector<Ogre::Vector3> positions; // car node axes
    std::vector<float> lit;               // light factor per lamp, 0: no light
    float size = 0.2f;
    Ogre::ColourValue colour{1, 1, 1, 1};
};

struct ThrustEmitter
{
    std::string name; // particle template, empty: none
    float x = 0, y = 0, z = 0, sizeZ = 0;
    int lit = 0;
};

struct CarLight
{
    Ogre::Light* light = nullptr;
    CarLightKind kind = LI_Front;
    float basePower = 1.f; // before the brightness setting
};

// The body whose coarse copy hides a part seen only from near (the cabin behind the glass,
// the brakes inside the wheels); null: the part is always drawn.
const Ogre::Entity* NearOnlyBody(const Ogre::Entity* part);

// Gives a checkpoint beam material its upward fade (once; the render layer may make it anew).
void ApplyBeamFade(const std::string& material);

class WheelEmitter;

// The visual car of one player, peer or ghost: its scene objects, drawn from
// the newest simulated pose each frame, and its checkpoint state.
class CarModel
{
public:
    static constexpr int MaxWheels = 8;
    static constexpr float GhostAlpha = 0.45f; // how much of a ghost car is seen

    CarModel(int index, int colour, CarModelType type, const std::string& carName, vl::render::CameraRec* cameraRec,
             CarModelHost* app);
    ~CarModel();
    CarModel(const CarModel&) = delete;
    CarModel& operator=(const CarModel&) = delete;

    // --- loading (car file)
    void Defaults();
    void SetNumWheels(int n);
    void Load(int startIndex, bool reversedStart);
    void LoadConfig(const std::string& path);
    std::string CarFilePath() const;

    // --- scene
    void Create();
    void Destroy();

    // --- per frame, main thread
    void Update(vl::CarPose& pose, vl::CarPose& camPose, float dt);
    void UpdateCamChange();
    void UpdateDebugText();

    // --- checkpoints, paint, visibility
    void ResetChecks(bool measure);
    void UpdateNextCheckpoint(); // the beam part is done by PlaceBeam on the main thread
    void PlaceBeam();
    void ShowCheckpointBeam(bool show);
    void GetTrackProgress();
    void SetPaint();
    void ShowParticlesTrails(bool show);
    void SetVisible(bool visible);
    void UpdateLightsBright();
    void ResetTrails();      // the trail part is done by ClearTrails on the main thread
    void ClearTrails();
    bool IsPlayer() const { return type < CMT_Ghost; }

    // --- configuration from the car file
    CarModelType type;
    VehicleType vehType = VT_Car;
    int numWheels = 4, numLights = 0;
    CarModelHost* app;
    std::string nickName;
    MyGUI::TextBox* nickText = nullptr; // the floating name tag over a peer's car, owned
    Ogre::Vector3 interiorOfs = Ogre::Vector3::ZERO, driverPos = Ogre::Vector3::ZERO;
    Ogre::Vector3 hoodPos = Ogre::Vector3::ZERO, groundPos = Ogre::Vector3::ZERO;
    FlareGroup brakeFlares, frontFlares, reverseFlares, underGlow;
    int boostCount = 0;
    Ogre::Vector3 boostPos[2] = {Ogre::Vector3::ZERO, Ogre::Vector3::ZERO};
    std::array<float, 3> boostColour{0.02f, 0.1f, 0.7f}, thrustColour{0.2f, 0.6f, 1.0f};
    std::string boostParName = "Boost";
    ThrustEmitter thrusters[4];
    std::vector<float> tireRadius, trailWidth, trailAlpha;
    std::vector<Ogre::Vector3> wheelPos;
    float maxSteerAngle = 26.f;
    bool rotFix = false;
    int meshSubs = 0, meshTris = 0;
    int index;
    std::string carName, resGroup, idSuffix, texFolder;
    int colourSlot;
    Ogre::ColourValue colour{0, 1, 0, 1};
    Ogre::Material* paintDb = nullptr; // the body's own paint material (a lit one of the paint kind)
    static constexpr const char* PaintBase = "car_paint"; // the shared paint the body meshes name
    vl::render::CameraRec* cameraRec;
    std::unique_ptr<ChaseCamera> camera;
    int camFluid = -1;
    float camFluidDepth = 0.6f, driverDist = 1.f;
    int framesSinceReset = 0;
    Ogre::SceneNode* ndMain = nullptr;
    Ogre::Vector3 sidePos1 = Ogre::Vector3::ZERO, sidePos2 = Ogre::Vector3::ZERO;
    bool visible = true;
    float hideTimer = 1.f;
    CAR* car = nullptr; // owned by GameSim
    static const char* const lightKindNames[6];
    std::vector<CarLight> lights;

    // --- checkpoint state; the simulation thread writes, the HUD reads
    std::atomic<int> inChk{-1}, curChk{-1}, nextChk{0}, passedChks{0}, finishPlace{0};
    std::atomic<bool> wrongChk{false};
    std::atomic<int> wrongChkIdx{-1};
    std::atomic<float> chkTime{0.f};
    std::atomic<bool> inStartBox{false}, needStartBox{true}, chkChanged{true};
    std::atomic<float> hudFade{1.f};
    Ogre::Matrix4 startInv = Ogre::Matrix4::IDENTITY;
    Ogre::Vector4 startLocal = Ogre::Vector4::ZERO;
    Ogre::Vector3 startPos = Ogre::Vector3::ZERO;
    std::atomic<const char*> beamMtr{"checkpoint_normal"}; // one of the four beam names
    std::atomic<bool> beamMtrSet{true};
    int camChk = -1, camViewSaved = -1;
    int prevCamReq = 0;
    bool prevReset = false;
    float heading = 0.f;
    float distToFirst = 1.f, distToLast = 1.f, trackLen = 10.f;
    std::atomic<float> trackPercent{0.f};
    std::atomic<unsigned> lapResets{0}; // odd while ResetChecks runs; progress computed across one is dropped
    std::array<int, 2> raceCounters{}; // kept per race by the race code; a race reset zeroes them

    // --- scene objects
    // one system a kind for all wheels, one draw a view; an emitter of it at each wheel
    Ogre::ParticleSystem* parWheel[PAR_ALL] = {};
    WheelEmitter* wheelEmitters[PAR_ALL][MaxWheels] = {};
    Ogre::ParticleEmitter* WheelParticles(int kind, int wheel) const; // the wheel's own emitter, or null
    Ogre::ParticleSystem* parBoost[2] = {};
    Ogre::ParticleSystem* parThrust[4][2] = {};
    Ogre::ParticleSystem* parSparks = nullptr;
    TireMarks* marks = nullptr; // the wheels' skid marks, owned; none for ghosts and hovering cars
    std::vector<Ogre::SceneNode*> ndWheel, ndBrake;
    std::string dbgText;
    Ogre::SceneNode* ndBeam = nullptr;
    Ogre::Entity* itBeam = nullptr;
    std::vector<Ogre::SceneNode*> nodes;
    std::vector<Ogre::Entity*> items;
    std::vector<Ogre::ParticleSystem*> particles;
    Ogre::BillboardSet *bbsBrake = nullptr, *bbsFront = nullptr, *bbsReverse = nullptr;
    bool brakeOn = true, lightsOn = false, reverseOn = false;

private:
    Settings* settings() const { return app ? app->settings : nullptr; }
    Ogre::Entity* CreatePart(Ogre::SceneNode* parent, const std::string& prefix, const std::string& suffix,
                             unsigned flags, bool body, bool log);
    void AddLight(Ogre::SceneNode* parent, CarLightKind kind, const Ogre::Vector3& pos,
                  const Ogre::ColourValue& c, float lit);
    void LogMeshInfo(const Ogre::Entity* item, const std::string& name, int mul);
    Ogre::SceneNode* NewNode(Ogre::SceneNode* parent, const Ogre::Vector3& pos = Ogre::Vector3::ZERO);
    Ogre::ParticleSystem* NewParticles(const std::string& tmpl, Ogre::SceneNode* parent, const Ogre::Vector3& pos,
                                       unsigned char queue);
    void NewWheelParticles(int kind, const std::string& tmpl);
    void SetWheelParticleSize(int kind, int wheel, float size);
    Ogre::BillboardSet* NewFlares(const FlareGroup& g, Ogre::SceneNode* parent);
    void CreateWheels(const std::string& prefix, const Ogre::Entity* body);
    void CreateFlares();
    void CreateParticlesAndTrails();
    void CreateBeam();
    void MakeGhostLook();
    Ogre::MaterialPtr PaintMaterial() const; // null without the lit materials or the shared paint
    float UpdateWheel(const vl::CarPose& p, int w, float dt); // the wheel's smoke rate
    void UpdateLamps(const vl::CarPose& p);
    void UpdateFlames(const vl::CarPose& p);
    void ReadFlareGroup(const CfgFile& cfg, const char* word, FlareGroup& g, float defaultLit);
    Ogre::Vector3 FlareConv(const std::array<float, 3>& v) const;
    unsigned serial_ = 0; // unique names of this car model's scene objects
    std::vector<Ogre::MaterialPtr> ghostMaterials_; // the see-through copies this model made, freed with it
};
