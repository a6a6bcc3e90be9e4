/*
 * Keeps the player's results for championships, challenges and collections, and moves them between
 * memory and XML files. ReadProgressFile loads a list at the start, and MatchProgress then lines
 * it up with the current event definitions, keeping entries that still fit and using FreshProgress
 * for the others. Saving builds an XML document, prints it to memory and hands the text to
 * SaveReplacing. Collections also have an index by name, which Add maintains and Find uses, so
 * entries should enter that list through Add.
 */
#include "common/career/CareerProgress.h"
#include "common/career/CareerDefs.h"
#include "common/data/XmlAttr.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/SafeSave.h"
#include <filesystem>
#include "common/career/CareerXml.h"
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// The document is printed to memory first, so the file receives one finished text. A failure is
// logged here and also returned, so callers need not log it again.
bool Save(const XMLDocument& doc, const std::string& path)
{
    XMLPrinter pr;
    doc.Print(&pr);
    const std::string text = pr.CStr();
    const bool ok = SaveReplacing(path, [&](std::ostream& os) { os << text; });
    if (!ok) LogO("!! Career: can't write progress file " + path);
    return ok;
}

// Stores the number as text with prec decimals, which sets how much of a result survives saving
// and loading.
void SetFixed(XMLElement* e, const char* name, float v, int prec)
{
    e->SetAttribute(name, FloatToStr(v, int8_t(prec), 4).c_str());
}
} // namespace

//  championships
bool ChampionshipProgressList::LoadXml(const std::string& path)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    // Cleared only after the root was found, so an unreadable file leaves the present entries in
    // place.
    all.clear();
    for (const XMLElement* e = root->FirstChildElement("champ"); e; e = e->NextSiblingElement("champ"))
    {
        ChampionshipProgress p;
        xml::Str(e, "name", p.name), xml::Int(e, "ver", p.ver), xml::Int(e, "cur", p.cur), xml::Real(e, "p", p.p);
        for (const XMLElement* t = e->FirstChildElement("t"); t; t = t->NextSiblingElement("t"))
        {
            // Reset for each stage: an element without a readable score still adds a 0, which
            // keeps the later stages in their places and the stage count right for MatchProgress.
            float x = 0.f;
            xml::Real(t, "p", x);
            p.tracks.push_back(x);
        }
        all.push_back(p);
    }
    return true;
}

bool ChampionshipProgressList::SaveXml(const std::string& path) const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("progress");
    doc.InsertEndChild(root);
    for (const ChampionshipProgress& p : all)
    {
        // Elements belong to the document and are freed with it. They appear in the output only
        // once inserted under a parent.
        XMLElement* e = doc.NewElement("champ");
        e->SetAttribute("name", p.name.c_str());
        e->SetAttribute("ver", p.ver);
        e->SetAttribute("cur", p.cur);
        SetFixed(e, "p", p.p, 2); // decimals: a total of 87.5 must read back as 87.5
        for (float x : p.tracks)
        {
            XMLElement* t = doc.NewElement("t");
            // One decimal for a stage, against two for the total above.
            SetFixed(t, "p", x, 1);
            e->InsertEndChild(t);
        }
        root->InsertEndChild(e);
    }
    return Save(doc, path);
}

//  challenges
bool ChallengeProgressList::LoadXml(const std::string& path)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    all.clear();
    for (const XMLElement* e = root->FirstChildElement("chall"); e; e = e->NextSiblingElement("chall"))
    {
        ChallengeProgress p;
        xml::Str(e, "name", p.name), xml::Int(e, "ver", p.ver), xml::Int(e, "cur", p.cur);
        xml::Str(e, "car", p.car);
        xml::Real(e, "p", p.p), xml::Real(e, "t", p.t), xml::Real(e, "n", p.n), xml::Int(e, "z", p.z);
        for (const XMLElement* t = e->FirstChildElement("t"); t; t = t->NextSiblingElement("t"))
        {
            ChallengeTrackProgress s;
            xml::Real(t, "p", s.p), xml::Real(t, "t", s.t), xml::Int(t, "n", s.n);
            p.tracks.push_back(s);
        }
        all.push_back(p);
    }
    return true;
}

