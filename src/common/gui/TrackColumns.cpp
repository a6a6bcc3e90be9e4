/*
 * Computes column widths and rectangles for the track and car lists from the window size.
 * PlaceTrackList works in order: widths by weight, an even shrink if they pass the room,
 * KeepCellsWhole for the cells' needs, then rectangles from the final widths. KeepCellsWhole
 * widens columns first, lets DropWhatCannotFit hide some, and takes what is still over from
 * columns wider than their need. A width of 0 marks a hidden column, and the last column is a
 * filler.
 */
#include "TrackColumns.h"
#include <algorithm>
#include <cassert>

namespace vl
{
const std::array<TrackColumn, TrackListColumns>& TrackColumnTable()
{
    static const std::array<TrackColumn, TrackListColumns> t = {{
        {"#C0E0C0id", 40}, {"#D0FFD0#{Name}", 90},    {"#E0FFE0#{Name}", 80},
        {"#80FF80N", 25},  {"#80FFC0#{Scenery}", 76}, {"#80FF80ver", 25},
        {"#C0D0FF!", 15},  {"#C0E0FF*", 15},          {"#FF80C0o", 15},
        {"#C09060c", 15},  {"#80C0FFf", 15},          {"#40FF00B", 15},
        {"#FFA030J", 15},  {"#00FFFFL", 15},          {"#FFFF00P", 15},
        {"#C0C0C0b", 15},  {"#C080FFf", 15},          {"#C0C0F0E", 22},
        {"#FFA0A0l", 22},  {"#FFFFA0*", 15},          {"#A0FFFF+", 15},
        {" ", 24},
    }};
    return t;
}

namespace
{
// Columns 0 and 2..18 make the weight sum, whatever is visible, so hiding never widens.
float TrackWeightSum()
{
    float sum = 0.f;
    for (int i = 0; i <= 18; ++i)
        if (i != 1) sum += float(TrackColumnTable()[size_t(i)].width);
    return sum;
}

// While even the cells' needs pass room, the rightmost shown column (never the first shown)
// is hidden: a column left out reads better than numbers without their last digits.
void DropWhatCannotFit(std::vector<int>& widths, const std::vector<int>& need, size_t n, int room, int& total)
{
    int least = widths[n - 1]; // the filler's, and every shown column at its need
    // A column with no stated need counts at its present width.
    for (size_t i = 0; i + 1 < n; ++i)
        if (widths[i] > 0) least += need[i] > 0 ? need[i] : widths[i];
    size_t first = 0;
    while (first + 1 < n && widths[first] <= 0) ++first;
    // The decrement in the condition makes the first i n - 2, just left of the filler, and the
    // last one first + 1.
    for (size_t i = n - 1; i-- > first + 1 && least > room;)
        if (widths[i] > 0)
        {
            least -= need[i] > 0 ? need[i] : widths[i];
            total -= widths[i];
            widths[i] = 0;
        }
}
} // namespace

void KeepCellsWhole(std::vector<int>& widths, const std::vector<int>& need, int room)
{
    // Index n - 1 is the filler, which is never widened, hidden or cut, so need covers only the
    // columns before it.
    const size_t n = std::min(widths.size(), need.size() + 1);
    if (n < 2) return;
    int total = 0;
    for (int w : widths) total += w;
    // Hidden columns stay at 0 whatever they need. total grows along with the widths because the
    // steps below compare it with room.
    for (size_t i = 0; i + 1 < n; ++i)
        if (widths[i] > 0 && need[i] > widths[i]) total += need[i] - widths[i], widths[i] = need[i];
    DropWhatCannotFit(widths, need, n, room, total);
    const int over = total - room;
    if (over <= 0) return;
    long spare = 0;
    for (size_t i = 0; i + 1 < n; ++i) spare += std::max(0, widths[i] - need[i]);
    if (spare <= 0) return;
    const long take = std::min<long>(over, spare);
    long taken = 0;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const int s = std::max(0, widths[i] - need[i]);
        const int cut = int((s * take + spare - 1) / spare); // rounded up: the sum gets inside room
        // Rounding up alone would cut too much: three spares of 10 with 10 over give 4, 4 and 4,
        // and this limit makes the last one 2. Since take is at most spare, no cut is larger than
        // the column's own spare.
        const int c = int(std::min<long>(cut, take - taken));
        widths[i] -= c;
        taken += c;
    }
}

