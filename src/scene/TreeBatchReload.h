#pragma once
#include "TreeBatch.h"
#include <OgreResource.h>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace treebatch
{
// The loader of the batches' meshes. A mesh built by hand is emptied when the renderer
// reloads it (a lost device, a forced reload of all meshes); this one merges the square's
// instances again. It keeps their places and its own copies of their models (a few
// hundred vertices each), not the merged vertices.
class Reloader : public Ogre::ManualResourceLoader
{
public:
    void prepareResource(Ogre::Resource*) override {}
    void loadResource(Ogre::Resource* r) override;

    // The instances of each built square, by its mesh's name, copying the models they
    // point to (those are the caller's, let go after the build).
    void Keep(std::vector<std::pair<std::string, std::vector<Builder::Instance>>> squares);
    // Squares and models let go, with their meshes.
    void Clear();

    int Remade() const { return remade; } // meshes filled again

private:
    std::unordered_map<std::string, std::vector<Builder::Instance>> squares;
    std::deque<Model> models; // their places stay put as more come
    int remade = 0;
};
} // namespace treebatch
