/*
 * Fills and owns the program's data tables and answers questions that need two of them at once.
 * The constructor makes each table empty, and Load then fills them in a fixed order, because the
 * user's tracks, the championships and the challenges are handed the track list loaded before
 * them. Folder paths come from PathManager. CarTrackDifficulty combines a car's values with a
 * track's ratings, and the check run by Load with its flag on uses it for each challenge.
 */
#include "common/data/DataSets.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/CollisionsXml.h"
#include "common/data/FluidsXml.h"
#include "common/data/PresetsXml.h"
#include "common/data/ReverbsXml.h"
#include "common/data/UserTracksXml.h"
#include "common/settings/PaintsIni.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cstdio>

namespace vl
{
using std::to_string;

DataSets::DataSets()
    : fluids(new FluidsXml), collisions(new CollisionsXml), reverbs(new ReverbsXml), tracks(new TracksIni),
      userTracks(new UserTracksXml), presets(new PresetsXml), cars(new CarsXml), paints(new PaintsIni),
      champs(new ChampionshipList), challs(new ChallengeList), colls(new CollectionList)
{
}

// Defined here because the header only declares the table types, and unique_ptr needs the full
// type to delete its object.
DataSets::~DataSets()
{
    // Resetting by hand frees the tables in declaration order, where the members' own destruction
    // would run in reverse.
    fluids.reset(), collisions.reset(), reverbs.reset(), tracks.reset(), userTracks.reset();
    presets.reset(), cars.reset(), paints.reset(), champs.reset(), challs.reset(), colls.reset();
}

void DataSets::Load(const SurfaceMap* surfMap, bool check)
{
    const std::string& data = PathManager::DataDir;
    const std::string& cfg = PathManager::GameConfigDir;

    fluids->LoadXml(data + "/materials/fluids.xml", surfMap);
    LogO("L*** Loaded Fluids: " + to_string(fluids->fls.size()));

    collisions->LoadXml();
    LogO("L*** Loaded Vegetation collisions: " + to_string(collisions->objects.size()));

    reverbs->LoadXml(data + "/sounds" + "/reverbs.xml");
    LogO("L*** Loaded Reverbs sets: " + to_string(reverbs->revs.size()));

    // ghostTime is handed over here, so it has to be set before Load for the ghost check to use
    // it.
    tracks->LoadIni(cfg + "/tracks.ini", check, ghostTime);
    userTracks->LoadXml(PathManager::UserConfigDir + "/tracks.xml", *tracks);

    presets->LoadXml(cfg + "/presets.xml");
    const PresetsXml& p = *presets;
    LogO("L*** Loaded Presets  sky: " + to_string(p.sky.list.size()) +
         "  ter: " + to_string(p.ter.list.size()) + "  road: " + to_string(p.road.list.size()) +
         "  grass: " + to_string(p.grass.list.size()) + "  veget: " + to_string(p.veg.list.size()) +
         "  obj: " + to_string(p.obj.list.size()) + "  col: " + to_string(p.col.list.size()));

    cars->LoadXml(cfg + "/cars.xml");
    LoadPaints(false);

    champs->LoadXml(cfg + "/championships.xml", tracks.get(), check);
    LogO("L*** Loaded Championships: " + to_string(champs->all.size()));
    challs->LoadXml(cfg + "/challenges.xml", tracks.get(), check);
    LogO("L*** Loaded Challenges: " + to_string(challs->all.size()));
    colls->LoadXml(cfg + "/collections.xml");
    LogO("L*** Loaded Collections: " + to_string(colls->all.size()));

    // Comes last because it reads the challenges, cars and tracks together.
    if (check) CheckDrivability();
}

void DataSets::LoadPaints(bool gameOnly)
{
    if (!paints) return;
    const std::string user = PathManager::UserConfigDir + "/paints.ini";
    // With gameOnly on, the user's file is skipped even if it exists, which brings back the game's
    // paints.
    if (!gameOnly && PathManager::FileExists(user))
    {
        paints->Load(user);
        LogO("L*** Loaded user Paints: " + to_string(paints->paints.size()));
        return;
    }
    paints->Load(PathManager::GameConfigDir + "/paints.ini");
    LogO("L*** Loaded game Paints: " + to_string(paints->paints.size()));
}

void DataSets::CheckDrivability() const
{
    LogO("))) Checking for low drivability in all challs, tracks, cars");
    for (const Challenge& ch : challs->all)
        for (const ChallengeTrack& t : ch.tracks)
            for (const CarInfo& car : cars->cars)
            {
                // Cars the challenge doesn't admit can't be picked there, so their rating is of no
                // interest.
                if (!ch.cars.IsAllowed(*cars, car.id)) continue;
                // Difficulty 0.95 gives 5 percent and is logged. An estimate of -1 gives 200
                // percent, so pairs that can't be rated drop out at the next line.
                float drivability = (1.f - CarTrackDifficulty(car.id, t.name, false)) * 100.f;
                if (drivability >= 10.f) continue;
                char pct[32];
                std::snprintf(pct, sizeof pct, "%2.0f", drivability);
                LogO("U  " + ch.name + "  " + t.name + "  " + car.id + "  " + pct + " %");
            }
    LogO("");
}

float DataSets::CarTrackDifficulty(const std::string& car, const std::string& track, bool userTrack) const
{
    if (userTrack) return -1.f;
    const CarInfo* c = cars->Find(car);
    const TrackInfo* t = tracks->Find(track);
    if (!c || !t) return -1.f;

    // Only the part of w above 3 counts: w 5 gives 2, while w 2 gives 0.
    float cw = (float)std::max(0, c->w - 3);
    float d = 0.f;
    // The terms add up, each a car value times a track rating with its own weight. With cw 2 and
    // narrow 3 this one gives 2 * 0.8 / 3 * 3 / 3, about 0.53.
    d += cw * 0.8f / 3.f * t->narrow / 3.f;
    d += cw * 0.2f / 3.f * t->obstacles * 0.25f;
    d += c->b * 0.7f / 3.f * t->bumps * 0.25f;
    d += c->j * 1.1f / 3.f * t->jumps * 0.25f;
    d += c->l * 1.1f * 0.25f * t->loops;
    d += c->p * 1.4f * 0.25f * t->pipes * 0.25f;
    d += c->u * 1.4f * t->underwater;
    // The winter term needs o of at least 2 and starts above s 7: s 9 adds 2 * 0.7 * 0.5 = 0.7.
    if ((t->scenery == "Winter" || t->scenery == "WinterWet") && c->o >= 2)
        d += std::max(0.f, c->s - 7.f) * 0.7f * 0.5f;
    // Several high ratings can sum past 1; the cap keeps the percentage in CheckDrivability from
    // going below 0.
    return std::min(d, 1.f);
}

void DataSets::SaveUserTracks() const
{
    // Has to stay the same path that Load reads, or saved ratings would not come back.
    userTracks->SaveXml(PathManager::UserConfigDir + "/tracks.xml");
}
} // namespace vl
