/*
 * Writes the track's .terrn2 descriptor, which ties the exported files together and carries the
 * track's statistics. It depends on what earlier steps left in the exporter: hmin and half behind
 * StrPos, the water values, packsNeeded and the has flags. Track details come from the tracks
 * table and road figures from the first road; where either is absent, the lines that depend on it
 * are left out or fall back to defaults.
 */
#include "checks/WarnLevels.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "export/TrackGuid.h"
#include <MyGUI.h>
#include <ctime>
#include <fstream>

using namespace exporttext;

namespace
{
// Closes the values of the [Authors] section; the other sections go without it.
const char* const End = "   .";

std::string LocalDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    // strftime returns 0 when the text does not fit, and buf is then indeterminate, so an empty
    // string is returned instead.
    return std::strftime(buf, sizeof buf, "%Y-%m-%d.%X", &tm) ? buf : "";
}

std::string DiffText(int diff)
{
    const std::string tag = "#{Diff" + std::to_string(diff) + "}";
    // Without a GUI there is no language manager to ask, so the bare tag is returned, such as
    // "#{Diff3}" for 3.
    if (!MyGUI::LanguageManager::getInstancePtr()) return tag;
    return MyGUI::LanguageManager::getInstance().replaceTags(tag).asUTF8();
}
} // namespace

void ExportRoR::WriteDescriptor()
{
    const vl::TrackInfo* ti = data && data->tracks ? data->tracks->Find(trk) : nullptr;
    // -1 means unknown and suppresses the matching line below, while 0 is a real value and is
    // written.
    int number = 0, diff = -1, rating = -1;
    std::string scenery, author = "Torvik";
    if (ti)
    {
        number = ti->number, diff = ti->diff, rating = ti->rating;
        scenery = ti->scenery;
        author = ti->author == "TK" ? "Torvik" : ti->author;
    }
    else
        Log(warn::Err, "Track not in tracks.ini, no guid id or authors set.");

    // These packs are needed whatever the track holds. packsNeeded is a set, so one already added
    // by another step is still listed once.
    packsNeeded.insert({"vl-checkpoint-v1", "vl-materials-v1", "vl-grass-v1"});
    Log(warn::Note, "\nNeeded packs:");
    for (const std::string& p : packsNeeded) Log(warn::Txt, p);

    std::ofstream f(Join(path, trk + ".terrn2"), std::ios::binary);
    if (!f) return;
    f << "[General]\n";
    f << "Name = " << name << "\n";
    f << "GeometryConfig = " << trk << ".otc\n\n";
    f << "Water=" << water << "\n";
    if (water) f << "WaterLine=" << Num(waterLine) << "\n";
    f << "\n";
    f << "AmbientColor = 1.0, 1.0, 1.0\n";
    // The start position has z up and is turned to y up by hand. With half 500 and hmin 10, (20,
    // 30, 15) goes to StrPos as (20, 15, -30) and comes out as 530, 5, 520.
    const Ogre::Vector3 st = sc->startPos[0];
    f << "StartPosition = " << StrPos(st.x, st.z, -st.y) << "\n\n";
    f << "CaelumConfigFile = " << trk << ".os\n";
    f << "CaelumFogStart = " << Num(sc->fogStart * rorPar->fg) << "\n";
    f << "CaelumFogEnd = " << Num(sc->fogEnd * rorPar->fg) << "\n";
    f << "SandStormCubeMap = tracks/skyboxcol\n";
    // The scene keeps gravity as a positive number: 9.81 is written as -9.81.
    f << "Gravity = " << Num(-sc->gravity) << "\n\n";
    f << "CategoryID = 129\n";
    f << "Version = " << version << "\n";
    // The number is padded with zeros to fill a four-digit GUID group, 7 giving 0007. Tracks
    // missing from the table share number 0 and differ by the name hash alone.
    const std::string id = Fix(float(number), 0, 4, '0'), hash = TrackNameHash(trk);
    Log(warn::Txt, "Track id: " + id + "  Name hash: " + hash);
    f << "GUID = 11223344-5566-7788-" << id << "-" << hash << "\n\n";
    f << "TractionMap = " << trk << "-landuse.cfg\n\n";

    f << "[Authors]\n";
    f << "Authors = " << author << End << "\n";
    f << "Conversion = Exported from Vellora 3 Track Editor, version: " << 3203 << End << "\n";
    f << "License = The track is licensed under the GNU GPL version 3; the licenses of its data are "
         "in the text files inside the asset packs"
      << End << "\n";
    f << "Date = " << LocalDate() << End << "\n";
    if (!scenery.empty()) f << "stat1 = Scenery:  " << scenery << End << "\n";
    if (diff >= 0) f << "stat2 = Difficulty:  " << DiffText(diff) << End << "\n";
    if (rating >= 0) f << "stat3 = Rating:  " << rating << " / 6" << End << "\n";
    if (!scn->roads.empty() && scn->roads[0])
    {
        const SplineRoad& r = *scn->roads[0];
        // Length is in metres: 5000 gives 5 km and 3.11 mi.
        f << "stat4 = Length:  " << Fix(r.st.length * 0.001f, 2, 4) << " km  /  "
          << Fix(r.st.length * 0.000621371f, 2, 4) << " mi" << End << "\n";
        f << "stat5 = Width average:  " << Fix(r.st.width, 1, 3) << " m" << End << "\n";
        f << "stat6 = Height range:  " << Fix(r.st.height, 0, 2) << " m" << End << "\n";
        f << "stat7 = Bridges:  " << Fix(r.st.onTer, 0, 2) << " %" << End << "\n";
        f << "stat8 = Max banking angle:  " << Fix(r.st.bnkMax, 0, 1) << "\xC2\xB0" << End << "\n";
        f << "Description = " << r.sTxtDesc << End << "\n";
        f << "Drive_Advice = " << r.sTxtAdvice << End << "\n";
    }
    f << " \n";
    f << "[AssetPacks]\n";
    for (const std::string& p : packsNeeded) f << p << ".assetpack=\n";
    f << "\n[Objects]\n";
    // A false flag keeps the line out, so the descriptor does not point to a file that the step
    // did not produce.
    if (hasRoad) f << trk << "-road.tobj=\n";
    if (hasVeget) f << trk << "-veget.tobj=\n";
    if (hasObjects) f << trk << "-obj.tobj=\n";
    f << "\n";
    if (hasRace) f << "[Scripts]\n" << trk << ".as=\n";
}
