/*
 * Checks the career scoring rules on plain values, without files. Stage times become places and
 * points, stages are summed into a challenge, and JudgeChallenge compares the sums with the limits
 * to give a pass, a prize level and a text for the end screen. Needed values, colours and prize
 * texts are also tested alone, since the verdict builds on the same levels.
 */
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "common/career/CareerScore.h"
#include <gtest/gtest.h>

using namespace vl;

// One percent slower costs a place and half a point of 10: 103 s is three percent over, so place 4
// and 10 - 1.5 = 8.5 points. Points stop at 0 and places at 30, so 130 s is not place 31.
TEST(CareerScore, PlaceAndPointsFromTimes)
{
    // best 100 s, magic 0.01: one place per percent slower
    const struct
    {
        // With k = 0.96, 100 s scores like 96 s: four percent faster, 10 + 4 * 0.5 = 12 points.
        float t, best, k;
        bool standing;
        int pos;
        float points;
    } cases[] = {
        {100, 100, 1, true, 1, 10.f},   {99, 100, 1, false, 1, 10.f}, // a flying lap gets a second more
        {101, 100, 1, true, 2, 9.5f},   {103, 100, 1, true, 4, 8.5f},  {95, 100, 1, true, 1, 12.5f}, // no cap
        {120, 100, 1, true, 21, 0.f},   {130, 100, 1, true, 30, 0.f},  {500, 100, 1, true, 30, 0.f},
        {100, 100, 0.96f, true, 1, 12.f}, // a slow car's factor helps
        {100, 100, 0.f, true, 1, 10.f},   // no factor: scored as a plain car, not divided away
        {100, 0, 1, true, 1, 0.f},        // no best time: nothing to score against, no NaN
    };
    for (const auto& c : cases)
    {
        const PositionResult r = PositionFromTime(c.t, c.best, c.k, c.standing, 0.01f);
        EXPECT_EQ(r.pos, c.pos) << c.t << " k " << c.k;
        EXPECT_NEAR(r.points, c.points, 1e-3) << c.t << " k " << c.k;
    }
    EXPECT_FLOAT_EQ(StageBestTime(40, 2), 80.f);
    EXPECT_FLOAT_EQ(StageBestTime(0, 3), 30.f); // a track without a time: 10 s a lap
    // Zero laps count as one; a best time of 0 would leave nothing to score against.
    EXPECT_FLOAT_EQ(StageBestTime(40, 0), 40.f);
}

TEST(CareerScore, ChampionshipRules)
{
    EXPECT_FLOAT_EQ(ChampPassPoints("normal"), 5.f);
    EXPECT_FLOAT_EQ(ChampPassPoints("easy"), 2.f);
    // The comparison is case-sensitive, so "Normal" gets the same 2 points as "easy".
    EXPECT_FLOAT_EQ(ChampPassPoints("Normal"), 2.f);
    // The pairs lie on both sides of each step, 2 to 3 and 5 to 6; 20 and -4 show that far values
    // stay within 0 to 2.
    const int prizeOf[][2] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 2}, {20, 2}, {-4, 0}};
    for (auto [d, p] : prizeOf) EXPECT_EQ(ChampPrize(d), p) << d;
    // Outside 1 to 5 the result falls back to cell 0.
    const int cellOf[][2] = {{0, 0}, {1, 1}, {5, 5}, {6, 0}, {7, 0}, {12, 0}, {-1, 0}};
    for (auto [t, c] : cellOf) EXPECT_EQ(ChampCupCell(t), c) << t;
    EXPECT_FLOAT_EQ(MeanScore({10, 8, 6, 4}), 7.f);
    EXPECT_FLOAT_EQ(MeanScore({}), 0.f);
}

TEST(CareerScore, PrizeLevels)
{
    Challenge c;
    // The top level needs the average itself. Each level below eases points by factor, 8, 6.5, 5,
    // and places by twice the factor, 3, 6, 9.
    c.avgPoints = 8, c.avgPos = 3, c.factor = 1.5f, c.prizes = 2;
    const float points[] = {5.f, 6.5f, 8.f}, places[] = {9.f, 6.f, 3.f};
    const char* colours[] = {"#D0B050", "#D8D8D8", "#E8E050"};
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_FLOAT_EQ(PrizePointsNeeded(c, j), points[j]);
        EXPECT_FLOAT_EQ(PrizePosNeeded(c, j), places[j]);
        EXPECT_EQ(PrizeLevelColour(j, 2), colours[j]);
    }
    EXPECT_EQ(PrizeLevelColour(0, 1), "#D8D8D8"); // one prize: its two levels in the upper colours
    EXPECT_EQ(PrizeLevelColour(1, 1), "#E8E050");
    // PrizeText counts from 1, with 0 for no prize, while the levels above count from 0.
    EXPECT_EQ(PrizeText(0), "");
    EXPECT_EQ(PrizeText(1), "#D0B050#{Bronze}");
    EXPECT_EQ(PrizeText(3), "#E8E050#{Gold}");
}

