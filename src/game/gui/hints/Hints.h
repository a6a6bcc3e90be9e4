#pragma once
#include <array>
#include <string>
#include <vector>

namespace MyGUI
{
class ImageBox;
}

// The hint window's hints and the how-to-play window's lessons: which hint comes
// when, the picture of each hint, and the timed captions laid over each lesson.
constexpr int HintCount = 28;

// The hint numbers in the order the window pages through them.
extern const std::array<int, HintCount> HintOrder;

struct HintCell
{
    int texture; // 0 "gui_icons.png", 1 "track_icons.png", 2 "keyboard.png"
    int left, top, width, height;
};
extern const std::array<HintCell, HintCount> HintImages; // by hint number
const char* HintTexture(int texture);

// Hint n's picture in an image box; a number out of range leaves it as it is.
void SetIconImage(MyGUI::ImageBox* image, int n);

std::string HintTitleTag(int n); // "#{Hint-n}"
std::string HintTextTag(int n);  // "#{Hint-ntext}"
// The window title of the hint at page `index`, before translation.
std::string HintTitleText(int index);

struct LessonCaption
{
    std::string tag;  // the hint's text tag
    float start, end; // replay seconds; shown while start < t < end
    int hint;         // whose picture goes with it
};

struct Lesson
{
    std::string replay; // name in the data's ghosts/lessons; a "b" in it: the track reversed
    std::vector<LessonCaption> captions;
};

// The lesson of a button by the last character of its name ("BtnLesson4": '4'); none: empty replay.
Lesson LessonOf(char last);
bool LessonReversed(const std::string& replay);
// The caption shown at replay time t, or -1.
int ActiveCaption(const std::vector<LessonCaption>& captions, float t);
