/*
 * Works out where each split-screen view lies in the window. SetForView looks the view up in a
 * fixed table by view count and orientation, Set stores the fractions with the edges derived from
 * them, and UpdateDevice maps them to device space. An unknown count or view leaves the stored
 * rectangle alone.
 */
#include "SplitViewRect.h"

namespace vl::render
{
namespace
{
constexpr float Third = 1.f / 3.f;

struct Rect
{
    float l, t, w, h;
};

// False when the table has no rectangle for this count and view.
bool ViewRect(int count, bool horizontal, int i, Rect& r)
{
    switch (count)
    {
    case 1: r = {0, 0, 1, 1}; return true;
    case 2:
        if (horizontal) r = i == 0 ? Rect{0, 0, 1, 0.5f} : Rect{0, 0.5f, 1, 0.5f};
        else r = i == 0 ? Rect{0, 0, 0.5f, 1} : Rect{0.5f, 0, 0.5f, 1};
        return true;
    case 3:
        // One view is larger: the first takes the left half or, when horizontal, the last takes
        // the bottom half.
        if (i == 0) r = horizontal ? Rect{0, 0, 0.5f, 0.5f} : Rect{0, 0, 0.5f, 1};
        else if (i == 1) r = {0.5f, 0, 0.5f, 0.5f};
        else if (i == 2) r = horizontal ? Rect{0, 0.5f, 1, 0.5f} : Rect{0.5f, 0.5f, 0.5f, 0.5f};
        else return false;
        return true;
    case 4:
        if (i < 0 || i > 3) return false;
        // Row by row: view 3 has column 3 % 2 = 1 and row 3 / 2 = 1, the bottom right quarter.
        r = {float(i % 2) * 0.5f, float(i / 2) * 0.5f, 0.5f, 0.5f};
        return true;
    case 5:
        if (i >= 0 && i <= 2)
            r = horizontal ? Rect{float(i) * Third, 0, Third, 0.5f} : Rect{0, float(i) * Third, 0.5f, Third};
        else if (i == 3) r = horizontal ? Rect{0, 0.5f, 0.5f, 0.5f} : Rect{0.5f, 0, 0.5f, 0.5f};
        else if (i == 4) r = {0.5f, 0.5f, 0.5f, 0.5f};
        else return false;
        return true;
    case 6:
        if (i < 0 || i > 5) return false;
        r = {float(i % 3) * Third, float(i / 3) * 0.5f, Third, 0.5f};
        return true;
    default: return false;
    }
}
}  // namespace

void SplitViewRect::Reset()
{
    top = left = 0.f;
    width = height = right = bottom = avgSize = 1.f;
    dTop = dLeft = -1.f;
    dWidth = dHeight = dRight = dBottom = dAvgSize = 1.f;
}

void SplitViewRect::UpdateDevice()
{
    dTop = top * 2.f - 1.f;
    dLeft = left * 2.f - 1.f;
    // Sizes go through the same mapping as edges, so a width of 0.5 becomes 0.
    dWidth = width * 2.f - 1.f;
    dHeight = height * 2.f - 1.f;
    dRight = right * 2.f - 1.f;
    dBottom = bottom * 2.f - 1.f;
    dAvgSize = (dHeight + dWidth) * 0.5f;
}

void SplitViewRect::Set(float l, float t, float w, float h)
{
    left = l, top = t, width = w, height = h;
    right = l + w;
    bottom = t + h;
    avgSize = (w + h) * 0.25f;
    UpdateDevice();
}

void SplitViewRect::SetForView(int count, bool horizontal, int view)
{
    Rect r;
    if (count == 2 && view != 0) view = 1;  // any second view takes the second row
    // r is left unset when the lookup fails, so it is read only on success.
    if (ViewRect(count, horizontal, view, r)) Set(r.l, r.t, r.w, r.h);
    UpdateDevice();
}
}  // namespace vl::render