TEST(CareerScore, StageLimits)
{
    ChallengeTrack s;
    s.passTime = 60, s.passPos = 3;
    std::vector<std::string> log;
    // All limits that are set must be met, so a good time does not make up for place 4.
    EXPECT_FALSE(ChallengeStagePassed(s, 59, 9, 4, log)); // time met, place not
    EXPECT_EQ(log[0], "]] TotTime: 0:59.00  Needed: 1:00.00  Passed: yes");
    EXPECT_EQ(log[1], "]] Pos: 4  Needed: 3  Passed: no");
    EXPECT_EQ(log.back(), "]] Passed total: no");
    log.clear();
    // Limits are inclusive: exactly 60 s and place 3 pass.
    EXPECT_TRUE(ChallengeStagePassed(s, 60, 0, 3, log));
    EXPECT_TRUE(ChallengeStagePassed(ChallengeTrack{}, 1000, 0, 30, log)); // no limits: passes
}

namespace
{
// JudgeChallenge works on the entry's sums, so SumChallenge has to run after the stages are in
// place.
ChallengeProgress Finished(std::vector<ChallengeTrackProgress> stages)
{
    ChallengeProgress e;
    e.tracks = std::move(stages);
    SumChallenge(e);
    return e;
}
} // namespace

TEST(CareerScore, ChallengeVerdicts)
{
    const struct
    {
        // -1 switches a limit off, so most rows judge by a single one.
        float totalTime, avgPoints, avgPos, factor;
        int prizes;
        std::vector<ChallengeTrackProgress> stages;
        bool passed;
        int prize;
    } cases[] = {
        // places 2, 3, 4: average 3; needed 6, 4, 2 -> levels 0 and 1
        {-1, -1, 2, 1, 2, {{9, 50, 2}, {8, 50, 3}, {7, 50, 4}}, true, 1},
        // points 7.5 against 6, 7, 8
        {-1, 8, -1, 1, 2, {{7.5f, 50, 3}, {7.5f, 50, 3}}, true, 1},
        {-1, 8, -1, 1, 2, {{5.f, 50, 3}}, false, -1},
        // total time alone: the lowest prize, as the cup shown says
        {120, -1, -1, 1, 2, {{1, 50, 9}, {1, 60, 9}}, true, 0},
        {100, -1, -1, 1, 2, {{1, 50, 9}, {1, 60, 9}}, false, -1},
        // time missed although the places would win gold
        {100, -1, 10, 1, 2, {{9, 60, 1}, {9, 60, 1}}, false, -1},
        {-1, -1, 2, 1, 2, {{9, 50, 1}}, true, 2},
    };
    for (const auto& c : cases)
    {
        Challenge ch;
        ch.totalTime = c.totalTime, ch.avgPoints = c.avgPoints, ch.avgPos = c.avgPos, ch.factor = c.factor;
        ch.prizes = c.prizes;
        std::vector<std::string> log;
        // The two stages of 50 and 60 s add up to 110: within 120, but over 100, which gives no
        // prize. A missed total time outweighs any places.
        const ChallengeVerdict v = JudgeChallenge(ch, Finished(c.stages), log);
        EXPECT_EQ(v.passed, c.passed) << log.back();
        EXPECT_EQ(v.prize, c.prize) << log.back();
    }
}

TEST(CareerScore, ChallengeEndTextListsLevels)
{
    Challenge ch;
    ch.avgPos = 2, ch.factor = 1, ch.prizes = 2;
    std::vector<std::string> log;
    const ChallengeVerdict v = JudgeChallenge(ch, Finished({{9, 50, 2}, {8, 50, 3}, {7, 50, 4}}), log);
    // Colour tags run straight into the numbers: "#D0B0506.0" is #D0B050 followed by 6.0.
    EXPECT_NE(v.criteria.find("#{TBPosition}:  3.00   /  #D0B0506.0  #D8D8D84.0  #E8E0502.0   #00FF00#{Passed}"),
              std::string::npos)
        << v.criteria;
    // The object is reused, so the place limit must be switched off. Points are listed from the
    // top level down, places from the lowest level up.
    ch.avgPos = -1, ch.avgPoints = 8;
    const ChallengeVerdict p = JudgeChallenge(ch, Finished({{7.5f, 50, 3}}), log);
    EXPECT_NE(p.criteria.find("/  #E8E0508.0  #D8D8D87.0  #D0B0506.0"), std::string::npos) << p.criteria;
}
