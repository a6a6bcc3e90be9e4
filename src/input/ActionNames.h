/*
 * Two fixed tables of action names, one game-wide and one per player; an entry's position is its
 * only key, so reordering changes what an index yields.
 */
#pragma once
// Stand-in until the shared name tables are in common.
const char* const GlobalActionNames[8] = {"ShowOptions", "PrevTab",    "NextTab",  "RestartGame",
                                          "ResetGame",   "Screenshot", "PrevTab2", "NextTab2"};
const char* const PlayerActionNames[13] = {"Throttle", "Brake",   "Steering",  "HandBrake",  "Boost",
                                           "Flip",     "ShiftUp", "ShiftDown", "PrevCamera", "NextCamera",
                                           "LastChk",  "Rewind",  "Lights"};
