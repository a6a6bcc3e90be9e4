// The editor's track window has the game's track page: the common list of shipped and user
// tracks with its views, filters, columns and ratings, read and stepped in the running editor.
#include "EditorPress.h"
#include "Pictures.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Rect
{
    int left = 0, top = 0, width = 0, height = 0;
};

class TrackListPageProgramTest : public EditorPressTest
{
protected:
    // The rectangles each "rects" step logged, by widget name; unnamed ones left out.
    std::vector<std::map<std::string, Rect>> RectSets() const
    {
        std::vector<std::map<std::string, Rect>> sets;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
        {
            if (line.find("GUI press: rects ") != std::string::npos) sets.emplace_back();
            const size_t at = line.find("GUI press: rect ");
            if (at == std::string::npos || sets.empty()) continue;
            std::istringstream r(line.substr(at + 16));
            std::string name;
            Rect rc;
            if (r >> name >> rc.left >> rc.top >> rc.width >> rc.height && name != "[unnamed]") sets.back()[name] = rc;
        }
        return sets;
    }
    // The user tracks table the editor saved at its end: name to (rating, bookmark).
    std::map<std::string, std::pair<int, int>> SavedUserTracks() const
    {
        std::map<std::string, std::pair<int, int>> t;
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((User() / "tracks.xml").string().c_str()) != tinyxml2::XML_SUCCESS) return t;
        for (auto* e = doc.RootElement() ? doc.RootElement()->FirstChildElement("t") : nullptr; e;
             e = e->NextSiblingElement("t"))
            t[e->Attribute("n") ? e->Attribute("n") : ""] = {e->IntAttribute("rate"), e->IntAttribute("bokm")};
        return t;
    }
    bool Listed(const TrackRows& rows, const std::string& name) const
    {
        return std::find(rows.names.begin(), rows.names.end(), name) != rows.names.end();
    }
};
} // namespace

