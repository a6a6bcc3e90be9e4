#pragma once
// Mipmaps of the textures loaded from image files, made on the CPU as the
// image is decoded. On software GL a glGenerateMipmap runs Mesa's blit
// shaders, compiled by LLVM on the main thread at every start (Mesa caches no
// blit shader), and draws each level on the rasterizers.
//
// Three-channel 8-bit images are made into textures of four (alpha 1, filled by
// the upload): a texture of three channels samples as one of four, but Mesa's software
// rasterizer keys the code it makes for a program on the formats of the
// textures bound, so one material with a .jpg and another with a .png would
// each compile the same program again.
#include <OgrePixelFormat.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ogre
{
class Image;
}
namespace vl::render
{
// Wraps the image codecs of the usual 8-bit file formats: a texture that
// wants mipmaps gets them from its decoded image, put up once OGRE made the
// texture from the top level (an image decoded for something other than a
// texture is left as it was). Also makes OGRE's stand-in for a missing texture
// and the white one of a missing map so that they compile nothing more. Once,
// after the render system made its codecs; again is harmless.
void MipmapTexturesOnLoad();

// The levels below an image's top, each a 2x2 box average of the one above (odd
// edges repeat their last texel), at most `levels` of them, in the format the
// texture is made in: 8-bit channels, 1 to 4 a texel, 3 becoming 4 with alpha 255.
// Format UNKNOWN: one it does not handle (compressed, 16-bit, float, several faces
// or depth, or an image that has its mipmaps).
struct MipChain
{
    struct Level
    {
        uint32_t width, height;
        size_t offset;  // in data
    };
    Ogre::PixelFormat format = Ogre::PF_UNKNOWN;
    std::vector<Level> levels;
    std::vector<uint8_t> data;
};
MipChain MakeMipChain(const Ogre::Image& image, uint32_t levels);
}  // namespace vl::render
