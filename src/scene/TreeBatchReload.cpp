/*
 * Refills an emptied batch mesh from the instances Keep stored under its name; once Clear has
 * dropped them, such a reload only logs a line.
 */
#include "TreeBatchReload.h"
#include "common/log/Log.h"
#include <OgreMesh.h>
#include <cassert>
#include <map>

namespace treebatch
{
void Reloader::loadResource(Ogre::Resource* r)
{
    auto* mesh = dynamic_cast<Ogre::Mesh*>(r);
    assert(mesh && "tree batch meshes only");
    // the first load follows the build, which has filled it
    if (!mesh || mesh->getNumSubMeshes() > 0) return;
    const auto it = squares.find(mesh->getName());
    if (it != squares.end() && Refill(*mesh, it->second)) ++remade;
    else LogO("! Tree batch mesh not made again, its square is gone: " + mesh->getName());
}

void Reloader::Keep(std::vector<std::pair<std::string, std::vector<Builder::Instance>>> add)
{
    // Spans all squares of one call, so a model they share is copied once; a later Keep copies it
    // again.
    std::map<const Model*, const Model*> copy; // the caller's model, ours
    for (auto& [mesh, list] : add)
    {
        for (Builder::Instance& in : list)
        {
            const Model*& own = copy[in.model];
            if (!own) own = &models.emplace_back(*in.model);
            in.model = own;
        }
        squares[mesh] = std::move(list);
    }
}

void Reloader::Clear()
{
    // The instances point into models, so both go together.
    squares.clear();
    models.clear();
}
} // namespace treebatch
