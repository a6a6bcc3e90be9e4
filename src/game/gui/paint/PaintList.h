#pragma once
#include "common/settings/CarPaint.h"
#include <random>
#include <vector>

// Edits of the paint palette as the paints page makes them; indexes are list positions.
namespace paintlist
{
// The index `step` places after `current` (-1 for none), wrapping; -1 for an empty palette.
int Step(int current, int step, int count);
// The paints at c and a trade everything but the row break and group title of their places.
bool Swap(std::vector<CarPaint>& paints, int c, int a);
// The paint at c goes to a; places c and a keep their row break and group title.
bool Move(std::vector<CarPaint>& paints, int c, int a);
// A copy of `paint` after the chosen one (appended without a choice). False at the
// reader's limit, which would drop what lies beyond it.
bool Add(std::vector<CarPaint>& paints, int chosen, const CarPaint& paint);
// Removes the chosen paint; gives the choice afterwards.
int Delete(std::vector<CarPaint>& paints, int chosen);
// A uniform pick among count paints; -1 for none.
int RandomIndex(int count, std::mt19937& rng);
// Random colours and body values; type, group and row break stay.
void Randomize(CarPaint& p, std::mt19937& rng);
} // namespace paintlist
