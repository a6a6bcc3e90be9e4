// The test scene as a race draws it: player views, the sun's shadows, a
// reflecting pool and fog, together.
#include "RenderScene.h"
#include "Shot.h"
#include "common/settings/SettingsCom.h"
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include "render/Atmosphere.h"
#include "render/PlanarReflections.h"
#include "render/Shadows.h"
#include "render/Views.h"
#include "render/WaterFluids.h"
#include <gtest/gtest.h>
#include <memory>

using namespace vl::render;

namespace
{
// Pixel rectangle in window coordinates. r and b lie one past the last pixel, so r - l is the
// width and loops run with x < r.
struct Rect
{
    int l, t, r, b;
};

// One scene with views, atmosphere and a pool, kept for the whole test so that each shot differs
// from an earlier one only in what was switched between them. The scene comes first because views
// and atmo are built from its scene manager and window, and so it is also destroyed last.
struct RaceLook
{
    RenderScene s{RenderScene::OutDir("racelook"), 640, 360};
    Views views{s.sm, s.window};
    Atmosphere atmo{s.sm};
    SettingsCom set;
    vl::FluidsXml table;
    std::vector<vl::FluidBox> boxes{1};
    std::unique_ptr<WaterFluids> water;

    RaceLook()
    {
        vl::FluidParams w;
        w.material = "Water";
        table.fls.push_back(w);
        boxes[0].pos = {0, 4, 260};  // a pool in front of the sphere
        boxes[0].size = {900, 3, 320};
        boxes[0].tile = {0.02f, 0.02f};
        boxes[0].id = 0;
        boxes[0].hq = 2;
        set.water_reflect = true;
        set.water_size = 1;
        // Fog starts at zero, so the water and view shots stay clear until the test raises it.
        atmo.values.fogDensity = 0.f;
        views.AddListener(&atmo);
    }
    ~RaceLook()
    {
        // This body runs before the members are destroyed, so the water goes while the scene
        // manager and views still exist. atmo is destroyed before views, so it has to leave the
        // listener list here or views would keep a dangling pointer.
        DropWater();
        views.RemoveListener(&atmo);
    }
    void DropWater()
    {
        // The first call to Players comes before there is water to drop, so an empty pointer is a
        // normal case.
        if (!water) return;
        water->DestroyFluids();
        water->DestroyRTT();
        water.reset();
    }
    // Views for that many players, each camera somewhere else, and the pool.
    void Players(int n, bool reflect)
    {
        // The old water was built against the old views, so it goes before CreateWorkspaces
        // replaces them, and the new water is made after the cameras are placed.
        DropWater();
        ViewOptions o;
        o.players = n;
        o.viewDist = 5000.f;
        views.CreateWorkspaces(o);
        // Four positions, indexed without wrapping, so n must not exceed 4. The last camera looks
        // almost straight down: from (0, 650, 10) to (0, 20, 1) it drops 630 units and moves 9
        // along z.
        const Ogre::Vector3 from[] = {{0, 90, 600}, {-520, 140, 260}, {420, 260, -380}, {0, 650, 10}};
        for (size_t i = 0; i < views.ViewCameras().size(); ++i)
        {
            const CameraRec& c = views.ViewCameras()[i];
            c.node->setPosition(from[i]);
            c.node->lookAt(Ogre::Vector3(0, 20, i == 3 ? 1 : 0), Ogre::Node::TS_WORLD);
        }
        // The switch is set on a copy, so set keeps its own value from one call to the next.
        SettingsCom st = set;
        st.water_reflect = reflect;
        water = std::make_unique<WaterFluids>(s.sm, st, &views, nullptr);
        water->CreateRTT(boxes);
        water->CreateFluids(boxes, &table);
    }
    Shot Render(const std::string& file)
    {
        s.Frame();
        s.Frame();  // reflections drawn before their views settle
        s.Save(file);
        return Shot::Grab(s.window);
    }
    std::vector<Rect> ViewRects() const
    {
        // The order follows Workspaces(), and entries without a viewport are skipped. The
        // positions are read from the live layout, so a list fits a shot only if both come from
        // the same number of players.
        std::vector<Rect> r;
        for (const auto& w : views.Workspaces())
            if (const Ogre::Viewport* vp = w->viewport)
                r.push_back({vp->getActualLeft(), vp->getActualTop(), vp->getActualLeft() + vp->getActualWidth(),
                             vp->getActualTop() + vp->getActualHeight()});
        return r;
    }
};

// 8 x 8 mean brightness cells of a rectangle: what a view shows, roughly.
std::vector<float> Thumb(const Shot& s, const Rect& r)
{
    std::vector<float> t(64, 0.f);
    std::vector<int> n(64, 0);
    for (int y = r.t; y < r.b; ++y)
        for (int x = r.l; x < r.r; ++x)
        {
            // The row division must truncate before it is multiplied by 8. In a 320 x 180 view,
            // pixel (100, 50) has row 50 * 8 / 180 = 2 and column 100 * 8 / 320 = 2, so it lands
            // in cell 2 * 8 + 2 = 18. An empty rectangle never gets here, so nothing divides by
            // zero.
            const size_t c = size_t((y - r.t) * 8 / (r.b - r.t) * 8 + (x - r.l) * 8 / (r.r - r.l));
            t[c] += s.Luma(x, y), ++n[c];
        }
    // A rectangle under 8 pixels wide or high leaves some cells without pixels; the floor of 1
    // keeps those at 0.
    for (size_t i = 0; i < t.size(); ++i) t[i] /= float(std::max(n[i], 1));
    return t;
}
// The largest difference of two thumbs' cells.
float ThumbDiff(const std::vector<float>& a, const std::vector<float>& b)
{
    // One clearly different cell is enough, where a mean would dilute it over all 64. b must be at
    // least as long as a.
    float d = 0.f;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}
// Pixels of a rectangle for which `f` holds, as a share.
template <class F> float Share(const Shot& s, const Rect& r, F f)
{
    int yes = 0, n = 0;
    // Every second pixel in both directions is sampled, a quarter of the area; n counts the
    // samples in the inner loop header, and an empty rectangle gives 0.
    for (int y = r.t; y < r.b; y += 2)
        for (int x = r.l; x < r.r; x += 2, ++n) yes += f(s.At(x, y)) ? 1 : 0;
    return n ? float(yes) / float(n) : 0.f;
}
}  // namespace

