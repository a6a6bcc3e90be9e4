#include "TexMipmaps.h"
#include "Hlms.h"
#include "common/log/Log.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreCodec.h>
#include <OgreImage.h>
#include <OgreImageCodec.h>
#include <OgreResourceGroupManager.h>
#include <OgreTexture.h>
#include <OgreTextureManager.h>
#include <algorithm>
#include <map>
#include <mutex>
#include <cstring>
#include <memory>
#include <vector>

namespace vl::render
{
namespace
{
// The format a pixel of `bytes` channels keeps or becomes (3 gain alpha); UNKNOWN when not handled.
Ogre::PixelFormat MipmapFormat(Ogre::PixelFormat f, size_t& bytes)
{
    using namespace Ogre;
    switch (f)
    {
    case PF_L8: case PF_A8: case PF_R8: bytes = 1; return f;
    case PF_BYTE_LA: case PF_RG8: bytes = 2; return f;
    case PF_B8G8R8: bytes = 3; return PF_A8B8G8R8;  // memory R G B -> R G B A
    case PF_R8G8B8: bytes = 3; return PF_A8R8G8B8;  // memory B G R -> B G R A
    case PF_A8B8G8R8: case PF_A8R8G8B8: case PF_B8G8R8A8: case PF_R8G8B8A8: case PF_X8R8G8B8:
    case PF_X8B8G8R8: bytes = 4; return f;
    default: bytes = 0; return PF_UNKNOWN;
    }
}

// One level down: each texel the average of the 2x2 above it, rounded.
void Halve(const uint8_t* src, uint32_t w, uint32_t h, uint8_t* dst, uint32_t dw, uint32_t dh, size_t n)
{
    for (uint32_t y = 0; y < dh; ++y)
    {
        const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * w * n;
        const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * w * n;
        uint8_t* d = dst + size_t(y) * dw * n;
        for (uint32_t x = 0; x < dw; ++x)
        {
            const size_t a = size_t(std::min(2 * x, w - 1)) * n, b = size_t(std::min(2 * x + 1, w - 1)) * n;
            for (size_t c = 0; c < n; ++c) d[x * n + c] = uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
}

// The texture whose file stream was just opened on this thread.
struct TextureStream
{
    const Ogre::DataStream* stream = nullptr;
    Ogre::Texture* texture = nullptr;
};
thread_local TextureStream opened;

// The levels below the top of each texture being loaded, made as its image decoded; they
// go up once OGRE has made the texture from the image's top level.
class PendingLevels : public Ogre::Resource::Listener
{
public:
    void Add(Ogre::Texture* tex, MipChain&& chain)
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending[tex] = std::move(chain);
        tex->addListener(this);
    }
    // A load that failed after its image decoded left the texture without its flag.
    bool Has(const Ogre::Resource* r)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pending.count(r) > 0;
    }
    void loadingComplete(Ogre::Resource* r) override
    {
        MipChain chain;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = pending.find(r);
            if (it == pending.end()) return;
            chain = std::move(it->second);
            pending.erase(it);
        }
        auto* tex = static_cast<Ogre::Texture*>(r);
        // The texture asks for its mipmaps again as before: a reload (after the memory trim)
        // makes them anew from its image.
        tex->setUsage(tex->getUsage() | Ogre::TU_AUTOMIPMAP);
        if (tex->getNumMipmaps() < chain.levels.size() || tex->getFormat() != chain.format)
        {
            LogO("!Texture " + tex->getName() + ": made with " + std::to_string(tex->getNumMipmaps()) +
                 " mipmaps in " + Ogre::PixelUtil::getFormatName(tex->getFormat()) + ", its " +
                 std::to_string(chain.levels.size()) + " from the CPU not used");
            return;
        }
        for (size_t l = 0; l < chain.levels.size(); ++l)
        {
            const MipChain::Level& lv = chain.levels[l];
            tex->getBuffer(0, l + 1)->blitFromMemory(
                Ogre::PixelBox(lv.width, lv.height, 1, chain.format, chain.data.data() + lv.offset));
        }
    }

private:
    std::mutex mutex;
    std::map<const Ogre::Resource*, MipChain> pending;
};
// Never destroyed: textures that outlive it at exit still hold it as their listener.
PendingLevels& pendingLevels = *new PendingLevels;

class TextureListener : public Ogre::ResourceLoadingListener
{
public:
    explicit TextureListener(Ogre::ResourceLoadingListener* next) : next(next) {}
    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                        Ogre::Resource* resource) override
    {
        return next ? next->resourceLoading(name, group, resource) : Ogre::DataStreamPtr();
    }
    void resourceStreamOpened(const Ogre::String& name, const Ogre::String& group, Ogre::Resource* resource,
                              Ogre::DataStreamPtr& stream) override
    {
        if (next) next->resourceStreamOpened(name, group, resource, stream);
        opened = {};
        auto* tm = Ogre::TextureManager::getSingletonPtr();
        if (!resource || !tm || resource->getCreator() != tm || !stream) return;
        auto* tex = static_cast<Ogre::Texture*>(resource);
        // A cube or volume comes from other files or layouts; gamma-correct mipmaps are the GPU's.
        if (tex->getTextureType() != Ogre::TEX_TYPE_2D || tex->isHardwareGammaEnabled()) return;
        opened = {stream.get(), tex};
    }
    bool resourceCollision(Ogre::Resource* resource, Ogre::ResourceManager* manager) override
    {
        return next ? next->resourceCollision(resource, manager) : true;
    }

private:
    Ogre::ResourceLoadingListener* next;
};

