// The sky, weather, grass and vegetation pages as a track author uses them in the running
// editor: what the shown scene does, and what the saved track holds.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using EditWidgetsProgramTest = EditorPressTest;

// The sky from the presets with its sun, both weather slots with their rates, the wind
// reaching the falling rain and the shaders, colours from the colour window, a grass layer,
// channel and vegetation layer on the tabs chosen, with the picked material and model.
TEST_F(EditWidgetsProgramTest, SkyWeatherColourGrassVegetationAndInfoPages)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdSky");
    Press("sky_weather_veget.press");

    // Weather off: no rain yet; on: both slots fall, blown along the wind's heading (-180
    // degrees, full offset: sideways), and the shaders' block has that wind.
    const std::vector<std::vector<float>> w = Lines("GUI press: weather ");
    ASSERT_EQ(w.size(), 2u) << Tail();
    for (const std::vector<float>& l : w) ASSERT_EQ(l.size(), 9u) << Tail();
    EXPECT_EQ(w[0][0], 0.f);
    EXPECT_EQ(w[0][1], 0.f);
    EXPECT_GT(w[1][0], 100.f) << "rain particles";
    EXPECT_GT(w[1][1], 100.f) << "snow particles";
    EXPECT_NEAR(w[1][2], -1.f, 0.02f);
    EXPECT_NEAR(w[1][3], 0.f, 0.02f);
    EXPECT_NEAR(w[1][4], 0.f, 0.02f);
    EXPECT_NEAR(w[1][5], -1.f, 1e-3f);
    EXPECT_NEAR(w[1][6], 0.f, 0.02f);
    EXPECT_NEAR(w[1][7], 3.f, 1e-3f) << "wind offset";
    EXPECT_GT(w[1][8], w[0][8]) << "the block is uploaded each frame";

    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(s.skyMtr, "sky/dusk_orange");
    EXPECT_FLOAT_EQ(s.ldPitch, 12.f) << "the preset's sun";
    EXPECT_FLOAT_EQ(s.ldYaw, 250.f);
    EXPECT_EQ(s.rainName[0], "rain");
    EXPECT_EQ(s.rainName[1], "snow");
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(s.rainEmit[i], 90000.f, 1500.f) << i;
    EXPECT_NEAR(s.windOfs, 3.f, 0.02f);
    EXPECT_NEAR(s.windYaw, -180.f, 1.f);
    EXPECT_NEAR(s.windAmt, 3.f, 0.05f);
    EXPECT_NEAR(s.fogHStart, 500.f, 10.f);
    // The colour window on the clicked image's colour: the fog's with its alpha.
    EXPECT_NEAR(s.lAmb.v, 3.f, 0.03f);
    EXPECT_NEAR(s.fogClr.a, 0.f, 0.01f);
    EXPECT_NEAR(s.grLayers[2].tcl.h, 1.f, 0.01f);

    // The tab captions count from 1: the chosen layers changed, the first ones did not.
    vl::Scene was;
    ASSERT_TRUE(was.LoadXml((ShippedTrack("Test1-Flat") / "scene.xml").string()));
    struct Layer
    {
        const char* what;
        bool on, wantOn;
        std::string name, wantName;
    };
    const Layer layers[] = {
        {"grass 2", s.grLayers[2].on, true, s.grLayers[2].material, "grassDry"},
        {"grass 0", s.grLayers[0].on, was.grLayers[0].on, s.grLayers[0].material, was.grLayers[0].material},
        {"vegetation 3", s.vegLayers[3].on, true, s.vegLayers[3].name, "palm.mesh"},
        {"vegetation 0", s.vegLayers[0].on, was.vegLayers[0].on, s.vegLayers[0].name, was.vegLayers[0].name},
    };
    for (const Layer& l : layers)
    {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(l.on, l.wantOn);
        EXPECT_EQ(l.name, l.wantName);
    }
    EXPECT_FLOAT_EQ(s.grLayers[2].minSx, 0.6f) << "the preset's size";
    EXPECT_NEAR(s.grLayers[2].maxSy, 4.f, 0.01f) << "then the slider";
    EXPECT_NEAR(s.grChan[1].angMax, 90.f, 0.1f);
    EXPECT_FLOAT_EQ(s.grChan[0].angMax, was.grChan[0].angMax);
    EXPECT_EQ(s.vegLayers[3].material, "palm_leaves");
    EXPECT_FLOAT_EQ(s.vegLayers[3].maxDepth, 0.5f);
    EXPECT_NEAR(s.vegLayers[3].maxTerH, 120.f, 0.1f);

    // The information page: the edit time so far (the tags replaced), the settings kept.
    const size_t info = log.find("GUI press: text EdInfo #A0C0D0Time [h:m:s]:  #C0F0F80:#A0D8E0");
    ASSERT_NE(info, std::string::npos) << Tail();
    EXPECT_NE(log.find(" 0.0 d|#808080Base track:  ", info), std::string::npos) << Tail();
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    int paceShow = -1;
    bool trail = true;
    EXPECT_TRUE(cfg.Get("pacenotes.show", paceShow) && cfg.Get("pacenotes.trail", trail));
    EXPECT_EQ(paceShow, 5);
    EXPECT_FALSE(trail);
}

// Opened from a colour image low on the page, the colour window still stands whole in the
// editor's window.
TEST_F(EditWidgetsProgramTest, ColourWindowStandsWholeInTheWindow)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdColourPlace", 1024, 768);
    LookAtTheSky();
    Press("colour_window_place.press", {"CI=1"}, false);

    const std::vector<std::vector<float>> wnd = Lines("GUI press: tree ColorWnd ");
    ASSERT_FALSE(wnd.empty()) << "the colour window is shown" << Tail();
    ASSERT_EQ(wnd[0].size(), 4u);
    EXPECT_GE(wnd[0][0], 0.f);
    EXPECT_GE(wnd[0][1], 0.f);
    EXPECT_LE(wnd[0][0] + wnd[0][2], 1024.f);
    EXPECT_LE(wnd[0][1] + wnd[0][3], 768.f);
}

// A colour without alpha hides the alpha row and leaves no gap: the negative row stands one
// row below the value row and the window is a row shorter; with alpha the row is back.
TEST_F(EditWidgetsProgramTest, ColourWindowClosesTheHiddenAlphaRow)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdColourAlpha");
    Press("colour_window_alpha_row.press", {"CI=1"}, false);

    const auto wnd = Lines("GUI press: tree ColorWnd "), val = Lines("GUI press: tree clrVal "),
               alp = Lines("GUI press: tree clrAlp "), neg = Lines("GUI press: tree clrNeg ");
    ASSERT_EQ(wnd.size(), 2u) << Tail();
    ASSERT_EQ(val.size(), 2u) << Tail();
    ASSERT_EQ(neg.size(), 2u) << Tail();
    ASSERT_EQ(alp.size(), 1u) << "only the fog colour shows the alpha row" << Tail();
    const float row = alp[0][1] - val[1][1];
    ASSERT_GT(row, 10.f);
    EXPECT_FLOAT_EQ(neg[0][1] - val[0][1], row) << "no gap where the alpha row was";
    EXPECT_FLOAT_EQ(neg[1][1] - alp[0][1], row);
    EXPECT_FLOAT_EQ(wnd[1][3] - wnd[0][3], row) << "the window a row shorter without it";
    // The window's bottom keeps its margin below the last row either way.
    EXPECT_FLOAT_EQ(wnd[0][1] + wnd[0][3] - neg[0][1], wnd[1][1] + wnd[1][3] - neg[1][1]);
}
