#pragma once

// Levels of the editor's report lines (track warnings, export log): 0 fatal .. 6 debug.
namespace warn
{
constexpr int Fatal = 0, Err = 1, Warn = 2, Info = 3, Note = 4, Txt = 5, Dbg = 6;
constexpr int Levels = 7;

const char* Prefix(int level); // six characters for the program log
const char* Colour(int level); // the GUI's inline colour code
inline bool Counts(int level) { return level >= Fatal && level <= Warn; }
} // namespace warn
