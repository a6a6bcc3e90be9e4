#pragma once
#include <array>
#include <string>
#include <vector>

namespace vl
{
constexpr int TrackListColumns = 22; // 21 shown columns and the filler
constexpr float TrackListShare = 0.66f; // of the track page's width: the list's part, left of the details

struct TrackColumn
{
    const char* header; // colour code and text; tags are translated when added
    int width;          // initial width and weight of the column
};
const std::array<TrackColumn, TrackListColumns>& TrackColumnTable();

struct PixelRect
{
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// Track list placement for the options window's size (W, H) and the view's visible columns.
struct TrackListPlace
{
    std::vector<int> widths; // one per column, the filler last
    PixelRect list, icons1, icons2, gallery;
};
// maxRight: the right edge the list must not pass (the width of its part of the page).
// need: per column, the width its widest cell takes (none, or 0: not known).
TrackListPlace PlaceTrackList(int W, int H, int view, const std::array<bool, 21>& visible,
                              int maxRight = 1 << 30, const std::vector<int>& need = {});

// Shown columns narrower than their need widen to it; while the sum then passes room, the
// columns with room to spare give it up, each by its share of the spare. Where even the
// needs pass room, the rightmost shown columns but the first are hidden (width 0) until they
// fit. The last column (the filler) keeps its width.
void KeepCellsWhole(std::vector<int>& widths, const std::vector<int>& need, int room);

// Car list column widths; carsView 0 shows the first four columns only.
std::vector<int> CarListWidths(int W, int columns, int carsView);
} // namespace vl
