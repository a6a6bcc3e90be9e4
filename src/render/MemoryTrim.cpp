/*
 * Unloads textures and meshes that nothing draws or holds, judging by the reference counts of
 * Ogre's shared pointers. Run reads the memory figures, unloads textures, then meshes, then frees
 * spare buffer copies and reads the figures again. For textures it first counts the references
 * coming from materials, then builds one TextureUse per texture, and MayUnload decides from that
 * record and the kept names alone. Unloaded resources stay registered with their managers, so they
 * can be loaded again by name.
 */
#include "MemoryTrim.h"
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <map>

namespace vl::render
{
namespace
{
constexpr const char* FontSuffix = "_TrueTypeFont";

// The size test comes first because the subtraction would wrap for a shorter string.
// "Gui_TrueTypeFont" has 16 characters and the suffix 13, so the comparison starts at 3.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// References beyond those the resource system itself keeps.
long Holders(const Ogre::ResourcePtr& r)
{
    // Pass the manager's own pointer by reference: a copied ResourcePtr raises use_count by one
    // and makes an idle resource look held. That is why the loops below bind a reference to the
    // iterator's value.
    return long(r.use_count()) - Ogre::ResourceGroupManager::RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS;
}

struct MaterialRefs
{
    int used = 0, unused = 0;
};

// Per texture name, the texture units of materials that something draws and of
// those that nothing draws.
std::map<std::string, MaterialRefs> TextureRefsOfMaterials()
{
    std::map<std::string, MaterialRefs> refs;
    auto it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        const Ogre::ResourcePtr& r = *it.peekNextValuePtr();
        it.moveNext();
        // Textures used by font materials get no count here, so their references show up as
        // unexplained holders and MayUnload leaves them alone.
        if (EndsWith(r->getName(), FontSuffix)) continue;
        const bool used = Holders(r) > 0;
        const auto* m = static_cast<const Ogre::Material*>(r.get());
        // Counts each frame of each unit, not each material: a texture named by two units of one
        // undrawn material adds 2 to unused. MayUnload compares this sum with the reference count,
        // so both must count the same way.
        for (const Ogre::Technique* t : m->getTechniques())
            for (const Ogre::Pass* p : t->getPasses())
                for (const Ogre::TextureUnitState* u : p->getTextureUnitStates())
                    for (unsigned f = 0; f < u->getNumFrames(); ++f)
                    {
                        const std::string& name = u->getFrameTextureName(f);
                        if (name.empty()) continue;
                        MaterialRefs& c = refs[name];
                        (used ? c.used : c.unused) += 1;
                    }
    }
    return refs;
}

TextureUse UseOf(const Ogre::ResourcePtr& r, const std::map<std::string, MaterialRefs>& refs)
{
    const auto* t = static_cast<const Ogre::Texture*>(r.get());
    TextureUse u;
    u.name = t->getName();
    u.loaded = t->isLoaded();
    u.fromFile = !t->isManuallyLoaded();
    u.plain2D = t->getTextureType() == Ogre::TEX_TYPE_2D && !(t->getUsage() & Ogre::TU_RENDERTARGET);
    u.holders = Holders(r);
    // A texture that no material names keeps both counts at 0, and then goes only if it has no
    // holders at all.
    const auto found = refs.find(u.name);
    if (found != refs.end()) u.usedMaterialRefs = found->second.used, u.unusedMaterialRefs = found->second.unused;
    return u;
}
}  // namespace

bool MayUnload(const TextureUse& t, const std::set<std::string>& kept)
{
    // Material references are counted by name alone, so for a name found in two groups they can't
    // be assigned to either texture, and both stay.
    if (!t.loaded || !t.fromFile || !t.plain2D || t.nameShared) return false;
    if (kept.count(t.name) || EndsWith(t.name, FontSuffix)) return false;
    // Only units of undrawn materials hold it: they load it again when drawn.
    return t.usedMaterialRefs == 0 && t.holders == t.unusedMaterialRefs;
}

std::string MemoryTrimLine(const MemoryTrimResult& r)
{
    // Whole kilobytes, rounded down: 2047 bytes print as 1.
    auto kB = [](size_t bytes) { return std::to_string(bytes / 1024); };
    return "MinimizeMemory: " + std::to_string(r.texturesUnloaded) + " textures unloaded, texture memory " +
           kB(r.textureBytesBefore) + " -> " + kB(r.textureBytesAfter) + " kB; " + std::to_string(r.meshesUnloaded) +
           " meshes unloaded, mesh memory " + kB(r.meshBytesBefore) + " -> " + kB(r.meshBytesAfter) + " kB";
}

MemoryTrim::MemoryTrim() : kept{"DynamicCubemap", "PrvBrushes"} {}

MemoryTrimResult MemoryTrim::Run() const
{
    auto& textures = Ogre::TextureManager::getSingleton();
    auto& meshes = Ogre::MeshManager::getSingleton();
    MemoryTrimResult r;
    r.textureBytesBefore = textures.getMemoryUsage();
    r.meshBytesBefore = meshes.getMemoryUsage();
    r.texturesUnloaded = UnloadTextures();
    r.meshesUnloaded = UnloadMeshes();
    // The buffer manager may be absent and is then skipped, whereas the texture and mesh managers
    // must exist. This has to stay before the second pair of readings if they are to include its
    // effect.
    if (auto* buffers = Ogre::HardwareBufferManager::getSingletonPtr()) buffers->_freeUnusedBufferCopies();
    r.textureBytesAfter = textures.getMemoryUsage();
    r.meshBytesAfter = meshes.getMemoryUsage();
    return r;
}

int MemoryTrim::UnloadTextures() const
{
    const std::map<std::string, MaterialRefs> refs = TextureRefsOfMaterials();
    std::vector<TextureUse> uses;
    std::map<std::string, int> names;
    // Runs parallel to uses: index i is the same texture in both. Raw pointers suffice because
    // unloading does not remove a resource from its manager.
    std::vector<Ogre::Resource*> resources;
    auto it = Ogre::TextureManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        const Ogre::ResourcePtr& r = *it.peekNextValuePtr();
        it.moveNext();
        uses.push_back(UseOf(r, refs));
        resources.push_back(r.get());
        ++names[r->getName()];
    }
    int unloaded = 0;
    for (size_t i = 0; i < uses.size(); ++i)
    {
        // Needs the finished name count, which is why deciding waits until the first loop has seen
        // every texture.
        uses[i].nameShared = names[uses[i].name] > 1;
        if (!MayUnload(uses[i], kept)) continue;
        resources[i]->unload();
        ++unloaded;
    }
    return unloaded;
}

// Meshes read from files that no object holds; a mesh made in code would come back empty.
int MemoryTrim::UnloadMeshes()
{
    std::vector<Ogre::Resource*> unused;
    auto it = Ogre::MeshManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        const Ogre::ResourcePtr& r = *it.peekNextValuePtr();
        it.moveNext();
        // Stricter than for textures: a single outside reference keeps the mesh.
        if (r->isLoaded() && !r->isManuallyLoaded() && Holders(r) == 0) unused.push_back(r.get());
    }
    for (Ogre::Resource* m : unused) m->unload();
    return int(unused.size());
}
}  // namespace vl::render
