/*
 * Holds the fixed tables behind the hint pages and video lessons, and the small lookups on them. A
 * page index goes through HintOrder to a hint number, and that number selects both the picture
 * cell and the language tags. A lesson button's last character selects a replay and its captions,
 * from which ActiveCaption picks the one for the current replay time. The tables are constant, so
 * nothing here depends on call order.
 */
#include "game/gui/hints/Hints.h"
#include <MyGUI_ImageBox.h>

// Holds each number from 0 to 27 exactly once, so paging through shows every hint and repeats
// none. A new hint needs an entry here and in HintImages, and a higher HintCount.
const std::array<int, HintCount> HintOrder{0,  22, 16, 1, 3,  26, 17, 18, 5,  2,  4,  6,  9,  19,
                                           10, 11, 20, 27, 7, 12, 21, 13, 8, 14, 23, 24, 15, 25};

//  texture, left, top, width, height: cells of the GUI's icon atlases
const std::array<HintCell, HintCount> HintImages{{
    {0, 512, 384, 128, 128}, {0, 768, 640, 128, 128}, {0, 512, 128, 128, 128}, {0, 384, 512, 128, 128},
    {0, 640, 384, 128, 128}, {0, 512, 640, 128, 128}, {0, 512, 0, 128, 128},   {0, 128, 256, 128, 128},
    {0, 128, 384, 128, 128}, {1, 192, 0, 32, 32},     {1, 224, 0, 32, 32},     {1, 256, 0, 32, 32},
    {0, 512, 640, 128, 128}, {1, 0, 0, 32, 32},       {0, 128, 896, 128, 128}, {0, 0, 640, 128, 128},
    {0, 0, 512, 128, 128},   {0, 768, 640, 128, 128}, {0, 640, 512, 128, 128}, {1, 192, 0, 32, 32},
    {1, 128, 0, 32, 32},     {0, 384, 640, 128, 128}, {2, 837, 204, 187, 187}, {0, 0, 896, 128, 128},
    {0, 640, 896, 128, 128}, {0, 640, 640, 128, 128}, {0, 512, 512, 128, 128}, {0, 768, 512, 128, 128},
}};

const char* HintTexture(int texture)
{
    // An index outside the three atlases falls back to the first one.
    static const char* const names[] = {"gui_icons.png", "track_icons.png", "keyboard.png"};
    return texture >= 0 && texture < 3 ? names[texture] : names[0];
}

void SetIconImage(MyGUI::ImageBox* image, int n)
{
    if (!image || n < 0 || n >= HintCount) return;
    const HintCell& c = HintImages[size_t(n)];
    // The tile size equals the cell size, so the cell is cut into exactly one tile.
    image->setImageInfo(HintTexture(c.texture), MyGUI::IntCoord(c.left, c.top, c.width, c.height),
                        MyGUI::IntSize(c.width, c.height));
    image->setImageIndex(0); // the one tile; an image box with no index selected draws nothing
}

std::string HintTitleTag(int n) { return "#{Hint-" + std::to_string(n) + "}"; }
std::string HintTextTag(int n) { return "#{Hint-" + std::to_string(n) + "text}"; }

// The number shown is the page, not the hint: page index 1 reads "2/28" but carries the title of
// hint 22. The index must not be negative.
std::string HintTitleText(int index)
{
    const int n = HintOrder[size_t(index % HintCount)];
    return "#C0E0FF#{Hint}  #A0D0FF" + std::to_string(index + 1) + "/" + std::to_string(HintCount) + ":   #D0E8FF" +
           HintTitleTag(n);
}

Lesson LessonOf(char last)
{
    struct Row
    {
        char key;
        const char* replay;
        std::vector<std::array<float, 3>> captions; // start, end, hint
    };
    // Within each row the captions are in time order and don't overlap. The hint number shares a
    // float array with the times and is turned back to an int below.
    static const Row rows[] = {
        {'1', "1", {{1, 8, 22}, {10, 21, 1}, {23, 30, 17}, {32, 44, 3}, {46, 62, 18}}},
        {'2', "2", {{0.1f, 11, 4}, {12, 18, 2}, {19, 33, 0}}},
        {'3', "3", {{0.5f, 8, 6}, {9, 18, 9}, {19, 38, 19}}},
        {'4', "4b", {{0.5f, 9, 11}, {10, 21, 10}}},
        {'5', "5b", {{0.5f, 21, 20}, {22, 31, 16}, {32, 46, 7}}},
        {'6', "6", {{0.5f, 14, 26}, {15, 24, 27}, {25, 40, 21}}},
        {'7', "7", {{1, 15, 12}, {16, 29, 24}}},
    };
    Lesson l;
    for (const Row& r : rows)
    {
        if (r.key != last) continue;
        l.replay = r.replay;
        // For '4' this gives hint 11 from 0.5 to 9 seconds and hint 10 from 10 to 21, over replay
        // "4b".
        for (const auto& c : r.captions) l.captions.push_back({HintTextTag(int(c[2])), c[0], c[1], int(c[2])});
    }
    return l;
}

bool LessonReversed(const std::string& replay) { return replay.find('b') != std::string::npos; }

// Both ends are exclusive, and the first match wins. In lesson 1 a time of 9 falls between the
// captions ending at 8 and starting at 10, so the result is -1.
int ActiveCaption(const std::vector<LessonCaption>& captions, float t)
{
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i].start < t && t < captions[i].end) return int(i);
    return -1;
}
