#pragma once
#include "Terra/Terra.h"
#include <functional>
#include <memory>
#include <vector>

// A headless terrain of side n (samples), spacing 1, origin at (0, 0, 0),
// heights from f(column, row) in grid order.
inline std::unique_ptr<Ogre::Terra> MakeTerra(uint32_t n, const std::function<float(uint32_t, uint32_t)>& f,
                                              float spacing = 1.f)
{
    std::vector<float> src(size_t(n) * n);
    for (uint32_t j = 0; j < n; ++j)
        for (uint32_t i = 0; i < n; ++i) src[size_t(n - 1 - j) * n + i] = f(i, j);  // file rows flipped
    auto t = std::make_unique<Ogre::Terra>(0, nullptr, nullptr, 11, nullptr, false);
    const float size = float(n) * spacing;
    t->load(n, n, src, n, Ogre::Vector3(size * 0.5f, 0.5f, size * 0.5f), Ogre::Vector3(size, 1.f, size), false,
            false);
    return t;
}
