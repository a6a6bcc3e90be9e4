/*
 * Turns triangle counts per sub-mesh into the preview's three display texts: a line per material,
 * a summary, and a line per level of detail.
 */
#include "app/PreviewStats.h"
#include "common/gui/TextFormat.h"

PreviewTexts MakePreviewTexts(const std::vector<PreviewSubMesh>& subs)
{
    PreviewTexts t;
    size_t total = 0;
    for (const PreviewSubMesh& s : subs)
    {
        // A sub-mesh without levels counts as 0 triangles but still gets its line.
        const size_t tris = s.lodTris.empty() ? 0 : s.lodTris[0];
        t.subMeshes += " " + s.material + "    " + vl::FloatToStr(float(tris) / 1000.f, 1, 4) + " k  \n";
        total += tris;
    }
    const size_t levels = subs.empty() ? 0 : subs[0].lodTris.size();
    t.summary = ": " + std::to_string(subs.size()) + "  Tris: " + vl::FloatToStr(float(total) / 1000.f, 0, 2) +
                " k" + "  LODs: " + std::to_string(levels);
    for (size_t j = 0; j < levels; ++j)
    {
        size_t sum = 0;
        for (const PreviewSubMesh& s : subs)
            if (j < s.lodTris.size()) sum += s.lodTris[j];
        // Share of the level 0 total: 500 of 2000 triangles give 25 %. A total of 0 gives 0
        // instead of a division by zero.
        const float pct = total ? float(sum) * 100.f / float(total) : 0.f;
        t.lods += " " + std::to_string(j + 1) + "    " + vl::FloatToStr(float(sum) / 1000.f, 1, 4) + " k   " +
                  vl::FloatToStr(pct, 1, 4) + "%\n";
    }
    return t;
}
