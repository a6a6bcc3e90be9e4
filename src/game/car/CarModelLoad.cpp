/*
 * Reads a car's .car file into the model's offsets, flares, thrusters and wheel sizes, and creates
 * the simulated car at its start place. Load finds the path and runs LoadConfig for whatever type
 * the model has, then goes on to the simulation only for a player with a sim and a scene.
 * LoadConfig runs Defaults first and then takes what the file gives. The order of its reads
 * matters: rotFix steers every FlareConv call, and the wheel count sizes the per-wheel arrays
 * filled later.
 */
#include "game/car/CarModel.h"
#include "vehicle/CarPreview.h"
#include "game/camera/ChaseCamera.h"
#include "game/app/StartGrid.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/scene/Scene.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <cmath>
#include <filesystem>

const char* const CarModel::lightKindNames[6] = {"Front", "Brake", "Revese", "Boost", "Thrust", "Under"};

CarModel::CarModel(int idx, int colourIdx, CarModelType t, const std::string& name, vl::render::CameraRec* rec, CarModelHost* a)
    : type(t), app(a), index(idx), carName(name), colourSlot(colourIdx % 8), cameraRec(rec)
{
    brakeFlares.colour = Ogre::ColourValue(1, 0, 0, 1);
    // The arrays must have their size before Defaults, which writes an entry for each of
    // numWheels.
    SetNumWheels(4);
    Defaults();
}

CarModel::~CarModel()
{
    Destroy();
}

// Resizing fills only the entries it adds: going from 4 to 6 wheels gives wheels 4 and 5 a radius
// of 0.3 and null nodes, while wheels 0 to 3 keep what they had.
void CarModel::SetNumWheels(int n)
{
    numWheels = n;
    tireRadius.resize(n, 0.3f);
    trailWidth.resize(n, 0.2f);
    trailAlpha.resize(n, 0.f);
    wheelPos.resize(n, Ogre::Vector3::ZERO);
    ndWheel.resize(n, nullptr);
    ndBrake.resize(n, nullptr);
}

void CarModel::Defaults()
{
    interiorOfs = driverPos = hoodPos = groundPos = Ogre::Vector3::ZERO;
    // The loader appends to these lists, so without the clearing a second load would double the
    // flares.
    for (FlareGroup* g : {&brakeFlares, &frontFlares, &reverseFlares, &underGlow})
    {
        g->positions.clear();
        g->lit.clear();
    }
    brakeFlares.size = 0.2f;
    brakeFlares.colour = Ogre::ColourValue(1, 0, 0, 1);
    frontFlares.size = 1.2f;
    frontFlares.colour = Ogre::ColourValue(0.98f, 1, 1, 1);
    reverseFlares.size = 0.5f;
    reverseFlares.colour = Ogre::ColourValue(1, 1, 1, 1);
    boostCount = 0;
    boostParName = "Boost";
    boostColour = {0.02f, 0.1f, 0.7f};
    thrustColour = {0.2f, 0.6f, 1.0f};
    for (int w = 0; w < numWheels; ++w)
    {
        tireRadius[w] = 0.3f;
        trailWidth[w] = 0.2f;
        trailAlpha[w] = 0.f;
    }
    driverDist = 1.f;
    rotFix = false;
    maxSteerAngle = 26.f;
    sidePos1 = sidePos2 = Ogre::Vector3::ZERO;
    startInv = Ogre::Matrix4::IDENTITY;
    startLocal = Ogre::Vector4::ZERO;
}

// The host's callback decides first, and an empty answer falls through to the search here: the
// user's copy if it exists, else the game's file. A networked race skips the user's copy. The game
// path is returned without a check, so a missing file shows up in LoadConfig.
std::string CarModel::CarFilePath() const
{
    const bool gameFile = app && app->networked;
    if (app && app->carPath) // the GUI's rule; without a GUI (no window) the one below
    {
        std::string path = app->carPath(carName, gameFile);
        if (!path.empty()) return path;
    }
    const std::string mode = settings() ? settings()->game.sim_mode : "normal";
    const std::string rel = "/carsim/" + mode + "/cars/" + carName + ".car";
    const std::string user = PathManager::UserDataDir + "/data" + rel; // as the tweak window saves it
    if (!gameFile && !PathManager::UserDataDir.empty() && std::filesystem::exists(user)) return user;
    return PathManager::DataDir + rel;
}

