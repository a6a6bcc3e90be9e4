/*
 * Checks a car file's numbers against a table of ranges and writes back those that fall outside.
 * BoundCarFile walks the keys, LooksNumeric skips plain text, Split separates list values, and
 * Matches finds the table row for each part. Rows are tried from the top, so a specific pattern
 * must stand above a wider one and the catch-all last.
 */
#include "CarFileBounds.h"
#include "common/FloatText.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A key pattern: "*.radius" matches any section's radius, "engine.torque-curve-*"
// every curve point; index picks one number of a list, -1 all of them.
struct Range
{
    const char* key;
    int index;
    double lo, hi;
};

// The plausible ranges of a .car file's numbers: the first match wins.
const Range kRanges[] = {
    {"engine.rpm-limit", -1, 0, 30000},       // 0 and below: the reader refuses the car
    {"engine.start-rpm", -1, 0, 30000},
    {"engine.stall-rpm", -1, 0, 30000},
    {"engine.friction", -1, 0, 10000},
    {"engine.inertia", -1, 0.001, 1000},
    {"engine.torque-curve-*", 0, 0, 30000},   // rpm
    {"engine.torque-curve-*", 1, -1e5, 1e5},  // N m
    {"engine.torque-val-mul", -1, 0, 100},
    {"turbo.rpm-*", -1, 0, 30000},
    {"*.radius", -1, 0.01, 10},
    {"*.anti-slip", -1, 0, 1e5},
    {"*.friction", -1, 0, 1e4},
    {"*.mass", -1, 0, 1e5},
    {"*.max-pressure", -1, 0, 1e8},
    {"*", -1, -1e8, 1e8},                     // any other number
};

// A star works only at one end of a pattern, and the pattern must not be empty. "*.radius"
// compares the last 7 characters of the key; the size check keeps the unsigned subtraction from
// wrapping on shorter keys.
bool Matches(const std::string& pattern, const std::string& key)
{
    if (pattern == "*") return true;
    if (pattern.front() == '*')
        return key.size() >= pattern.size() - 1 &&
               key.compare(key.size() - (pattern.size() - 1), std::string::npos, pattern, 1) == 0;
    if (pattern.back() == '*') return key.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return key == pattern;
}

// Text that the reader takes as numbers: a digit, a sign or a point first, or nan/inf.
bool LooksNumeric(const std::string& text)
{
    if (text.empty()) return false;
    const char c = text[0];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') return true;
    const std::string low = CfgValue::ToLower(text.substr(0, 3));
    return low == "nan" || low == "inf";
}

// Gives one to three trimmed parts, so parts[0] exists for the caller. Without a further comma the
// length passed to substr is huge, which substr cuts to the end of the text.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        const size_t comma = text.find(',', start);
        parts.push_back(CfgValue::Trim(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}
}  // namespace

int BoundCarFile(CfgFile& cfg)
{
    std::vector<std::string> keys;
    // The keys are listed up front, so the Set calls below don't alter the list being walked.
    cfg.ListKeys(keys, "");
    int changed = 0;
    for (std::string key : keys)
    {
        if (!key.empty() && key[0] == '.') key.erase(0, 1);
        std::string text;
        if (!cfg.Get(key, text) || !LooksNumeric(text)) continue;
        std::vector<std::string> parts = Split(text);
        bool bad = false;
        for (size_t i = 0; i < parts.size(); ++i)
        {
            const double v = CfgValue::ToNumber(parts[i]);
            for (const Range& r : kRanges)
            {
                // Rows with an index apply to that part alone. For "engine.torque-curve-01" with
                // "7000, 200000" the first number passes 0..30000, and the second skips that row
                // and is clamped to 1e5 by the next.
                if ((r.index >= 0 && size_t(r.index) != i) || !Matches(r.key, key)) continue;
                // NaN fails both comparisons and so lands in the correction below.
                if (v >= r.lo && v <= r.hi) break;
                // std::clamp would hand a NaN back, so NaN becomes the value nearest 0 in the
                // range, such as 0.01 for a radius. Infinities go to the nearer bound.
                const double to = std::isnan(v) ? std::clamp(0.0, r.lo, r.hi) : std::clamp(v, r.lo, r.hi);
                LogO(".car Error: " + key + " value " + parts[i] + " out of " + vl::FloatText(r.lo) + ".." +
                     vl::FloatText(r.hi) + ", set to " + vl::FloatText(to) + " in " + cfg.fileName);
                parts[i] = vl::FloatText(to);
                bad = true;
                break;
            }
        }
        // Keys with no correction keep their original text.
        if (!bad) continue;
        std::string fixed = parts[0];
        for (size_t i = 1; i < parts.size(); ++i) fixed += ", " + parts[i];
        cfg.Set(key, fixed);
        ++changed;
    }
    return changed;
}
