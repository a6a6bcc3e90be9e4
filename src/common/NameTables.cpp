/*
 * Fills fixed tables that turn a small number into its text, so the order of entries is the data:
 * one inserted in the middle shifts the names after it to other values.
 */
#include "NameTables.h"

// Counted from 0, "Tire Edit" is 8 and "Clutch, Rpm, Gear" 13. More entries than the count do not
// compile; fewer leave empty names at the end.
const std::array<std::string, GraphTypeCount> GraphTypeNames{"Fps graphics perf.",
                                                             "Car Accel G's",
                                                             "Camera bounce",
                                                             "Car Hit chassis",
                                                             "Sound info, sources",
                                                             "Checkpoints",
                                                             "Suspension pos & vel",
                                                             "Tires slip| & slide-",
                                                             "Tire Edit (Pacejka coeffs)*",
                                                             "All Tires Pacejka vis and edit*",
                                                             "Differentials",
                                                             "Torque Curve, gears",
                                                             "Engine torque & power",
                                                             "Clutch, Rpm, Gear"};

// The names ending in 2 are channels of their own: "PrevTab2" is 6, while "PrevTab" is 1.
const std::array<std::string, GlobalActionCount> GlobalActionNames{
    "ShowOptions", "PrevTab", "NextTab", "RestartGame", "ResetGame", "Screenshot", "PrevTab2", "NextTab2"};

const std::array<std::string, PlayerActionCount> PlayerActionNames{
    "Throttle",  "Brake",      "Steering",   "HandBrake", "Boost",  "Flip",  "ShiftUp",
    "ShiftDown", "PrevCamera", "NextCamera", "LastChk",   "Rewind", "Lights"};

const std::array<std::string, RoadAngleTypeCount> RoadAngleTypeNames{"Manual", "Auto", "Both"};

// Value 0 has an empty name that holds its place, so "sphere" is 1, "capsZ" 2 and "mesh" 3.
const std::array<std::string, CollisionShapeTypeCount> CollisionShapeTypeNames{"", "sphere", "capsZ", "mesh"};
