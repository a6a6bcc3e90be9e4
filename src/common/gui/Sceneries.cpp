/*
 * Finds the scenery and colour text that belong to a track name, from one fixed table.
 * FillSceneries writes the table into two maps, prefix to scenery and scenery to colour, and
 * SceneryColor reads the maps it is handed, so they must be filled first. A track in the list uses
 * its recorded scenery; for others SceneryPrefix cuts the prefix from the name and both maps are
 * read in turn.
 */
#include "Sceneries.h"
#include "common/data/TracksIni.h"

namespace vl
{
namespace
{
struct Row
{
    const char *prefix, *scenery, *colour;
};
const Row rows[] = {
    {"Jng", "Jungle", "#50FF50"},        {"JngD", "JungleDark", "#40C040"},
    {"Mos", "Moss", "#70F0B0"},          {"For", "Forest", "#A0C000"},
    {"ForM", "ForestMntn", "#A0C080"},   {"ForY", "ForestYellow", "#C0C000"},
    {"Fin", "Finland", "#A0E080"},       {"Mud", "Mud", "#A0A000"},
    {"Sav", "Savanna", "#C0F080"},       {"SavD", "SavannaDry", "#C0D090"},
    {"Stn", "Stone", "#A0A0A0"},         {"Grc", "Greece", "#B0FF00"},
    {"GrcW", "GreeceWhite", "#C0C0A0"},  {"GrcR", "GreeceRocky", "#B0A8A0"},
    {"Atm", "Autumn", "#FFA020"},        {"AtmD", "AutumnDark", "#908070"},
    {"Wnt", "Winter", "#D0D8D8"},        {"Wet", "WinterWet", "#90D898"},
    {"Des", "Desert", "#F0F000"},        {"Isl", "Island", "#FFFF80"},
    {"IslD", "IslandDark", "#909080"},   {"Aus", "Australia", "#FF9070"},
    {"Can", "Canyon", "#E0B090"},        {"Vlc", "Volcanic", "#908030"},
    {"VlcD", "VolcanicDark", "#706030"}, {"Tox", "Toxic", "#60A030"},
    {"Aln", "Alien", "#D0FFA0"},         {"Uni", "Unidentified", "#8080D0"},
    {"Mrs", "Mars", "#A04840"},          {"Cry", "Crystals", "#4090F0"},
    {"Sur", "Surreal", "#F080B0"},       {"Mar", "Marble", "#E0A0C0"},
    {"Spr", "Spring", "#A0F000"},        {"Spc", "Space", "#A0B8D0"},
    {"SuSp", "SurrealSpace", "#80B0FF"}, {"Ano", "Anomaly", "#FF50D0"},
    {"Apo", "PostApo", "#283818"},       {"Oth", "Other", "#C0D0E0"},
    {"Blk", "BlackDesert", "#202020"},   {"Asp", "Asphalt", "#B0E0E0"},
};

// Uses find because operator[] would insert missing keys and does not work on a const map; an
// unknown key gives an empty string.
std::string Lookup(const TextMap& m, const std::string& key)
{
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}
} // namespace

void FillSceneries(TextMap& sceneryIds, TextMap& sceneryColors)
{
    for (const Row& r : rows)
    {
        // Assignment replaces an entry with the same key, so filling twice gives the same result.
        sceneryIds[r.prefix] = r.scenery;
        sceneryColors[r.scenery] = r.colour;
    }
}

std::string SceneryPrefix(const std::string& name)
{
    // "Jng12-Lake" gives "Jng", a name starting with a digit gives an empty prefix, and "Forest"
    // gives "F".
    const size_t p = name.find_first_of("-0123456789");
    if (p == std::string::npos) return name.substr(0, 1);
    return name.substr(0, p);
}

std::string SceneryColor(const std::string& name, const TracksIni& tracks, const TextMap& sceneryIds,
                         const TextMap& sceneryColors, std::string* scenery)
{
    if (name.size() < 3) return "#707070";
    const TrackInfo* ti = tracks.Find(name);
    // Tested before the list result is used, so a listed track named this way still gets a test
    // colour. "Te12C5" has its C at index 4 and gives #A0C0D0.
    if (name.compare(0, 2, "Te") == 0) return name.size() >= 6 && name[4] == 'C' ? "#A0C0D0" : "#A0A0A0";
    if (ti) return Lookup(sceneryColors, ti->scenery);

    const std::string bare = name[0] == '*' ? name.substr(1) : name; // user tracks are listed as *name*
    const std::string sc = Lookup(sceneryIds, SceneryPrefix(bare));
    // The returns above leave scenery untouched; an unknown prefix writes an empty string to it.
    if (scenery) *scenery = sc;
    return sc.empty() ? std::string() : Lookup(sceneryColors, sc);
}
} // namespace vl
