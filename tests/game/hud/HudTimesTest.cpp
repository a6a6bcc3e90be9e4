/*
 * Checks the texts the race HUD shows: lap times with their gaps, positions and points, collection
 * lists, and the finish places of a networked race. The time tests start from one PlainRace input,
 * change the fields that matter and compare the strings from BuildTimesTexts, colour tags
 * included. The other helpers are called directly with small inputs. The places test calls
 * UpdateNetPlaces repeatedly on one car list, because places are written into that list and
 * messages age from call to call.
 */
#include "game/hud/HudPlaces.h"
#include "game/hud/HudTimes.h"
#include <gtest/gtest.h>

namespace
{
TimesInput PlainRace()
{
    // Fields not set here keep their TimesInput defaults, so a test that needs a last lap, a
    // checkpoint or multi sets it itself. Changing a number here shifts the expected texts of
    // several tests, as well as CarTrk below.
    TimesInput in;
    in.lapsDone = 2;
    in.numLaps = 3;
    in.lapTime = 12.34f;
    in.trackTime = 60.f;
    in.magic = 1.f;
    in.carFactor = 1.f;
    in.refTimes = {0.f, 30.f, 45.f};
    in.refTotal = 60.f;
    in.progressPercent = 42.4f;
    return in;
}
// carTrk = (60 * 1 + 60) / 1
constexpr float CarTrk = 120.f;
} // namespace

TEST(HudTimes, LapResultShowsTheGapToTheReference)
{
    // The gap is the last lap minus CarTrk: 122.5 s gives +2.5 in the slower colour, 118.8 s gives
    // -1.2 in the faster one.
    const struct
    {
        float last;
        const char* gap;
    } cases[] = {{CarTrk + 2.5f, "  #80E0FF+2.5\n"}, {CarTrk - 1.2f, "  #60FF60-1.2\n"}};
    for (const auto& c : cases)
    {
        TimesInput in = PlainRace();
        in.lastLap = c.last;
        in.bestLap = c.last;
        const TimesTexts t = BuildTimesTexts(in);
        // rfind with position 0 can match only at the start, so this is a prefix test; the tests
        // below use it the same way.
        EXPECT_EQ(t.lap.rfind("#D0E8FF#{TBLapResults}\n#80C8FF", 0), 0u) << t.lap;
        EXPECT_NE(t.lap.find(c.gap), std::string::npos) << t.lap;
    }
}

TEST(HudTimes, WithoutReferenceTimesPositionAndPointsAreDashes)
{
    TimesInput in = PlainRace();
    // With a track time of 0 there is nothing to compare with, so the time, position and points
    // each become dashes instead of numbers.
    in.trackTime = 0;
    in.checkpoint = -1;
    const TimesTexts t = BuildTimesTexts(in);
    EXPECT_EQ(t.times, "\n#80E080-:--.--\n#D0D040--\n#F0A040--");
    EXPECT_NE(t.lap.find("\n#D0D040--\n#F0A040--"), std::string::npos);
    // No last lap: the time line has no gap.
    EXPECT_NE(t.lap.find("\n#80C8FF-:--.--\n"), std::string::npos);
}

TEST(HudTimes, SinglePlayerBoxHasNoLapLine)
{
    TimesInput in = PlainRace();
    const TimesTexts t = BuildTimesTexts(in);
    // Without multi the lap line is empty but its line break stays, so the time keeps its row
    // beside the labels.
    EXPECT_EQ(t.box.rfind("\n#A0E0E0"
                          "0:12.34",
                          0),
              0u)
        << t.box;
    // The tail is 11 characters: a line break, a 7-character colour tag and "42%". The 42.4 of
    // PlainRace is shown without its fraction.
    EXPECT_EQ(t.box.substr(t.box.size() - 11), "\n#E0B09042%");

    // The lap shown is the one being driven: 2 laps done of 3 reads "3 / 3".
    in.multi = true;
    EXPECT_EQ(BuildTimesTexts(in).box.rfind("#A0E0D03 / 3\n#A0E0E0", 0), 0u);
}

TEST(HudTimes, AheadOfTheReferencePaceIsGreen)
{
    TimesInput in = PlainRace();
    in.checkpoint = 1;       // reference 30 s of 60 s: half the car's lap, 60 s
    in.progressTime = 58.5f; // 1.5 s ahead
    const TimesTexts t = BuildTimesTexts(in);
    EXPECT_NE(t.box.find("0:12.34  #60FF60-1.5"), std::string::npos) << t.box;
    // Once a checkpoint has been passed, the predicted time, position and points are all known, so
    // no dashes remain.
    EXPECT_EQ(t.times.find("--"), std::string::npos);
}

