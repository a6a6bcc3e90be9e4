/*
 * Reads the tires, surfaces and suspension curves of one sim mode from config files into vectors,
 * with maps that give each name's index plus one. Tires load first, because a surface looks up its
 * tire by name and keeps a pointer to it. A bad tire file is skipped, while an unreadable surface
 * or suspension file makes the reload report failure.
 */
#include "SimData.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include <algorithm>

bool SimData::Reload(const std::string& dataDir, const std::string& userDir, const std::string& mode)
{
    // The result is not used, as LoadTires returns true even when no tire was loaded.
    LoadTires(dataDir, userDir, mode);
    bool ok = LoadSurfaces(dataDir, userDir, mode);
    // The call stands left of &&, so the suspensions are read even after the surfaces failed.
    ok = LoadSuspensions(dataDir, mode) && ok;
    return ok; // the counts are logged by the simulation with its mode
}

bool SimData::LoadTires(const std::string& dataDir, const std::string& userDir, const std::string& mode)
{
    // surfaces point into this vector; they must be reloaded after it
    tires.clear();
    tireMap.clear();
    const std::string folders[2] = {dataDir + "/carsim/" + mode + "/tires",
                                    userDir + "/data/carsim/" + mode + "/tires"};
    // Pass 0 reads the game's folder and pass 1 the user's; the pass number doubles as the
    // fromUser flag.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<std::string> files;
        PathManager::DirList(folders[pass], files);
        for (const auto& f : files)
        {
            if (f.find(".tire") == std::string::npos) continue;
            CarTire t;
            t.fromUser = pass;
            if (!LoadTireFile(t, folders[pass], f))
            {
                LogO("Error Loading tire: " + f);
                continue;
            }
            tires.push_back(t);
            // The size after the push is the index plus one, so the first tire maps to 1. A user
            // tire with the name of a game tire takes over the map entry, while both stay in the
            // vector.
            tireMap[t.name] = int(tires.size());
        }
    }
    return true;
}

bool SimData::LoadTireFile(CarTire& tire, const std::string& folder, std::string fileName)
{
    CfgFile c;
    if (!c.Load(folder + "/" + fileName))
    {
        LogO("Error loading tire file " + fileName);
        return false;
    }
    // Cuts the five characters of the extension: "gravel.tire" becomes "gravel", the name that a
    // surface's Tire key refers to.
    if (fileName.size() >= 5) fileName = fileName.substr(0, fileName.size() - 5);
    // Key suffixes in storage order, which differs from the key numbers after a10: a111 goes to
    // a[11], a112 to a[12], a12 to a[13] and a13 to a[14].
    static const char* aKeys[15] = {"0", "1", "2",  "3",   "4",   "5",  "6", "7",
                                    "8", "9", "10", "111", "112", "12", "13"};
    float v;
    for (int i = 0; i < 15; ++i)
    {
        // One missing coefficient rejects the whole file; LoadTires then drops the half-filled
        // tire.
        if (!c.GetRequired(std::string("params.a") + aKeys[i], v)) return false;
        tire.a[size_t(i)] = v;
    }
    for (int i = 0; i < 11; ++i)
    {
        if (!c.GetRequired("params.b" + std::to_string(i), v)) return false;
        tire.b[size_t(i)] = v;
    }
    for (int i = 0; i < 18; ++i)
    {
        if (!c.GetRequired("params.c" + std::to_string(i), v)) return false;
        tire.c[size_t(i)] = v;
    }
    tire.name = fileName;
    tire.BuildSlipTables(20);
    if (!tire.HasValidPeaks()) // such a tire gives no force rather than NaN
        LogO("Tire Warning: " + fileName +
             " has a zero or invalid peak slip, it gives no force at some loads");
    return true;
}

