/*
 * Keeps a table of ratings and bookmarks that is seeded from the track list and then overlaid with
 * the values of the user's file. Loading comes first: it fills the table and notes whether an
 * existing file was unreadable, which the next save uses to move that file aside before writing.
 * The vector holds the entries and the map finds them by name, so both have to change together.
 */
#include "common/data/UserTracksXml.h"
#include "common/data/TracksIni.h"
#include "common/data/XmlAttr.h"
#include "common/SafeSave.h"
#include "common/log/Log.h"
#include <filesystem>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

void UserTracksXml::Add(const UserTrackInfo& t)
{
    // The size is taken after the push, so the first track gets position 1 and lookups subtract 1.
    trks.push_back(t);
    trkmap[t.name] = (int)trks.size();
}

bool UserTracksXml::LoadXml(const std::string& path, const TracksIni& tracks)
{
    trks.clear();
    trkmap.clear();
    // A name listed twice is added once, so the map and the vector stay in step.
    for (const TrackInfo& ti : tracks.trks)
        if (!trkmap.count(ti.name)) Add({ti.name, 0, 0});

    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    XMLDocument doc;
    const XMLElement* root = nullptr;
    if (doc.LoadFile(path.c_str()) == XML_SUCCESS) root = doc.RootElement();
    // A file that doesn't exist yet is no failure; one that exists but gives no root element is.
    readFailed = exists && !root;
    if (!root)
    {
        if (exists) LogO("!Error: Can't load user tracks.xml, keeping it: " + path);
        return false;
    }
    for (const XMLElement* e = root->FirstChildElement("t"); e; e = e->NextSiblingElement("t"))
    {
        UserTrackInfo t;
        xml::Str(e, "n", t.name);
        auto it = trkmap.find(t.name);
        // A known name updates its entry in place, and an absent attribute leaves the old value.
        // If the file repeats a name, the later element wins.
        if (it != trkmap.end())
        {
            xml::Int(e, "rate", trks[it->second - 1].rate);
            xml::Int(e, "bokm", trks[it->second - 1].bookm);
            continue;
        }
        xml::Int(e, "rate", t.rate);
        xml::Int(e, "bokm", t.bookm);
        Add(t);
    }
    return true;
}

bool UserTracksXml::SaveXml(const std::string& path)
{
    // An empty table would replace the stored ratings with nothing, so it is refused.
    if (trks.empty())
    {
        LogO("! User tracks.xml not saved, the table is empty: " + path);
        return false;
    }
    if (readFailed)
    {
        std::error_code ec;
        std::filesystem::rename(path, path + ".bad", ec);
        LogO("! User tracks.xml could not be read at start, kept as: " + path + ".bad");
        // Reset so that the next save doesn't move the newly written file over the ".bad" one.
        readFailed = false;
    }
    XMLDocument doc;
    XMLElement* root = doc.NewElement("tracks");
    doc.InsertEndChild(root);
    for (const UserTrackInfo& t : trks)
    {
        XMLElement* e = doc.NewElement("t");
        e->SetAttribute("n", t.name.c_str());
        e->SetAttribute("rate", t.rate);
        e->SetAttribute("bokm", t.bookm);
        root->InsertEndChild(e);
    }
    // through a temporary file: a failed write keeps the ratings saved before
    XMLPrinter printer;
    doc.Print(&printer);
    return SaveReplacing(path, [&](std::ostream& out) { out << printer.CStr(); });
}
} // namespace vl