void CarModel::Load(int startIndex, bool reversedStart)
{
    const std::string path = CarFilePath();
    // Ghosts need the config too, so it is read before the return that leaves only players to be
    // simulated.
    LoadConfig(path);
    if (!IsPlayer() || !app || !app->sim || !app->scene) return;

    const Settings* s = settings();
    const int place = s ? StartGridPlace(index, startIndex, s->game) : 0;
    const vl::Scene::Start st = app->scene->GetStart(place, reversedStart ? 1 : 0);
    float pos[3] = {st.pos.x, st.pos.y, st.pos.z};
    float rot[4] = {st.rot.x, st.rot.y, st.rot.z, st.rot.w};
    static const float previewPos[3][3] = {
        {-44.794f, 106.05f, 2.47537f}, {-43.7288f, 105.017f, 2.47537f}, {-45.5525f, 106.544f, 2.47537f}};
    if (carPreviewMode >= 1 && carPreviewMode <= 3)
    {
        for (int i = 0; i < 3; ++i) pos[i] = previewPos[carPreviewMode - 1][i];
        const float q[4] = {2.23517e-7f, -1.34779e-7f, 0.997519f, 0.0704623f};
        for (int i = 0; i < 4; ++i) rot[i] = q[i];
    }
    // The simulation has z up and the scene has y up: the first preview place (-44.794, 106.05,
    // 2.47537) becomes (-44.794, 2.47537, -106.05).
    startPos = Ogre::Vector3(pos[0], pos[2], -pos[1]);
    if (s && s->game.trk_reverse)
    {
        // half turn about the world's up axis, on the left
        const Ogre::Quaternion q(rot[3], rot[0], rot[1], rot[2]);
        // rot holds x, y, z, w, while Ogre's constructor takes w first, hence the reordering on
        // the way in and out.
        Ogre::Quaternion r = Ogre::Quaternion(Ogre::Radian(Ogre::Math::PI), Ogre::Vector3::UNIT_Z) * q;
        r.normalise();
        // With these two signs turned, a start of (x, y, z, w) ends as (y, -x, w, -z); a level,
        // unturned start (0, 0, 0, 1) becomes (0, 0, 1, 0), a half turn about z.
        rot[0] = -r.x;
        rot[1] = -r.y;
        rot[2] = r.z;
        rot[3] = r.w;
    }
    // On failure car stays null and the model lives on, which is why the per-frame code tests car
    // before using it.
    car = app->sim->LoadCar(path, carName, pos, rot, true, type == CMT_Remote, index);
    if (car)
        car->pCarModel = this;
    else
        LogO("Error: Creating CAR: " + carName + "  path: " + path);
}

// Depends on rotFix, so that must be read before any position is converted. (1, 2, 3) becomes (-1,
// 3, 2) with it and (-2, -3, 1) without.
Ogre::Vector3 CarModel::FlareConv(const std::array<float, 3>& v) const
{
    return rotFix ? Ogre::Vector3(-v[0], v[2], v[1]) : Ogre::Vector3(-v[1], -v[2], v[0]);
}

// Positions are read from index 0 up to the first missing one, so pos0 and pos2 without pos1 give
// a single flare. Each position gets a lit value, the default if the file has none, which keeps
// both lists the same length.
void CarModel::ReadFlareGroup(const CfgFile& cfg, const char* word, FlareGroup& g, float defaultLit)
{
    const std::string w = std::string("flares.") + word;
    std::array<float, 3> p;
    for (int i = 0; cfg.Get(w + "-pos" + std::to_string(i), p); ++i)
    {
        g.positions.push_back(FlareConv(p));
        float lit = defaultLit;
        cfg.Get(w + "-lit" + std::to_string(i), lit);
        g.lit.push_back(lit);
    }
    if (cfg.Get(w + "-color", p)) g.colour = Ogre::ColourValue(p[0], p[1], p[2], 1.f);
    cfg.Get(w + "-size", g.size);
}

namespace
{
// The default ground view (-1.6, 0, 0.4) becomes (0, 1.6, 0.4).
Ogre::Vector3 ViewConv(const std::array<float, 3>& v) { return {v[1], -v[0], v[2]}; }
// The match is exact, and an unknown word gives a plain car.
VehicleType TypeOf(const std::string& t)
{
    if (t == "spaceship") return VT_Spaceship;
    if (t == "sphere") return VT_Sphere;
    if (t == "drone") return VT_Drone;
    if (t == "hovercar") return VT_Hovercar;
    if (t == "hovercraft") return VT_Hovercraft;
    return VT_Car;
}
// Gives the wheels on an axle and the axle's name in the file. With 4 wheels axle 1 is "rear" with
// wheels 2 and 3; with 2 wheels each axle has one wheel, returned as both a and b.
void AxleWheels(int axle, int numWheels, int& a, int& b, const char*& name)
{
    static const char* const names[] = {"front", "rear", "rear2", "rear3"};
    name = names[std::min(axle, 3)];
    if (numWheels == 2)
    {
        a = b = axle;
        return;
    }
    a = axle * 2;
    b = axle * 2 + 1;
}
} // namespace