// Look at racelook_views1.png, _views2.png, _views4.png, _water_plain.png,
// _fog.png and _shadows.png (all under tests/render_shots/racelook_*).
TEST(RaceLookRender, ViewsShadowsWaterAndFogTogether)
{
    RaceLook r;
    // One view: the pool mirrors the sky and the objects.
    r.Players(1, false);
    // The baseline without reflection, from the same camera as the next shot, so differences
    // inside the pool come from the reflection.
    const Shot plain = r.Render("racelook_water_plain.png");
    r.Players(1, true);
    const Shot one = r.Render("racelook_views1.png");
    ASSERT_TRUE(r.water->Reflections());
    EXPECT_GT(r.water->Reflections()->Updates(), 0);
    // In a 640 x 360 window this is x 160 to 480 and y 223 to about 342, the lower middle of the
    // picture.
    const Rect pool{one.w / 4, int(one.h * 0.62f), one.w * 3 / 4, int(one.h * 0.95f)};
    auto skyLike = [](const uint8_t* p) { return p[2] > p[0] + 40 && p[2] > 150 && p[1] > p[0]; };
    EXPECT_GT(Share(one, pool, skyLike), 0.1f) << "the sky's colour in the water";
    int changed = 0, n = 0;
    for (int y = pool.t; y < pool.b; y += 2)
        for (int x = pool.l; x < pool.r; x += 2, ++n)
        {
            const uint8_t *a = plain.At(x, y), *b = one.At(x, y);
            // A pixel counts as changed when its three channel differences add up to more than 30.
            // The pool gives about 9600 samples, so more than 480 of them must change.
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    EXPECT_GT(changed, n / 20) << "the reflection shows more than the stand-in sky";

    // Two and four views: each rectangle draws its own camera's picture.
    std::vector<Shot> noFog;
    for (int players : {2, 4})
    {
        r.Players(players, true);
        // Players made new water, so the count is read after it and before Render; the difference
        // then belongs to this layout's frames alone.
        const int before = r.water->Reflections()->Updates();
        noFog.push_back(r.Render("racelook_views" + std::to_string(players) + ".png"));
        // This reference into noFog is good only until the next push_back, which may move the
        // shots.
        const Shot& shot = noFog.back();
        EXPECT_GE(r.water->Reflections()->Updates(), before + players) << "each view's reflection";
        const std::vector<Rect> rects = r.ViewRects();
        ASSERT_EQ(rects.size(), size_t(players));
        std::vector<std::vector<float>> thumbs;
        for (size_t i = 0; i < rects.size(); ++i)
        {
            const Rect& v = rects[i];
            EXPECT_GT(v.r - v.l, shot.w / 3) << players << " views, view " << i;
            EXPECT_GT(v.b - v.t, shot.h / 3) << players << " views, view " << i;
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. The edges are exclusive, so halves meeting at x = 320 pass with 320 <= 320.
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(v.r <= rects[j].l || v.l >= rects[j].r || v.b <= rects[j].t || v.t >= rects[j].b)
                    << "views " << i << " and " << j << " overlap";
            thumbs.push_back(Thumb(shot, v));
            // Cell brightness lies between 0 and 1, so these starting values give way to the first
            // real cells.
            float lo = 1.f, hi = 0.f;
            for (float c : thumbs.back()) lo = std::min(lo, c), hi = std::max(hi, c);
            EXPECT_GT(hi - lo, 0.1f) << "view " << i << " shows a scene, not a clear colour";
        }
        for (size_t i = 0; i < thumbs.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(ThumbDiff(thumbs[i], thumbs[j]), 0.12f) << "views " << i << " and " << j << " differ";
    }

    // Fog of a colour nothing else has: every view's far ground turns to it.
    r.atmo.values.fogDensity = 0.003f;
    r.atmo.values.fogColour = r.atmo.values.fogColour2 = {0.9f, 0.3f, 0.2f, 1};
    // The four-view layout of the last loop pass is still in place, so this shot compares pixel
    // for pixel with noFog.back().
    const Shot fog = r.Render("racelook_fog.png");
    auto reddish = [](const uint8_t* p) { return p[0] > p[2] + 60 && p[0] > p[1] + 40; };
    const std::vector<Rect> rects = r.ViewRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        // The clear shot is checked first: without it, red already in the scene could pass for
        // fog.
        EXPECT_LT(Share(noFog.back(), rects[i], reddish), 0.02f) << "view " << i;
        EXPECT_GT(Share(fog, rects[i], reddish), 0.15f) << "view " << i;
    }
    // Fog goes off again so that the shadow shot can be compared with the clear four-view shot.
    r.atmo.values.fogDensity = 0.f;

    // The sun's shadows: ground behind the objects darker in every view.
    Shadows shadows(r.s.sm, static_cast<HlmsPbs*>(r.s.hlms->GetHlms(HLMS_PBS)));
    ShadowSettings ss;
    ss.type = 1, ss.count = 1, ss.sizeIndex = 2, ss.dist = 1500.f, ss.filter = 1;
    shadows.SetupNodes(ss);  // makes the lit materials again: the pool's too
    // Four players again give the same layout, so the rects taken for the fog shot still fit.
    r.Players(4, true);
    const Shot dark = r.Render("racelook_shadows.png");
    for (size_t i = 0; i < rects.size(); ++i)
    {
        int darker = 0, lighter = 0, px = 0;
        for (int y = rects[i].t; y < rects[i].b; y += 2)
            for (int x = rects[i].l; x < rects[i].r; x += 2, ++px)
            {
                const uint8_t *a = noFog.back().At(x, y), *b = dark.At(x, y);
                // The change in the sum of red, green and blue. A 320 x 180 view has 14400
                // samples, so more than 72 must darken by over 60 and fewer than 144 may brighten
                // by as much.
                const int d = (b[0] + b[1] + b[2]) - (a[0] + a[1] + a[2]);
                darker += d < -60, lighter += d > 60;
            }
        EXPECT_GT(darker, px / 200) << "view " << i << " has shadows";
        EXPECT_LT(lighter, px / 100) << "view " << i;
    }
}
