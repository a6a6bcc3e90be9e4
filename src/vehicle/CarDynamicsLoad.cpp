#include "CarDynamics.h"
#include "SimData.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
const char* kWheelNames[8] = {"FL", "FR", "RL", "RR", "RL2", "RR2", "RL3", "RR3"};

// Index text with at least two digits: 00 .. 99, 100 ...
std::string Index2(int i)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", i);
    return b;
}

// Version 2 files write positions as (right, forward, up).
Vec3 Pos(const std::array<float, 3>& p, int version)
{
    if (version == 2) return Vec3(p[1], -p[0], p[2]);
    return Vec3(p[0], p[1], p[2]);
}

bool Fail(const std::string& msg)
{
    LogO(".car Error: " + msg);
    return false;
}

bool Req(CfgFile& c, const std::string& key, double& out)
{
    float v;
    if (!c.GetRequired(key, v)) return false;
    out = v;
    return true;
}
} // namespace

void CARDYNAMICS::LoadCollision(CfgFile& c)
{
    c.Get("collision.com_ofs_L", comOfsL);
    c.Get("collision.com_ofs_H", comOfsH);
    c.Get("collision.radius", collRadius);
    c.Get("collision.radius2mul", collRadius2Mul);
    c.Get("collision.height", collHeight);
    c.Get("collision.width", collWidth);
    c.Get("collision.offsetL", collOffsetL);
    c.Get("collision.offsetW", collOffsetW);
    c.Get("collision.offsetH", collOffsetH);
    c.Get("collision.posLfront", collPosLFront);
    c.Get("collision.posLrear", collPosLRear);
    c.Get("collision.FrWmul", collFrWMul);
    c.Get("collision.FrHmul", collFrHMul);
    c.Get("collision.TopWmul", collTopWMul);
    c.Get("collision.TopFr", collTopFr);
    c.Get("collision.TopMid", collTopMid);
    c.Get("collision.TopBack", collTopBack);
    c.Get("collision.TopFrHm", collTopFrHm);
    c.Get("collision.TopMidHm", collTopMidHm);
    c.Get("collision.TopBackHm", collTopBackHm);
    c.Get("collision.FrontWm", collFrontWm);
    c.Get("collision.friction", collFriction);
    c.Get("collision.fluidTrigH", fluidTrigH);
    c.Get("collision.buoy_X", buoyX);
    c.Get("collision.buoy_Y", buoyY);
    c.Get("collision.buoy_Z", buoyZ);
    c.Get("collision.buoy_Mul", buoyMul);
    collOffsetL -= comOfsL;
    collOffsetH -= comOfsH;
    fluidTrigH -= comOfsH;
}

bool CARDYNAMICS::Load(SimData* game, CfgFile& c)
{
    const auto t0 = std::chrono::steady_clock::now();
    pGame = game;
    int n = 0;
    if (c.Get("wheels", n) && n >= 2 && n <= 8) SetWheelCount(n);
    int version = 2;
    c.Get("version", version);
    if (version > 2) return Fail("Unsupported .car version: " + std::to_string(version));
    // values that would divide by zero later
    if (!(buoyX > 0 && buoyY > 0 && buoyZ > 0 && buoyMul > 0))
        return Fail("Buoyancy box sizes and buoy_Mul must be above 0.");

    double peak = 0;
    if (!LoadEngine(c, version, peak)) return false;
    if (!Req(c, "clutch.max-torque-mul", clutch.maxTorque)) return false;
    clutch.maxTorque *= peak;

    float f;
    if (c.Get("engine.real-pow-tq-mul", f)) engine.realPowTqMul = f;
    c.Get("engine.sound-vol-mul", engineSoundVolMul);
    c.Get("turbo.vol-max", turboVolMax);
    c.Get("turbo.vol-idle", turboVolIdle);
    c.Get("turbo.rpm-max", turboRpmMax);
    c.Get("turbo.rpm-min", turboRpmMin);
    if (turboRpmMax == turboRpmMin) return Fail("turbo rpm-max must differ from rpm-min.");

    if (!LoadGearbox(c)) return false;
    std::string text;
    if (c.Get("type", text))
        vehicleType = text == "spaceship"    ? VT_Spaceship
                      : text == "sphere"     ? VT_Sphere
                      : text == "drone"      ? VT_Drone
                      : text == "hovercar"   ? VT_Hovercar
                      : text == "hovercraft" ? VT_Hovercraft
                                             : VT_Car;
    text = "AWD";
    c.Get("drive", text);
    SetDrive(text);
    if (!LoadDifferentials(c)) return false;
    if (!LoadBrakesAndTank(c, version)) return false;
    if (!LoadSuspension(c, version)) return false;
    if (!LoadWheelsAndTires(c, version)) return false;
    if (!LoadMassesSteeringAero(c, version)) return false;
    if (vehicleType != VT_Car) LoadHover(c);
    UpdateMass();

    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    LogO(":::* Time .car dynamics load: " + FloatToText(float(ms), 0, 3) + " ms");
    return true;
}