TEST(HudTimes, AGhostOfNoLengthStillPredictsButShowsNoPace)
{
    TimesInput in = PlainRace();
    in.checkpoint = 1;
    in.progressTime = 58.5f;
    // A total of 0 cannot serve as a divisor for the pace. The gap is left out, while the
    // prediction in t.times still appears.
    in.refTotal = 0.f;
    const TimesTexts t = BuildTimesTexts(in);
    EXPECT_EQ(t.times.find("--"), std::string::npos) << t.times;
    EXPECT_NE(t.box.find("0:12.34\n#80E080"), std::string::npos) << t.box; // no gap after the lap time
    EXPECT_EQ(t.box.find("inf"), std::string::npos) << t.box;
    EXPECT_EQ(t.box.find("nan"), std::string::npos) << t.box;
}

TEST(HudTimes, PositionFromTimeRules)
{
    // x = ((t [+1]) * k - ref) / ref / magic
    const struct
    {
        float t, ref, k;
        bool first;
        int pos;
        float pts;
    } cases[] = {
        {60, 60, 1, true, 1, 10.f},  {65.99f, 60, 1, true, 1, 9.95f}, {90, 60, 1, true, 1, 9.75f},
        {59, 60, 1, false, 1, 10.f}, {660, 60, 1, true, 11, 5.f},     {6000, 60, 1, true, 30, 0.f},
    };
    // The expected values fit 1 s being added when first is false: 59 + 1 = 60 gives x = 0. Points
    // fit 10 - x / 2, so 90 s has x = 0.5 and 9.75 points, and 660 s has x = 10, place 11 and 5
    // points. At 6000 s x is 99, where the place stops at 30 and the points at 0.
    for (const auto& c : cases)
    {
        const PositionResult r = PositionFromTime(c.t, c.ref, c.k, c.first, 1.f);
        EXPECT_EQ(r.pos, c.pos) << c.t;
        EXPECT_NEAR(r.points, c.pts, 1e-3) << c.t;
    }
}

TEST(HudTimes, LabelsByRaceKind)
{
    // The first flag fills the lap line and the second swaps in the collection labels. With
    // neither, the first line stays empty, matching the box text without multi.
    EXPECT_EQ(TimesLabels(false, false).rfind("\n#A0E0E0#{TBTime}", 0), 0u);
    EXPECT_EQ(TimesLabels(true, false).rfind("#90D0C0#{TBLap}\n#A0E0E0#{TBTime}", 0), 0u);
    EXPECT_EQ(TimesLabels(true, true),
              "#80B0D0#{Prize}\n#C080FF#{Collection}\n#A0E0E0#{TBTime}\n#80E0E0#{TBBest}");
    EXPECT_EQ(LapLabels().substr(0, 17), "\n#80C0F0#{TBLast}");
}

TEST(HudTimes, CollectionTexts)
{
    // Metres are rounded to a whole number and padded to four columns, so 25 and 2500 line up in
    // the list.
    EXPECT_EQ(CollectLine(3, 25.4f), "#A0FF20 3:   25 m");
    EXPECT_EQ(CollectionTimesText("P", 2, 5, 0, 0), "P\n#D0B0FF2 / 5\n#A0E0E0-:--.--\n#80E0E0-:--.--");
}

TEST(HudTimes, PeerNamesCannotInjectTags)
{
    // A hash sign starts a colour or a language tag in these texts, so it is doubled to show as
    // itself. A line break becomes a space, which keeps a name on its own row.
    EXPECT_EQ(EscapeTags("Ann"), "Ann");
    EXPECT_EQ(EscapeTags("#FF0000red#{Gold}"), "##FF0000red##{Gold}");
    EXPECT_EQ(EscapeTags("a\nb"), "a b");
}

