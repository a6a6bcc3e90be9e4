/*
 * Sums what Auto and Fixed columns take in a first pass, then hands the rest to the Fill ones in a
 * second, and separately tracks which header was clicked last.
 */
#include "ColumnSizing.h"

namespace vl
{
std::vector<int> ColumnWidths(const std::vector<ColumnSize>& cols, int clientWidth, int separatorWidth)
{
    int taken = 0, shares = 0;
    for (const auto& c : cols)
    {
        if (c.sizing == ColumnSizing::Auto) taken += c.autoWidth;
        else if (c.sizing == ColumnSizing::Fixed) taken += c.width < 0 ? 0 : c.width;
        else if (c.sizing == ColumnSizing::Fill) ++shares;
    }
    int free = clientWidth - taken;
    // The guard keeps size() - 1 from wrapping round on an empty list.
    if (!cols.empty()) free -= static_cast<int>(cols.size() - 1) * separatorWidth;
    const int share = shares > 0 && free > 0 ? free / shares : 0;

    std::vector<int> widths;
    widths.reserve(cols.size());
    int fillsLeft = shares;
    for (const auto& c : cols)
    {
        int w = 0;
        if (c.sizing == ColumnSizing::Auto) w = c.autoWidth;
        else if (c.sizing == ColumnSizing::Fixed) w = c.width < 0 ? 0 : c.width;
        else if (c.sizing == ColumnSizing::Fill)
        {
            // Three fills in 100 free pixels get 33, 33 and 100 - 66 = 34, so rounding leaves no
            // gap.
            w = --fillsLeft > 0 ? share : free - share * (shares - 1);
            if (w < 0) w = 0;  // too little room: the last fill column shrinks to nothing
        }
        widths.push_back(w);
    }
    return widths;
}

void SortState::Click(size_t col)
{
    // Must be compared before column is overwritten below.
    up = col != column ? true : !up;
    column = col;
}
}  // namespace vl
