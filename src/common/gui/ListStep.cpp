/*
 * Steps through list rows with wrap-around and picks the row to scroll to.
 */
#include "ListStep.h"
#include <algorithm>
#include <cassert>

namespace vl
{
int ListStepRow(int selected, int step, int rows)
{
    assert(rows > 0);
    // The remainder keeps the sign: -1 stepped by -1 over 5 rows gives -2, then row 3.
    const int r = (selected + step) % rows;
    return r < 0 ? r + rows : r;
}

int ListTopRow(int row)
{
    return std::max(row - 11, 0);
}
} // namespace vl
