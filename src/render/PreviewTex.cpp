#include "PreviewTex.h"
#include "common/log/Log.h"
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreTextureManager.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vl::render
{
uint8_t PreviewGamma(uint8_t v) { return uint8_t(std::pow(v / 255.f, 1.9f) * 255.f); }

bool PreviewTex::Create(int w, int h, const std::string& n)
{
    auto* tm = Ogre::TextureManager::getSingletonPtr();
    if (!tm) return false;
    width = w, height = h, name = n;
    tex = tm->getByName(n, Ogre::RGN_DEFAULT);
    if (!tex)
        tex = tm->createManual(n, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, uint(w), uint(h), 0, Ogre::PF_BYTE_RGBA,
                               Ogre::TU_DEFAULT);
    return true;
}

void PreviewTex::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (!tex) return;
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    try
    {
        tex->getBuffer()->blitFromMemory(Ogre::PixelBox(uint32_t(width), uint32_t(height), 1, Ogre::PF_BYTE_RGBA, px.data()));
    }
    catch (const Ogre::Exception&)
    {
        LogO("PreviewTex: can't upload");
    }
}

bool PreviewTex::Load(const std::string& path, bool force)
{
    // Manual textures are resident from their creation on (no loading step).
    if (!tex) return false;
    const auto& fb = PreviewFallback;
    if (!std::filesystem::exists(path))
    {
        LogO("PreviewTex: doesn't exist: " + path);
        Fill(fb[0], fb[1], fb[2], fb[3]);
        return false;
    }
    if (path == lastPath && !force) return false;
    lastPath = path;
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!file->is_open())
    {
        Fill(fb[0], fb[1], fb[2], fb[3]);
        return false;
    }
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    Ogre::Image img;
    try
    {
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(path, file.get(), false));
        img.load(stream, path.substr(dot + 1));
    }
    catch (const Ogre::Exception& e)
    {
        LogO("PreviewTex: can't read " + path + ": " + e.getDescription());
        Fill(fb[0], fb[1], fb[2], fb[3]);
        return false;
    }
    if (int(img.getWidth()) != width || int(img.getHeight()) != height) return true;  // left as it was
    if (img.getFormat() == Ogre::PF_BYTE_RGBA)  // other formats are converted by the upload
    {
        // Previews are saved in display gamma; the texture wants linear colours.
        uint8_t* p = img.getData();
        for (size_t i = 0; i < img.getSize(); i += 4)
            for (size_t c = 0; c < 3; ++c) p[i + c] = PreviewGamma(p[i + c]);
    }
    try
    {
        tex->getBuffer()->blitFromMemory(img.getPixelBox());
    }
    catch (const Ogre::Exception&)
    {
        LogO("PreviewTex: can't upload");
    }
    return true;
}
}  // namespace vl::render
