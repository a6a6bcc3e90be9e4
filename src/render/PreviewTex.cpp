#include "PreviewTex.h"
#include "common/log/Log.h"
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreResource.h>
#include <OgreTextureManager.h>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace vl::render
{
uint8_t PreviewGamma(uint8_t v) { return uint8_t(std::pow(v / 255.f, 1.9f) * 255.f); }

namespace
{
void FillTexture(Ogre::Texture& tex, int width, int height, const std::array<uint8_t, 4>& c)
{
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c[0], px[i + 1] = c[1], px[i + 2] = c[2], px[i + 3] = c[3];
    try
    {
        tex.getBuffer()->blitFromMemory(Ogre::PixelBox(uint32_t(width), uint32_t(height), 1, Ogre::PF_BYTE_RGBA, px.data()));
    }
    catch (const Ogre::Exception&)
    {
        LogO("PreviewTex: can't upload");
    }
}

void FillFallback(Ogre::Texture& tex, int width, int height) { FillTexture(tex, width, height, PreviewFallback); }

// Reads an existing image file into the texture; true when it was read (also
// when its size did not fit and the texture was left as it was).
bool ReadInto(Ogre::Texture& tex, int width, int height, const std::string& path)
{
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!file->is_open())
    {
        FillFallback(tex, width, height);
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
        FillFallback(tex, width, height);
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
        tex.getBuffer()->blitFromMemory(img.getPixelBox());
    }
    catch (const Ogre::Exception&)
    {
        LogO("PreviewTex: can't upload");
    }
    return true;
}

// What a preview texture last showed: a file, or one colour.
struct PreviewSource
{
    int width = 0, height = 0;
    std::string path;  // empty: the colour
    std::array<uint8_t, 4> colour{0, 0, 0, 0};
    bool read = false;  // the file was read the last time
};

// Brings a freed preview texture back with what it last showed. Kept by texture
// name, so it outlives the PreviewTex objects (the texture manager holds a pointer).
class PreviewReloader : public Ogre::ManualResourceLoader
{
public:
    void loadResource(Ogre::Resource* r) override
    {
        auto* tex = static_cast<Ogre::Texture*>(r);
        tex->createInternalResources();
        auto it = sources.find(tex->getName());
        if (it == sources.end()) return;
        PreviewSource& s = it->second;
        if (!s.path.empty())
            s.read = ReadInto(*tex, s.width, s.height, s.path);
        else
            FillTexture(*tex, s.width, s.height, s.colour);
    }
    std::map<std::string, PreviewSource> sources;
};

PreviewReloader& Reloader()
{
    static PreviewReloader r;
    return r;
}
}  // namespace

bool PreviewTex::Create(int w, int h, const std::string& n)
{
    auto* tm = Ogre::TextureManager::getSingletonPtr();
    if (!tm) return false;
    assert(w > 0 && h > 0 && !n.empty());
    width = w, height = h, name = n;
    PreviewSource& s = Reloader().sources[n];
    s.width = w, s.height = h;
    tex = tm->getByName(n, Ogre::RGN_DEFAULT);
    if (!tex)
        tex = tm->createManual(n, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, uint(w), uint(h), 0, Ogre::PF_BYTE_RGBA,
                               Ogre::TU_DEFAULT, &Reloader());
    return true;
}

void PreviewTex::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (!tex) return;
    PreviewSource& s = Reloader().sources[name];
    s.path.clear();
    s.colour = {r, g, b, a};
    if (!tex->isLoaded()) tex->load();  // and with it the colour
    else FillTexture(*tex, width, height, s.colour);
}

void PreviewTex::Free()
{
    if (tex && tex->isLoaded()) tex->unload();
}

bool PreviewTex::Held() const { return tex && tex->isLoaded(); }

bool PreviewTex::Load(const std::string& path, bool force)
{
    if (!tex) return false;
    if (!std::filesystem::exists(path))
    {
        LogO("PreviewTex: doesn't exist: " + path);
        Fill(PreviewFallback[0], PreviewFallback[1], PreviewFallback[2], PreviewFallback[3]);
        return false;
    }
    PreviewSource& s = Reloader().sources[name];
    if (path == lastPath && !force)
    {
        if (!tex->isLoaded()) tex->load();  // what it showed before it was freed
        return false;
    }
    lastPath = path;
    s.path = path;
    if (tex->isLoaded()) return s.read = ReadInto(*tex, width, height, path);
    tex->load();  // straight into the new file
    return s.read;
}
}  // namespace vl::render
