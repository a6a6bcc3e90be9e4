/*
 * Tells OGRE where the resources are, registers the material systems with their GLSL sources and
 * brings everything to a loaded state. prepareResources runs the whole sequence and its order
 * matters: the manager exists before systems are registered in it, and the systems before their
 * caches are read. Folders come from resources2.cfg and from the templates root named there.
 */
#include "GraphicsSystem.h"
#include "ResourcesCfg.h"
#include "common/log/Log.h"
#include "render/Hlms.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include "render/HlmsUnlit.h"
#include "render/ProgramFallback.h"
#include "render/Rtss.h"
#include "render/TexMipmaps.h"
#include <OgreResourceGroupManager.h>
#include <filesystem>

void GraphicsSystem::addResourceLocations()
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    for (const ResourceLocation& loc : ReadResourcesCfg(resourcePath + "resources2.cfg").locations)
    {
        // Relative folders are relative to the list's own folder, not to where the program was started.
        const bool relative = !loc.folder.empty() && loc.folder[0] != '/';
        // With a resourcePath of "/opt/app/", "data/gui" becomes "/opt/app/data/gui", while
        // "/data/gui" and an empty folder pass unchanged. The two flags mean not recursive and
        // read-only.
        rgm.addResourceLocation(relative ? resourcePath + loc.folder : loc.folder, loc.type, loc.group, false, true);
    }
}

void GraphicsSystem::addFolder(const std::string& folder, const std::string& group)
{
    if (!std::filesystem::is_directory(folder))
    {
        LogO("Resource folder not present, skipped: " + folder);
        return;
    }
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    // Material systems share library folders: Unlit and Pbs both name materials/Common/GLSL, so
    // the second registration finds it already there.
    if (!rgm.resourceLocationExists(folder, group)) rgm.addResourceLocation(folder, "FileSystem", group, false, true);
}

vl::render::Hlms* GraphicsSystem::registerHlms(std::unique_ptr<vl::render::Hlms> hlms, const std::string& templates,
                                               const std::string& main, const std::vector<std::string>& libraries)
{
    // The sources of our programs are found by name: every folder goes into
    // the group that the programs are made in.
    const std::string group = Ogre::RGN_DEFAULT;
    addFolder(templates + main, group);
    for (const auto& lib : libraries) addFolder(templates + lib, group);
    hlms->SetShaderFolders(templates + main, libraries);
    hlms->CreatePrograms(group);
    hlms->SetDebugOutputPath(options.debugShaders, options.debugProperties, cacheFolder + "shaders/");
    // Ownership moves to the manager and hlms is empty afterwards, so all its setup comes first.
    // The pointer returned is valid only while the manager lives.
    return hlmsManager->RegisterHlms(std::move(hlms));
}

void GraphicsSystem::registerMaterialSystems()
{
    const std::string templates = resourcePath + TemplatesRoot(ReadResourcesCfg(resourcePath + "resources2.cfg").templates);
    hlmsUnlit = registerHlms(std::make_unique<vl::render::HlmsUnlit>(), templates, "materials/Unlit/GLSL",
                             {"materials/Common/GLSL"});
    hlmsPbs = registerHlms(std::make_unique<vl::render::HlmsPbs>(), templates, "materials/Pbs/GLSL",
                           {"materials/Common/GLSL"});
}

void GraphicsSystem::prepareResources()
{
    hlmsManager = std::make_unique<vl::render::HlmsManager>();
    vl::render::InitRtss();
    registerMaterialSystems();
    readTextureCache();
    // Needs the systems registered above: a type the manager does not know is skipped without a
    // message, and its cache would go unused.
    readShaderCaches();
    vl::render::CreateFallbackTextures();
    vl::render::MipmapTexturesOnLoad();
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    // Our own material files, now that their textures and programs are known.
    for (const auto& group : Ogre::ResourceGroupManager::getSingleton().getResourceGroups())
        hlmsManager->LoadMaterialFiles(group);
    // Comes last, once the groups are initialised and our own material files are loaded.
    vl::render::PlainPassesMissingAProgram();
}
