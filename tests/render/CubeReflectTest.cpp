/*
 * Checks how the update of a reflection cube is spread over frames: which faces are drawn, which
 * frames are due and how many mipmaps there are. The caller keeps the counters between calls.
 */
#include "render/CubeReflect.h"
#include <gtest/gtest.h>
#include <vector>

using namespace vl::render;

TEST(CubeReflect, FaceMasksGoRound)
{
    struct
    {
        int faces;
        std::vector<int> masks;
    } cases[] = {
        {6, {0xFF, 0xFF}},
        {2, {0x03, 0x0C, 0x30, 0x03}},
        {4, {0x0F, 0x33, 0x3C}},
        {1, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x01}},
        {0, {0, 0}},
    };
    for (auto& c : cases)
    {
        // Carries the next face from call to call. With 4 faces, the first mask 0x0F covers 0 to
        // 3, then 4, 5, 0, 1 give 0x33, then 2 to 5 give 0x3C.
        uint8_t next = 0;
        for (size_t i = 0; i < c.masks.size(); ++i) EXPECT_EQ(CubeFaceMask(c.faces, next), c.masks[i]) << c.faces << " #" << i;
    }
}

TEST(CubeReflect, FirstThreeFramesWaitThenEverySkipPlusOne)
{
    for (int skip : {0, 2})
    {
        int start = 0, counter = 0;
        std::vector<int> due;
        for (int frame = 1; frame <= 12; ++frame)
            if (CubeFrameDue(start, counter, skip)) due.push_back(frame);
        // With skip 2, frames 1 to 3 only count as the start, and then each third frame is due: 6,
        // 9, 12.
        const std::vector<int> want = skip == 0 ? std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}
                                                : std::vector<int>{6, 9, 12};
        EXPECT_EQ(due, want) << skip;
    }
    EXPECT_EQ(CubeMipmaps(512), 6);  // 10 levels less 4
    EXPECT_EQ(CubeMipmaps(256), 5);
}
