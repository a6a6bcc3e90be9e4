/*
 * Reads the three kinds of career events from XML into lists. Each loader opens its file through
 * OpenCareerRoot, clears its list once there is a root, and fills one fresh event per element.
 * Championships and challenges without stages are left out, and a second pass then compares the
 * rest with the track list to log unknown names, add up driving times and, on request, report
 * unused tracks. Collections instead load the scene of their track and note the groups of those
 * gems that the collection's mask selects.
 */
#include "common/career/CareerLists.h"
#include "common/data/PlainName.h"
#include "common/data/TracksIni.h"
#include "common/data/XmlAttr.h"
#include "common/scene/Scene.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include <map>
#include "common/career/CareerXml.h"
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// Tracks of the list that no event uses, as stage lines to paste into the file.
void ReportUnused(const TracksIni& tracks, const std::map<std::string, int>& used, const char* tabs,
                  const std::string& header)
{
    std::string lines;
    for (const TrackInfo& ti : tracks.trks)
    {
        // Test tracks are not meant for events, so they would only clutter the report.
        if (ti.test || ti.testC) continue;
        auto it = used.find(ti.name);
        if (it == used.end() || it->second == 0)
            lines += std::string(tabs) + "<t name=\"" + ti.name + "\" />\n";
    }
    if (!lines.empty()) LogO(header + "\n" + lines);
}

// Scores divide by laps x the lap time: a stage is driven at least once round.
int SaneLaps(int laps, const std::string& event, const std::string& track)
{
    // The value is corrected while reading, before the loaders multiply laps by the lap time.
    if (laps >= 1) return laps;
    LogO("!!  Career: " + event + ", track " + track + " has laps " + std::to_string(laps) + ", using 1");
    return 1;
}

// The prize steps and medal colours have three levels.
int SanePrizes(int prizes, const std::string& event)
{
    // The valid range is -1 to 2, where -1 means no prize level at all: 5 becomes 2 and -4 becomes
    // -1. JudgeChallenge runs its levels from 0 up to this number.
    if (prizes >= -1 && prizes <= 2) return prizes;
    const int p = prizes < -1 ? -1 : 2;
    LogO("!!  Career: " + event + " has prizes " + std::to_string(prizes) + ", using " + std::to_string(p));
    return p;
}

// An event without stages has nothing to start or score.
template <class E> bool HasStages(const E& e, const char* what)
{
    // Works for any event type with a name and a list of tracks. The name must already be read, as
    // the log line uses it.
    if (!e.tracks.empty()) return true;
    LogO(std::string("!!  ") + what + ": " + e.name + " has no stages, left out");
    return false;
}

void ReadChampionship(const XMLElement* e, Championship& ch)
{
    xml::Str(e, "name", ch.name), xml::Str(e, "descr", ch.descr);
    xml::Int(e, "ver", ch.ver), xml::Int(e, "difficulty", ch.difficulty), xml::Int(e, "type", ch.type);
    xml::Real(e, "length", ch.length);
    // Stages are direct children of the championship, while a challenge wraps them in a "tracks"
    // element. File order becomes stage order.
    for (const XMLElement* t = e->FirstChildElement("t"); t; t = t->NextSiblingElement("t"))
    {
        ChampionshipTrack tr;
        xml::Str(t, "name", tr.name), xml::Int(t, "laps", tr.laps);
        xml::FlagPos(t, "reversed", tr.reversed), xml::Real(t, "passScore", tr.passScore);
        // Comes after both attributes are read, since it checks the laps and names the track in
        // its message.
        tr.laps = SaneLaps(tr.laps, ch.name, tr.name);
        ch.tracks.push_back(tr);
    }
}

