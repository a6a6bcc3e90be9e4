/*
 * Manages a fixed set of preview textures: creates them under set names, loads track or stage
 * images into them and lets them go. Create must succeed before loading has any effect. Folders
 * are joined to file names as they are, so they must end with a separator.
 */
#include "PreviewTextures.h"
#include <OgreTextureManager.h>

namespace vl::render
{
const std::array<const char*, PreviewTextures::COUNT> PreviewTextures::Names{"PrvView", "PrvRoad", "PrvTer", "PrvStCh"};

bool PreviewTextures::Create()
{
    bool ok = true;
    // Create stands left of && so that one failure doesn't keep the remaining textures from being
    // tried.
    for (int i = 0; i < COUNT; ++i) ok = tex[size_t(i)].Create(Size, Size, Names[size_t(i)]) && ok;
    return ok;
}

void PreviewTextures::LoadTrack(const std::string& folder)
{
    tex[VIEW].Load(folder + "view.jpg");
    tex[ROAD].Load(folder + "road.png");
    tex[TER].Load(folder + "terrain.jpg");
}

void PreviewTextures::LoadStage(const std::string& folder) { tex[STAGE].Load(folder + "view.jpg"); }

void PreviewTextures::Free()
{
    for (PreviewTex& t : tex) t.Free();
}

void PreviewTextures::Release()
{
    auto* tm = Ogre::TextureManager::getSingletonPtr();
    for (PreviewTex& t : tex)
    {
        if (tm && t.Texture()) tm->remove(t.Texture());
        // Drops the pointer and the remembered path, so Create is needed again before loading.
        t = PreviewTex();
    }
}
}  // namespace vl::render