bool CARDYNAMICS::LoadEngine(CfgFile& c, int version, double& peak)
{
    c.Get("engine.sound", engine.soundName);
    c.Get("turbo.sound", turboSound);
    double rpmLimit;
    if (!Req(c, "engine.rpm-limit", rpmLimit)) return false;
    double inertia;
    if (!Req(c, "engine.inertia", inertia)) return false;
    engine.crank.SetInertia(Mat3::Diagonal(inertia, inertia, inertia));
    if (!Req(c, "engine.friction", engine.friction)) return false;
    if (!Req(c, "engine.start-rpm", engine.startRpm)) return false;
    if (!Req(c, "engine.stall-rpm", engine.stallRpm)) return false;
    if (!Req(c, "engine.fuel-consumption", engine.fuelConsumption)) return false;
    if (!Req(c, "engine.mass", engine.mass)) return false;
    std::array<float, 3> p;
    if (!c.GetRequired("engine.position", p)) return false;
    engine.position = Pos(p, version);
    AddMassParticle(engine.mass, engine.position);
    if (rpmLimit <= 0) return Fail("engine rpm-limit must be above 0.");

    float mul = 1.f;
    c.Get("engine.torque-val-mul", mul);
    std::vector<std::pair<double, double>> points;
    for (int i = 0;; ++i)
    {
        if (!c.Get("engine.torque-curve-" + Index2(i), p)) break;
        points.emplace_back(p[0], p[1] * mul);
        if (p[1] * mul > peak) peak = p[1] * mul;
    }
    if (points.size() < 2) return Fail("You must define at least 2 torque curve points.");
    // in rpm order, whatever the numbering: a point at 0 rpm stands in for the implicit one
    std::sort(points.begin(), points.end());
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (points[i].first == points[j].first)
                return Fail("Two torque curve points have the same rpm: " + std::to_string(points[i].first));
    engine.SetTorqueCurve(rpmLimit, points);
    return true;
}

bool CARDYNAMICS::LoadGearbox(CfgFile& c)
{
    float f = 0;
    shiftDelay = 0; // an absent key means no delay
    if (c.Get("transmission.shift-delay", f)) shiftDelay = f;
    double r;
    if (!Req(c, "transmission.gear-ratio-r", r)) return false;
    transmission.SetGearRatio(-1, r);
    int gears;
    if (!c.GetRequired("transmission.gears", gears)) return false;
    for (int g = 1; g <= gears; ++g)
    {
        if (!Req(c, "transmission.gear-ratio-" + std::to_string(g), r)) return false;
        transmission.SetGearRatio(g, r);
    }
    return true;
}

