#pragma once
#include <OgreResource.h>
#include <functional>

namespace Ogre
{
class Mesh;
}

// The loader of the grass squares' meshes. A mesh built by hand is emptied when the
// renderer reloads it (a lost device, a forced reload of all meshes); this one has its
// owner make the square's tufts again (the same seed places the same tufts), so no copy
// of the vertices waits in memory for it.
class GrassReloader : public Ogre::ManualResourceLoader
{
public:
    // Fills the emptied mesh of that name again; false when no square has it any more.
    using Remake = std::function<bool(Ogre::Mesh&)>;
    explicit GrassReloader(Remake r) : remake(std::move(r)) {}

    void prepareResource(Ogre::Resource*) override {}
    void loadResource(Ogre::Resource* r) override;

    int Remade() const { return remade; } // meshes given their tufts again

private:
    Remake remake;
    int remade = 0;
};
