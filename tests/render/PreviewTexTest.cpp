/*
 * Checks the preview's gamma curve and fallback colour, and that a PreviewTex refuses work without
 * a renderer.
 */
#include "render/PreviewTex.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(PreviewTex, GammaAndFallback)
{
    const std::pair<int, int> cases[] = {{0, 0}, {255, 255}, {128, 68}, {64, 18}};
    for (auto [in, out] : cases) EXPECT_EQ(PreviewGamma(uint8_t(in)), out) << in;
    // Starts at 1 because each value is compared with the one below it.
    for (int v = 1; v < 256; ++v) EXPECT_GE(PreviewGamma(uint8_t(v)), PreviewGamma(uint8_t(v - 1)));
    EXPECT_EQ(PreviewFallback, (std::array<uint8_t, 4>{100, 60, 30, 60}));
}

TEST(PreviewTex, NothingBeforeTheRendererExists)
{
    PreviewTex p;
    EXPECT_FALSE(p.Create(1024, 1024, "PrvView"));
    EXPECT_FALSE(p.Load("/no/such/file.png"));
    // A failed load leaves no path behind.
    EXPECT_TRUE(p.LastPath().empty());
    p.Fill(1, 2, 3, 4);  // no texture: nothing happens
}