void ReadChallenge(const XMLElement* e, Challenge& c)
{
    // The coloured text is kept for display and the plain one derived from it. Progress entries
    // are matched by the plain name, so changing how it is derived would reset saved progress.
    if (xml::Str(e, "name", c.nameGui)) c.name = StripColours(c.nameGui);
    xml::Str(e, "descr", c.descr);
    xml::Int(e, "ver", c.ver), xml::Int(e, "difficulty", c.difficulty), xml::Int(e, "type", c.type);
    if (const XMLElement* s = e->FirstChildElement("sim"))
    {
        xml::Str(s, "mode", c.mode), xml::FlagPos(s, "abs", c.abs), xml::FlagPos(s, "tcs", c.tcs);
        xml::Int(s, "damage", c.damage), xml::Int(s, "dmg_lap", c.dmg_lap), xml::Int(s, "boost", c.boost);
        xml::Int(s, "flip", c.flip), xml::Int(s, "rewind", c.rewind), xml::FlagPos(s, "carChng", c.carChng);
    }
    // The filter is given the whole event element, not a child of it.
    c.cars.LoadXml(e);
    if (const XMLElement* h = e->FirstChildElement("hud"))
    {
        xml::FlagPos(h, "minimap", c.minimap), xml::FlagPos(h, "chkArrow", c.chkArrow);
        xml::FlagPos(h, "chkBeam", c.chkBeam), xml::FlagPos(h, "trkGhost", c.trkGhost);
        xml::FlagPos(h, "pacenotes", c.pacenotes), xml::FlagPos(h, "trail", c.trail);
    }
    if (const XMLElement* p = e->FirstChildElement("pass"))
    {
        xml::Real(p, "totalTime", c.totalTime), xml::Real(p, "avgPoints", c.avgPoints);
        xml::Real(p, "avgPos", c.avgPos), xml::Int(p, "prizes", c.prizes), xml::Real(p, "factor", c.factor);
    }
    // Stands after the "pass" block so that the value read there is checked, and after the name is
    // known, which the message needs.
    c.prizes = SanePrizes(c.prizes, c.name);
    if (const XMLElement* ts = e->FirstChildElement("tracks"))
        for (const XMLElement* t = ts->FirstChildElement("t"); t; t = t->NextSiblingElement("t"))
        {
            ChallengeTrack tr;
            xml::Str(t, "name", tr.name), xml::FlagPos(t, "reversed", tr.reversed),
                xml::Int(t, "laps", tr.laps);
            xml::Real(t, "passTime", tr.passTime), xml::Real(t, "passPoints", tr.passPoints);
            xml::Int(t, "passPos", tr.passPos);
            tr.laps = SaneLaps(tr.laps, c.name, tr.name);
            c.tracks.push_back(tr);
        }
}

void ReadCollection(const XMLElement* e, Collection& c)
{
    if (xml::Str(e, "name", c.nameGui)) c.name = StripColours(c.nameGui);
    xml::Str(e, "descr", c.descr);
    xml::Int(e, "ver", c.ver), xml::Int(e, "difficulty", c.difficulty), xml::Int(e, "type", c.type);
    xml::Int(e, "groups", c.groups);
    if (const XMLElement* s = e->FirstChildElement("sim"))
    {
        xml::Str(s, "mode", c.mode), xml::Int(s, "damage", c.damage), xml::Int(s, "boost", c.boost);
        xml::Int(s, "flip", c.flip), xml::Int(s, "rewind", c.rewind);
    }
    c.cars.LoadXml(e);
    if (const XMLElement* p = e->FirstChildElement("pass"))
    {
        xml::FlagPos(p, "need", c.need);
        // Written as minutes and seconds or as plain seconds, so it goes through StrToTime instead
        // of the plain number reader.
        if (const char* t = p->Attribute("time")) c.time = StrToTime(t);
        xml::Int(p, "prizes", c.prizes), xml::Real(p, "next", c.next);
    }
    c.prizes = SanePrizes(c.prizes, c.name);
    if (const XMLElement* t = e->FirstChildElement("track")) xml::Str(t, "name", c.track);
}
} // namespace

