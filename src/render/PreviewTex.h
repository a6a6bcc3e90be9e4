#pragma once
#include <OgreTexture.h>
#include <array>
#include <cstdint>
#include <string>

namespace vl::render
{
// A colour byte of an 8-bit RGBA preview image as the texture gets it:
// (v / 255)^1.9 x 255, truncated.
uint8_t PreviewGamma(uint8_t v);
// What a preview shows when its file is missing or unreadable.
constexpr std::array<uint8_t, 4> PreviewFallback{100, 60, 30, 60};

// A texture of fixed size and name that GUI images show by name; image
// files are loaded into it at run time ("PrvView", "PrvRoad", "PrvTer", "PrvStCh").
class PreviewTex
{
public:
    // False (nothing changes) before the render system's texture manager exists.
    bool Create(int width, int height, const std::string& name);
    // True when the file was read (also when its size did not fit and
    // nothing was uploaded). A missing file shows the fallback colour and is
    // not remembered; the same path again without force does nothing.
    bool Load(const std::string& path, bool force = false);
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Lets the image memory go while nothing shows the texture; whatever shows
    // or loads it again first gets back what it last showed.
    void Free();
    bool Held() const;  // the texture has its image memory

    const std::string& Name() const { return name; }
    const std::string& LastPath() const { return lastPath; }
    Ogre::TexturePtr Texture() const { return tex; }

private:
    Ogre::TexturePtr tex;
    int width = 0, height = 0;
    std::string name, lastPath;
};
}  // namespace vl::render
