#pragma once

namespace vl::render
{
// The rectangle of one split-screen view: window fractions (origin top left)
// and the same edges in -1..1 device space.
struct SplitViewRect
{
    float top, left, width, height, right, bottom, avgSize;  // window fractions
    float dTop, dLeft, dWidth, dHeight, dRight, dBottom, dAvgSize;  // device space

    SplitViewRect() { Reset(); }
    // Full window; avgSize is 1 here, not the 0.5 its formula gives.
    void Reset();
    void Set(float left, float top, float width, float height);
    // The rectangle of view `view` of `count`; horizontal: views stacked top to
    // bottom first. Unknown counts or views keep the rectangle as it is.
    void SetForView(int count, bool horizontal, int view);

private:
    void UpdateDevice();
};
}  // namespace vl::render
