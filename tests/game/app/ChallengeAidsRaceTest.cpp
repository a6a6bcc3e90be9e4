// A challenge's rules decide which driving aids its race shows: the track map, the
// checkpoint arrow and beam, the track's ghost car, the pace notes and the trail.
// The game reads a copy of the shipped challenges in which the first one (every aid
// allowed) is repeated with one rule off each (ABS and traction control too); every copy is started from the
// challenges page, and its race lacks exactly that aid. A race outside the
// challenges on the same track shows all of them.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/gui/MultiList2.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include "game/hud/Hud.h"
#include "vehicle/Car.h"
#include "common/road/SplineRoad.h"
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMovableObject.h>
#include <OgreSubEntity.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
struct Aids
{
    bool minimap, arrow, beam, trackGhost, paceNotes, trail, abs, tcs;
    bool operator==(const Aids& o) const
    {
        return minimap == o.minimap && arrow == o.arrow && beam == o.beam && trackGhost == o.trackGhost &&
               paceNotes == o.paceNotes && trail == o.trail && abs == o.abs && tcs == o.tcs;
    }
};
std::ostream& operator<<(std::ostream& os, const Aids& a)
{
    return os << "minimap " << a.minimap << " arrow " << a.arrow << " beam " << a.beam << " trackGhost "
              << a.trackGhost << " paceNotes " << a.paceNotes << " trail " << a.trail << " abs " << a.abs << " tcs "
              << a.tcs;
}

// The rule turned off in a copy, and what its race then shows.
struct RuleOff
{
    const char* rule;
    Aids shown;
};
const RuleOff Rules[] = {
    {"minimap", {false, true, true, true, true, true, true, true}},
    {"chkArrow", {true, false, true, true, true, true, true, true}},
    {"chkBeam", {true, true, false, true, true, true, true, true}},
    {"trkGhost", {true, true, true, false, true, true, true, true}},
    {"pacenotes", {true, true, true, true, false, true, true, true}},
    {"trail", {true, true, true, true, true, false, true, true}},
    {"abs", {true, true, true, true, true, true, false, true}},
    {"tcs", {true, true, true, true, true, true, true, false}},
};
const Aids All{true, true, true, true, true, true, true, true};

bool Visible(Ogre::SceneNode* n)
{
    return n && n->numAttachedObjects() > 0 && n->getAttachedObject(0)->getVisible();
}

// What the race on screen shows, read from the game's own objects.
Aids Shown(const App& app)
{
    Aids a{};
    a.minimap = app.hud && Visible(app.hud->huds[0].miniNode);
    a.arrow = app.hud && app.hud->chkArrows[0].Exists();
    a.beam = !app.cars.empty() && app.cars[0]->ndBeam != nullptr;
    a.trackGhost = std::any_of(app.cars.begin(), app.cars.end(),
                               [](const auto& m) { return m && m->type == CMT_TrackGhostCar; });
    a.paceNotes = app.sc && app.sc->pace[0] != nullptr;
    a.trail = app.sc && app.sc->trail[0] != nullptr;
    const CAR* car = app.cars.empty() ? nullptr : app.cars[0]->car;
    a.abs = car && car->dynamics.IsAbsOn();
    a.tcs = car && car->dynamics.IsTcsOn();
    return a;
}

// The trail is drawn with its own vertex-coloured material, not the default white.
void ExpectTrailMaterial(const SplineRoad& trail)
{
    ASSERT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("trailRoad"));
    int items = 0;
    for (const RoadSeg& seg : trail.vSegs)
        for (const RoadSegSlot& slot : seg.road)
            if (slot.it)
                for (unsigned i = 0; i < slot.it->getNumSubEntities(); ++i, ++items)
                    EXPECT_EQ(slot.it->getSubEntity(i)->getMaterialName(), "trailRoad");
    EXPECT_GT(items, 0) << "the trail has drawn parts";
}

