// The surfaces the terrain layers name, as the terrain tab shows them. The editor reads
// the shipped "normal" file only: the track it saves must work for every player, not
// only for one whose user folder holds a changed copy.
#include "app/App.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "vehicle/CarTire.h"
#include <vector>

bool App::LoadSurfaces()
{
    surfaces.surfaces.clear();
    surfaces.surfaceMap.clear();
    const std::string path = PathManager::DataDir + "/carsim" + "/normal/surfaces.cfg";
    CfgFile c;
    if (!c.Load(path))
    {
        LogO("Can't find surfaces configfile: " + path);
        return false;
    }
    std::vector<std::string> sections;
    c.ListSections(sections);
    for (const std::string& s : sections)
    {
        if (s.empty()) continue; // keys before the first section
        TrackSurface t;
        t.name = s;
        t.tire = &DefaultTire();
        int id = 2;
        if (c.Get(s + ".ID", id)) t.type = id >= 7 || id < 0 ? 7 : id;
        c.Get(s + ".BumpWaveLength", t.bumpWaveLength);
        c.Get(s + ".BumpAmplitude", t.bumpAmplitude);
        c.Get(s + ".FrictionTread", t.frictionTread);
        c.Get(s + ".RollResistance", t.rollResistance);
        c.Get(s + ".RollingDrag", t.rollingDrag);
        t.tireName = "Default";
        c.Get(s + ".Tire", t.tireName);
        surfaces.surfaces.push_back(t);
        surfaces.surfaceMap[s] = int(surfaces.surfaces.size());
    }
    return true;
}