bool SimData::LoadSurfaces(const std::string& dataDir, const std::string& userDir, const std::string& mode)
{
    surfaces.clear();
    surfaceMap.clear();
    std::string rel = "/" + mode + "/surfaces.cfg";
    std::string path = userDir + "/data/carsim" + rel;
    // The user's file replaces the game's as a whole; the two are not merged.
    if (PathManager::FileExists(path))
        LogO("Note: Using user surfaces.");
    else
        path = dataDir + "/carsim" + rel;

    CfgFile c;
    if (!c.Load(path))
    {
        LogO("Error: Can't find surfaces configfile: " + path);
        return false;
    }
    std::vector<std::string> sections;
    c.ListSections(sections);
    for (const auto& s : sections)
    {
        if (s.empty()) continue; // keys before the first section
        TrackSurface t;
        t.name = s;
        int id = 2; // no ID: the start value
        // The cast turns a negative ID into a huge number, so -1 ends up as 7 just as 9 does, and
        // 0 to 7 pass unchanged.
        if (c.Get(s + ".ID", id)) t.type = unsigned(id) > 7u ? 7 : id;
        // The results of the required reads are not tested, so a missing key does not drop the
        // surface.
        c.GetRequired(s + ".BumpWaveLength", t.bumpWaveLength);
        c.GetRequired(s + ".BumpAmplitude", t.bumpAmplitude);
        c.Get(s + ".BumpWaveLength2", t.bumpWaveLength2);
        c.Get(s + ".BumpAmplitude2", t.bumpAmplitude2);
        c.GetRequired(s + ".FrictionTread", t.frictionTread);
        c.Get(s + ".FrictionX", t.frictionX);
        c.Get(s + ".FrictionY", t.frictionY);
        c.Get(s + ".RollResistance", t.rollResistance);
        c.GetRequired(s + ".RollingDrag", t.rollingDrag);

        std::string tireName;
        if (!c.Get(s + ".Tire", tireName))
        {
            tireName = "gravel";
            LogO("Surface: Warning: Tire file not found, using default: " + tireName);
        }
        auto it = tireMap.find(tireName);
        // Undoes the plus one of the map: an entry of 3 is tire index 2. An unknown name falls
        // back to the first tire.
        int i = it == tireMap.end() ? 0 : it->second - 1;
        if (it == tireMap.end()) LogO("Surface: Tire id not found in map, using 0, " + tireName);
        // With no tires loaded, index 0 would lie outside the vector, so the default tire stands
        // in.
        t.tire = tires.empty() ? &DefaultTire() : &tires[size_t(i)];
        t.tireName = tireName;
        surfaces.push_back(t);
        surfaceMap[s] = int(surfaces.size());
    }
    return true;
}

bool SimData::LoadSuspensions(const std::string& dataDir, const std::string& mode)
{
    springCurves.clear();
    springMap.clear();
    damperCurves.clear();
    damperMap.clear();
    std::string folder = dataDir + "/carsim/" + mode + "/susp";
    std::vector<std::string> files;
    PathManager::DirList(folder, files);
    for (const auto& f : files)
    {
        if (f.find(".susp") == std::string::npos) continue;
        CfgFile c;
        if (!c.Load(folder + "/" + f))
        {
            LogO("Error loading susp file " + f);
            // Ends the whole load, keeping the curves already read.
            return false;
        }
        std::string name = f.size() >= 5 ? f.substr(0, f.size() - 5) : f;
        Curve spring, damper;
        // Neither read is tested: both curves are pushed whatever was found, so the two vectors
        // grow together and a name has the same index in both.
        c.GetPointList("suspension", "damper-factor", damper);
        c.GetPointList("suspension", "spring-factor", spring);
        springCurves.push_back(spring);
        damperCurves.push_back(damper);
        springMap[name] = int(springCurves.size());
        damperMap[name] = int(damperCurves.size());
    }
    return true;
}

// LoadTires leaves the index alone, so call this again after the tires were reloaded. An unknown
// name is still stored, with index 0 even when the list is empty.
void SimData::SetRefTire(const std::string& name)
{
    refTireName = name;
    auto it = tireMap.find(name);
    if (it == tireMap.end())
    {
        refTireIndex = 0;
        LogO("Warning: Reference tire not found: " + name);
    }
    else
        refTireIndex = it->second - 1;
}
