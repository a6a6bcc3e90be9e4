#pragma once
#include <cstddef>
#include <set>
#include <string>

namespace vl::render
{
// What the clean-up knows of one texture when it decides whether to unload it.
struct TextureUse
{
    std::string name;
    bool loaded = false;
    bool fromFile = false;       // read from a file, so it comes back when asked for again
    bool plain2D = false;        // a 2D texture that no view renders into
    bool nameShared = false;     // another texture has this name (another group)
    long holders = 0;            // references beyond the texture manager's own
    int unusedMaterialRefs = 0;  // of those, texture units of materials nothing draws
    int usedMaterialRefs = 0;    // texture units of materials something draws
};

// True when the texture may go: loaded, from a file, plain 2D, not kept, and held
// by nothing but materials that nothing draws. Code that made a texture itself, or
// holds one (the GUI, previews, render targets), keeps it: such a texture would come
// back empty.
bool MayUnload(const TextureUse& t, const std::set<std::string>& kept);

struct MemoryTrimResult
{
    int texturesUnloaded = 0, meshesUnloaded = 0;
    size_t textureBytesBefore = 0, textureBytesAfter = 0;
    size_t meshBytesBefore = 0, meshBytesAfter = 0;
};

// The log line of a clean-up: counts and memory before and after, in kB.
std::string MemoryTrimLine(const MemoryTrimResult& r);

// Frees what the last track left and nothing uses any more: textures of materials
// that nothing draws or of none at all, meshes no object shows, unused buffer copies.
// Whatever is freed is read again from its file when something uses it later.
class MemoryTrim
{
public:
    MemoryTrim();  // keeps the reflection cube and the brush previews
    void Keep(const std::string& textureName) { kept.insert(textureName); }
    const std::set<std::string>& Kept() const { return kept; }
    // Needs the renderer's texture, material and mesh managers.
    MemoryTrimResult Run() const;

private:
    int UnloadTextures() const;
    static int UnloadMeshes();
    std::set<std::string> kept;
};
}  // namespace vl::render