// The page lists the shipped tracks and the user's (marked), the loaded one chosen; a
// chosen row shows its track's name and terrain size; the gallery takes the list's place
// and gives it back; an unchecked column narrows the list and stays unchecked. The input
// bar is placed with the list.
TEST_F(TrackListPageProgramTest, ListsTracksShowsDetailsSwitchesViewsAndColumns)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPage");
    LookAtTheSky();
    SetEditorKeys({{"misc.inputBar", "on"}});
    Press("track_list_page.press", {"CI=1"}, false);

    const std::vector<TrackRows> lists = TrackLists(log);
    ASSERT_EQ(lists.size(), 1u) << Tail();
    EXPECT_TRUE(Listed(lists[0], "Test1-Flat"));
    EXPECT_TRUE(Listed(lists[0], "Des4-Canyon"));
    EXPECT_TRUE(Listed(lists[0], "*EdPage*")) << "the user's track, marked";
    EXPECT_FALSE(Listed(lists[0], "EdPage"));
    // the counters: of the shipped tracks listed, those that are not test tracks, of all
    // such tracks; user tracks uncounted
    const long games = std::count_if(lists[0].names.begin(), lists[0].names.end(),
                                     [](const std::string& n) { return !n.empty() && n[0] != '*'; });
    const long real = std::count_if(lists[0].names.begin(), lists[0].names.end(),
                                    [](const std::string& n) { return n.size() > 4 && n.rfind("Test", 0) != 0 && n[0] != '*'; });
    EXPECT_EQ(games, 5);
    EXPECT_EQ(real, 3);
    const std::vector<std::string> shown = Texts("TracksFCur", true), all = Texts("TracksFAll", true);
    ASSERT_EQ(shown.size(), 1u) << Tail();
    ASSERT_EQ(all.size(), 1u) << Tail();
    EXPECT_EQ(shown[0], "Shown: " + std::to_string(real) + "     100.0%");
    EXPECT_EQ(all[0], "All: " + std::to_string(real));
    ASSERT_GE(lists[0].selected, 0);
    EXPECT_EQ(lists[0].names[size_t(lists[0].selected)], "*EdPage*") << "the loaded track is chosen";

    const std::vector<std::string> names = Texts("TrackName", true), size = Texts("1st", true);
    ASSERT_EQ(names.size(), 2u) << Tail();
    EXPECT_EQ(names[0], "Test1-Flat");
    EXPECT_EQ(names[1], "EdPage") << "the user's track without its marks";
    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml((ShippedTrack("Test1-Flat") / "scene.xml").string()));
    ASSERT_FALSE(sc.tds.empty());
    ASSERT_EQ(size.size(), 1u) << Tail();
    EXPECT_EQ(size[0], vl::FloatToStr(sc.tds[0].fTerWorldSize * 0.001f, 1, 3) + " km");

    const auto sets = RectSets();
    ASSERT_EQ(sets.size(), 3u) << Tail();
    const auto& list = sets[0], &gallery = sets[1], &narrow = sets[2];
    ASSERT_TRUE(list.count("EdTrackList")) << "the list shown in the list view";
    EXPECT_FALSE(list.count("scvTracks"));
    EXPECT_TRUE(gallery.count("scvTracks")) << "the gallery shown in its view";
    EXPECT_FALSE(gallery.count("EdTrackList"));
    ASSERT_TRUE(narrow.count("EdTrackList")) << "the list back in the list view";
    EXPECT_LT(narrow.at("EdTrackList").width, list.at("EdTrackList").width) << "one column fewer";
    // The list sits on the page beside its details: left of the track's view picture.
    EXPECT_LE(list.at("EdTrackList").left + list.at("EdTrackList").width, list.at("TrackImg0").left);

    // The input bar along the bottom of the 1280 x 720 window, half its width.
    const std::vector<std::vector<float>> bar = Lines("GUI press: tree InpB ");
    ASSERT_EQ(bar.size(), 1u) << Tail();
    ASSERT_EQ(bar[0].size(), 4u);
    EXPECT_NEAR(bar[0][0], 0.2f * 1280, 1.f);
    EXPECT_NEAR(bar[0][1], 0.955f * 720, 1.f);
    EXPECT_NEAR(bar[0][2], 0.5f * 1280, 1.f);
    EXPECT_NEAR(bar[0][3], 0.045f * 720, 1.f);

    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    std::string columns;
    ASSERT_TRUE(cfg.Get("gui_tracks.columns0", columns));
    std::istringstream in(columns);
    std::vector<int> flags;
    for (int f; in >> f;) flags.push_back(f);
    ASSERT_GT(flags.size(), 7u) << columns;
    EXPECT_EQ(flags[7], 0) << columns;
    EXPECT_EQ(flags[6], 1) << columns;
}

// The list keys wrap: Down on the last row chooses the first, Up there the last again,
// and each chosen row's track shows on the page.
TEST_F(TrackListPageProgramTest, ListKeysWrapAtBothEnds)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdWrap", SmallWindow);
    LookAtTheSky();
    Press("track_list_wrap.press", {"CI=1"}, false);

    const std::vector<TrackRows> lists = TrackLists(log);
    ASSERT_EQ(lists.size(), 1u) << Tail();
    const TrackRows& rows = lists[0];
    ASSERT_GT(rows.names.size(), 2u);
    EXPECT_EQ(rows.names.back(), "*EdWrap*") << "user tracks come after the shipped ones";
    EXPECT_EQ(rows.selected, int(rows.names.size()) - 1);
    const std::vector<std::string> names = Texts("TrackName", true);
    ASSERT_EQ(names.size(), 2u) << Tail();
    // A held key steps at once and then every 0.15 s: the steps of each hold, from the log.
    auto steps = [&](const std::string& key, const std::string& line) {
        const size_t from = log.find("GUI press: down " + key), to = log.find("GUI press: up " + key);
        int k = 0;
        for (size_t at = log.find(line, from); from != std::string::npos && at < to; at = log.find(line, at + 1)) ++k;
        return k;
    };
    const int n = int(rows.names.size()), down = steps("Down", "List step 1\n"), up = steps("Up", "List step -1\n");
    ASSERT_GE(down, 1) << Tail();
    ASSERT_GE(up, 1) << Tail();
    auto plain = [&](int row) {
        std::string s = rows.names[size_t(row)];
        s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
        return s;
    };
    const int first = (n - 1 + down) % n, second = ((first - up) % n + n) % n;
    EXPECT_EQ(names[0], plain(first)) << down << " steps from the last row";
    EXPECT_EQ(names[1], plain(second)) << up << " steps back";
    if (down == 1) EXPECT_EQ(names[0], rows.names.front()) << "past the last row: the first";
    if (down == 1 && up == 1) EXPECT_EQ(names[1], "EdWrap") << "before the first row: the last";
}

