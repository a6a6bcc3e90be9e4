// Writes the cars' visual meshes: data/cars/<car>/<car>_body.mesh, _interior,
// _glass, _wheel and _brake, from "bodies.cfg" and the simulation's car files.
#include "CarBody.h"
#include "common/config/CfgFile.h"
#include "common/PngWriter.h"
#include <cmath>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{
// Builds and writes all meshes of one car. False means that a mesh could not be written; a missing
// car file only leaves the car without wheels and brakes.
bool WriteCar(const std::string& data, const std::string& toolDir, const CfgFile& shapes, const std::string& name)
{
    CarShape s;
    s.name = name;
    s.Read(shapes);
    if (!s.ReadCarFile(data + "/carsim/normal/cars/" + name + ".car"))
        std::cerr << "carmeshes: no car file for " << name << ", body only\n";
    CarMeshes m;
    if (s.kind == "sphere")
        BuildSphere(s, m);
    else if (s.kind == "ship")
        BuildShip(s, m);
    else
        BuildCarBody(s, m);
    if (s.kind != "sphere")
    {
        // The same shape is built again with fewer cuts, and only its body is used. Spheres have
        // no far version.
        CarMeshes far;
        if (s.kind == "ship")
            BuildShip(s, far, BodyDetail::Far);
        else
            BuildCarBody(s, far, BodyDetail::Far);
        m.body.AddLod(far.body, BodyLodDistance);
    }
    if (s.kind != "sphere") BuildInterior(s, m);
    // Empty for the kinds that don't touch the ground, as ReadCarFile returns before it reads any
    // wheels.
    if (!s.wheels.empty())
    {
        BuildWheel(s, m);
        BuildBrake(s, m);
    }
    const std::string dir = data + "/cars/" + name;
    std::filesystem::create_directories(dir);
    const std::pair<const char*, const MeshParts*> parts[] = {
        {"_body", &m.body}, {"_interior", &m.interior}, {"_glass", &m.glass}, {"_wheel", &m.wheel}, {"_brake", &m.brake}};
    bool ok = true;
    for (const auto& [suffix, mesh] : parts)
    {
        const std::string file = dir + "/" + name + suffix + ".mesh";
        if (mesh->Empty())
        {
            // Clears what an earlier run may have left, for example the wheel mesh of a car whose
            // kind has changed. A file that isn't there is no error.
            std::filesystem::remove(file); // a kind without that part
            continue;
        }
        // Write stands first so that it runs even after an earlier part has failed.
        ok = mesh->Write(name + suffix + ".mesh", file) && ok;
    }
    std::cout << "carmeshes: " << name << " body " << m.body.Triangles() << " tris\n";
    (void)toolDir;
    return ok;
}
// Soft round sprites for the car's particles and lamp flares: white, alpha falls off.
bool WriteSprite(const std::string& path, float power)
{
    const int n = 64;
    std::vector<uint8_t> rgba(size_t(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Falls from the centre to 0 at the inscribed circle; the max keeps the corners, which
            // lie beyond it, from giving pow a negative base. A higher power makes a tighter spot:
            // halfway out, 1.6 gives alpha 84 and 3 gives 32.
            const float a = std::pow(std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy)), power);
            uint8_t* p = &rgba[size_t((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    return gen::WritePng(path, n, n, rgba);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: gen_carmeshes <data folder> <bodies.cfg>\n";
        return 2;
    }
    const std::string data = argv[1];
    // Made before Root, which would otherwise create its own log manager; the last argument keeps
    // the log from being written to disk.
    auto* log = new Ogre::LogManager();
    log->createLog("carmeshes.log", true, false, true);
    auto root = std::make_unique<Ogre::Root>("", "", "");
    // Keeps buffers in plain memory, so meshes can be built without a render system or window.
    auto buffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    Ogre::MaterialManager::getSingleton().initialise();
    CfgFile shapes;
    if (!shapes.Load(argv[2]))
    {
        std::cerr << "carmeshes: can't read " << argv[2] << "\n";
        return 1;
    }
    std::vector<std::string> cars;
    shapes.ListSections(cars);
    bool ok = true;
    // One failing car doesn't stop the rest, but it does make the exit code 1.
    for (const std::string& car : cars)
        if (!car.empty()) ok = WriteCar(data, argv[2], shapes, car) && ok;
    std::filesystem::create_directories(data + "/textures");
    ok = WriteSprite(data + "/textures/car_particle.png", 1.6f) && ok;
    ok = WriteSprite(data + "/textures/car_flare.png", 3.f) && ok;
    // Torn down in reverse order of creation; the log goes last because Root still writes to it
    // while shutting down.
    buffers.reset();
    root.reset();
    delete log;
    return ok ? 0 : 1;
}
