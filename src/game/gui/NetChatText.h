#pragma once
// The multiplayer page's chat and log text: the newest lines only, each with its colour.
#include <deque>
#include <string>

// A peer's text made safe to show and log: control characters dropped, '#' doubled
// so that it cannot start a colour code or a language tag.
std::string PlainNetText(const std::string& text);

class NetChatText
{
public:
    static constexpr size_t MaxLines = 300;
    void Clear() { lines.clear(); }
    void Add(const std::string& colour, const std::string& line); // line as shown: already made plain
    std::string Text() const;                                     // for "edNetChat"
    size_t Lines() const { return lines.size(); }

private:
    std::deque<std::string> lines;
};
