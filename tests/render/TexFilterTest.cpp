/*
 * Checks the filter options chosen for each of the four modes, then the shared anisotropy cap,
 * which the second test lowers and puts back.
 */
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

// Under the cap (1 on the software rasterizers) no sampler asks for more anisotropy.
TEST(TexFilter, CapLimitsTheAnisotropy)
{
    // AnisotropyLimit returns a reference to the shared limit, so the old value must be put back
    // or later tests run with 1.
    const unsigned kept = vl::render::AnisotropyLimit();
    EXPECT_EQ(vl::render::CappedAnisotropy(8.f), 8u);
    // A request of 0 is raised to 1.
    EXPECT_EQ(vl::render::CappedAnisotropy(0.f), 1u);
    vl::render::AnisotropyLimit() = 1;
    EXPECT_EQ(vl::render::CappedAnisotropy(8.f), 1u);
    vl::render::AnisotropyLimit() = kept;
}
