// Writes the meshes, textures and physics files of the scene content into the data folder.
#include "BulletFile.h"
#include "Shapes.h"
#include "Textures.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <filesystem>
#include <iostream>
#include <memory>

// Returns 2 for a missing argument, 1 if an output failed and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_scenemeshes <data folder>\n";
        return 2;
    }
    const std::string data = argv[1];
    namespace fs = std::filesystem;
    // The folders must exist before the writers below open files in them; ones already there are
    // left alone.
    for (const char* d : {"models/objects", "models/rocks", "models/trees", "models/misc", "textures/scene"})
        fs::create_directories(data + "/" + d);

    // Created before Root, which would otherwise set up a log manager of its own. The last
    // argument suppresses the log file.
    auto* log = new Ogre::LogManager();
    log->createLog("scenemeshes.log", true, false, true);
    // Empty names mean no plugin or config file is read. No render system is started, so the
    // default buffer manager below supplies the mesh buffers in plain memory.
    auto root = std::make_unique<Ogre::Root>("", "", "");
    auto buffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();

    struct Out
    {
        const char *folder, *name;
        MeshBuild mesh;
    };
    MeshBuild gem2 = Gem(6, 1.1f);
    const Out outs[] = {
        {"trees", "pine_tall", PineTall()},
        {"trees", "fir_small", FirSmall()},
        {"trees", "bush_round", BushRound()},
        {"trees", "palm", Palm()},
        {"trees", "cactus", Cactus()},
        {"rocks", "rock_boulder", RockBoulder()},
        {"rocks", "rock_slab", RockSlab()},
        {"objects", "crate", Crate()},
        {"objects", "barrel", Barrel()},
        {"objects", "cone", Cone()},
        {"objects", "ramp_wood", RampWood()},
        {"objects", "tire_stack", TireStack()},
        {"misc", "gem1", Gem(4, 1.f)},
        {"misc", "gem2", gem2},
        {"misc", "check", Beam()},
        {"misc", "cube", UnitCube()},
        {"misc", "sphere", Sphere()},
        {"misc", "car_marker", CarMarker()},
        {"misc", "box_obj", EdgeBox("object_box", -0.5f, 0.5f)},
        {"misc", "box_fluids", EdgeBox("fluid_box", -1.f, 0.f)}, // a fluid's position is its surface
    };
    bool ok = true;
    // Every mesh is tried even after a failure. The name serves twice: palm becomes mesh
    // "palm.mesh" at models/trees/palm.mesh.
    for (const Out& o : outs)
        ok &= o.mesh.Write(std::string(o.name) + ".mesh",
                           data + "/models/" + o.folder + "/" + o.name + ".mesh");
    ok &= WriteBarrelBullet(data + "/models/objects/barrel.bullet");
    ok &= WriteSceneTextures(data + "/textures/scene");

    // Torn down in reverse order of creation; the log goes last because Root still logs while
    // shutting down. outs outlives them, which works because a MeshBuild holds only standard
    // containers and numbers.
    buffers.reset();
    root.reset();
    delete log;
    if (!ok) std::cerr << "scenemeshes: some files were not written\n";
    return ok ? 0 : 1;
}
