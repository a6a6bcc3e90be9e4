/*
 * Keeps three kinds of cache in the cache folder between runs: texture metadata, shader microcode
 * and one file for each material system. The readers look for a file before opening it, so a first
 * run starts without errors, and a file that can't be read costs a log line rather than the start.
 * readShaderCaches asks the manager for each material system, so those must be registered before
 * it. The writers return early when there is no root or renderer.
 */
#include "GraphicsSystem.h"
#include "common/log/Log.h"
#include "common/LoadingStages.h"
#include "render/Hlms.h"
#include "render/HlmsManager.h"
#include "render/RenderCaches.h"
#include <OgreArchive.h>
#include <OgreArchiveManager.h>
#include <OgreException.h>
#include <OgreGpuProgramManager.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>
#include <filesystem>
#include <fstream>

namespace
{
const std::string& TextureCacheName = TextureCacheFileName;
const std::string& ShaderCacheName = ShaderCacheFileName;
// Reader and writer both take the name from here, so they agree: type 3 is "hlmsCache3.bin".
std::string HlmsCacheName(int type) { return "hlmsCache" + std::to_string(type) + ".bin"; }

// The cache folder as a FileSystem archive, unloaded when done.
class CacheArchive
{
public:
    CacheArchive(const std::string& folder, bool readOnly)
    {
        // With an error code a folder that can't be made does not throw here.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        arch = Ogre::ArchiveManager::getSingleton().load(folder, "FileSystem", readOnly);
    }
    // The manager keeps archives by name, so unloading lets the next load of this folder choose
    // its own read-only flag.
    ~CacheArchive() { Ogre::ArchiveManager::getSingleton().unload(arch); }
    Ogre::Archive* operator->() const { return arch; }

private:
    Ogre::Archive* arch;
};
}  // namespace

void GraphicsSystem::readTextureCache()
{
    CacheArchive arch(cacheFolder, true);
    try
    {
        if (arch->exists(TextureCacheName))
        {
            Ogre::DataStreamPtr s = arch->open(TextureCacheName);
            // A negative count means the text was refused; 0 is a valid, empty cache.
            const int n = vl::render::ImportTextureMetadata(s->getAsString());
            if (n < 0) LogO("!Warning: texture cache is not readable, skipped: " + s->getName());
            else LogO("Texture cache: " + std::to_string(n) + " textures known");
        }
        else
            LogO("[INFO] Texture cache not found at " + cacheFolder + "/" + TextureCacheName);
    }
    catch (const Ogre::Exception& e)
    {
        LogO(e.getFullDescription());
    }
}

void GraphicsSystem::writeTextureCache()
{
    // Returning before the file is opened matters: opening truncates it, and the cache of an
    // earlier run would be lost.
    if (!root || !root->getRenderSystem() || !Ogre::TextureManager::getSingletonPtr()) return;
    std::ofstream out(cacheFolder + TextureCacheName, std::ios::binary | std::ios::trunc);
    if (out) out << vl::render::ExportTextureMetadata();
}

void GraphicsSystem::readShaderCaches()
{
    if (!options.cacheShaders && !options.cacheHlms) return;
    CacheArchive arch(cacheFolder, true);
    if (options.cacheShaders)
    {
        auto& gpm = Ogre::GpuProgramManager::getSingleton();
        // Set even when there is no file yet, so that programs compiled in a first run are kept
        // and can be saved at its end.
        gpm.setSaveMicrocodesToCache(true);
        if (arch->exists(ShaderCacheName))
            try
            {
                gpm.loadMicrocodeCache(arch->open(ShaderCacheName));
            }
            catch (const Ogre::Exception& e)
            {
                LogO("Error loading cache from " + cacheFolder + "/" + ShaderCacheName +
                     "! If you have issues, try deleting the file and restarting the app");
            }
    }
    if (!options.cacheHlms) return;
    // Type 0 has no cache file; writeShaderCaches runs over the same range.
    for (int type = 1; type < vl::render::HLMS_MAX; ++type)
    {
        vl::render::Hlms* hlms = hlmsManager->GetHlms(vl::render::HlmsType(type));
        const std::string name = HlmsCacheName(type);
        if (!hlms || !arch->exists(name)) continue;
        // Stays false both when reading throws and when the import refuses the text, so both end
        // in the one message below.
        bool ok = false;
        try
        {
            ok = vl::render::ImportHlmsCache(*hlms, arch->open(name)->getAsString());
        }
        catch (const Ogre::Exception&)
        {
        }
        if (!ok)
            LogO("Error loading cache from " + cacheFolder + "/" + name +
                 "! If you have issues, try deleting the file and restarting the app");
    }
}

void GraphicsSystem::writeShaderCaches()
{
    if (!root || !root->getRenderSystem() || !Ogre::GpuProgramManager::getSingletonPtr()) return;
    if (!options.cacheShaders && !options.cacheHlms) return;
    CacheArchive arch(cacheFolder, false);
    if (options.cacheHlms && hlmsManager)
        for (int type = 1; type < vl::render::HLMS_MAX; ++type)
            if (vl::render::Hlms* hlms = hlmsManager->GetHlms(vl::render::HlmsType(type)))
            {
                const std::string text = vl::render::ExportHlmsCache(*hlms);
                // The stream is a temporary, released at the end of this statement, so each file
                // is closed before the next is made.
                arch->create(HlmsCacheName(type))->write(text.data(), text.size());
            }
    auto& gpm = Ogre::GpuProgramManager::getSingleton();
    // Written only when the microcode changed since it was loaded; otherwise the old file stays.
    if (options.cacheShaders && gpm.isCacheDirty()) gpm.saveMicrocodeCache(arch->create(ShaderCacheName));
}