bool CARDYNAMICS::LoadDifferentials(CfgFile& c)
{
    auto set = [&](int d, double fd, double as, double t, double td)
    {
        diffs[d].finalDrive = fd;
        diffs[d].antiSlip = as;
        diffs[d].antiSlipTorque = t;
        diffs[d].antiSlipTorqueDecelFactor = td;
    };
    float fd;
    if (drive == 15 && c.Get("diff-center.final-drive", fd))
    {
        float t = 0, td = 0;
        auto side = [&](const std::string& s, int d, float finalDrive)
        {
            float as = float(diffs[d].antiSlip); // absent: the constructor's value stays
            c.GetRequired(s + ".anti-slip", as);
            c.Get(s + ".torque", t);
            c.Get(s + ".torque-dec", td);
            set(d, finalDrive, as, t, td);
        };
        side("diff-rear", 1, 1.f);
        side("diff-front", 0, 1.f);
        c.GetRequired("diff-center.final-drive", fd);
        side("diff-center", 2, fd);
        return true;
    }
    double F, A;
    if (!Req(c, "differential.final-drive", F)) return false;
    if (!Req(c, "differential.anti-slip", A)) return false;
    float T = 0, D = 0;
    c.Get("differential.torque", T);
    c.Get("differential.torque-dec", D);
    switch (drive)
    {
    case 3:
        set(0, F, A, T, D);
        break;
    case 12:
        set(1, F, A, T, D);
        break;
    case 25:
        for (int d : {0, 1, 2, 3}) set(d, 1, A, T, D);
        set(5, F, A, T, D);
        break;
    case 35:
        for (int d : {0, 1, 2, 3, 4, 5}) set(d, 1, A, T, D);
        set(6, F, A, T, D);
        break;
    default:
        set(0, 1, A, T, D);
        set(1, 1, A, T, D);
        set(2, F, A, T, D);
        break;
    }
    return true;
}

bool CARDYNAMICS::LoadBrakesAndTank(CfgFile& c, int version)
{
    const int axles = std::max(2, wheelCount / 2);
    for (int a = 0; a < axles; ++a)
    {
        int l = -1, r = -1;
        std::string name;
        GetAxleWheels(a, wheelCount, l, r, name);
        const std::string s = "brakes-" + name;
        double fr, area, rad, bias, mp, hb = 0;
        if (!Req(c, s + ".friction", fr) || !Req(c, s + ".area", area) || !Req(c, s + ".radius", rad))
            return false;
        float h;
        if (c.Get(s + ".handbrake", h)) hb = h;
        if (!Req(c, s + ".bias", bias) || !Req(c, s + ".max-pressure", mp)) return false;
        for (int w : {l, r})
        {
            if (w < 0 || w >= wheelCount) continue; // a wheel this car doesn't have
            CarBrake& b = brakes[size_t(w)];
            b.friction = fr;
            b.area = area;
            b.radius = rad;
            b.handbrake = hb;
            b.bias = bias;
            b.maxPressure = mp * bias;
        }
    }
    double v;
    if (!Req(c, "fuel-tank.capacity", fuelTank.capacity)) return false;
    if (!Req(c, "fuel-tank.volume", v)) return false;
    fuelTank.SetVolume(v);
    if (!Req(c, "fuel-tank.fuel-density", v)) return false;
    fuelTank.SetDensity(v);
    std::array<float, 3> p;
    if (!c.GetRequired("fuel-tank.position", p)) return false;
    fuelTank.position = Pos(p, version);
    return true;
}

