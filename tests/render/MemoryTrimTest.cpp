/*
 * Checks the rule for which textures may be unloaded to save memory, and the log line that reports
 * the result. MayUnload decides from plain facts gathered in a TextureUse plus a set of names to
 * keep, so the cases are built by hand without loading anything. MemoryTrim supplies that set,
 * which starts with some names and grows through Keep.
 */
#include "render/MemoryTrim.h"
#include <gtest/gtest.h>

using vl::render::MayUnload;
using vl::render::TextureUse;

namespace
{
// A loaded 2D texture from a file, held by `unusedRefs` units of undrawn materials.
TextureUse FileTexture(const std::string& name, long holders, int unusedRefs, int usedRefs)
{
    TextureUse t;
    t.name = name;
    // All three must hold before a texture may go; the cases below clear them one at a time.
    t.loaded = t.fromFile = t.plain2D = true;
    t.holders = holders;
    t.unusedMaterialRefs = unusedRefs;
    t.usedMaterialRefs = usedRefs;
    return t;
}
} // namespace

TEST(MemoryTrim, OnlyTexturesNothingDrawsNorHoldsGo)
{
    // Held by value, since the MemoryTrim it comes from is gone at the end of this statement.
    const std::set<std::string> kept = vl::render::MemoryTrim().Kept();
    struct Case
    {
        const char* what;
        TextureUse t;
        bool unload;
    };
    // All four start as copies of a texture that could be unloaded, and each then has one fact
    // changed, so that fact alone explains the refusal. The copies must be made before manual
    // itself is changed.
    TextureUse manual = FileTexture("made.png", 0, 0, 0), target = manual, absent = manual, shared = manual;
    manual.fromFile = false;
    target.plain2D = false;
    absent.loaded = false;
    shared.nameShared = true;
    // A texture may go when undrawn materials account for all its holders: 2 holders with 2 such
    // references leave none over, while 2 with 1 leave a holder that still needs it. The last
    // three rows would go by their counts and are kept by name.
    const Case cases[] = {
        {"held by nothing", FileTexture("a.png", 0, 0, 0), true},
        {"held by two undrawn materials only", FileTexture("a.png", 2, 2, 0), true},
        {"also drawn by another material", FileTexture("a.png", 3, 2, 1), false},
        {"held by the GUI or other code", FileTexture("a.png", 1, 0, 0), false},
        {"held by code besides an undrawn material", FileTexture("a.png", 2, 1, 0), false},
        {"made in code: would come back empty", manual, false},
        {"a render target or a cube", target, false},
        {"not loaded", absent, false},
        {"its name also names a texture of another group", shared, false},
        {"the reflection cube", FileTexture("DynamicCubemap", 0, 0, 0), false},
        {"the brush previews", FileTexture("PrvBrushes", 0, 0, 0), false},
        {"a font's", FileTexture("Sans_TrueTypeFont", 0, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayUnload(c.t, kept), c.unload) << c.what;
}

TEST(MemoryTrim, KeptNamesAreKept)
{
    vl::render::MemoryTrim trim;
    trim.Keep("sky.jpg");
    EXPECT_FALSE(MayUnload(FileTexture("sky.jpg", 0, 0, 0), trim.Kept()));
    EXPECT_TRUE(MayUnload(FileTexture("sky2.jpg", 0, 0, 0), trim.Kept()));
}

TEST(MemoryTrim, LogLineGivesCountsAndKilobytes)
{
    vl::render::MemoryTrimResult r;
    r.texturesUnloaded = 3, r.meshesUnloaded = 1;
    // Sizes are held in bytes and printed divided by 1024, so 4096 * 1024 shows as 4096 kB.
    r.textureBytesBefore = 4096 * 1024, r.textureBytesAfter = 1024 * 1024;
    r.meshBytesBefore = 2048, r.meshBytesAfter = 1024;
    EXPECT_EQ(vl::render::MemoryTrimLine(r), "MinimizeMemory: 3 textures unloaded, texture memory 4096 -> 1024 kB; "
                                             "1 meshes unloaded, mesh memory 2 -> 1 kB");
}
