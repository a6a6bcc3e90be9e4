#pragma once
#include <cstddef>
#include <vector>

namespace vl
{
enum class ColumnSizing { Auto = 0, Fixed = 1, Fill = 2 };

// What the layout of a multi-column list needs to know of one column.
struct ColumnSize
{
    ColumnSizing sizing = ColumnSizing::Auto;
    int width = 0;      // requested width, used by Fixed
    int autoWidth = 0;  // header frame plus caption width, used by Auto
};

// Widths of the columns in a client of clientWidth with separators between them.
// Fill columns share the free space; the last one takes the remainder (never below 0).
std::vector<int> ColumnWidths(const std::vector<ColumnSize>& cols, int clientWidth, int separatorWidth);

// Sort state shown on the headers; a second click on one header flips the direction.
struct SortState
{
    static constexpr size_t None = static_cast<size_t>(-1);
    size_t column = None;
    bool up = true;

    void Click(size_t col);
};
}  // namespace vl