// A header click sorts the list by its column and a second click the other way round; the
// order is kept in the editor's settings and the next start lists the tracks in it. A click
// on a row gives the keys back to the editor: Down steps the list from that row.
TEST_F(TrackListPageProgramTest, HeaderSortIsKeptAndARowClickLeavesTheKeys)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdSort");
    LookAtTheSky();
    SetEditorKeys({{"gui_tracks.sort", "2"}, {"gui_tracks.sortup", "on"}, {"gui_tracks.view", "0"}});
    Press("track_list_sort.press", {"CI=1"}, false);

    const std::vector<TrackRows> lists = TrackLists(log);
    ASSERT_EQ(lists.size(), 3u) << Tail();
    const std::vector<std::string>& byName = lists[0].names, &up = lists[1].names, &down = lists[2].names;
    ASSERT_GT(up.size(), 2u);
    EXPECT_NE(up, byName) << "by difficulty, not by name";
    // The shipped tracks the other way round; the user's own come after them either way.
    ASSERT_EQ(up.size(), down.size());
    EXPECT_EQ(up.back(), "*EdSort*");
    EXPECT_EQ(down.back(), "*EdSort*");
    EXPECT_EQ(std::vector<std::string>(down.rbegin() + 1, down.rend()), std::vector<std::string>(up.begin(), up.end() - 1));

    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    std::string column, dir;
    ASSERT_TRUE(cfg.Get("gui_tracks.sort", column));
    ASSERT_TRUE(cfg.Get("gui_tracks.sortup", dir));
    EXPECT_EQ(column, "6");
    EXPECT_EQ(dir, "off");

    // The clicked row's track shown, then the editor's own steps down from it (a held key
    // steps at once and then every 0.15 s).
    const std::vector<std::string> names = Texts("TrackName", true);
    ASSERT_EQ(names.size(), 2u) << Tail();
    auto plain = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
        return s;
    };
    const auto clicked =
        std::find_if(down.begin(), down.end(), [&](const std::string& n) { return plain(n) == names[0]; });
    ASSERT_NE(clicked, down.end()) << names[0];
    int steps = 0;
    const size_t from = log.find("GUI press: down Down"), to = log.find("GUI press: up Down");
    for (size_t at = log.find("List step 1\n", from); from != std::string::npos && at < to; at = log.find("List step 1\n", at + 1))
        ++steps;
    ASSERT_GE(steps, 1) << "the list kept the keys" << Tail();
    ASSERT_LT(clicked - down.begin() + steps, std::ptrdiff_t(down.size()));
    EXPECT_EQ(names[1], plain(*(clicked + steps)));

    Press("track_list_sort_kept.press", {"CI=1"}, false);
    const std::vector<TrackRows> again = TrackLists(log);
    ASSERT_EQ(again.size(), 1u) << Tail();
    EXPECT_EQ(again[0].names, down) << "the next start lists them as they were left";
}

