/*
 * Fills a debug graph's ring, overwriting the oldest sample; Add does nothing until Create sizes
 * it.
 */
#include "game/hud/GraphRing.h"
#include <cassert>
#include <cstddef>

void GraphRing::Create(int count)
{
    assert(count >= 0);
    values.assign(size_t(count) + 1, 0.f);
    index = 0;
}

void GraphRing::Add(float v)
{
    if (values.empty()) return;
    values[size_t(index)] = v;
    if (++index >= int(values.size())) index = 0;
}
