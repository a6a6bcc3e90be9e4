#include "common/config/CfgValue.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <locale.h>

// Numbers in files always use '.', whatever locale the process runs in.
static locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

std::string CfgValue::Trim(std::string s)
{
    const char* blanks = " \t";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

std::string CfgValue::ToLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

double CfgValue::ToNumber(const std::string& s)
{
    return strtod_l(s.c_str(), nullptr, CLocale());
}

int32_t CfgValue::ToInt(const std::string& s)
{
    errno = 0;
    long long v = strtoll(s.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void CfgValue::Parse(std::string valueText)
{
    text = Trim(std::move(valueText));
    intValue = ToInt(text);
    floatValue = static_cast<float>(ToNumber(text));

    boolValue = intValue == 1;
    const std::string low = ToLower(text);
    if (low == "on" || low == "true")
        boolValue = true;
    else if (low == "off" || low == "false")
        boolValue = false;

    vecValue = {0.f, 0.f, 0.f};
    size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        size_t comma = text.find(',', start);
        vecValue[i] = static_cast<float>(ToNumber(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

bool CfgValue::operator<(const CfgValue& other) const
{
    // std::string compares with char_traits<char>, which compares as unsigned bytes.
    return section + "." + name < other.section + "." + other.name;
}