// A rating and bookmark of a shipped track go to its entry of the user tracks table, saved
// at the end; moving them on the user's own track writes nothing, neither an entry for it
// nor into the shipped track's.
TEST_F(TrackListPageProgramTest, RatingOfAUserTrackWritesNothing)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdRate", SmallWindow);
    LookAtTheSky();
    ASSERT_EQ(Editor({"--frames=1"}), 0) << out << Tail(); // a first start saves the table
    // The table as the game may have left it: an entry of the user track's name, and a
    // rated shipped track.
    ASSERT_TRUE(SavedUserTracks().count("Test1-Flat")) << "the first run saved the table";
    std::ofstream(User() / "tracks.xml") << "<tracks><t n=\"EdRate\" rate=\"2\" bokm=\"0\"/>"
                                          << "<t n=\"Des4-Canyon\" rate=\"4\" bokm=\"1\"/></tracks>";
    Press("track_list_rating.press", {"CI=1"}, false);

    const auto saved = SavedUserTracks();
    ASSERT_TRUE(saved.count("Test1-Flat")) << Tail();
    EXPECT_EQ(saved.at("Test1-Flat"), std::make_pair(6, 1)) << "the slider at its end, bookmarked";
    ASSERT_TRUE(saved.count("EdRate")) << "the table's own entry is kept";
    EXPECT_EQ(saved.at("EdRate"), std::make_pair(2, 0)) << "a user track's rating is not stored";
    EXPECT_EQ(saved.at("Des4-Canyon"), std::make_pair(4, 1));
    for (const auto& [name, v] : saved)
        if (name != "Test1-Flat" && name != "EdRate" && name != "Des4-Canyon")
            EXPECT_EQ(v, std::make_pair(0, 0)) << name;
}

// A new track may not take the name of a listed one: the user's, exactly, is refused with
// a message; a shipped track's name in other letter case is a name of its own.
TEST_F(TrackListPageProgramTest, NewTrackRefusesANameInUseExactCase)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdInUse", SmallWindow);
    LookAtTheSky();
    const auto before = fs::last_write_time(trk / "scene.xml");
    Press("track_name_in_use.press", {"CI=1"}, false);

    bool told = false;
    for (size_t at = log.find("Message: "); at != std::string::npos; at = log.find("Message: ", at + 1))
        told = told || log.substr(at, log.find('\n', at) - at).find("EdInUse") != std::string::npos;
    EXPECT_TRUE(told) << "the refusal names the track" << Tail();
    EXPECT_EQ(fs::last_write_time(trk / "scene.xml"), before) << "the user's track is left as it was";
    EXPECT_TRUE(fs::is_regular_file(User() / "tracks" / "test1-flat" / "scene.xml")) << Tail();
    const std::vector<TrackRows> lists = TrackLists(log);
    ASSERT_EQ(lists.size(), 1u) << Tail();
    EXPECT_TRUE(Listed(lists[0], "*test1-flat*"));
    EXPECT_TRUE(Listed(lists[0], "Test1-Flat"));
}

// The preview camera saves the loaded track's view while the page shows that track: the
// page's picture is the new view at once.
TEST_F(TrackListPageProgramTest, SavedPreviewViewShowsOnThePageAtOnce)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPrv");
    const fs::path view = trk / "preview" / "view.jpg";
    ASSERT_TRUE(fs::is_regular_file(view)) << "the shipped track has its view";
    const auto before = fs::last_write_time(view);
    Press("track_preview_reload.press", {"CI=1"}, false);

    ASSERT_NE(fs::last_write_time(view), before) << "the preview camera wrote the view" << Tail();
    EXPECT_NE(log.find("Preview view reloaded: "), std::string::npos) << Tail();
    const auto sets = RectSets();
    ASSERT_EQ(sets.size(), 1u) << Tail();
    ASSERT_TRUE(sets[0].count("TrackImg0")) << Tail();
    const Rect r = sets[0].at("TrackImg0");

    e2e::PngReader png;
    const e2e::Picture a = png.Load(User() / "prv_before.png"), b = png.Load(User() / "prv_after.png");
    ASSERT_GT(a.img.getWidth(), 0u);
    ASSERT_EQ(a.img.getWidth(), b.img.getWidth());
    // The page's picture changed; the page around it did not.
    int n = 0, differ = 0;
    for (int y = r.top + 2; y < r.top + r.height - 2; y += 3)
        for (int x = r.left + 2; x < r.left + r.width - 2; x += 3, ++n)
            differ += std::abs(a.Lum(uint32_t(x), uint32_t(y)) - b.Lum(uint32_t(x), uint32_t(y))) > 0.05f;
    ASSERT_GT(n, 100);
    EXPECT_GT(float(differ) / float(n), 0.2f) << differ << " of " << n;
}
