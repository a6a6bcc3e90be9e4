// Draws the car list's preview pictures, data/gui/carprv/<car>.jpg: each car's
// meshes (as tools/carmeshes builds them) in a three-quarter front view.
// Usage: gen_carpreviews <data folder> <bodies.cfg> <previews.cfg> <car>...
#include "CarBody.h"
#include "Raster.h"
#include "common/config/CfgFile.h"
#include "common/JpegWriter.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

namespace
{
// Callers index the result as x, y, z, so a colour's channels land there too, red in x.
Ogre::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// Mesh axes (forward -X, up -Y, right +Z) to the preview's world: x forward, y up, z right.
Ogre::Vector3 World(const Ogre::Vector3& m) { return {-m.x, -m.y, m.z}; }

// A material without an entry is drawn mid-grey with the default gloss, so a missing colour shows
// up in the picture instead of stopping the run.
struct Looks
{
    std::map<std::string, Look> byMaterial;
    Look Of(const std::string& material) const
    {
        auto it = byMaterial.find(material);
        return it != byMaterial.end() ? it->second : Look{{0.5f, 0.5f, 0.5f}};
    }
};

// Each key of the material section becomes a look, except glow, which holds the names of the unlit
// materials rather than a colour.
Looks ReadLooks(const CfgFile& cfg, const std::string& car)
{
    Looks l;
    std::vector<std::string> keys;
    cfg.ListKeys(keys, "material");
    std::string glow;
    cfg.Get("material.glow", glow);
    for (const std::string& k : keys)
    {
        std::array<float, 3> c{};
        if (k == "glow" || !cfg.Get("material." + k, c)) continue;
        Look look{V(c)};
        // The added spaces make this a whole-word search: a list holding only "lamp_rear" does not
        // light up a material called "lamp".
        look.glow = (" " + glow + " ").find(" " + k + " ") != std::string::npos;
        look.gloss = k == "car_glass" || k == "car_chrome" ? 0.9f : k == "car_tire" ? 0.1f : 0.35f;
        l.byMaterial[k] = look;
    }
    // The car's own paint wins, then the default paint from the config.
    std::array<float, 3> paint{0.7f, 0.7f, 0.7f};
    if (!cfg.Get("paint." + car, paint)) cfg.Get("paint.default", paint);
    // Set after the loop, so the car's paint replaces a car_paint entry read from the material
    // section.
    l.byMaterial["car_paint"] = Look{V(paint), false, 0.75f};
    return l;
}

// Positions and normals are already in world axes and the look is a copy, so a triangle can be
// drawn without its mesh or the Looks table.
struct Triangle
{
    Ogre::Vector3 p[3], n[3];
    Look look;
};

// Every triangle of the car in world axes, the wheels placed on their spots.
std::vector<Triangle> CarTriangles(const CarShape& s, const CarMeshes& m, const Looks& looks)
{
    std::vector<Triangle> out;
    // The place callback maps one vertex from mesh to world, which lets the body and the wheels
    // share the same loop.
    auto add = [&](const MeshParts& parts, auto place)
    {
        parts.ForEachTri(
            [&](const std::string& mat, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c)
            {
                Triangle t;
                const MeshVertex* v[3] = {&a, &b, &c};
                for (int i = 0; i < 3; ++i) place(v[i]->pos, v[i]->normal, t.p[i], t.n[i]);
                t.look = looks.Of(mat);
                out.push_back(t);
            });
    };
    // World flips two axes, which is a half turn and not a mirroring, so normals can take the same
    // mapping as positions.
    auto asIs = [](const Ogre::Vector3& p, const Ogre::Vector3& n, Ogre::Vector3& op, Ogre::Vector3& on)
    { op = World(p), on = World(n); };
    for (const MeshParts* parts : {&m.body, &m.interior, &m.glass}) add(*parts, asIs);
    for (const WheelSpot& w : s.wheels)
    {
        // the wheel's axle is its mesh x; it lies along the car's right, rim outwards
        const float side = w.right >= 0.f ? 1.f : -1.f;
        // Wheel spots are given as forward, up and right, which are the world axes already, so
        // they don't go through World.
        const Ogre::Vector3 centre(w.forward, w.up, w.right);
        auto wheel = [&](const Ogre::Vector3& p, const Ogre::Vector3& n, Ogre::Vector3& op, Ogre::Vector3& on)
        {
            // The side factor turns the rim outwards: a point at mesh x 0.1 lands at 0.8 + 0.1 =
            // 0.9 for a wheel at right 0.8, and at -0.9 for one at -0.8.
            op = centre + Ogre::Vector3(p.z, p.y, side * p.x);
            on = Ogre::Vector3(n.z, n.y, side * n.x);
        };
        add(m.wheel, wheel);
        add(m.brake, wheel);
    }
    return out;
}

bool DrawCar(const std::string& data, const CfgFile& shapes, const CfgFile& cfg, const std::string& name)
{
    CarShape s;
    s.name = name;
    s.Read(shapes);
    s.ReadCarFile(data + "/carsim/normal/cars/" + name + ".car");
    CarMeshes m;
    if (s.kind == "sphere")
        BuildSphere(s, m);
    else if (s.kind == "ship")
        BuildShip(s, m);
    else
        BuildCarBody(s, m);
    if (s.kind != "sphere") BuildInterior(s, m);
    if (!s.wheels.empty()) BuildWheel(s, m), BuildBrake(s, m);
    const std::vector<Triangle> tris = CarTriangles(s, m, ReadLooks(cfg, name));
    // Without triangles the box below would stay empty and the camera would have nothing to fit.
    if (tris.empty()) return false;

    Ogre::AxisAlignedBox box;
    for (const Triangle& t : tris)
        for (const Ogre::Vector3& p : t.p) box.merge(p);
    int w = 512, h = 288, ss = 3;
    float fov = 28.f, fill = 0.84f;
    std::array<float, 3> dir{0.78f, 0.34f, -0.62f};
    cfg.Get("view.width", w), cfg.Get("view.height", h), cfg.Get("view.supersample", ss);
    cfg.Get("view.fov", fov), cfg.Get("view.fill", fill), cfg.Get("view.direction", dir);
    // Memory and drawing time grow with the square of this: at 3 a 512 x 288 picture is drawn at
    // 1536 x 864.
    ss = std::clamp(ss, 1, 4);

    // Fit the car: move the camera back until its box fills the asked share of the width.
    Raster r(w * ss, h * ss);
    const Ogre::Vector3 target = box.getCenter(), view = V(dir).normalisedCopy();
    const float radius = box.getHalfSize().length();
    float dist = radius * 3.f;
    // The size on screen shrinks roughly as the distance grows, so each pass scales the distance
    // by share / fill. A car filling 0.42 with 0.84 asked halves it. Perspective makes this
    // inexact, hence the repeats.
    for (int it = 0; it < 12; ++it)
    {
        r.SetCamera(target + view * dist, target, fov);
        float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const Ogre::Vector3& c : box.getAllCorners())
        {
            const Ogre::Vector3 p = r.Project(c);
            lo = std::min(lo, p.x), hi = std::max(hi, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        // The height counts for only nine tenths, so a tall car may fill up to 0.84 / 0.9 = 0.93
        // of the picture's height.
        const float share = std::max((hi - lo) / float(w * ss), (bottom - top) / float(h * ss) * 0.9f);
        dist *= share / fill;
    }
    // The backdrop and the shadow go first, so that the car is painted over them.
    r.Backdrop();
    // The floor touches the lowest point of the whole car, wheels included, so the car neither
    // floats nor sinks.
    const Ogre::Vector3 floor(target.x, box.getMinimum().y, target.z);
    const Ogre::Vector3 half = box.getHalfSize();
    r.Shadow(floor, half.x * 1.15f, half.z * 1.25f);
    for (const Triangle& t : tris) r.Tri(t.p, t.n, t.look);

    int ow = 0, oh = 0;
    const std::vector<uint8_t> rgb = r.Downsample(ss, ow, oh);
    const std::string dirOut = data + "/gui/carprv";
    std::filesystem::create_directories(dirOut);
    if (!gen::WriteJpeg(dirOut + "/" + name + ".jpg", ow, oh, rgb, 90)) return false;
    std::cout << "carpreviews: " << name << " " << tris.size() << " tris\n";
    return true;
}
} // namespace

// One car's failure doesn't stop the others. The exit code is 2 for wrong usage, and 1 when a
// config can't be read or a picture is missing.
int main(int argc, char* argv[])
{
    if (argc < 5)
    {
        std::cerr << "usage: gen_carpreviews <data folder> <bodies.cfg> <previews.cfg> <car>...\n";
        return 2;
    }
    // The mesh builders use OGRE's math only; a root without a renderer is enough.
    auto logs = std::make_unique<Ogre::LogManager>();
    // Makes this the default log, with no log file and no debugger output.
    logs->createLog("", true, false, true);
    CfgFile shapes, cfg;
    if (!shapes.Load(argv[2]) || !cfg.Load(argv[3]))
    {
        std::cerr << "gen_carpreviews: can't read " << argv[2] << " or " << argv[3] << "\n";
        return 1;
    }
    int failed = 0;
    for (int i = 4; i < argc; ++i)
        if (!DrawCar(argv[1], shapes, cfg, argv[i]))
        {
            std::cerr << "gen_carpreviews: no picture for " << argv[i] << "\n";
            ++failed;
        }
    return failed ? 1 : 0;
}
