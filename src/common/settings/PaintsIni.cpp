/*
 * Keeps the paint palette in a config file, one numbered section per paint. Serialize covers the
 * palette-wide values and the numbering, and SerializePaint one record, each in both directions.
 * Saving numbers paints by list position, so gaps close up: 000 and 005 return as 000 and 001.
 */
#include "common/settings/PaintsIni.h"
#include "common/config/CfgFile.h"
#include "common/config/CfgParam.h"
#include <cstdio>

static std::string IndexPrefix(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d.", i);
    return buf;
}

void PaintsIni::Load(const std::string& path)
{
    CfgFile cfg;
    cfg.Load(path);
    Serialize(false, cfg);
}

bool PaintsIni::Save(const std::string& path)
{
    CfgFile cfg;
    Serialize(true, cfg);
    // written beside and renamed over: a failed write keeps the old palette
    const std::string tmp = path + ".tmp";
    if (cfg.Write(tmp) && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

void PaintsIni::Serialize(bool write, CfgFile& cfg)
{
    Param(cfg, write, "all.perRow", perRow);
    Param(cfg, write, "all.imgSize", imgSize);
    if (write)
    {
        for (size_t i = 0; i < paints.size(); ++i)
            SerializePaint(true, cfg, IndexPrefix(static_cast<int>(i)), paints[i]);
        return;
    }
    paints.clear();
    paints.reserve(500);
    for (int i = 0; i < MaxPaints; ++i)
    {
        const std::string prefix = IndexPrefix(i);
        float hue = 0.f;
        // hue only tests that the section exists; SerializePaint reads the value again into the
        // paint.
        if (!cfg.Get(prefix + "0hue", hue)) continue; // gaps are allowed
        // A fresh paint each time, so keys absent from one section fall back to the CarPaint
        // defaults, not the previous paint's values.
        CarPaint p;
        SerializePaint(false, cfg, prefix, p);
        paints.push_back(p);
    }
}

void PaintsIni::SerializePaint(bool write, CfgFile& cfg, std::string prefix, CarPaint& p)
{
    Param(cfg, write, prefix + "new_line", p.new_line);
    Param(cfg, write, prefix + "rate", p.rate);
    Param(cfg, write, prefix + "group", p.group);
    Param(cfg, write, prefix + "type", p.type);

    // type has to be read before this, since it decides the count and the array: type 1 uses 0hue
    // and 1hue in clr, type 2 uses 0hue to 2hue in clr3.
    const int n = p.ColourCount();
    for (int d = 0; d < n; ++d)
    {
        PaintHsv& c = n == 3 ? p.clr3[d] : p.clr[d];
        const std::string k = prefix + std::to_string(d);
        Param(cfg, write, k + "hue", c[0]);
        Param(cfg, write, k + "sat", c[1]);
        Param(cfg, write, k + "val", c[2]);
    }
    Param(cfg, write, prefix + "gloss", p.gloss);
    Param(cfg, write, prefix + "rough", p.rough);
    Param(cfg, write, prefix + "clear_coat", p.clear_coat);
    Param(cfg, write, prefix + "clear_rough", p.clear_rough);
    Param(cfg, write, prefix + "fresnel", p.fresnel);
    if (n == 3)
    {
        Param(cfg, write, prefix + "p1all", p.p1all);
        Param(cfg, write, prefix + "p2mul", p.p2mul);
        Param(cfg, write, prefix + "p3pow", p.p3pow);
    }
    // clr_light has no key, so it is derived once the colours are in.
    p.UpdateLightColour();
}
