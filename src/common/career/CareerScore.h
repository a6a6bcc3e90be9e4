#pragma once
#include <string>
#include <vector>

namespace vl
{
struct Challenge;
struct ChallengeTrack;
struct ChallengeProgress;

// Place (1..30) and points a time gives against the best time: one place per
// `magic` share slower than best x factor. A time driven at speed (not from a
// standing start) gets one second more.
struct PositionResult
{
    int pos = 1;
    float points = 0;
};
PositionResult PositionFromTime(float time, float best, float carFactor, bool standingStart, float magic);

// The best time of a stage: laps x the track's lap time, 10 s a lap when the track has none.
float StageBestTime(float trackLapTime, int laps);

//  championships
float ChampPassPoints(const std::string& simMode); // a stage needs these points
int ChampPrize(int difficulty);                     // 0..2
int ChampCupCell(int type);                         // cell of the end window's cup picture
float MeanScore(const std::vector<float>& points);

//  challenges: prize level j (0 lowest .. prizes)
float PrizePosNeeded(const Challenge& c, int j);
float PrizePointsNeeded(const Challenge& c, int j);
std::string PrizeLevelColour(int j, int prizes);
// The colour and language tag of a prize: 0 none, 1 bronze, 2 silver, 3 gold.
std::string PrizeText(int prize);

// A stage against its own limits; the log lines say which limit held.
bool ChallengeStagePassed(const ChallengeTrack& s, float time, float points, int pos, std::vector<std::string>& log);

// The whole challenge against its limits, from the finished progress (averages set).
struct ChallengeVerdict
{
    bool passed = true;
    int prize = -1;       // stored prize, -1 not passed
    std::string criteria; // end window lines, with language tags
};
ChallengeVerdict JudgeChallenge(const Challenge& c, const ChallengeProgress& e, std::vector<std::string>& log);
// Averages and total of the stage results.
void SumChallenge(ChallengeProgress& e);
} // namespace vl