// The shipped data with its own challenges file: the first challenge, then one copy of
// it per rule with that rule off, then the shipped ones. Returns the data folder.
fs::path DataWithChallengeCopies(const fs::path& home)
{
    const fs::path shipped = fs::path(VL_SOURCE_DIR) / "data", data = home / "data";
    fs::create_directories(data / "config");
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "config") fs::create_directory_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(shipped / "config"))
        if (e.path().filename() != "challenges.xml") fs::create_symlink(e.path(), data / "config" / e.path().filename());

    const std::string xml = gamerun::ReadText(shipped / "config" / "challenges.xml");
    const size_t begin = xml.find("<challenge "), end = xml.find("</challenge>", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string first = xml.substr(begin, end + 12 - begin);
    std::string copies;
    for (const RuleOff& r : Rules)
    {
        const std::string on = std::string(" ") + r.rule + "=\"1\"";
        std::string c = first;
        const size_t at = c.find(on);
        if (at == std::string::npos) return {}; // the first challenge must allow every aid
        c.replace(at, on.size(), std::string(" ") + r.rule + "=\"0\"");
        c.insert(c.find('"') + 1, std::string("No ") + r.rule + " ");
        copies += c + "\n    ";
    }
    std::string out = xml;
    out.insert(end + 12, "\n    " + copies);
    std::ofstream(data / "config" / "challenges.xml") << out;
    return data;
}

class ChallengeAids : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_challaids_" + std::to_string(::getpid()));
        fs::remove_all(home);
    }
    void TearDown() override
    {
        ::unsetenv("VELLORA3_DATA_ROOT");
        if (!HasFailure()) fs::remove_all(home);
    }
    std::string Tail() const { return gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"), 3000); }
    template <class F> bool FramesUntil(e2e::InProcessGame& game, int most, F done)
    {
        for (int i = 0; i < most; ++i)
        {
            game.Frame(1.0 / 30.0);
            if (done()) return true;
        }
        return false;
    }
    bool LoadedRace(e2e::InProcessGame& game)
    {
        App& app = game.app();
        const bool ok = FramesUntil(game, 900, [&] { return !app.loading && app.RaceStarted(); });
        for (int i = 0; ok && i < 5; ++i) game.Frame(1.0 / 30.0); // the trail's and map's first updates
        return ok;
    }
    fs::path home;
};
} // namespace

TEST_F(ChallengeAids, EachRuleOffTakesItsAidFromTheChallengesRace)
{
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "challenge_aids.cfg"));
    const fs::path data = DataWithChallengeCopies(home);
    ASSERT_FALSE(data.empty()) << "the shipped challenges file has no challenge with hud rules";
    ::setenv("VELLORA3_DATA_ROOT", data.c_str(), 1);
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    ASSERT_TRUE(FramesUntil(game, 60, [&] { return app.gui->liChalls && app.gui->liChalls->getItemCount() > 0; }))
        << Tail();

    // Outside the challenges every aid is there.
    app.gui->ClearCareerEvent();
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(LoadedRace(game)) << Tail();
    EXPECT_EQ(Shown(app), All) << "a single race";
    ExpectTrailMaterial(*app.sc->trail[0]);

    for (size_t k = 0; k < std::size(Rules); ++k)
    {
        SCOPED_TRACE(Rules[k].rule);
        MyGUI::MultiList2* list = app.gui->liChalls;
        const int id = int(k) + 2; // the list's rows carry the challenge index + 1; the copies follow the first
        size_t row = MyGUI::ITEM_NONE;
        for (size_t r = 0; r < list->getItemCount(); ++r)
            if (const int* d = list->getSubItemDataAt<int>(0, r, false); d && *d == id) row = r;
        ASSERT_NE(row, MyGUI::ITEM_NONE) << "the copy is not on the challenges page";
        list->setIndexSelected(row);
        app.gui->ChallStart();
        ASSERT_EQ(app.pSet->game.chall_num, id - 1);
        ASSERT_TRUE(LoadedRace(game)) << Tail();
        EXPECT_EQ(Shown(app), Rules[k].shown);
        // The volume slider applies every setting anew: the rules still stand.
        app.gui->OnVolMaster(nullptr);
        EXPECT_EQ(Shown(app), Rules[k].shown) << "after the settings were applied again";
    }
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("Race aids: minimap 1 arrow 1 beam 1 trackGhost 1 paceNotes 1 trail 0 abs 1 tcs 1"),
              std::string::npos);
}