// The file's own codec; for a texture's image then the format it is made in and its mipmaps.
class MipmappingCodec : public Ogre::ImageCodec
{
public:
    explicit MipmappingCodec(Ogre::Codec* inner) : inner(inner), type(inner->getType()) {}
    Ogre::String getType() const override { return type; }
    Ogre::String magicNumberToFileExt(const char* magic, size_t maxbytes) const override
    {
        return inner->magicNumberToFileExt(magic, maxbytes);
    }
    Ogre::DataStreamPtr encode(const Ogre::Any& input) const override { return inner->encode(input); }
    void encodeToFile(const Ogre::Any& input, const Ogre::String& file) const override
    {
        inner->encodeToFile(input, file);
    }
    void decode(const Ogre::DataStreamPtr& input, const Ogre::Any& output) const override
    {
        const TextureStream want = opened;
        opened = {};
        inner->decode(input, output);
        if (want.stream != input.get() || !want.stream) return;
        const Ogre::Image* image = Ogre::any_cast<Ogre::Image*>(output);
        Ogre::Texture* tex = want.texture;
        const bool wants = (tex->getUsage() & Ogre::TU_AUTOMIPMAP) || pendingLevels.Has(tex);
        const uint32_t levels = wants ? tex->getNumMipmaps() : 0u;
        MipChain chain = MakeMipChain(*image, levels);
        if (chain.format == Ogre::PF_UNKNOWN) return;
        // Three channels are made in four (the GL upload fills the alpha); the levels below the
        // top come from here, not from the GPU.
        if (chain.format != image->getFormat()) tex->setFormat(chain.format);
        if (chain.levels.empty()) return;
        tex->setUsage(tex->getUsage() & ~Ogre::TU_AUTOMIPMAP);
        pendingLevels.Add(tex, std::move(chain));
    }

private:
    Ogre::Codec* inner;
    Ogre::String type;
};
}  // namespace

