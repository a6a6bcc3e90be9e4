/*
 * Turns a terrain record into a material description: texture names, tiling, metalness, roughness
 * and triplanar switches for up to four used layers. MakeTerraLayerDesc settles the terrain-wide
 * switches first, then walks the layers, taking names and tiling from the layer and surface values
 * from its preset. No texture is loaded here; files are only tested for existence.
 */
#include "TerraLayerMaterial.h"
#include "common/log/Log.h"
#include "common/data/PresetsXml.h"
#include "common/gui/TextFormat.h"
#include "common/scene/TerrainData.h"
#include <algorithm>
#include <filesystem>

namespace vl
{
namespace
{
using D = TerraDatablockDesc;

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Presets are keyed by the file name; older tables by the name without extension.
const PTer* FindPreset(const PresetsXml* presets, const std::string& diffuse)
{
    if (!presets) return nullptr;
    // The name is cut at its first dot and tried that way before the full one: "rock_d.png" is
    // looked up as "rock_d" first.
    const PTer* p = presets->GetTer(diffuse.substr(0, diffuse.find('.')));
    return p ? p : presets->GetTer(diffuse);
}
}  // namespace

std::string LayerSpecularName(const std::string& diffuse, const std::string& normal,
                              const std::function<bool(const std::string&)>& exists)
{
    // "rock_d.png" gives "rock_s.png". A name without "_d." stays unchanged, so an existing
    // diffuse texture is then its own specular source.
    const std::string s1 = ReplaceAll(diffuse, "_d.", "_s."), s2 = ReplaceAll(normal, "_n.", "_s.");
    if (exists(s1)) return s1;
    if (!normal.empty() && exists(s2)) return s2;
    return diffuse;
}

TerraDatablockDesc MakeTerraLayerDesc(const TerrainData& td, int k, const TerraLayerInputs& in)
{
    D d;
    auto exists = [&](const std::string& name) {
        if (name.empty()) return false;
        if (in.exists) return in.exists(in.texDir + name);
        std::error_code ec;
        // With the error code a failing lookup counts as a missing file instead of throwing.
        return std::filesystem::exists(in.texDir + name, ec);
    };
    const int tripl = in.opt.terTripl;
    const bool useTripl = td.triplCnt > 0 && k <= in.opt.triplHoriz;
    LogO("C--T Terrain tripl layers: " + std::to_string(td.triplCnt) + " ter: " + (useTripl ? "1" : "0") +
         " tex: " + std::to_string(tripl));
    const bool tri = tripl >= 1 && useTripl;
    d.triplanar[D::TRI_DIFFUSE] = tri;
    // Each step of the setting adds one map: at 2 diffuse and metalness are triplanar, and normals
    // join at 3.
    d.triplanar[D::TRI_METALNESS] = tri && tripl >= 2;
    d.triplanar[D::TRI_NORMAL] = tri && tripl >= 3;
    d.emissiveTerrain = td.emissive;
    d.detailFilter = in.opt.texFilter, d.detailAnisotropy = in.opt.anisotropy;
    d.brdf = 0x20000002u;  // Blinn-Phong with the legacy maths

    const size_t used = std::min<size_t>(4, td.layers.size());
    d.triplanarLayers = 0;  // only the layers marked triplanar pay for the side projections
    for (size_t i = 0; i < used; ++i)
    {
        const TerrainLayer& l = td.layersAll[td.layers[i]];
        const int di = int(i);
        // One bit per layer slot: layers 0 and 2 marked give 5.
        if (l.triplanar) d.triplanarLayers |= uint8_t(1u << i);
        d.textures[size_t(D::DETAIL0 + di)].name = l.texFile;
        d.textures[size_t(D::DETAIL0_NM + di)].name = l.texNorm;
        const std::string spec = LayerSpecularName(l.texFile, l.texNorm, exists);
        // The name may be the diffuse fallback, which was not tested there; if that file is
        // missing too, the slot stays unset.
        if (exists(spec)) d.textures[size_t(D::METALNESS0 + di)].name = spec;

        const float tiling = l.tiling > 0.f ? l.tiling : 1.f;
        // Triplanar scale is per world unit, otherwise it is repeats across the whole terrain:
        // size 1000 with tiling 5 gives 0.2 or 200.
        const float o = tri ? 0.499f : 0.f, f = tri ? 1.f / tiling : td.fTerWorldSize / tiling;
        d.setDetailMapOffsetScale(di, {o, o, f, f});

        const PTer* p = FindPreset(in.presets, l.texFile);
        if (!p)
        {
            LogO("Ter mtr error! not in presets: " + l.texFile);
            // The layer keeps the textures and tiling set above, but adds no metalness, roughness,
            // diffuse colour or reflection.
            continue;
        }
        d.metalness[i] = p->metal;
        d.setRoughness(di, p->rough, "ZA3_TerraMtr" + std::to_string(k));
        d.setDiffuse(td.clrDiff.x, td.clrDiff.y, td.clrDiff.z);
        LogO("* Ter lay: " + l.texFile + "  _s from: " + spec + "  met:" + FloatToStr(p->metal, 2, 4) +
             "  ro: " + FloatToStr(p->rough, 2, 4) + (p->reflect ? "  refl" : ""));
        // In the record, -1 turns reflection off, 1 turns it on and 0 leaves it to the presets,
        // where one reflecting layer is enough for the whole terrain.
        if (!in.reflection.empty() && td.reflect != -1 && (td.reflect == 1 || (td.reflect == 0 && p->reflect)))
            d.textures[D::REFLECTION].name = in.reflection;
    }
    return d;
}
}  // namespace vl
