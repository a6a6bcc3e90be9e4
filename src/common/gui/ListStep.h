#pragma once

namespace vl
{
// A list step by keys: from the selected row (-1 for none) by step, wrapped into the
// rows 0 .. rows - 1; a step may be longer than the list. rows must be above 0.
int ListStepRow(int selected, int step, int rows);
// The row shown at the top so that the chosen one has rows above it.
int ListTopRow(int row);
} // namespace vl
