#pragma once
#include <array>
#include <cstdint>
#include <string>

// One value of a configuration file: its text with every typed reading worked out once.
class CfgValue
{
public:
    std::string section;                          // empty for a value outside any section
    std::string name;                             // name within the section
    std::string text;                             // trimmed value text
    int32_t intValue = 0;                         // text read as an integer
    float floatValue = 0.f;                       // text read as a number
    std::array<float, 3> vecValue{0.f, 0.f, 0.f}; // up to three comma-separated numbers
    bool boolValue = false;                       // on/off, true/false or integer 1

    // Fills text and every typed form from a value text.
    void Parse(std::string valueText);

    // Orders by section + "." + name, as unsigned bytes.
    bool operator<(const CfgValue& other) const;

    static std::string Trim(std::string s);       // drops spaces and tabs at both ends
    static std::string ToLower(std::string s);    // ASCII A-Z only
    static double ToNumber(const std::string& s); // strtod in the "C" locale, 0 for no number
    static int32_t ToInt(const std::string& s);   // atoi-like, clamped to 32 bits
};
