// The track page's details of a shipped track chosen in the game's track list: the road's
// figures with their icons as opaque as the figure is large, the tracks.ini ratings with
// theirs, and the length and the reference lap's speed in kilometres or in miles, as the
// HUD's unit setting says.
#include "MenuAppTest.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include <MyGUI.h>

namespace
{
class TrackDetailsPage : public MenuAppTest
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(1280, 720); }

protected:
    TrackDetailsPage() : MenuAppTest("trackdetails") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        BuildMenus();
        ASSERT_TRUE(gui->bGuiReady && app->guiCom && app->guiCom->trackList);
        app->pSet->menu = MenuSingle;
        gui->GuiShortcut(MenuSingle, TabTracks, -2, -1);
        ASSERT_TRUE(app->mWndGame->getVisible());
    }
    // The track picked in the list, as a click on its row picks it.
    void Choose(const std::string& track)
    {
        MyGUI::MultiList2* list = app->guiCom->trackList;
        for (size_t r = 0; r < list->getItemCount(); ++r)
            if (list->getSubItemNameAt(1, r).asUTF8().find(track) != std::string::npos)
            {
                list->setIndexSelected(r);
                list->eventListChangePosition(list, r);
                return;
            }
        FAIL() << track << " is not listed";
    }
    MyGUI::Widget* W(const std::string& name) const { return win->gui->findWidgetT(name); }
    std::string Text(const std::string& name) const
    {
        auto* t = W(name) ? W(name)->castType<MyGUI::TextBox>(false) : nullptr;
        return t ? t->getCaption().asUTF8() : "(no " + name + ")";
    }
    float Alpha(const std::string& name) const { return W(name) ? W(name)->getAlpha() : -1.f; }
};

// Des4-Canyon: 2243 m of road, a tenth of it off the ground on its bridge, hardly banked;
// rated w3 ~2 J3 L0 P0 /0 s2 c2 o1, difficulty 3, rating 4, length 2, a lap of 85 s.
TEST_F(TrackDetailsPage, TheCanyonsFiguresRatingsAndTheirIconsOpacities)
{
    Choose("Des4-Canyon");
    ASSERT_EQ(app->pSet->gui.track, "Des4-Canyon");

    //  the road: a figure's text and icon together, from its own scale
    const struct
    {
        const char* text;
        const char* icon;
        const char* shows;
        float alpha;
    } road[] = {{"st4", "ist0", "10", 0.549065f},  // off the terrain: 9.8 %
                {"st5", "ist1", "0", 0.f},         // no pipes
                {"st6", "ist2", "0°", 0.3030375f}, // banking: at least 0.3
                {"st7", "ist2", "0°", 0.3030375f},
                {"st8", "ist3", "0", 0.f}};        // nothing driven on pipes
    for (const auto& r : road)
    {
        EXPECT_EQ(Text(r.text), r.shows) << r.text;
        EXPECT_NEAR(Alpha(r.text), r.alpha, 1e-5f) << r.text;
        EXPECT_NEAR(Alpha(r.icon), r.alpha, 1e-5f) << r.icon;
    }
    EXPECT_EQ(Text("st2"), "10.0 m");

    //  the ratings: an unrated letter shows nothing and hides its icon
    const struct
    {
        int i;
        const char* shows;
        float icon;
    } plain[] = {{0, "3", 0.68f}, {1, "2", 0.6f},  {2, "3", 1.f},      {3, "", 0.f},       {4, "", 0.f},
                 {5, "", 0.f},    {6, "2", 0.6f},  {7, "2", 0.733333f}, {8, "1", 0.466667f}};
    for (const auto& p : plain)
    {
        const std::string n = std::to_string(p.i);
        EXPECT_EQ(Text("ti" + n), p.shows) << "ti" << n;
        EXPECT_NEAR(Alpha("iti" + n), p.icon, 1e-5f) << "iti" << n;
    }
    //  difficulty, rating, length and the sum of the letters come in their scale's colour;
    //  the last two fade their texts too (text -1: as the layout has it)
    const struct
    {
        int i;
        const char* value;
        float icon, text;
    } scaled[] = {{9, "3", 0.6f, -1.f},
                  {10, "4", 0.733333f, -1.f},
                  {11, "2", 0.541667f, 0.541667f},
                  {12, "13", 0.539583f, 0.770833f}};
    for (const auto& s : scaled)
    {
        const std::string n = std::to_string(s.i), t = Text("ti" + n);
        ASSERT_GE(t.size(), 7u + std::string(s.value).size()) << "ti" << n << ": " << t;
        EXPECT_EQ(t[0], '#') << "ti" << n << ": " << t;
        EXPECT_EQ(t.substr(7), s.value) << "ti" << n;
        EXPECT_NEAR(Alpha("iti" + n), s.icon, 1e-5f) << "iti" << n;
        if (s.text >= 0.f) EXPECT_NEAR(Alpha("ti" + n), s.text, 1e-5f) << "ti" << n;
    }
    EXPECT_EQ(Text("TrackAuthor"), "vellora");
}

TEST_F(TrackDetailsPage, LengthsAndSpeedsInTheUnitsTheHudShows)
{
    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml(PathManager::DataDir + "/tracks/Des4-Canyon/scene.xml"));
    ASSERT_FALSE(sc.tds.empty());
    const float terrain = sc.tds[0].fTerWorldSize * 0.001f;
    const struct
    {
        bool mph;
        const char *length, *terrain, *speed;
    } units[] = {{false, "2.2 km", " km", " 95 km/h"}, // 2243 m in 85 s
                 {true, "1.4 mi", " mi", " 59 mph"}};
    for (const auto& u : units)
    {
        SCOPED_TRACE(u.mph ? "mph" : "km/h");
        app->pSet->show_mph = u.mph;
        Choose("Des4-Canyon");
        EXPECT_EQ(Text("st0"), u.length);
        EXPECT_EQ(Text("st1"), vl::FloatToStr(terrain * (u.mph ? 0.621371f : 1.f), 1, 3) + u.terrain);
        EXPECT_EQ(Text("st10"), u.speed);
        EXPECT_EQ(Text("st12"), "--") << "no best lap yet";
    }
}
} // namespace
