/*
 * Filters the names of a folder listing and sorts them by the number they carry. Both list
 * functions lower a name's case for RoadNumber, sort keys built on that number and return the
 * names as first spelled. RoadFileName goes the other way, from a zero-based index to a name, and
 * NumberedRoadFiles uses it to test for the exact spelling.
 */
#include "common/road/RoadFiles.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>

namespace
{
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Road number of "road.xml" (1) or "roadN.xml" (N); 0 for other names.
long RoadNumber(const std::string& lower)
{
    if (lower == "road.xml") return 1;
    const size_t dot = lower.size() - 4;
    if (lower.compare(dot, 4, ".xml") != 0 || dot <= 4) return 0;
    const std::string digits = lower.substr(4, dot - 4);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
    // Nine digits fit a 32-bit long; longer numbers count as none.
    return digits.size() > 9 ? 0 : std::strtol(digits.c_str(), nullptr, 10);
}
} // namespace

std::vector<std::string> OrderRoadFiles(const std::vector<std::string>& listing)
{
    std::vector<std::tuple<int, long, std::string>> keyed; // numbered first, by number, then by name
    for (const std::string& name : listing)
    {
        const std::string low = Lower(name);
        if (low.size() < 7 || low.compare(0, 4, "road") != 0 || low.compare(low.size() - 3, 3, "xml") != 0)
            continue;
        const long num = RoadNumber(low);
        // Sorting by number puts road2.xml before road10.xml; a name without one, such as
        // road_old.xml, gets group 1 and follows.
        keyed.emplace_back(num > 0 ? 0 : 1, num, name);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> out;
    for (auto& k : keyed) out.push_back(std::get<2>(k));
    return out;
}

std::string RoadFileName(int index)
{
    return index <= 0 ? "road.xml" : "road" + std::to_string(index + 1) + ".xml";
}

std::vector<std::string> NumberedRoadFiles(const std::vector<std::string>& listing)
{
    std::vector<std::pair<long, std::string>> keyed;
    for (const std::string& name : listing)
    {
        const long num = RoadNumber(Lower(name));
        // Building the name again from its number drops other spellings: Road2.xml and road02.xml
        // both give road2.xml and differ from it.
        if (num > 0 && name == RoadFileName(int(num - 1))) keyed.emplace_back(num, name);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}
