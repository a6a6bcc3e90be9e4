#include "render/TexFilter.h"
#include <gtest/gtest.h>

using namespace Ogre;

TEST(TexFilter, TableOfTheFourFilterModes)
{
    struct
    {
        int mode;
        FilterOptions min, mag, mip;
    } rows[] = {
        {0, FO_LINEAR, FO_LINEAR, FO_POINT},
        {1, FO_LINEAR, FO_LINEAR, FO_LINEAR},
        {2, FO_ANISOTROPIC, FO_ANISOTROPIC, FO_LINEAR},
        {3, FO_ANISOTROPIC, FO_ANISOTROPIC, FO_ANISOTROPIC},
    };
    for (auto& r : rows)
    {
        const auto m = vl::render::TexFilterFor(r.mode, 8);
        EXPECT_EQ(m.min, r.min) << r.mode;
        EXPECT_EQ(m.mag, r.mag) << r.mode;
        EXPECT_EQ(m.mip, r.mip) << r.mode;
        EXPECT_EQ(m.maxAnisotropy, 8.f);
    }
}

// The software rasterizers get no anisotropy: their sampling stalls on edge-on grass.
TEST(TexFilter, SoftwareRasterizersCapTheAnisotropy)
{
    EXPECT_TRUE(vl::render::AnisotropyStalls("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(vl::render::AnisotropyStalls("softpipe"));
    EXPECT_FALSE(vl::render::AnisotropyStalls("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"));
    const unsigned kept = vl::render::AnisotropyCap();
    EXPECT_EQ(vl::render::CappedAnisotropy(8.f), 8u);
    EXPECT_EQ(vl::render::CappedAnisotropy(0.f), 1u);
    vl::render::AnisotropyCap() = 1;
    EXPECT_EQ(vl::render::CappedAnisotropy(8.f), 1u);
    vl::render::AnisotropyCap() = kept;
}
