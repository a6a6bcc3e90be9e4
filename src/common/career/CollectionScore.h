#pragma once

namespace vl
{
struct Collection;

// Keeps the better (lower) of the stored best time and a new time; true when the new one is better.
bool KeepBestTime(float& best, float t);
// The highest prize whose needed time is above t (-1 none); 2 when the collection sets no time.
int CollectionPrize(const Collection& c, float t);
// The trophy cup shown for a prize (-1 none); prizes past the last cup show the last one.
int CollectionCup(int prize, int cups);
} // namespace vl