bool CARDYNAMICS::LoadSuspension(CfgFile& c, int version)
{
    for (int a = 0; a < wheelCount / 2; ++a)
    {
        const std::string s = a == 0 ? "suspension-front" : "suspension-rear";
        const std::string letter = a == 0 ? "F" : "R";
        CarSuspension* w[2] = {&suspension[size_t(2 * a)], &suspension[size_t(2 * a + 1)]};
        double k, b, r;
        if (!Req(c, s + ".spring-constant", k) || !Req(c, s + ".bounce", b) || !Req(c, s + ".rebound", r))
            return false;
        std::vector<std::pair<double, double>> spring, damper;
        std::string file;
        if (c.Get(s + ".factors-file", file))
        {
            int si = 0, di = 0;
            if (pGame && pGame->springMap.count(file))
                si = pGame->springMap[file] - 1;
            else
                LogO(".car Error: Can't find suspension spring factors file: " + file);
            if (pGame && pGame->damperMap.count(file))
                di = pGame->damperMap[file] - 1;
            else
                LogO(".car Error: Can't find suspension damper factors file: " + file);
            // with no suspension file loaded at all the curves stay flat
            if (pGame && size_t(si) < pGame->springCurves.size()) spring = pGame->springCurves[size_t(si)];
            if (pGame && size_t(di) < pGame->damperCurves.size()) damper = pGame->damperCurves[size_t(di)];
        }
        else
        {
            c.GetPointList(s, "damper-factor", damper);
            c.GetPointList(s, "spring-factor", spring);
        }
        double travel, camber, caster, toe, antiRoll;
        if (!Req(c, s + ".travel", travel) || !Req(c, s + ".camber", camber) ||
            !Req(c, s + ".caster", caster) || !Req(c, s + ".toe", toe) || !Req(c, s + ".anti-roll", antiRoll))
            return false;
        for (CarSuspension* su : w)
        {
            su->springConstant = k;
            su->bounce = b;
            su->rebound = r;
            for (const auto& pt : damper) su->damperFactors.AddPoint(pt.first, pt.second);
            for (const auto& pt : spring) su->springFactors.AddPoint(pt.first, pt.second);
            su->travel = travel;
            su->camber = camber;
            su->caster = caster;
            su->toe = toe;
            su->antiRoll = antiRoll;
        }
        for (int side = 0; side < 2; ++side)
        {
            std::array<float, 3> h;
            if (!c.GetRequired("suspension-" + letter + (side ? "R" : "L") + ".hinge", h)) return false;
            for (float& x : h) x = std::min(std::max(x, -100.f), 100.f);
            w[side]->hinge = Pos(h, version);
        }
    }
    return true;
}

bool CARDYNAMICS::LoadWheelsAndTires(CfgFile& c, int version)
{
    for (int i = 0; i < wheelCount; ++i)
    {
        const std::string s = std::string("wheel-") + kWheelNames[i];
        CarWheel& w = wheels[size_t(i)];
        if (!Req(c, s + ".mass", w.mass) || !Req(c, s + ".roll-height", w.rollHeight)) return false;
        if (wheelCount == 4) w.steer = i < 2 ? 1.0 : 0.0;
        float st;
        if (c.Get(s + ".steer", st)) w.steer = st;
        std::array<float, 3> p;
        if (!c.GetRequired(s + ".position", p)) return false;
        w.position = Pos(p, version);
        AddMassParticle(w.mass, w.position);
    }

    float both;
    if (c.Get("tire-both.rotational-inertia", both))
        for (auto& w : wheels) w.SetInertia(both);
    else
    {
        double fr, rr;
        if (!Req(c, "tire-front.rotational-inertia", fr) || !Req(c, "tire-rear.rotational-inertia", rr))
            return false;
        for (int i = 0; i < wheelCount; ++i) wheels[size_t(i)].SetInertia(i < 2 ? fr : rr);
    }

    float dummy;
    const bool useBoth = c.Get("tire-both.radius", dummy);
    const int axles = std::max(2, wheelCount / 2);
    for (int a = 0; a < axles; ++a)
    {
        int l = -1, r = -1;
        std::string name;
        GetAxleWheels(a, wheelCount, l, r, name);
        const std::string s = "tire-" + (useBoth ? std::string("both") : name);
        std::array<float, 3> rr;
        double radius;
        if (!c.GetRequired(s + ".rolling-resistance", rr) || !Req(c, s + ".radius", radius)) return false;
        float ray = -1, fr = -1;
        c.Get(s + ".ray-length", ray);
        c.Get(s + ".friction", fr);
        for (int wi : {l, r})
        {
            if (wi < 0 || wi >= wheelCount) continue; // a wheel this car doesn't have
            CarWheel& w = wheels[size_t(wi)];
            w.rollingResistanceLinear = rr[0];
            w.rollingResistanceQuadratic = rr[1];
            w.radius = radius;
            if (ray >= 0) w.rayLength = ray;
            if (fr >= 0) w.friction = fr;
        }
    }
    return true;
}

