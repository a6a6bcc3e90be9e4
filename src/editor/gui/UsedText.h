#pragma once
#include <MyGUI.h>
#include <algorithm>
#include <string>

// A "used" counter: "Used: n", coloured from blue-green (few) to red (at or past max).
inline void SetUsedText(MyGUI::TextBox* t, int n, int max)
{
    static const MyGUI::Colour colours[8] = {{0.2f, 0.6f, 1.f}, {0.f, 1.f, 0.6f},  {0.f, 1.f, 0.f},
                                             {0.5f, 1.f, 0.f},  {1.f, 1.f, 0.f},   {1.f, 0.5f, 0.f},
                                             {1.f, 0.f, 0.f},   {0.9f, 0.2f, 0.2f}};
    if (!t) return;
    t->setCaption(MyGUI::LanguageManager::getInstance().replaceTags("#{Used}") + ": " + std::to_string(n));
    t->setTextColour(colours[std::clamp(max > 0 ? n * 4 / max : 7, 0, 7)]);
}
