/*
 * Keeps the catalogue of scene content as sections, each a list in file order with a map for
 * lookup by key. LoadXml fills them, and the getters pass a key to the matching section and return
 * a pointer into its list, or null when the key is unknown.
 */
#pragma once
#include "common/data/Presets.h"
#include <map>
#include <string>
#include <vector>

namespace vl
{
// A list of entries in file order with a map from key to 1-based position.
template <class T> struct PresetSection
{
    std::vector<T> list;
    std::map<std::string, int> map;

    void Clear() { list.clear(), map.clear(); }
    // A repeated key keeps both entries in the list, but the map moves to the newer one.
    void Add(const T& t, const std::string& key)
    {
        list.push_back(t);
        map[key] = (int)list.size();
    }
    // The pointer lasts until the next Add or Clear, as both can move or drop the entries.
    const T* Get(const std::string& key) const
    {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &list[it->second - 1];
    }
};

// The catalogue of scene content, "presets.xml".
class PresetsXml
{
public:
    PresetSection<PSky> sky;
    PresetSection<PTer> ter;
    PresetSection<PRoad> road;
    PresetSection<PGrass> grass;
    PresetSection<PVeget> veg;
    PresetSection<PMats> mats;
    PresetSection<PObj> obj;
    PresetSection<PCollect> col;

    PresetsXml() = default;
    PresetsXml(const PresetsXml&) = delete; // objects point into mats
    PresetsXml& operator=(const PresetsXml&) = delete;

    bool LoadXml(const std::string& path);

    const PSky* GetSky(const std::string& mtr) const { return sky.Get(mtr); }
    const PTer* GetTer(const std::string& tex) const { return ter.Get(tex); }
    const PRoad* GetRoad(const std::string& mtr) const { return road.Get(mtr); }
    const PGrass* GetGrass(const std::string& mtr) const { return grass.Get(mtr); }
    const PVeget* GetVeget(const std::string& mesh) const { return veg.Get(mesh); }
    const PMats* GetMats(const std::string& name) const { return mats.Get(name); }
    // Searches the objects in obj, not the section named col; GetCollect does that.
    const PObj* GetCol(const std::string& mesh) const { return obj.Get(mesh); }
    const PCollect* GetCollect(const std::string& name) const { return col.Get(name); }
};
} // namespace vl