bool ChallengeProgressList::SaveXml(const std::string& path) const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("progress");
    doc.InsertEndChild(root);
    for (const ChallengeProgress& p : all)
    {
        XMLElement* e = doc.NewElement("chall");
        e->SetAttribute("name", p.name.c_str());
        e->SetAttribute("ver", p.ver);
        e->SetAttribute("cur", p.cur);
        e->SetAttribute("car", p.car.c_str());
        // The averages p and n get two decimals, as they come from a division, and the total time
        // one.
        SetFixed(e, "p", p.p, 2);
        SetFixed(e, "t", p.t, 1);
        SetFixed(e, "n", p.n, 2);
        e->SetAttribute("z", p.z);
        for (const ChallengeTrackProgress& s : p.tracks)
        {
            XMLElement* t = doc.NewElement("t");
            SetFixed(t, "p", s.p, 1);
            SetFixed(t, "t", s.t, 1);
            t->SetAttribute("n", s.n);
            e->InsertEndChild(t);
        }
        root->InsertEndChild(e);
    }
    return Save(doc, path);
}

//  collections
bool CollectionProgressList::LoadXml(const std::string& path)
{
    XMLDocument doc;
    const XMLElement* root = OpenCareerRoot(doc, path);
    if (!root) return false;
    all.clear();
    // The index holds positions in the list, so both must be emptied together.
    byName.clear();
    for (const XMLElement* e = root->FirstChildElement("collect"); e; e = e->NextSiblingElement("collect"))
    {
        CollectionProgress p;
        xml::Str(e, "name", p.name), xml::Str(e, "track", p.track), xml::Int(e, "ver", p.ver);
        xml::Real(e, "t", p.t), xml::Int(e, "e", p.e);
        for (const XMLElement* g = e->FirstChildElement("g"); g; g = g->NextSiblingElement("g"))
        {
            // The gem's place is read as a float and cut to an int. Any z above 0 means taken, and
            // if a place occurs twice the later element wins.
            float i = 0.f, z = 0.f;
            xml::Real(g, "i", i), xml::Real(g, "z", z);
            p.gems[int(i)] = z > 0.f;
        }
        // Add instead of a plain push_back, so that Find can see the loaded entry.
        Add(p);
    }
    return true;
}

bool CollectionProgressList::SaveXml(const std::string& path) const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("progress");
    doc.InsertEndChild(root);
    for (const CollectionProgress& p : all)
    {
        XMLElement* e = doc.NewElement("collect");
        e->SetAttribute("name", p.name.c_str());
        e->SetAttribute("track", p.track.c_str());
        e->SetAttribute("ver", p.ver);
        SetFixed(e, "t", p.t, 1);
        e->SetAttribute("e", p.e);
        // The map is ordered by key, so gems are written by rising place.
        for (const auto& [i, taken] : p.gems)
        {
            XMLElement* g = doc.NewElement("g");
            g->SetAttribute("i", i);
            g->SetAttribute("z", taken ? "1" : "0");
            e->InsertEndChild(g);
        }
        root->InsertEndChild(e);
    }
    return Save(doc, path);
}

void CollectionProgressList::Add(const CollectionProgress& p)
{
    // The size before the append is the position of the new entry: with three entries stored, the
    // fourth gets 3. A repeated name overwrites the older position, while the older entry stays in
    // the list.
    byName[p.name] = all.size();
    all.push_back(p);
}

// The pointer leads into the vector, so it must not be kept across Add or LoadXml, which may move
// or remove the entries.
CollectionProgress* CollectionProgressList::Find(const std::string& name)
{
    auto it = byName.find(name);
    // The list is public and may be shortened without the index knowing; the range check turns
    // such a stale position into "not found".
    return it == byName.end() || it->second >= all.size() ? nullptr : &all[it->second];
}

const CollectionProgress* CollectionProgressList::Find(const std::string& name) const
{
    // Casting const away is sound here because the other overload changes nothing, and the result
    // is const again.
    return const_cast<CollectionProgressList*>(this)->Find(name);
}