MipChain MakeMipChain(const Ogre::Image& image, uint32_t levels)
{
    MipChain chain;
    size_t n = 0;
    const Ogre::PixelFormat to = MipmapFormat(image.getFormat(), n);
    const uint32_t w = image.getWidth(), h = image.getHeight();
    if (to == Ogre::PF_UNKNOWN || image.getNumMipmaps() || image.getNumFaces() != 1 || image.getDepth() != 1 || !w ||
        !h)
        return chain;
    chain.format = to;
    uint32_t full = 0;
    while ((std::max(w, h) >> full) > 1) ++full;
    levels = std::min(levels, full);
    if (!levels) return chain;
    const size_t out = n == 3 ? 4 : n;
    size_t bytes = 0;
    for (uint32_t l = 1, lw = w, lh = h; l <= levels; ++l)
    {
        lw = std::max(lw / 2, 1u), lh = std::max(lh / 2, 1u);
        chain.levels.push_back({lw, lh, bytes});
        bytes += size_t(lw) * lh * out;
    }
    chain.data.resize(bytes);
    const uint8_t* src = image.getData();
    if (n == 3)
    {
        // The first level straight from the three channels, alpha 255.
        const MipChain::Level& first = chain.levels[0];
        std::vector<uint8_t> rows(size_t(w) * 2 * 4);
        for (uint32_t y = 0; y < first.height; ++y)
        {
            for (uint32_t r = 0; r < 2; ++r)
            {
                const uint8_t* s = src + size_t(std::min(2 * y + r, h - 1)) * w * 3;
                for (uint32_t x = 0; x < w; ++x)
                {
                    std::memcpy(&rows[(size_t(r) * w + x) * 4], s + size_t(x) * 3, 3);
                    rows[(size_t(r) * w + x) * 4 + 3] = 255;
                }
            }
            Halve(rows.data(), w, 2, chain.data.data() + size_t(y) * first.width * 4, first.width, 1, 4);
        }
    }
    else
        Halve(src, w, h, chain.data.data(), chain.levels[0].width, chain.levels[0].height, n);
    for (size_t l = 1; l < chain.levels.size(); ++l)
    {
        const MipChain::Level &up = chain.levels[l - 1], &lv = chain.levels[l];
        Halve(chain.data.data() + up.offset, up.width, up.height, chain.data.data() + lv.offset, lv.width, lv.height,
              out);
    }
    return chain;
}

void MipmapTexturesOnLoad()
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    static std::vector<std::unique_ptr<MipmappingCodec>> codecs;  // the registry holds plain pointers
    static std::unique_ptr<TextureListener> listener;
    if (!listener || rgm.getLoadingListener() != listener.get())
    {
        listener = std::make_unique<TextureListener>(rgm.getLoadingListener());
        rgm.setLoadingListener(listener.get());
    }
    int wrapped = 0;
    for (const char* ext : {"png", "jpg", "jpeg", "tga", "bmp"})
    {
        if (!Ogre::Codec::isCodecRegistered(ext)) continue;
        Ogre::Codec* c = Ogre::Codec::getCodec(ext);
        if (!c || dynamic_cast<MipmappingCodec*>(c)) continue;
        Ogre::Codec::unregisterCodec(c);
        codecs.push_back(std::make_unique<MipmappingCodec>(c));
        Ogre::Codec::registerCodec(codecs.back().get());
        ++wrapped;
    }
    // OGRE's stand-in for a texture unit drawn before its texture is there: made here without
    // mipmaps, or its first bind would compile the blit shaders for them.
    auto& tm = Ogre::TextureManager::getSingleton();
    const uint32_t mips = tm.getDefaultNumMipmaps();
    tm.setDefaultNumMipmaps(0);
    tm._getWarningTexture();
    tm.setDefaultNumMipmaps(mips);
    // The white stand-in of a material's missing map samples like the maps it stands for (two
    // levels, not one): a program drawing materials with and without the map then compiles once.
    Ogre::TexturePtr white = tm.getByName(WhiteTexture, Ogre::RGN_DEFAULT);
    if (white && white->getWidth() == 1 && white->getNumMipmaps() == 0)
    {
        white->freeInternalResources();
        white->setWidth(2);
        white->setHeight(2);
        white->setNumMipmaps(1);
        white->setUsage(Ogre::TU_STATIC_WRITE_ONLY);
        white->createInternalResources();
        const uint32_t texels[4] = {~0u, ~0u, ~0u, ~0u};
        white->getBuffer(0, 0)->blitFromMemory(Ogre::PixelBox(2, 2, 1, Ogre::PF_BYTE_RGBA, (void*)texels));
        white->getBuffer(0, 1)->blitFromMemory(Ogre::PixelBox(1, 1, 1, Ogre::PF_BYTE_RGBA, (void*)texels));
    }
    if (wrapped) LogO("Textures: mipmaps made on the CPU as their images load, " + std::to_string(wrapped) + " codecs");
}
}  // namespace vl::render
