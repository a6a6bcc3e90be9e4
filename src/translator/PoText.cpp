/*
 * Escapes a text character by character for use between the quotes of a PO string. Bytes from 0x80
 * up pass unchanged, so UTF-8 text stays readable.
 */
#include "PoText.h"

namespace vl::translator
{
// Writes three digits every time, so that a digit following in the text is not taken into the
// escape. 0x1b becomes \033.
static void AppendOctal(std::string& out, unsigned char c)
{
    out += '\\';
    out += char('0' + ((c >> 6) & 7));
    out += char('0' + ((c >> 3) & 7));
    out += char('0' + (c & 7));
}

std::string PoEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
    {
        // As a plain char, bytes from 0x80 up may be negative and would pass the test for control
        // characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        default:
            if (c < 0x20 || c == 0x7f)
                AppendOctal(out, c);
            else
                out += ch;
        }
    }
    return out;
}
} // namespace vl::translator
