#include "common/settings/CarPaint.h"
#include "render/CarPaintLook.h"
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
void ExpectRgb(const MaterialDesc::Colour& got, const MaterialDesc::Colour& want, float scale, const char* what)
{
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i] * scale, 1e-6f) << what << " " << i;
}
}  // namespace

TEST(CarPaintLook, PaintTypesGiveTheirColoursAndFinish)
{
    const PaintHsv red{0.f, 1.f, 1.f}, blue{0.35f, 0.8f, 0.6f};
    const PaintHsv look[3] = {{0.1f, 0.5f, 0.9f}, {0.5f, 0.7f, 0.4f}, {0.8f, 0.2f, 0.3f}};
    const struct
    {
        int type;
        float gloss, rough, clearRough;
        float diffuseShare, specularShare;  // of the first and of the specular colour
        bool secondIsSpecular, look;
    } cases[] = {
        {0, 0.7f, 0.f, 0.f, 0.3f, 0.7f, false, false},  // one colour: split by gloss, roughness at least 0.001
        {0, 0.f, 0.4f, 0.2f, 1.f, 0.f, false, false},
        {1, 0.7f, 0.3f, 0.05f, 1.f, 1.f, true, false},  // two colours: gloss not used
        {2, 0.7f, 0.3f, 0.05f, 1.f, 1.f, true, true},   // the paint look's colours and mix values
    };
    for (const auto& c : cases)
    {
        CarPaint p;
        p.type = c.type, p.gloss = c.gloss, p.rough = c.rough, p.clear_rough = c.clearRough;
        p.clr = {red, blue};
        p.clr3 = {look[0], look[1], look[2]};
        p.clear_coat = 0.6f, p.fresnel = 0.8f, p.p1all = 0.25f, p.p2mul = 3.f, p.p3pow = 2.f;
        MaterialDesc d;
        d.type = MaterialDesc::PAINT;
        d.metalness = 0.5f;
        ApplyCarPaint(p, d);
        SCOPED_TRACE("type " + std::to_string(c.type) + " gloss " + std::to_string(c.gloss));
        ExpectRgb(d.diffuse, PaintRgb(red), c.diffuseShare, "diffuse");
        ExpectRgb(d.specular, PaintRgb(c.secondIsSpecular ? blue : red), c.specularShare, "specular");
        EXPECT_FLOAT_EQ(d.roughness, std::max(c.rough, 0.001f));
        EXPECT_FLOAT_EQ(d.clearCoat, 0.6f);
        EXPECT_FLOAT_EQ(d.clearCoatRough, std::max(c.clearRough, 0.001f));
        EXPECT_FLOAT_EQ(d.metalness, 0.f);
        EXPECT_FLOAT_EQ(d.fresnel, 0.8f);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d.fresnelColour[i], 0.8f);
        EXPECT_EQ(d.type, MaterialDesc::PAINT);
        const float mix[3] = {0.25f, 3.f, 2.f};
        for (size_t k = 0; k < 3; ++k)
        {
            EXPECT_FLOAT_EQ(d.paintColours[k][3], c.look ? mix[k] : 0.f) << k;
            if (c.look) ExpectRgb(d.paintColours[k], PaintRgb(look[k]), 1.f, "look");
        }
    }
}

TEST(CarPaintLook, HueIsShownReversed)
{
    const struct
    {
        PaintHsv hsv;
        MaterialDesc::Colour rgb;
    } cases[] = {
        {{0.f, 1.f, 1.f}, {1, 0, 0, 1}},        // hue 1 - 0: red
        {{1.f / 3.f, 1.f, 1.f}, {0, 0, 1, 1}},  // hue 2/3: blue
        {{2.f / 3.f, 1.f, 0.5f}, {0, 0.5f, 0, 1}},
        {{0.3f, 0.f, 0.25f}, {0.25f, 0.25f, 0.25f, 1}},  // no saturation: grey
    };
    for (const auto& c : cases)
    {
        const MaterialDesc::Colour got = PaintRgb(c.hsv);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rgb[i], 1e-5f) << c.hsv[0] << " " << i;
    }
}
