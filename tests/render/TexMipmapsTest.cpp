#include "render/TexMipmaps.h"
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <vector>

using vl::render::MakeMipChain;
using vl::render::MipChain;

namespace
{
Ogre::Image Make(Ogre::PixelFormat f, uint32_t w, uint32_t h, const std::vector<uint8_t>& texels)
{
    Ogre::Image img;
    uint8_t* data = OGRE_ALLOC_T(uint8_t, texels.size(), Ogre::MEMCATEGORY_GENERAL);
    std::copy(texels.begin(), texels.end(), data);
    img.loadDynamicImage(data, w, h, 1, f, true);
    return img;
}
std::vector<uint8_t> Level(const MipChain& c, size_t l, size_t bytes)
{
    const auto& lv = c.levels[l];
    const uint8_t* p = c.data.data() + lv.offset;
    return std::vector<uint8_t>(p, p + size_t(lv.width) * lv.height * bytes);
}
}  // namespace

// Three channels are made in four, alpha 255 (memory order kept); a level averages 2x2 above.
TEST(TexMipmaps, RgbBecomesRgbaAndEachLevelAveragesTheOneAbove)
{
    // 4x2, memory R G B: red, green, blue, white / the same row.
    const std::vector<uint8_t> row = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<uint8_t> texels = row;
    texels.insert(texels.end(), row.begin(), row.end());
    const MipChain c = MakeMipChain(Make(Ogre::PF_BYTE_RGB, 4, 2, texels), 8);
    EXPECT_EQ(c.format, Ogre::PF_BYTE_RGBA);
    ASSERT_EQ(c.levels.size(), 2u);  // 2x1, 1x1
    EXPECT_EQ(c.levels[0].width, 2u);
    EXPECT_EQ(c.levels[0].height, 1u);
    EXPECT_EQ(Level(c, 0, 4), (std::vector<uint8_t>{128, 128, 0, 255, 128, 128, 255, 255}));
    EXPECT_EQ(Level(c, 1, 4), (std::vector<uint8_t>{128, 128, 128, 255}));

    const MipChain bgr = MakeMipChain(Make(Ogre::PF_BYTE_BGR, 4, 2, texels), 8);
    EXPECT_EQ(bgr.format, Ogre::PF_BYTE_BGRA);
    EXPECT_EQ(Level(bgr, 1, 4), Level(c, 1, 4));
}

// Odd sizes: the last row and column count twice; the chain ends at 1x1, at most as asked.
TEST(TexMipmaps, OddSizesAndTheLevelsAskedFor)
{
    struct
    {
        uint32_t w, h, asked, levels;
    } rows[] = {{3, 1, 8, 1}, {5, 3, 8, 2}, {8, 8, 2, 2}, {1, 1, 8, 0}, {64, 4, 100, 6}};
    for (const auto& r : rows)
    {
        std::vector<uint8_t> grey(size_t(r.w) * r.h, 0);
        for (size_t i = 0; i < grey.size(); ++i) grey[i] = uint8_t(i * 7);
        const MipChain c = MakeMipChain(Make(Ogre::PF_L8, r.w, r.h, grey), r.asked);
        EXPECT_EQ(c.format, Ogre::PF_L8);
        ASSERT_EQ(c.levels.size(), r.levels) << r.w << "x" << r.h;
        if (r.levels)
        {
            EXPECT_EQ(c.levels.back().width, std::max(r.w >> r.levels, 1u)) << r.w << "x" << r.h;
            EXPECT_EQ(c.levels.back().height, std::max(r.h >> r.levels, 1u)) << r.w << "x" << r.h;
        }
    }
    // 3x1 -> 1x1 from texels 0 and 1 of the one row, counted twice.
    EXPECT_EQ(Level(MakeMipChain(Make(Ogre::PF_L8, 3, 1, {10, 20, 200}), 8), 0, 1), (std::vector<uint8_t>{15}));
    // 5x3 -> 2x1 (sizes halve down, as the GPU's): the first two rows, the third falls out.
    std::vector<uint8_t> five(15, 0);
    five[10] = 100;  // row 2, column 0
    EXPECT_EQ(Level(MakeMipChain(Make(Ogre::PF_L8, 5, 3, five), 1), 0, 1), (std::vector<uint8_t>{0, 0}));
}

// What it does not handle it leaves to OGRE: float, 16-bit, an image with its own mipmaps.
TEST(TexMipmaps, OtherFormatsAreLeftAlone)
{
    EXPECT_EQ(MakeMipChain(Make(Ogre::PF_FLOAT32_R, 2, 2, std::vector<uint8_t>(16, 1)), 8).format, Ogre::PF_UNKNOWN);
    EXPECT_EQ(MakeMipChain(Make(Ogre::PF_L16, 2, 2, std::vector<uint8_t>(8, 1)), 8).format, Ogre::PF_UNKNOWN);
    Ogre::Image mipped;
    uint8_t* data = OGRE_ALLOC_T(uint8_t, 20, Ogre::MEMCATEGORY_GENERAL);
    mipped.loadDynamicImage(data, 2, 2, 1, Ogre::PF_BYTE_RGBA, true, 1, 1);
    EXPECT_EQ(MakeMipChain(mipped, 8).format, Ogre::PF_UNKNOWN);
    // Asked for none: the format it is made in, no levels.
    const MipChain none = MakeMipChain(Make(Ogre::PF_BYTE_RGB, 2, 2, std::vector<uint8_t>(12, 1)), 0);
    EXPECT_EQ(none.format, Ogre::PF_BYTE_RGBA);
    EXPECT_TRUE(none.levels.empty());
}
