/*
 * Places the scene's static objects in the track's -obj.tobj, with a separate .odef for each
 * placed object to carry its scale. An object must have a plain name, a mesh in the older data and
 * a pack that holds it; failing one of these drops that object and the loop goes on. Positions
 * pass through StrPos, so ExportTerrain has to set hmin and half beforehand.
 */
#include "checks/WarnLevels.h"
#include "common/AxisConvert.h"
#include "common/PathManager.h"
#include "common/data/PlainName.h"
#include "common/scene/Scene.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "export/OdefFile.h"
#include <fstream>

using namespace exporttext;

void ExportRoR::ExportObjects()
{
    static const char* const folders[] = {"objects", "objects2", "objectsC", "objects0", "obstacles"};
    const std::string file = Join(path, trk + "-obj.tobj");
    std::ofstream f(file, std::ios::binary);
    // Counts the written definitions and also makes their names unique: two barrels become
    // barrel-0 and barrel-1. A failed write does not use up its number.
    int n = 0;
    for (const vl::SceneObject& o : sc->objects)
    {
        if (o.dynamic) continue;
        // Names from a scene file become file names here: one plain component only.
        if (!vl::IsPlainName(o.name) || o.name.find("..") != std::string::npos)
        {
            Log(warn::Warn, "object mesh name is no plain file name: " + o.name);
            continue;
        }
        const std::string mesh = o.name + ".mesh";
        bool found = false;
        for (const char* dir : folders) found = PathManager::FileExists(OldData(dir, mesh)) || found;
        if (!found)
        {
            Log(warn::Warn, "object not found in old VL: " + mesh);
            continue;
        }
        if (!MeshInPacks(mesh)) continue;

        const std::string odef = o.name + "-" + std::to_string(n);
        if (!WriteOdef(Join(path, odef + ".odef"), mesh, Num(o.scale.x) + ", " + Num(o.scale.y) + ", " + Num(o.scale.z)))
        {
            Log(warn::Warn, "Can't write: " + odef + ".odef");
            continue;
        }
        ++n;
        Ogre::Vector3 pos = axes::ToOgreVec(o.pos.ptr());
        pos.y += rorPar->oy;
        const Ogre::Quaternion q = axes::ToOgreQuat180(o.rot.ptr());
        // Just the heading is taken from the rotation; a yaw of 30 degrees is written as 60.
        const float yaw = q.getYaw(true).valueDegrees();
        f << StrPos(pos.x, pos.y, pos.z) << " 90, 0, " << Fix(90.f - yaw, 1, 4) << ",  " << odef << "\n";
    }
    // Closing flushes the buffer, so the stream state tested next includes late write errors.
    f.close();
    hasObjects = bool(f) && !sc->objects.empty(); // named by the descriptor only once written
    Log(warn::Note, "Objects: " + std::to_string(sc->objects.size()) + "  odef: " + std::to_string(n) +
                        "  meshes: 0\n");
}
