// A track saved in the editor, then the game's single race track list opened on it: the
// list shows the road and terrain previews the save wrote.
#include "EditorPress.h"
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace
{
e2e::Picture LoadImage(const fs::path& path, const char* type)
{
    Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
    e2e::Picture p;
    p.img.load(s, type);
    return p;
}

struct Box
{
    uint32_t x0 = ~0u, y0 = ~0u, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    uint32_t W() const { return x1 - x0; }
    uint32_t H() const { return y1 - y0; }
};

// Where two screenshots of the same page differ clearly: the pictures that were there in one only.
Box Differing(const e2e::Picture& a, const e2e::Picture& b)
{
    Box box;
    for (uint32_t y = 0; y < a.img.getHeight(); y += 2)
        for (uint32_t x = 0; x < a.img.getWidth(); x += 2)
            if (std::abs(a.Lum(x, y) - b.Lum(x, y)) > 0.08f)
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y), box.x1 = std::max(box.x1, x + 1),
                box.y1 = std::max(box.y1, y + 1);
    return box;
}

// The mean brightness difference between the screen's box and a picture stretched over it,
// on the ground only (where the road preview is clear).
float Distance(const e2e::Picture& screen, const Box& box, const e2e::Picture& picture, const e2e::Picture& road)
{
    const auto at = [&](const e2e::Picture& p, uint32_t x, uint32_t y, uint32_t& px, uint32_t& py) {
        px = std::min(uint32_t(float(x - box.x0) / float(box.W()) * float(p.img.getWidth())), uint32_t(p.img.getWidth() - 1));
        py = std::min(uint32_t(float(y - box.y0) / float(box.H()) * float(p.img.getHeight())), uint32_t(p.img.getHeight() - 1));
    };
    double sum = 0.;
    int n = 0;
    for (uint32_t y = box.y0 + 3; y + 3 < box.y1; y += 2)
        for (uint32_t x = box.x0 + 3; x + 3 < box.x1; x += 2)
        {
            uint32_t rx, ry, px, py;
            at(road, x, y, rx, ry);
            if (road.img.getColourAt(rx, ry, 0).a > 0.1f) continue;
            at(picture, x, y, px, py);
            sum += std::abs(screen.Lum(x, y) - picture.Lum(px, py)), ++n;
        }
    return n ? float(sum / n) : 1.f;
}

class SavedPreviewsProgramTest : public EditorPressTest
{
protected:
    // The game from its main menu to the single race's track list on the saved track; the
    // list's screenshot, kept for a look under `name`.
    fs::path TrackList(const std::string& name)
    {
        EXPECT_TRUE(e2e::PrepareRaceHome(home, "track_list_previews.cfg"));
        EXPECT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus are made for it
        const fs::path shots = home / "shots";
        fs::remove_all(shots);
        std::string out;
        const int code = gamerun::RunProgram(
            "vellora3", home,
            {"--ut_playback=" VL_TEST_DIR "/recordings/track_list_previews.json", "--ut_output=" + shots.string()},
            out, {"CI=1"}, VL_BIN_DIR, Seconds);
        game = gamerun::ReadText(User() / "Ogre.log");
        EXPECT_EQ(code, 0) << out << "\n" << GameTail();
        const std::vector<fs::path> found = e2e::ShotsInOrder(shots);
        if (found.size() != 1) ADD_FAILURE() << found.size() << " screenshots\n" << GameTail();
        if (found.empty()) return {};
        const fs::path kept = fs::path(VL_BIN_DIR).parent_path() / "tests" / "editor_saved_previews";
        fs::create_directories(kept);
        fs::copy_file(found[0], kept / (name + ".png"), fs::copy_options::overwrite_existing);
        return kept / (name + ".png");
    }
    std::string GameTail() const { return gamerun::Tail(game); }
    std::string game;
};
} // namespace

TEST_F(SavedPreviewsProgramTest, TheGamesTrackListShowsThePreviewsTheEditorSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPrv");
    const fs::path prv = trk / "preview";
    // What the copy shipped with goes: whatever is there after the save, the editor wrote.
    for (const char* f : {"road.png", "terrain.jpg"}) fs::remove(prv / f);
    Press("save_maps.press");
    for (const char* f : {"road.png", "terrain.jpg"})
        ASSERT_NE(log.find("RTT saved: " + (prv / f).string()), std::string::npos) << f << Tail();

    const fs::path withSaved = TrackList("saved");
    ASSERT_FALSE(withSaved.empty());
    EXPECT_EQ(game.find("PreviewTex: doesn't exist: " + (prv / "terrain.jpg").string()), std::string::npos)
        << GameTail();
    EXPECT_EQ(game.find("PreviewTex: can't read"), std::string::npos) << GameTail();

    // The same page with the saved pictures set aside: the game looks for them where the
    // editor saved them, and shows its blank colour instead.
    const fs::path aside = home / "aside";
    fs::create_directories(aside);
    for (const char* f : {"road.png", "terrain.jpg"}) fs::rename(prv / f, aside / f);
    const fs::path without = TrackList("without");
    for (const char* f : {"road.png", "terrain.jpg"}) fs::rename(aside / f, prv / f);
    ASSERT_FALSE(without.empty());
    for (const char* f : {"road.png", "terrain.jpg"})
        EXPECT_NE(game.find("PreviewTex: doesn't exist: " + (prv / f).string()), std::string::npos) << f << GameTail();

    // Where the two pages differ is where the saved terrain is shown: that part of the
    // screen is nearer the saved picture than the shipped one of the same track.
    e2e::PngReader png;
    const e2e::Picture a = png.Load(withSaved), b = png.Load(without);
    const Box box = Differing(a, b);
    ASSERT_FALSE(box.Empty()) << "the saved previews change the page: " << withSaved << " " << without;
    EXPECT_GT(box.W(), 100u) << withSaved;
    EXPECT_NEAR(float(box.W()) / float(box.H()), 1.f, 0.2f) << "a square picture " << box.W() << " x " << box.H();
    const e2e::Picture saved = LoadImage(prv / "terrain.jpg", "jpg"), road = LoadImage(prv / "road.png", "png");
    const e2e::Picture shipped = LoadImage(ShippedTrack("Test1-Flat") / "preview" / "terrain.jpg", "jpg");
    const float toSaved = Distance(a, box, saved, road), toShipped = Distance(a, box, shipped, road);
    std::cout << "terrain preview shown at " << box.x0 << "," << box.y0 << " " << box.W() << " x " << box.H()
              << ": off the saved picture by " << toSaved << ", off the shipped one by " << toShipped << "\n";
    EXPECT_LT(toSaved, 0.1f) << withSaved;
    EXPECT_LT(toSaved, 0.7f * toShipped) << "saved " << toSaved << ", shipped " << toShipped << ": " << withSaved;
}