void CarModel::LoadConfig(const std::string& path)
{
    Defaults();
    CfgFile cfg;
    if (!cfg.Load(path))
    {
        LogO("Error: CarModel Can't load .car: " + path);
        return;
    }
    std::string t;
    vehType = cfg.Get("type", t) ? TypeOf(t) : VT_Car;
    int wheels = 0;
    // The upper limit of 8 matches the eight wheelNames and four axle names below; a count outside
    // 2 to 8 leaves the present one.
    if (cfg.Get("wheels", wheels) && wheels >= 2 && wheels <= 8) SetNumWheels(wheels);

    cfg.Get("model_ofs.interior-x", interiorOfs.x);
    cfg.Get("model_ofs.interior-y", interiorOfs.y);
    cfg.Get("model_ofs.interior-z", interiorOfs.z);
    cfg.Get("model_ofs.rot_fix", rotFix);

    std::array<float, 3> v;
    for (int i = 0; i < 2; ++i)
        if (cfg.Get("model_ofs.boost" + std::to_string(i) + "-pos", v))
        {
            boostPos[i] = FlareConv(v);
            boostCount = i + 1;
        }
    cfg.Get("model_ofs.boost-name", boostParName);
    cfg.Get("model_ofs.boost-color", boostColour);
    cfg.Get("model_ofs.thrust-color", thrustColour);
    for (int n = 0; n < 4; ++n)
    {
        // The first thruster's keys carry no number: "thrust-x", then "thrust1-x" to "thrust3-x".
        const std::string s = n == 0 ? "model_ofs.thrust" : "model_ofs.thrust" + std::to_string(n);
        ThrustEmitter& e = thrusters[n];
        cfg.Get(s + "-x", e.x);
        cfg.Get(s + "-y", e.y);
        cfg.Get(s + "-z", e.z);
        cfg.Get(s + "-size-z", e.sizeZ);
        cfg.Get(s + "-name", e.name);
        cfg.Get(s + "-lit", e.lit);
    }
    cfg.Get("flares.lights", numLights);
    ReadFlareGroup(cfg, "front", frontFlares, 1.f);
    ReadFlareGroup(cfg, "brake", brakeFlares, 0.f);
    ReadFlareGroup(cfg, "reverse", reverseFlares, 0.f);

    float width = 0.5f, posLfront = -1.5f, posLrear = 1.5f;
    cfg.Get("collision.width", width);
    cfg.Get("collision.posLfront", posLfront);
    cfg.Get("collision.posLrear", posLrear);
    underGlow.positions.push_back(FlareConv({width, 0.f, -0.2f}));
    underGlow.positions.push_back(FlareConv({-width, 0.f, -0.2f}));

    std::array<float, 3> view{0.f, posLfront, -0.2f};
    cfg.GetRequired("driver.view-position", view);
    driverPos = ViewConv(view);
    // Starts as a copy of the view just read, so a file without a hood position puts the hood
    // camera at the driver's.
    std::array<float, 3> hood = view;
    cfg.GetRequired("driver.hood-position", hood);
    hoodPos = ViewConv(hood);
    std::array<float, 3> ground{-1.6f, 0.f, 0.4f};
    cfg.Get("driver.ground-position", ground);
    groundPos = ViewConv(ground);
    cfg.Get("driver.dist", driverDist);

    std::string both;
    const bool bothKeys = cfg.Get("tire-both.radius", both);
    // At least two axles, so that a two-wheeler gets both its wheels. With 3 wheels the second
    // axle names wheel 3, which the w < numWheels test drops.
    for (int k = 0; k < std::max(2, numWheels / 2); ++k)
    {
        int a, b;
        const char* name;
        AxleWheels(k, numWheels, a, b, name);
        const std::string axle = std::string("tire-") + (bothKeys ? "both" : name);
        float r = 0.3f, tw = 0.2f;
        cfg.GetRequired(axle + ".radius", r);
        cfg.Get(axle + ".width-trail", tw);
        for (int w : {a, b})
            if (w < numWheels)
            {
                tireRadius[w] = r;
                trailWidth[w] = tw;
            }
    }
    // Version 2, also assumed when the key is absent, has its axes swapped here: (1.2, -0.7, 0.1)
    // becomes (-0.7, -1.2, 0.1). Other versions are taken as they stand.
    int version = 2;
    cfg.Get("version", version);
    static const char* const wheelNames[] = {"FL", "FR", "RL", "RR", "RL2", "RR2", "RL3", "RR3"};
    for (int w = 0; w < numWheels; ++w)
    {
        std::array<float, 3> p{0.f, 0.f, 0.f};
        if (cfg.GetRequired(std::string("wheel-") + wheelNames[w] + ".position", p))
            wheelPos[w] = version == 2 ? Ogre::Vector3(p[1], -p[0], p[2]) : Ogre::Vector3(p[0], p[1], p[2]);
    }
    cfg.GetRequired("steering.max-angle", maxSteerAngle);
    // Defaults puts the angle back to 26 on each load, so the range is not multiplied in twice.
    if (app && app->sim) maxSteerAngle *= app->sim->GetSteerSimRange();
}
