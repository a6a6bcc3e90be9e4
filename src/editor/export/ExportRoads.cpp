/*
 * Exports the scene's first road in two forms: the stretches off the terrain as procedural road
 * lines in -road.tobj, and its checkpoints as a race script. Both walk the same spline points and
 * write positions through StrPos, so ExportTerrain must have set hmin and half. The script is
 * independent of the bridges, so a road lying wholly on the terrain can still get a race. hasRoad
 * and hasRace tell WriteDescriptor which of the two to name.
 */
#include "checks/WarnLevels.h"
#include "common/road/SplineMath.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include <cmath>
#include <fstream>

using namespace exporttext;

namespace
{
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

// Extra samples for a change of a per-sample step; a zero step adds none.
float Steps(float change, float step, float most)
{
    // The result keeps its fraction: a change of 25 at step 10 gives 2.5 unless most is lower.
    return step > 0.f ? std::min(change / step, most) : 0.f;
}

// Needs a non-empty list and first within it; the caller makes sure of both.
void WriteRaceScript(const std::string& file, const std::vector<std::string>& chks, int first, int dir)
{
    std::ofstream f(file, std::ios::binary);
    if (!f) return;
    f << "#include \"base.as\"\n#include \"races.as\"\n\nracesManager races();\n\n";
    f << "void createRaces()\n{\n    races.showCheckPointInfoWhenNotInRace = true;\n\n";
    f << "    races.setCallback(\"RaceFinish\", on_raceFinish);\n    \n";
    f << "    double[][] race_vl = \n    {\n";
    const int n = int(chks.size());
    // Starts at first and goes round once in the driving direction. Adding n before the modulo
    // keeps the index from going negative: with n 4, first 1 and dir -1 the order is 1, 0, 3, 2.
    for (int k = 0, i = first; k < n; ++k, i = (i + dir + n) % n)
        f << "\t\t\t{ " << chks[size_t(i)] << (k + 1 < n ? " }," : " }") << "\n";
    f << "    };\n";
    f << "\tint raceID = races.addRace(\"VL\", race_vl, races.LAPS_Unlimited, \"vl-checkpoint\", \"vl-start\");\n";
    f << "}\n\n";
    f << "void main()\n{\n    createRaces();\n    //races.submitScore(false);\n}\n\n";
    f << "void eventCallback(int eventnum, int value)\n{\n    races.eventCallback(eventnum, value);\n}\n\n";
    f << "//  finishing a race\nvoid on_raceFinish(dictionary@ info)\n{\n";
    f << "    int raceID;\n    info.get(\"raceID\", raceID);\n    \n";
    f << "    float lapTime = game.getTime() - races.lapStartTime;\n";
    f << "    float raceTime = game.getTime() - races.raceStartTime;\n    \n";
    f << "    game.message(\"Lap time ++: \" + lapTime , \"chart_bar.png\", 30000, true);\n    \n";
    f << "    // Race specific\n    if (raceID == races.getRaceIDbyName(\"VL\"))\n    {\n";
    f << "        // Calculate the average speeds (0.25 mile = 0.40... kilometers)\n";
    f << "        float avg_mph = 0.25 / lapTime * 3600;\n";
    f << "        float avg_kph = 0.402336 / lapTime * 3600;\n        \n";
    f << "        game.message(\"Average speed: \" + avg_mph + \" mph (\" + avg_kph + \" km/h).\", "
         "\"chart_bar.png\", 30000, true);\n";
    f << "    }\n}\n";
}
} // namespace