bool CARDYNAMICS::LoadMassesSteeringAero(CfgFile& c, int version)
{
    std::array<float, 3> p;
    float m;
    if (c.Get("contact-points.mass", m))
        for (int i = 0; c.Get("contact-points.position-" + Index2(i), p); ++i)
            AddMassParticle(m, Pos(p, version));
    for (int i = 0;; ++i)
    {
        const std::string s = "particle-" + Index2(i);
        if (!c.Get(s + ".mass", m)) break;
        if (!c.GetRequired(s + ".position", p)) return false;
        AddMassParticle(m, Pos(p, version));
    }

    if (!Req(c, "steering.max-angle", maxSteerAngle)) return false;
    float f = 1.f;
    c.Get("steering.flip-pow-mul", f);
    flipPowMul = f;
    f = 0.4f;
    c.GetRequired("steering.angular-damping", f);
    angularDamping = f;
    float rd[4] = {0, 0, 0, 0};
    c.Get("rot_drag.roll", rd[0]);
    c.Get("rot_drag.pitch", rd[1]);
    c.Get("rot_drag.yaw", rd[2]);
    c.Get("rot_drag.yaw2", rd[3]);
    rotDragRoll = rd[0];
    rotDragPitch = rd[1];
    rotDragYaw = rd[2];
    rotDragYaw2 = rd[3];

    double dm;
    if (!Req(c, "driver.mass", dm) || !c.GetRequired("driver.position", p)) return false;
    AddMassParticle(dm, Pos(p, version));

    double area, cd;
    if (!Req(c, "drag.frontal-area", area) || !Req(c, "drag.drag-coefficient", cd) ||
        !c.GetRequired("drag.position", p))
        return false;
    AddAeroDevice(Pos(p, version), area, cd, 0, 0, 0);
    for (const char* wing : {"wing-front", "wing-rear"})
    {
        const std::string s = wing;
        double fa, dc, sa, lc, ef;
        if (!Req(c, s + ".frontal-area", fa) || !Req(c, s + ".drag-coefficient", dc) ||
            !Req(c, s + ".surface-area", sa) || !Req(c, s + ".lift-coefficient", lc) ||
            !Req(c, s + ".efficiency", ef) || !c.GetRequired(s + ".position", p))
            return false;
        AddAeroDevice(Pos(p, version), fa, dc, sa, lc, ef);
    }
    return true;
}

void CARDYNAMICS::LoadHover(CfgFile& c)
{
    const std::pair<const char*, float*> keys[] = {{"hover.hAbove", &hovHAbove},
                                                   {"hover.hRayLen", &hovRayLen},
                                                   {"hover.steerForce", &hovSteerForce},
                                                   {"hover.steerDamp", &hovSteerDamp},
                                                   {"hover.steerDampP", &hovSteerDampP},
                                                   {"hover.engineForce", &hovEngineForce},
                                                   {"hover.engineVelDec", &hovEngineVelDec},
                                                   {"hover.engineVelDecR", &hovEngineVelDecR},
                                                   {"hover.brakeForce", &hovBrakeForce},
                                                   {"hover.dampAirRes", &hovDampAirRes},
                                                   {"hover.dampSide", &hovDampSide},
                                                   {"hover.dampUp", &hovDampUp},
                                                   {"hover.dampDn", &hovDampDn},
                                                   {"hover.dampPmul", &hovDampPMul},
                                                   {"hover.pitchTq", &hovPitchTq},
                                                   {"hover.rollTq", &hovRollTq},
                                                   {"hover.roll", &hovRoll},
                                                   {"hover_h.hov_height", &hovHeight},
                                                   {"hover_h.hov_dampUp", &hovDampUpH},
                                                   {"hover_h.hov_damp", &hovDampH},
                                                   {"hover_h.hov_fall", &hovFall},
                                                   {"hover_h.hov_riseP", &hovRiseP},
                                                   {"hover_h.hov_rise", &hovRise}};
    for (const auto& k : keys) c.Get(k.first, *k.second);
    std::array<float, 3> v;
    if (c.Get("hover.alignTqP", v)) hovAlignTqP = Vec3(v[0], v[1], v[2]);
    if (c.Get("hover.alignTq", v)) hovAlignTq = Vec3(v[0], v[1], v[2]);
}
