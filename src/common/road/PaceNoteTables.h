#pragma once
// Grading of turns into pace notes. Index g = 1..7 is the grade (7 the sharpest
// pass first); index 0 is only read as g - 1.
namespace pace
{
constexpr float TurnMin[8] = {0.02f, 0.06f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f}; // radians at the peak point
constexpr int ScanLen[8] = {10, 10, 10, 8, 8, 7, 7, 6};                         // pace points each way
constexpr int MinNeighbours[8] = {2, 2, 1, 1, 0, 0, 0, 0};                      // claimed beside the peak

constexpr float LongTurn = 60.f; // metres: longer turns use the long row and paler colours

// Turn rows, first match by summed angle wins: atlas column, then (row, hue, sat, bright)
// for short and for long turns.
struct TurnRow
{
    float minDeg;
    int column;
    int rowShort;
    float hS, sS, bS;
    int rowLong;
    float hL, sL, bL;
};
constexpr TurnRow TurnRows[8] = {
    {150.f, 6, 7, 0.0f, 1.f, 0.5f, 6, 0.0f, 0.7f, 0.7f},  // hairpin
    {120.f, 6, 7, 0.0f, 1.f, 1.f, 6, 0.05f, 0.5f, 1.f},   //
    {90.f, 5, 7, 0.05f, 1.f, 1.f, 6, 0.1f, 0.5f, 1.f},    //
    {60.f, 4, 7, 0.1f, 1.f, 1.f, 6, 0.15f, 0.5f, 1.f},    //
    {45.f, 3, 7, 0.15f, 1.f, 1.f, 6, 0.2f, 0.5f, 1.f},    //
    {30.f, 2, 7, 0.2f, 1.f, 1.f, 6, 0.25f, 0.5f, 1.f},    //
    {15.f, 1, 7, 0.25f, 1.f, 1.f, 6, 0.3f, 0.5f, 1.f},    //
    {0.f, 0, 7, 0.3f, 1.f, 1.f, 6, 0.35f, 0.5f, 1.f},     // slight
};

// Detail level of a turn note, by the row it matched: the editor's filter shows notes up
// to its level, so at 1 only turns of 90 degrees and more (and every non-turn note).
constexpr int TurnLevel[8] = {1, 1, 1, 2, 3, 3, 4, 5};

// Atlas rows of the other notes.
constexpr int RowStart = 2, RowTerJump = 3, RowJump = 4, RowLoop = 5;

// Terrain jumps found from the track ghost.
constexpr float GhostCarHeight = 0.73f; // ghost frame height over the ground when driving
constexpr float AirHeight = 0.3f;       // above this over the ground the ghost flies
constexpr float MaxJumpSlope = 20.f;    // degrees: steeper take-off ground is no jump
constexpr int AirFramesMin = 8, AirFramesMax = 30, AirFramesLong = 15;
constexpr float JumpNoteHeight = 3.f;   // over the ground
constexpr float WaterLift = 3.f;        // notes stay this high over fluid surfaces
} // namespace pace