void ExportRoR::ExportRoads()
{
    Ogre::Timer timer;
    // Cleared before the early return, so flags of a previously exported track cannot reach this
    // one's descriptor.
    hasRoad = hasRace = false;
    SplineRoad* rd = scn->roads.empty() ? nullptr : scn->roads[0];
    if (!rd || rd->getNumPoints() < 3)
    {
        Log(warn::Warn, "No Road\n");
        return;
    }
    SplineRoad& r = *rd;
    const vl::RorExport& p = *rorPar;
    const int n = r.getNumPoints();
    // With 5 points, index 5 wraps to 0 on a looped road and is held at 4 on an open one.
    auto seg = [&](int i) { return r.isLooped ? i % n : std::min(i, n - 1); };

    bool allOnTer = true;
    for (int i = 0; i < n; ++i) allOnTer = allOnTer && r.mP[size_t(i)].onTer;
    if (allOnTer)
        Log(warn::Note, "Whole road on terrain");
    else
    {
        const std::string file = Join(path, trk + "-road.tobj");
        std::ofstream f(file, std::ios::binary);
        f << "rot_yxz\n";
        f << "//  position x,y,z   rotation rx,ry,rz,   width,   border width, border height,  type\n";
        // Done before the loop, which reads the points' mYaw and mRoll.
        r.ComputeAngles();
        bool inRun = false;
        int runs = 0, total = 0;
        // A looped road visits segment 0 once more after the last, so a bridge still open there is
        // carried on across the start.
        const int segs = r.isLooped ? n + 1 : n;
        for (int i = 0; i < segs; ++i)
        {
            const int s = seg(i);
            const SplinePoint &P = r.mP[size_t(s)], &Q = r.mP[size_t(r.GetNext(s))];
            // One end off the terrain is enough, so the ramps that lead onto and off a bridge
            // belong to it. A negative idMtr leaves the segment out and ends the run.
            const bool exported = (!P.onTer || !Q.onTer) && P.idMtr >= 0;
            if (!inRun)
            {
                if (!exported) continue;
                f << "begin_procedural_roads\n";
                ++runs, inRun = true;
            }
            else if (!exported)
            {
                f << "end_procedural_roads\n";
                inRun = false;
                continue;
            }
            const float len = r.GetSegLen(s);
            // Long, turning or banking segments get more samples. Length 35 at p.d 10 gives 3, a
            // yaw change of 10 at p.a 5 gives 2, and with no roll change divs is 3 + 1 + 2 = 6.
            // The caps limit it to 18, and the added 1 keeps the divisions by divs below from
            // dividing by zero.
            const float ilen = std::floor(Steps(len, p.d, 10.f));
            const float dyaw = Steps(std::fabs(Q.mYaw - P.mYaw), p.a, 4.f);
            const float droll = Steps(std::fabs(Q.mRoll - P.mRoll), p.a, 3.f);
            const int divs = int(ilen + 1.f + dyaw + droll);
            // An end point on the terrain gets a closing sample at t0 = 1. Otherwise the next
            // segment, if exported, begins on that very point.
            const int samples = divs + (Q.onTer ? 1 : 0);
            total += samples;
            for (int k = 0; k < samples; ++k)
            {
                const float t0 = float(k) / float(divs), t1 = float(k + 1) / float(divs);
                Ogre::Vector3 pos = r.Interpolate(s, t0);
                const Ogre::Vector3 d = r.Interpolate(s, t1) - pos;
                pos.y += p.h;
                const float width = r.InterpWidth(s, t0);
                // The heading comes from the horizontal direction towards the next sample, not
                // from the stored point angles.
                const float yaw = GetAngle(d.x, d.z) * kRadToDeg - 90.f;
                const float roll = (1.f - t0) * P.mRoll + t0 * Q.mRoll;
                // Where the bridge meets the ground its border height is 0, so the wall does not
                // stand up at the joint.
                const bool ground = (k == 0 && P.onTer) || (k == samples - 1 && Q.onTer);
                f << StrPos(pos.x, pos.y, pos.z) << "  " << Num(roll) << ", " << Num(yaw) << ", 0,  " << Num(width)
                  << ",   " << Num(p.wx) << ",  " << Num(ground ? 0.f : p.wy)
                  << (p.col ? ",  bridge" : ",  bridge_no_pillars") << "\n";
            }
        }
        // A run that reaches the last segment has no later one to close it, and the begin line
        // needs its end.
        if (inRun) f << "end_procedural_roads\n";
        f.close();
        hasRoad = bool(f);
        if (!hasRoad) Log(warn::Err, "Can't write roads file: " + file);
        Log(warn::Note, "Roads: " + std::to_string(runs) + "  total divs: " + std::to_string(total));
    }

    //  checkpoints, the race
    std::vector<std::string> chks;
    int first = 0;
    for (int i = 0; i < n; ++i)
    {
        const SplinePoint& pt = r.mP[size_t(i)];
        // A radius of 0.1 or less marks a point without a checkpoint.
        if (pt.chkR <= 0.1f) continue;
        const Ogre::Vector3 p0 = r.Interpolate(i, 0.f), p1 = r.Interpolate(i, 0.2f);
        const float yaw = GetAngle(p1.x - p0.x, p1.z - p0.z) * kRadToDeg;
        // Taken before the push, so the size is the index this checkpoint is about to get. With no
        // point marked, first stays 0; with several, the last one counts.
        if (pt.chk1st) first = int(chks.size());
        chks.push_back(StrPos(p0.x, p0.y, p0.z) + "  0.0,  " + Fix(yaw, 2, 4) + ",  0.0");
    }
    Log(warn::Note, "Road checks: " + std::to_string(chks.size()) + "  first: " + std::to_string(first));
    // A single checkpoint makes no race, so no script is written.
    if (chks.size() > 1)
    {
        const std::string file = Join(path, trk + ".as");
        WriteRaceScript(file, chks, first, r.iDir < 0 ? -1 : 1);
        hasRace = std::ifstream(file).good();
        if (!hasRace) Log(warn::Err, "Can't write race script: " + file);
    }
    Log(warn::Info, "Road Time: " + Secs(timer) + " s\n");
}
