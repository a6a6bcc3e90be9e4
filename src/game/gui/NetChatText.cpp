/*
 * Cleans text from other players for display and keeps the newest chat lines, joined into one
 * string on request.
 */
#include "game/gui/NetChatText.h"

std::string PlainNetText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
    {
        // As unsigned, UTF-8 bytes from 0x80 up are not negative and pass the test.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        if (ch == '#') out += '#';
        out += ch;
    }
    return out;
}

void NetChatText::Add(const std::string& colour, const std::string& line)
{
    lines.push_back(colour + line + "\n");
    while (lines.size() > MaxLines) lines.pop_front();
}

std::string NetChatText::Text() const
{
    std::string s;
    for (const std::string& l : lines) s += l;
    return s;
}