TrackListPlace PlaceTrackList(int W, int H, int view, const std::array<bool, 21>& visible, int maxRight,
                              const std::vector<int>& need)
{
    TrackListPlace p;
    const int x = int(W * 0.017f), y = int(H * 0.062f);
    if (view < 3)
    {
        const float sum = TrackWeightSum();
        int total = 0;
        for (int i = 0; i < TrackListColumns; ++i)
        {
            const bool last = i == TrackListColumns - 1;
            // The last column is tested first because visible has only 21 entries and none for it.
            // The weights sum to 455, so at W 1920 a weight of 80 gives 204 pixels.
            const int w = last ? 18
                          : visible[size_t(i)]
                              ? int(TrackColumnTable()[size_t(i)].width / sum * 0.625f * W * 0.97f)
                              : 0;
            p.widths.push_back(w);
            total += w;
        }
        // Many shown columns would pass the list's place: all but the filler shrink alike.
        const int room = maxRight - x - 8;
        if (total > room && total > 18)
        {
            // The filler's 18 stays out of the scaling: total 518 and room 418 give k = 400 / 500
            // = 0.8. A room below 18 gives 0, not a negative factor.
            const float k = float(std::max(0, room - 18)) / float(total - 18);
            total = 18;
            for (int i = 0; i < TrackListColumns - 1; ++i)
                total += p.widths[size_t(i)] = int(float(p.widths[size_t(i)]) * k);
        }
        // Shrunk or not, no number loses its digits: the wider columns make room for them.
        if (!need.empty())
        {
            KeepCellsWhole(p.widths, need, std::max(room, 18));
            // Columns may have been widened, hidden or cut, and the list's width below must match
            // them.
            total = 0;
            for (int w : p.widths) total += w;
        }
        p.list = {x, y, total + 8, int(H * 0.73f)};
        const int c6 = p.widths[6];
        int s5 = 0, s16 = 0;
        // s5 is the width left of column 6, and s16 becomes the width through column 16. So icons1
        // starts over column 6 with room for 11 icons, and icons2 starts near column 17.
        for (int i = 0; i <= 16; ++i) (i <= 5 ? s5 : s16) += p.widths[size_t(i)];
        s16 += s5;
        p.icons1 = {x + s5 + 2, y - c6 - 1, 11 * c6, c6};
        p.icons2 = {x + (3 * c6) / 4 + s16, y - c6 - 1, 2 * c6, c6};
    }
    else
        p.gallery = {x, y, int(W * (view > 3 ? 0.18f : 0.62f)), int(H * 0.73f)};
    // From view 3 up only gallery is set and widths stays empty; view 3 takes 0.62 of W, higher
    // views 0.18.
    return p;
}

std::vector<int> CarListWidths(int W, int columns, int carsView)
{
    // The loops index weights by column, so the caller must ask for at most 16.
    assert(columns <= 16);
    static const float weights[16] = {34, 80, 27, 15, 15, 15, 15, 37, 45, 24, 0, 0, 0, 0, 0, 0};
    float sum = 0.f;
    // The last column's weight counts here though its width is fixed. Five columns sum to 171, so
    // at W 1920 column 0 gets 34 / 171 of 633, which is 125.
    for (int i = 0; i < columns; ++i) sum += weights[i];
    std::vector<int> w;
    for (int i = 0; i < columns; ++i)
    {
        // Tested before the rule for view 0, so the last column keeps its 36 there while the
        // others from index 4 on become 0.
        if (i == columns - 1)
            w.push_back(carsView != 0 ? 18 : 36);
        else if (carsView == 0 && i >= 4)
            w.push_back(0);
        else
            w.push_back(sum > 0.f ? int(weights[i] / sum * 0.34f * W * 0.97f) : 0);
    }
    return w;
}
} // namespace vl
