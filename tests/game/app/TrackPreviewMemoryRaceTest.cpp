// The menu's track preview textures in a race of the shipped test track, the game
// running in this process: a race holds none of their images, the menu opened over
// the race shows the chosen track's picture again on its track page, and the next
// race lets them go again.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/gui/CGuiCom.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "render/PreviewTextures.h"
#include <MyGUI_ImageBox.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace trackpreviewrace
{
using vl::render::PreviewTextures;

void PressEsc(SdlInputHandler& input)
{
    e2e::InjectKey(input, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    e2e::InjectKey(input, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
}

// The names of the preview textures that hold an image.
std::vector<std::string> HeldPreviews(const PreviewTextures& p)
{
    std::vector<std::string> held;
    for (int i = 0; i < PreviewTextures::COUNT; ++i)
        if (p[PreviewTextures::Index(i)].Held()) held.push_back(PreviewTextures::Names[size_t(i)]);
    return held;
}

// How far (in bytes, at most 255) the texture's pixels are from the image file's,
// over a grid of samples; also whether the texture shows more than one colour.
struct Likeness
{
    int worst = 255;
    bool varied = false;
};

Likeness CompareWithFile(const Ogre::TexturePtr& tex, const std::string& file)
{
    Likeness l;
    std::ifstream in(file, std::ios::binary);
    if (!tex || !in) return l;
    Ogre::Image img;
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(file, &in, false));
    img.load(stream, file.substr(file.find_last_of('.') + 1));
    const uint32_t w = tex->getWidth(), h = tex->getHeight();
    if (img.getWidth() != w || img.getHeight() != h) return l;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    tex->getBuffer()->blitToMemory(Ogre::PixelBox(w, h, 1, Ogre::PF_BYTE_RGBA, px.data()));
    l.worst = 0;
    for (uint32_t y = 0; y < h; y += 61)
        for (uint32_t x = 0; x < w; x += 59)
        {
            const Ogre::ColourValue c = img.getColourAt(x, y, 0);
            const uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const float want[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) l.worst = std::max(l.worst, std::abs(int(p[k]) - int(want[k] * 255.f + 0.5f)));
            l.varied = l.varied || p[0] != px[0] || p[1] != px[1] || p[2] != px[2];
        }
    return l;
}

void ExpectNoneHeld(App& a, const char* when)
{
    EXPECT_EQ(HeldPreviews(a.previewTextures), std::vector<std::string>()) << when;
}
} // namespace trackpreviewrace

using namespace trackpreviewrace;

TEST_F(InProcessRace, TrackPreviewsAreFreedInARaceAndShownAgainByTheMenuOverIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("menu_over_race.cfg"));
    App& a = app();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    ExpectNoneHeld(a, "the race holds the menu's previews");

    // The menu over the race, on the track page: its preview is the chosen track's picture.
    SdlInputHandler& input = *game.gs->getInputHandler();
    PressEsc(input);
    game.Frame(dt);
    ASSERT_TRUE(a.guiShown) << "Esc opened no menu";
    ASSERT_TRUE(a.gui && a.guiCom);
    a.gui->GuiShortcut(MenuSingle, TabTracks, -1, 0); // as the games menu's single race row
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    MyGUI::ImageBox* view = a.guiCom->imgPrv[0];
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->getInheritedVisible()) << "the track page shows no preview";
    EXPECT_EQ(view->_getTextureName(), "PrvView");
    const vl::render::PreviewTex& tex = a.previewTextures[PreviewTextures::VIEW];
    EXPECT_TRUE(tex.Held()) << "the menu shows a preview without its image";
    const std::string file = a.guiCom->PathListTrkPrv(-1, a.guiCom->listTrack) + "view.jpg";
    EXPECT_EQ(a.guiCom->listTrack, "Test1-Flat");
    const Likeness l = CompareWithFile(tex.Texture(), file);
    EXPECT_TRUE(l.varied) << "the preview is blank";
    EXPECT_LE(l.worst, 2) << "the preview is not " << file;

    // Back to the race, then the next one: the previews go again.
    PressEsc(input);
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    ASSERT_FALSE(a.guiShown);
    ASSERT_TRUE(a.NewGame(true, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the second race did not start";
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    ExpectNoneHeld(a, "the second race holds the menu's previews");
}