TEST(HudTimes, NearestGemsListedNearestFirst)
{
    auto gem = [](int index, float x, float z)
    {
        NearGem g;
        g.index = index, g.pos[0] = x, g.pos[2] = z;
        return g;
    };
    const float car[3] = {0, 0, 0};
    // The distances are 500, 2, 50, 2 and 2500 m, so the cut to three drops gems 0 and 12. Gem 7
    // is the 30-40-50 triangle.
    const std::vector<NearGem> gems{gem(0, 500, 0), gem(4, 0, 2), gem(7, -30, 40), gem(9, 0, -2), gem(12, 2500, 0)};
    const std::vector<NearGem> near = NearestGems(car, gems, 3);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[0].index, 4); // as near as gem 9: the scene's order stays
    EXPECT_EQ(near[1].index, 9);
    EXPECT_EQ(near[2].index, 7);
    EXPECT_FLOAT_EQ(near[2].distance, 50.f);
    // The colour follows the distance: 2 m, 50 m and 2500 m each get their own. Two line breaks
    // lead the list and none ends it.
    EXPECT_EQ(CollectListText(near), "\n\n#20FFFF 4:    2 m\n#20FFFF 9:    2 m\n#FFFF20 7:   50 m");

    // two left: two lines (the third arrow has nothing to point at)
    const std::vector<NearGem> two = NearestGems(car, {gem(1, 0, 2500), gem(2, 0, 1)}, 3);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(CollectListText(two), "\n\n#20FFFF 2:    1 m\n#4080C0 1: 2500 m");
    EXPECT_EQ(CollectListText({}), "\n");
}

TEST(HudTimes, CollectionPrizeLine)
{
    EXPECT_EQ(CollectPrizeLine(-1), "#F08020#{DidntPass}");
    EXPECT_EQ(CollectPrizeLine(0), "#D0B050#{Bronze}");
    EXPECT_EQ(CollectPrizeLine(2), "#E8E050#{Gold}");
    // -2 and -1 are different states: -2 gives no text at all, -1 says the prize was missed.
    EXPECT_EQ(CollectPrizeLine(-2), ""); // still running
}

TEST(HudPlaces, FinishedCarsGetPlacesAndAFourSecondMessage)
{
    auto car = [](const std::string& nick, int laps, float total, int timer)
    {
        NetPlaceCar c;
        c.nick = nick, c.lapsDone = laps, c.totalTime = total, c.timerIndex = timer;
        return c;
    };
    // Cy has the lowest total time but only 2 of the 3 laps, so the time must not earn a place.
    std::vector<NetPlaceCar> cars{car("Ann", 3, 200, 0), car("#FF0000Bo#{Gold}", 3, 180, 1), car("Cy", 2, 150, 2),
                                  car("Di", 3, 190, 3)};
    cars[1].colour = Ogre::ColourValue(2.f, -1.f, 0.5f); // out of range from a peer
    NetPlaceWords w;
    w.finished = "finished, place";
    // Finished cars are ranked by total time: 180, 190, 200. The vector keeps its order and only
    // the place fields change; the sorted order appears in p.rows, with the unfinished car last.
    const NetPlaces p = UpdateNetPlaces(cars, 3, 0.2f, w);
    EXPECT_EQ(cars[1].place, 1);
    EXPECT_EQ(cars[3].place, 2);
    EXPECT_EQ(cars[0].place, 3); // finishing 3rd
    EXPECT_EQ(cars[2].place, 0); // still driving
    EXPECT_TRUE(p.showEnd);
    EXPECT_EQ(p.text, "##FF0000Bo##{Gold} finished, place: 1\nDi finished, place: 2\nAnn finished, place: 3\n");
    ASSERT_EQ(p.rows.size(), 4u);
    // Each colour channel is limited to 0..1 before it becomes hex: 2 gives ff, -1 gives 00 and
    // 0.5 gives 7f. Unlimited values would break the six-digit tag.
    EXPECT_EQ(p.rows[0][1], "#ff007f1");
    EXPECT_EQ(p.rows[0][2], "#ff007f##FF0000Bo##{Gold}");
    EXPECT_EQ(p.rows[3][1], "#ffffff--");
    EXPECT_EQ(p.rows[3][3], "#ffffff-:--.--");
    EXPECT_EQ(p.rows[3][5], "#ffffff2");

    // The places stand: no new message; the old ones run out after 4 s.
    NetPlaces later = UpdateNetPlaces(cars, 3, 2.f, w);
    EXPECT_FALSE(later.showEnd);
    EXPECT_NE(later.text.find("Ann finished, place: 3"), std::string::npos);
    // The messages are still there after 2 s and must be gone after 6 s; the text at 4 s is not
    // checked.
    later = UpdateNetPlaces(cars, 3, 2.f, w);
    later = UpdateNetPlaces(cars, 3, 2.f, w);
    EXPECT_EQ(later.text, "");
    w.waiting = "Waiting for others";
    // The whole text is compared, so this has to come after the finish messages have run out.
    EXPECT_EQ(UpdateNetPlaces(cars, 3, 0.2f, w).text, "Waiting for others...\n");
}
