#include "common/settings/CarPaint.h"
#include "render/CarPaintLook.h"
#include <OgreColourValue.h>
#include <gtest/gtest.h>
#include <algorithm>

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

// Drawn without its programs a paint shows its colour, not the share of it its diffuse
// keeps: a glossy one-colour paint keeps its hue and comes out brighter than its diffuse,
// nothing goes past white, a see-through ghost stays see-through, and a material that is
// no paint shows its diffuse as it is.
TEST(CarPaintLook, PlainColourShowsThePaintFacingTheViewer)
{
    const PaintHsv red{0.f, 1.f, 0.8f}, blue{0.35f, 0.8f, 0.6f};
    const PaintHsv look[3] = {{0.1f, 0.5f, 0.9f}, {0.5f, 0.7f, 0.4f}, {0.8f, 0.2f, 0.3f}};
    const struct
    {
        int type;
        float gloss, alpha;
    } cases[] = {{0, 0.7f, 1.f}, {0, 0.f, 1.f}, {0, 0.95f, 0.35f}, {1, 0.5f, 1.f}, {2, 0.5f, 1.f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " gloss " + std::to_string(c.gloss));
        CarPaint p;
        p.type = c.type, p.gloss = c.gloss, p.fresnel = 0.9f, p.p1all = 0.25f;
        p.clr = {red, blue};
        p.clr3 = {look[0], look[1], look[2]};
        MaterialDesc d;
        d.type = MaterialDesc::PAINT;
        ApplyCarPaint(p, d);
        d.diffuse[3] = c.alpha;
        const MaterialDesc::Colour plain = PlainColour(d);
        EXPECT_FLOAT_EQ(plain[3], c.alpha);
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(plain[i] >= 0.f && plain[i] <= 1.f) << i << " " << plain[i];
        Ogre::ColourValue got(plain[0], plain[1], plain[2]);
        float hue, sat, val;
        got.getHSB(&hue, &sat, &val);
        if (c.type == 0)
        {
            const MaterialDesc::Colour paint = PaintRgb(red);
            EXPECT_NEAR(hue, 0.f, 1e-4f);  // red
            EXPECT_GE(val + 1e-5f, (1.f - c.gloss) * paint[0] + 0.1f * c.gloss);
            EXPECT_LE(val, paint[0] + 1e-5f);
        }
        else
        {
            // The base colour facing the viewer (the first; for the look, the second colour
            // under the first's share) shows through the mirrored specular colour.
            Ogre::ColourValue base;
            const MaterialDesc::Colour c1 = PaintRgb(red), l0 = PaintRgb(look[0]), l1 = PaintRgb(look[1]);
            const Ogre::ColourValue first(c1[0], c1[1], c1[2]), look0(l0[0], l0[1], l0[2]),
                look1(l1[0], l1[1], l1[2]);
            base = c.type == 1 ? first : look1 * 0.75f + look0 * 0.25f;
            for (size_t i = 0; i < 3; ++i) EXPECT_GE(plain[i] + 1e-6f, base[i]) << i;
            const size_t strongest = size_t(std::max_element(base.ptr(), base.ptr() + 3) - base.ptr());
            for (size_t i = 0; i < 3; ++i) EXPECT_LE(plain[i], plain[strongest] + 1e-6f) << i;
        }
    }
    MaterialDesc wall;
    wall.diffuse = {0.2f, 0.4f, 0.6f, 0.5f};
    wall.paintColours[0][3] = 1.f;  // not a paint: its look is not read
    const MaterialDesc::Colour plain = PlainColour(wall);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(plain[i], wall.diffuse[i]) << i;
}