// Returns false and leaves the list as it was when the file gives no root. Without a track list
// the events are still loaded, but names go unchecked, times stay 0 and nothing is reported,
// whatever check says.
bool ChampionshipList::LoadXml(const std::string& path, const TracksIni* tracks, bool check)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    all.clear();
    for (const XMLElement* e = root->FirstChildElement("champ"); e; e = e->NextSiblingElement("champ"))
    {
        Championship ch;
        ReadChampionship(e, ch);
        if (HasStages(ch, "Champ")) all.push_back(ch);
    }
    if (!tracks) return true;

    // Two counts for two reports: one over the counted championships, one that also leaves out
    // types 5 to 7.
    std::map<std::string, int> used, usedNoScenery;
    for (Championship& ch : all)
        for (const ChampionshipTrack& t : ch.tracks)
        {
            if (!tracks->Id(t.name)) LogO("!!  Champ: " + ch.name + " not found track: " + t.name);
            // Championships whose name begins with "ALL" do not count as using a track, otherwise
            // they would hide the tracks that no other championship has. Their driving time is
            // still added below.
            if (ch.name.compare(0, 3, "ALL") != 0)
            {
                ++used[t.name];
                if (ch.type < 5 || ch.type > 7) ++usedNoScenery[t.name];
            }
            // The sum starts from the 0 of a fresh Championship. A stage of 3 laps on a track of
            // 60 seconds adds 180.
            ch.time += t.laps * tracks->Time(t.name);
        }
    if (check)
    {
        ReportUnused(*tracks, used, "\t\t", "))) !! Tracks not in any championship:");
        ReportUnused(*tracks, usedNoScenery, "\t\t",
                     "))) !! Tracks not in any championship excluding scenery:");
    }
    return true;
}

// Follows the same two passes as the championship loader, with the same result for a file without
// a root and for a null track list, but counts the tracks of every challenge.
bool ChallengeList::LoadXml(const std::string& path, const TracksIni* tracks, bool check)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    all.clear();
    for (const XMLElement* e = root->FirstChildElement("challenge"); e;
         e = e->NextSiblingElement("challenge"))
    {
        Challenge c;
        ReadChallenge(e, c);
        if (HasStages(c, "Chall")) all.push_back(c);
    }
    if (!tracks) return true;

    std::map<std::string, int> used;
    for (Challenge& c : all)
        for (const ChallengeTrack& t : c.tracks)
        {
            if (!tracks->Id(t.name)) LogO("!!  Chall: " + c.name + ", not found track: " + t.name);
            ++used[t.name];
            // Nothing in the file sets this time; it is the sum over the stages of laps times the
            // track's time.
            c.time += t.laps * tracks->Time(t.name);
        }
    if (check) ReportUnused(*tracks, used, "\t\t\t", "))) !! Tracks not in any challenge:");
    return true;
}

bool CollectionList::LoadXml(const std::string& path)
{
    return LoadXml(path, PathManager::DataDir + "/tracks");
}

// An event is kept even when its track name is bad or its scene can't be loaded; it then has no
// gem groups, and the log says so.
bool CollectionList::LoadXml(const std::string& path, const std::string& tracksDir)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    all.clear();
    for (const XMLElement* e = root->FirstChildElement("collection"); e;
         e = e->NextSiblingElement("collection"))
    {
        Collection c;
        ReadCollection(e, c);
        // A new scene per collection, so gems of one track can't carry over to the next. A group
        // is a bit number in the mask: 15 has bits 0 to 3 set, so gems of groups 0 to 3 are kept
        // and one of group 4 is not. Groups outside 0 to 31 are skipped before the shift, which is
        // undefined for them.
        Scene gems;
        // The name becomes part of a file path below, so it must pass this test first.
        if (!IsPlainName(c.track))
            LogO("!! Collection: " + c.name + ", bad track name: " + c.track);
        else if (gems.LoadCollectiblesXml(tracksDir + "/" + c.track + "/scene.xml"))
            for (int g : gems.collectGroups)
                if (g >= 0 && g < 32 && ((unsigned)c.groups >> g) & 1u) c.gemGroups.push_back(g);
        if (c.gemGroups.empty()) LogO("!! Collection: " + c.name + ", no gems of its groups on track: " + c.track);
        all.push_back(c);
    }
    return true;
}
} // namespace vl
