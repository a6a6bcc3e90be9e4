/*
 * Prepares the passes of an ambient occlusion effect and feeds them their constants. Create makes
 * the noise texture once, looks up the passes, and uploads the random kernel and the values that
 * depend on window size and clip distances. It ends in Update, which sends the projection, radius
 * and strength and can run every frame. A later change of window size or clip distances needs
 * another Create, as Update does not resend those values.
 */
#include "Ssao.h"
#include "common/log/Log.h"
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreRenderWindow.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreVector.h>
#include <algorithm>
#include <cmath>

namespace vl::render
{
int8_t FloatToSnorm8(float v)
{
    // The cast drops the fraction, so the half added away from zero does the rounding: 0.5 gives
    // 63.5 + 0.5 = 64, and 1 gives 127.5, cut to 127.
    const float f = v >= 0.f ? v * 127.f + 0.5f : v * 127.f - 0.5f;
    return int8_t(std::clamp(int(f), -128, 127));
}

std::array<Float4, 64> SsaoKernel(const std::function<float(float, float)>& rnd)
{
    std::array<Float4, 64> k{};
    for (int i = 0; i < 64; ++i)
    {
        Ogre::Vector3 v(rnd(-1.f, 1.f), rnd(-1.f, 1.f), rnd(0.f, 1.f));
        if (v.squaredLength() < 1e-8f) v = Ogre::Vector3::UNIT_Z;  // a zero draw still gets a direction
        v.normalise();
        // Squaring keeps more of the lengths short: entry 0 gets 0.3, entry 32 gets 0.3 + 0.7 x
        // 0.25 = 0.475, and entry 63 about 0.98.
        const float s = float(i) / 64.f;
        v *= 0.3f + 0.7f * s * s;
        k[size_t(i)] = {v.x, v.y, v.z, 1.f};
    }
    return k;
}

std::array<int8_t, 4> SsaoNoiseTexel(const std::function<float(float, float)>& rnd)
{
    Ogre::Vector3 v(rnd(-1.f, 1.f), rnd(-1.f, 1.f), 0.f);
    if (v.squaredLength() < 1e-8f) v = Ogre::Vector3::UNIT_X;
    v.normalise();
    return {FloatToSnorm8(v.x), FloatToSnorm8(v.y), FloatToSnorm8(v.z), FloatToSnorm8(1.f)};
}

namespace
{
Ogre::Pass* FirstPass(const char* name)
{
    // Null when the material or its first technique is missing; callers then skip that pass.
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    if (!m)
    {
        LogO(std::string("!SSAO: no material ") + name);
        return nullptr;
    }
    m->load();
    return m->getTechnique(0) ? m->getTechnique(0)->getPass(0) : nullptr;
}
float Rnd(float lo, float hi) { return Ogre::Math::RangeRandom(lo, hi); }
}  // namespace

void Ssao::Create(Ogre::Camera* cam, const Ogre::RenderWindow* window, float radius, float scale)
{
    auto& tm = Ogre::TextureManager::getSingleton();
    if (!tm.resourceExists("noiseTexture", Ogre::RGN_DEFAULT))
    {
        auto tex = tm.createManual("noiseTexture", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 2, 2, 0, Ogre::PF_R8G8B8A8_SNORM);
        std::array<int8_t, 16> texels{};
        for (int i = 0; i < 4; ++i)
        {
            const auto t = SsaoNoiseTexel(Rnd);
            std::copy(t.begin(), t.end(), texels.begin() + i * 4);
        }
        tex->getBuffer()->blitFromMemory(Ogre::PixelBox(2, 2, 1, Ogre::PF_R8G8B8A8_SNORM, texels.data()));
    }
    hs = FirstPass("SSAO/HS");
    apply = FirstPass("SSAO/Apply");
    // Linear depth from the depth buffer: A = f / (f - n), B = -f n / (f - n), B over the far distance.
    Ogre::Vector2 proj(0, 0);
    if (cam)
    {
        // With n 1 and f 100, A is 1.0101 and B is -0.0101, so B / (d - A) turns depth 1 into 1
        // and depth 0 into 0.01, the near distance over the far one.
        const float n = cam->getNearClipDistance(), f = cam->getFarClipDistance();
        proj = {f / (f - n), (-f * n / (f - n)) / f};
    }
    if (hs)
    {
        if (auto* tu = hs->getTextureUnitState("noiseTexture")) tu->setTextureName("noiseTexture");
        auto fs = hs->getFragmentProgramParameters();
        fs->setIgnoreMissingParams(true);
        fs->setNamedConstant("projectionParams", proj);
        fs->setNamedConstant("kernelRadius", radius);
        fs->setNamedConstant("noiseScale", Ogre::Vector2(window->getWidth() * 0.25f, window->getHeight() * 0.25f));
        fs->setNamedConstant("invKernelSize", 1.f / 64.f);
        const auto k = SsaoKernel(Rnd);
        // The arrays lie back to back, so 64 vectors of 4 floats go up as one block.
        fs->setNamedConstant("sampleDirs", k[0].data(), 64, 4);
    }
    for (const char* blur : {"SSAO/BlurH", "SSAO/BlurV"})
        if (Ogre::Pass* p = FirstPass(blur))
        {
            p->getFragmentProgramParameters()->setIgnoreMissingParams(true);
            p->getFragmentProgramParameters()->setNamedConstant("projectionParams", proj);
        }
    Update(cam, radius, scale);
}

void Ssao::Update(Ogre::Camera* cam, float radius, float scale)
{
    // Without a camera the last projection and radius stay; the strength below needs none.
    if (hs && cam)
    {
        hs->getFragmentProgramParameters()->setNamedConstant("projection", cam->getProjectionMatrix());
        hs->getFragmentProgramParameters()->setNamedConstant("kernelRadius", radius);
    }
    if (apply)
    {
        apply->getFragmentProgramParameters()->setIgnoreMissingParams(true);
        apply->getFragmentProgramParameters()->setNamedConstant("powerScale", scale);
    }
}
}  // namespace vl::render