//  fresh entries and matching
ChampionshipProgress FreshProgress(const Championship& c)
{
    ChampionshipProgress p;
    p.name = c.name, p.ver = c.ver;
    // One score per stage from the start, because MatchProgress compares this count with the
    // definition's.
    p.tracks.assign(c.tracks.size(), 0.f);
    return p;
}

ChallengeProgress FreshProgress(const Challenge& c)
{
    ChallengeProgress p;
    p.name = c.name, p.ver = c.ver;
    p.tracks.assign(c.tracks.size(), ChallengeTrackProgress{});
    return p;
}

CollectionProgress FreshProgress(const Collection& c)
{
    // Time and prize keep their defaults, both of which mean none yet, and the gem map starts
    // empty.
    CollectionProgress p;
    p.name = c.name, p.track = c.track, p.ver = c.ver;
    return p;
}

// The first fitting entry wins if the file holds several. The stage count is compared as well as
// the version, so an entry with 3 scores is not kept for an event that now has 4 stages, and stage
// indices stay valid for the kept scores.
ChampionshipProgressList MatchProgress(const std::vector<Championship>& defs, const ChampionshipProgressList& stored)
{
    ChampionshipProgressList out;
    for (const Championship& c : defs)
    {
        const ChampionshipProgress* found = nullptr;
        for (const ChampionshipProgress& s : stored.all)
            if (s.name == c.name && s.ver == c.ver && s.tracks.size() == c.tracks.size())
            {
                found = &s;
                break;
            }
        if (!found) LogO("|| reset progress for champ: " + c.name);
        // Copies the entry, so the result does not depend on the stored list staying alive.
        ChampionshipProgress p = found ? *found : FreshProgress(c);
        p.name = c.name, p.ver = c.ver;
        out.all.push_back(p);
    }
    return out;
}

ChallengeProgressList MatchProgress(const std::vector<Challenge>& defs, const ChallengeProgressList& stored)
{
    ChallengeProgressList out;
    for (const Challenge& c : defs)
    {
        const ChallengeProgress* found = nullptr;
        for (const ChallengeProgress& s : stored.all)
            if (s.name == c.name && s.ver == c.ver && s.tracks.size() == c.tracks.size())
            {
                found = &s;
                break;
            }
        if (!found) LogO("|| reset progressL for chall: " + c.name);
        ChallengeProgress p = found ? *found : FreshProgress(c);
        p.name = c.name, p.ver = c.ver;
        out.all.push_back(p);
    }
    return out;
}

CollectionProgressList MatchProgress(const std::vector<Collection>& defs, const CollectionProgressList& stored)
{
    CollectionProgressList out;
    for (const Collection& c : defs)
    {
        const CollectionProgress* found = nullptr;
        // Collections have no stages to count; the track must agree instead, since gem places have
        // a meaning only within one track.
        for (const CollectionProgress& s : stored.all)
            if (s.name == c.name && s.track == c.track && s.ver == c.ver)
            {
                found = &s;
                break;
            }
        if (!found) LogO("|| reset progressC for collection: " + c.name);
        // Goes through Add to fill the name index of the new list.
        out.Add(found ? *found : FreshProgress(c));
    }
    return out;
}

template <class List> List ReadProgressFile(const std::string& path)
{
    List l;
    std::error_code ec;
    // A missing file is the normal first start, so it is not logged.
    if (!std::filesystem::exists(path, ec)) return l;
    if (l.LoadXml(path)) return l;
    const std::string aside = path + ".bad";
    // Replaces an earlier file of that name. If the rename fails, the log line leaves out the note
    // that the old file was kept.
    std::filesystem::rename(path, aside, ec);
    LogO("!! Career: progress file " + path + " can't be read, starting afresh" +
         (ec ? std::string() : "; the old file is kept as " + aside));
    return List{};
}
// The template's body is in this source file, so each list type used elsewhere needs its own
// instantiation here, or the program won't link.
template ChampionshipProgressList ReadProgressFile<ChampionshipProgressList>(const std::string&);
template ChallengeProgressList ReadProgressFile<ChallengeProgressList>(const std::string&);
template CollectionProgressList ReadProgressFile<CollectionProgressList>(const std::string&);
} // namespace vl
