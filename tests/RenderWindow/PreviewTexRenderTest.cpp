/*
 * Checks the preview textures against PNG files written on the spot, reading the pixels back from
 * the texture to compare them. One test loads a track's folder and follows what each kind of load
 * returns and leaves: a present, missing, repeated, forced or wrongly sized file. The other frees
 * the previews and goes through a table of ways to show one again. Both need the render scene made
 * before the textures, and Create() called before any load.
 */
#include "RenderScene.h"
#include "render/PreviewTextures.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>
#include <functional>

using namespace vl::render;

namespace
{
// An RGBA image of one colour written as PNG.
void WritePng(const std::string& path, int w, int h, std::array<uint8_t, 4> c)
{
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) std::copy(c.begin(), c.end(), px.begin() + long(i));
    Ogre::Image img;
    // The image uses the pixels in px without owning them, so px has to live until save is done.
    img.loadDynamicImage(px.data(), uint32_t(w), uint32_t(h), 1, Ogre::PF_BYTE_RGBA);
    img.save(path);
}

// Copies the whole texture to memory and picks one texel, by default the centre. The rows are
// tightly packed, so x = 3, y = 1000 is texel 1000 * 1024 + 3 = 1024003, four bytes each.
std::array<uint8_t, 4> Texel(const PreviewTex& t, int x = 512, int y = 512)
{
    std::vector<uint8_t> px(size_t(PreviewTextures::Size) * PreviewTextures::Size * 4);
    Ogre::PixelBox box(PreviewTextures::Size, PreviewTextures::Size, 1, Ogre::PF_BYTE_RGBA, px.data());
    t.Texture()->getBuffer()->blitToMemory(box);
    const uint8_t* p = &px[size_t(y * PreviewTextures::Size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(PreviewTexRender, TrackFilesGammaFallbackAndSizes)
{
    // Declared before the previews, so it is destroyed after them and the texture manager outlives
    // their textures.
    RenderScene s(RenderScene::OutDir("preview"), 160, 90);
    PreviewTextures prv;
    ASSERT_TRUE(prv.Create());
    for (int i = 0; i < PreviewTextures::COUNT; ++i)
    {
        const Ogre::TexturePtr t = Ogre::TextureManager::getSingleton().getByName(PreviewTextures::Names[size_t(i)]);
        ASSERT_TRUE(t) << PreviewTextures::Names[size_t(i)];
        EXPECT_EQ(t->getWidth(), 1024u);
        EXPECT_EQ(t->getHeight(), 1024u);
    }
    const std::string dir = s.dir + "/Track1/preview/";
    std::filesystem::create_directories(dir);
    WritePng(dir + "road.png", 1024, 1024, {128, 64, 255, 200});
    WritePng(dir + "small.png", 256, 256, {10, 20, 30, 255});

    prv.LoadTrack(dir);  // only the road map is there
    // Each colour channel becomes 255 * (c / 255) ^ 1.9, cut to a whole number: 128 gives 68.8 and
    // so 68, 64 gives 18.4 and so 18, and 255 stays.
    EXPECT_EQ(Texel(prv[PreviewTextures::ROAD]), (std::array<uint8_t, 4>{68, 18, 255, 200})) << "gamma 1.9, alpha kept";
    EXPECT_EQ(Texel(prv[PreviewTextures::VIEW]), PreviewFallback);
    // A texel near the left edge and the bottom, so the fallback has to fill more than the centre.
    EXPECT_EQ(Texel(prv[PreviewTextures::TER], 3, 1000), PreviewFallback);
    EXPECT_TRUE(prv[PreviewTextures::VIEW].LastPath().empty()) << "a missing file is not remembered";
    EXPECT_EQ(prv[PreviewTextures::ROAD].LastPath(), dir + "road.png");

    PreviewTex& road = prv[PreviewTextures::ROAD];
    EXPECT_FALSE(road.Load(dir + "road.png")) << "the same file again does nothing";
    // The second argument forces a read even though the path is the remembered one.
    EXPECT_TRUE(road.Load(dir + "road.png", true));
    // The result tells that a file was read, not that the texture changed: 256 x 256 does not fit,
    // and the old picture stays.
    EXPECT_TRUE(road.Load(dir + "small.png")) << "read, but not of the texture's size";
    EXPECT_EQ(Texel(road), (std::array<uint8_t, 4>{68, 18, 255, 200})) << "left as it was";
    EXPECT_FALSE(road.Load(dir + "nodot")) << "missing";

    prv.Release();
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().getByName("PrvView"));
}

// A freed preview gives its image memory back; whatever shows it next (a GUI image
// drawing it loads the texture, or a load of the same or another file) finds it as it
// should be, never blank.
TEST(PreviewTexRender, AFreedPreviewComesBackWithWhatItShowsNext)
{
    RenderScene s(RenderScene::OutDir("preview_free"), 160, 90);
    PreviewTextures prv;
    ASSERT_TRUE(prv.Create());
    const std::string dir = s.dir + "/Track2/preview/";
    std::filesystem::create_directories(dir);
    WritePng(dir + "a.png", 1024, 1024, {255, 255, 255, 255});
    WritePng(dir + "b.png", 1024, 1024, {0, 255, 0, 128});
    // Colour channels of 0 and 255 are unchanged by the gamma and alpha is kept, so the texels
    // read back equal the colours in the files.
    const std::array<uint8_t, 4> a{255, 255, 255, 255}, b{0, 255, 0, 128};
    PreviewTex& t = prv[PreviewTextures::VIEW];
    const auto drawn = [&] { t.Texture()->touch(); };  // what a GUI image's draw does
    // Load returns false here as for any repeated path, yet after a free it still has to bring the
    // image back. The loop checks that through Held and Texel.
    const auto same = [&] { EXPECT_FALSE(t.Load(dir + "a.png")); };
    const auto other = [&] { EXPECT_TRUE(t.Load(dir + "b.png")); };
    const auto missing = [&] { EXPECT_FALSE(t.Load(dir + "none.png")); };
    struct Case
    {
        const char* what;
        // The last case needs the first step: the missing file replaces a.png before the free, so
        // drawing must bring back the fallback and not the older picture.
        std::function<void()> before, after;  // before the free, after it
        std::array<uint8_t, 4> shown;
    } cases[] = {
        {"drawn again", [] {}, drawn, a},
        {"the same file again", [] {}, same, a},
        {"another file", [] {}, other, b},
        {"a missing file", [] {}, missing, PreviewFallback},
        {"drawn after a missing file", missing, drawn, PreviewFallback},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Forced, because a case may leave a.png as the remembered path, and a plain load would
        // then return false and stop the test.
        ASSERT_TRUE(t.Load(dir + "a.png", true));
        c.before();
        prv.Free();
        for (int i = 0; i < PreviewTextures::COUNT; ++i) EXPECT_FALSE(prv[PreviewTextures::Index(i)].Held());
        c.after();
        // Checked before Texel uses the texture, so it is the case's own step that brought the
        // image back.
        EXPECT_TRUE(t.Held());
        EXPECT_EQ(Texel(t), c.shown);
    }
    prv.Release();
}
