#pragma once
#include <string>
#include <vector>

// The statistics the mesh preview shows of a model: per material, in total and
// per level of detail.
struct PreviewSubMesh
{
    std::string material;
    std::vector<size_t> lodTris; // triangles of each level, level 0 first
};
struct PreviewTexts
{
    std::string subMeshes, summary, lods;
};
// The level count is the first sub-mesh's; a level sums only the sub-meshes that have it.
PreviewTexts MakePreviewTexts(const std::vector<PreviewSubMesh>& subs);
