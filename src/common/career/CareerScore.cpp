/*
 * Turns driving times into positions, points and prizes. PositionFromTime scores one drive against
 * a best time, ChallengeStagePassed checks a stage against its own limits, and SumChallenge folds
 * the stages into averages and a total time. JudgeChallenge reads those sums, so SumChallenge has
 * to run first. Both judging functions append their reasoning to the caller's log.
 */
#include "common/career/CareerScore.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "common/data/TracksIni.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <cmath>

namespace vl
{
namespace
{
// How far each prize level relaxes the limit, before the challenge's factor: level 0 is the
// easiest, level 2 the limit itself.
const float PosStep[3] = {4.f, 2.f, 0.f}, PointsStep[3] = {2.f, 1.f, 0.f};
const char* const MedalColours[3] = {"#D0B050", "#D8D8D8", "#E8E050"};

int Level(int j) { return std::clamp(j, 0, 2); }
const char* Yes(bool b) { return b ? "yes" : "no"; }
std::string PassedText(bool ok) { return ok ? "  #00FF00#{Passed}" : "  #FF8000#{DidntPass}"; }
} // namespace

// x measures how far the drive is behind the best time, in steps of magic. With time 150 from a
// standing start, best 100, k 1 and magic 0.25, x is 0.5 / 0.25 = 2, giving 9 points and position
// 3. Points reach 0 at x = 20 and pass 10 for a drive faster than the best; positions stop at 30.
PositionResult PositionFromTime(float time, float best, float k, bool standingStart, float magic)
{
    PositionResult r;
    if (!(best > 0.f) || magic == 0.f) return r; // no best time: nothing to score against
    if (!(k > 0.f)) k = 1.f;                      // a car without a factor scores as a plain one
    const float x = ((standingStart ? time : time + 1.f) * k - best) / best / magic;
    r.points = std::max(0.f, (20.f - x) * 0.5f);
    r.pos = x < 1.f ? 1 : int(std::min(std::floor(x + 1.f), 30.f));
    return r;
}

float StageBestTime(float trackLapTime, int laps)
{
    // A lap time under one second counts as 10, so the result can't be zero: 0.5 over 3 laps gives
    // 30.
    return (trackLapTime < 1.f ? 10.f : trackLapTime) * float(std::max(laps, 1));
}

float ChampPassPoints(const std::string& simMode) { return simMode == "normal" ? 5.f : 2.f; }
// Integer division: difficulty 3 to 5 gives 1, and 6 or more gives 2.
int ChampPrize(int difficulty) { return std::clamp(difficulty / 3, 0, 2); }
int ChampCupCell(int type)
{
    // Types outside the table are clamped to its ends, and both ends hold cell 0.
    static const int cells[8] = {0, 1, 2, 3, 4, 5, 0, 0};
    return cells[std::clamp(type, 0, 7)];
}

float MeanScore(const std::vector<float>& points)
{
    if (points.empty()) return 0.f;
    float sum = 0.f;
    for (float x : points) sum += x;
    return sum / float(points.size());
}

// A lower position is better, so easier levels add to the limit: avgPos 2 with factor 0.5 needs 4,
// 3 and 2 for levels 0, 1 and 2. Points are better when higher, so there the step is subtracted.
float PrizePosNeeded(const Challenge& c, int j) { return c.avgPos + PosStep[Level(j)] * c.factor; }
float PrizePointsNeeded(const Challenge& c, int j) { return c.avgPoints - PointsStep[Level(j)] * c.factor; }
// Shifted so that the highest level offered gets the last colour: with prizes 1, level 0 takes
// colour 1 and level 1 colour 2.
std::string PrizeLevelColour(int j, int prizes) { return MedalColours[Level(j + 2 - prizes)]; }

std::string PrizeText(int prize)
{
    static const char* const tags[3] = {"#{Bronze}", "#{Silver}", "#{Gold}"};
    // Counts from 1, while JudgeChallenge numbers its prizes from 0.
    if (prize < 1 || prize > 3) return "";
    return std::string(MedalColours[prize - 1]) + tags[prize - 1];
}

bool ChallengeStagePassed(const ChallengeTrack& s, float t, float p, int r, std::vector<std::string>& log)
{
    // A limit of 0 or less is switched off. All active limits must hold, and a stage without any
    // is passed.
    bool ok = true;
    if (s.passTime > 0.f)
    {
        ok = t <= s.passTime;
        log.push_back("]] TotTime: " + TimeToStr(t) + "  Needed: " + TimeToStr(s.passTime) + "  Passed: " + Yes(ok));
    }
    if (s.passPoints > 0.f)
    {
        const bool k = p >= s.passPoints;
        ok = ok && k;
        log.push_back("]] Points: " + FloatToStr(p, 1, 4) + "  Needed: " + FloatToStr(s.passPoints, 1, 4) +
                      "  Passed: " + Yes(k));
    }
    if (s.passPos > 0)
    {
        const bool k = r <= s.passPos;
        ok = ok && k;
        log.push_back("]] Pos: " + std::to_string(r) + "  Needed: " + std::to_string(s.passPos) +
                      "  Passed: " + Yes(k));
    }
    log.push_back(std::string("]] Passed total: ") + Yes(ok));
    return ok;
}

void SumChallenge(ChallengeProgress& e)
{
    float p = 0.f, n = 0.f, t = 0.f;
    for (const ChallengeTrackProgress& s : e.tracks) p += s.p, n += float(s.n), t += s.t;
    // At least 1, so a challenge without stages gives zeros instead of a division by zero. The
    // time stays a sum.
    const float m = float(std::max<size_t>(e.tracks.size(), 1));
    e.p = p / m, e.n = n / m, e.t = t;
}

ChallengeVerdict JudgeChallenge(const Challenge& c, const ChallengeProgress& e, std::vector<std::string>& log)
{
    ChallengeVerdict v;
    bool averages = false; // a prize comes from the average criteria
    std::string& txt = v.criteria;
    if (c.totalTime > 0.f)
    {
        const bool ok = e.t <= c.totalTime;
        v.passed = ok;
        log.push_back("]] TotalTime: " + TimeToStr(e.t) + "  Needed: " + TimeToStr(c.totalTime) + "  Passed: " + Yes(ok));
        txt += "#D8C0FF#{TBTime}: " + TimeToStr(e.t) + "   /  " + TimeToStr(c.totalTime) + PassedText(ok) + "\n";
    }
    if (c.avgPos > 0.f)
    {
        averages = true;
        // With prizes -1 the loop below does not run, so the verdict so far is carried on.
        // Otherwise level 0, the easiest, decides whether this criterion is passed.
        bool ok0 = c.prizes < 0 ? v.passed : false;
        std::string vals;
        for (int j = 0; j <= c.prizes; ++j)
        {
            const float need = PrizePosNeeded(c, j);
            const bool ok = e.n <= need;
            // The prize is the highest level reached by either average, while passing needs each
            // active criterion.
            if (ok) v.prize = std::max(v.prize, j);
            if (j == 0) ok0 = ok;
            log.push_back("]] AvgPos: " + FloatToStr(e.n, 1, 4) + "  Needed: " + FloatToStr(need, 1, 4) +
                          "  Prize: " + std::to_string(j) + "  Passed: " + Yes(ok));
            vals += "  " + PrizeLevelColour(j, c.prizes) + FloatToStr(need, 1, 3);
        }
        txt += "#D8C0FF#{TBPosition}: " + FloatToStr(e.n, 2, 5) + "   /" + vals + " " + PassedText(ok0) + "\n";
        v.passed = v.passed && ok0;
    }
    if (c.avgPoints > 0.f)
    {
        averages = true;
        bool ok0 = c.prizes < 0 ? v.passed : false;
        std::string vals;
        for (int j = 0; j <= c.prizes; ++j)
        {
            const float need = PrizePointsNeeded(c, j);
            const bool ok = e.p >= need;
            if (ok) v.prize = std::max(v.prize, j);
            if (j == 0) ok0 = ok;
            log.push_back("]] AvgPoints: " + FloatToStr(e.p, 1, 4) + "  Needed: " + FloatToStr(need, 1, 4) +
                          "  Prize: " + std::to_string(j) + "  Passed: " + Yes(ok));
            vals = "  " + PrizeLevelColour(j, c.prizes) + FloatToStr(need, 1, 3) + vals; // highest first
        }
        txt += "#D8C0FF#{TBPoints}: " + FloatToStr(e.p, 2, 5) + "   /" + vals + " " + PassedText(ok0) + "\n";
        v.passed = v.passed && ok0;
    }
    else
        txt += "#C0E0FF#{TBPoints}: " + FloatToStr(e.p, 2, 5) + "\n";
    // Passed on limits that give no prize level (total time only): the lowest prize,
    // so that the stored result, the list and the cup shown all agree.
    if (v.passed && !averages) v.prize = 0;
    log.push_back(std::string("]] Passed total: ") + Yes(v.passed) + "  Prize: " + std::to_string(v.prize));
    // Done last because a level may have been reached although another criterion failed; the log
    // line above still shows that level.
    if (!v.passed) v.prize = -1;
    return v;
}
} // namespace vl
