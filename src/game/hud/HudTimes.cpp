/*
 * Builds the caption strings of the times box, the lap results and the collection list from plain
 * numbers, with colour codes and language tags inside the text. Labels and values are separate
 * columns, so the line breaks of a values text must match those of its labels: BuildTimesTexts
 * goes with TimesLabels and LapLabels, CollectionTimesText with the collection labels.
 */
#include "game/hud/HudTimes.h"
#include "game/hud/HudColours.h"
#include "game/gui/PrizeText.h"
#include "common/ColourTables.h"
#include "common/data/TracksIni.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <cmath>

using vl::FloatToStr;
using vl::TimeToStr;

namespace
{
std::string Diff(float d) // ahead in green, behind in blue
{
    return std::string(d > 0.f ? "#80E0FF+" : "#60FF60-") + FloatToStr(std::fabs(d), 1, 3, ' ');
}
} // namespace

TimesTexts BuildTimesTexts(const TimesInput& in)
{
    TimesTexts t;
    const float k = in.carFactor > 0.f ? in.carFactor : 1.f;
    const int chk = in.checkpoint;
    const bool hasRef = chk >= 0 && chk < int(in.refTimes.size());
    const bool paced = hasRef && in.refTotal > 0.f; // a ghost of no length has no pace to be ahead of
    const float ref = hasRef ? in.refTimes[chk] : 0.f;
    const bool first = in.lapsDone == 1;
    // A last lap under 0.1 s counts as none, and the best lap is ranked instead.
    const float lapT = in.lastLap >= 0.1f ? in.lastLap : in.bestLap;
    const float trk = in.trackTime;
    const bool hasTimes = trk > 0.f && lapT > 0.f;
    const float notFirst = first ? 0.f : 1.f;

    const PositionResult p = PositionFromTime(lapT, trk, k, first, in.magic);
    // The notFirst terms cancel, leaving progressTime + (trk - ref) * k, the lap time to expect if
    // the rest goes at the reference pace: 22 s at ref 20, with trk 60 and k 1, gives 62 s.
    const PositionResult pp = PositionFromTime(in.progressTime - (notFirst + ref) * k + (notFirst + trk) * k,
                                               trk, k, first, in.magic);
    const float carTrk = (trk * in.magic + trk) / k;
    // The checkpoint's share of the reference lap is scaled to the car's own track time: ref 20 of
    // refTotal 80 with carTrk 60 gives 15 s, so a progressTime of 17 shows as 2 s behind.
    const float diff = paced ? in.progressTime - ref / in.refTotal * carTrk : 0.f;

    t.times = "\n#80E080" + TimeToStr(carTrk) + "\n#D0D040" + (hasRef ? std::to_string(pp.pos) : "--") +
              "\n#F0A040" + (hasRef ? FloatToStr(pp.points, 1, 3, ' ') : "--");

    t.lap = "#D0E8FF#{TBLapResults}";
    t.lap += "\n#80C8FF" + TimeToStr(in.lastLap);
    if (in.lastLap > 0.f) t.lap += "  " + Diff(in.lastLap - carTrk);
    t.lap += "\n#80E0E0" + TimeToStr(in.bestLap);
    t.lap += "\n#80E080" + TimeToStr(carTrk);
    t.lap += "\n#D0D040" + (hasTimes ? std::to_string(p.pos) : std::string("--"));
    t.lap += "\n#F0A040" + (hasTimes ? FloatToStr(p.points, 1, 3, ' ') : std::string("--"));

    // Without multi the first line stays empty, as it does in TimesLabels, so the rows still line
    // up.
    if (in.multi) t.box = "#A0E0D0" + std::to_string(in.lapsDone + 1) + " / " + std::to_string(in.numLaps);
    t.box += "\n#A0E0E0" + TimeToStr(in.lapTime);
    if (paced) t.box += "  " + Diff(diff);
    t.box += t.times;
    t.box += "\n#E0B090" + FloatToStr(in.progressPercent, 0, 1, ' ') + "%";
    return t;
}

std::string TimesLabels(bool multi, bool collection)
{
    if (collection) return "#80B0D0#{Prize}\n#C080FF#{Collection}\n#A0E0E0#{TBTime}\n#80E0E0#{TBBest}";
    return std::string(multi ? "#90D0C0#{TBLap}" : "") +
           "\n#A0E0E0#{TBTime}\n#70D070#{Track}\n#C0C030#{TBPosition}\n#F0C050#{TBPoints}\n#C8A898#{"
           "Progress}";
}

std::string LapLabels()
{
    return "\n#80C0F0#{TBLast}\n#80E0E0#{TBBest}\n#70D070#{Track}\n#C0C030#{TBPosition}\n#F0C050#{TBPoints}";
}

std::string CollectionTimesText(const std::string& prize, int collected, int all, float lapTime, float best)
{
    return prize + "\n#D0B0FF" + std::to_string(collected) + " / " + std::to_string(all) + "\n#A0E0E0" +
           TimeToStr(lapTime) + "\n#80E0E0" + TimeToStr(best);
}

std::string CollectLine(int index, float distance)
{
    return std::string(CollectDistColour(distance)) + vl::IntToStr(index, 2) + ": " +
           FloatToStr(distance, 0, 4, ' ') + " m";
}

std::string EscapeTags(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s)
    {
        // MyGUI shows a doubled # as a plain one, so "a#1" becomes "a##1" and starts no colour
        // code.
        if (c == '#') r += '#';
        if (c == '\n' || c == '\r') c = ' '; // one line
        r += c;
    }
    return r;
}

std::vector<NearGem> NearestGems(const float c[3], const std::vector<NearGem>& gems, int count)
{
    std::vector<std::pair<float, NearGem>> d;
    d.reserve(gems.size());
    for (NearGem g : gems)
    {
        const float dx = g.pos[0] - c[0], dy = g.pos[1] - c[1], dz = g.pos[2] - c[2];
        const float sq = dx * dx + dy * dy + dz * dz;
        g.distance = std::sqrt(sq);
        d.emplace_back(sq, g);
    }
    // Squared distances sort the same way as true ones, and gems equally far away keep their input
    // order.
    std::stable_sort(d.begin(), d.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NearGem> r;
    for (size_t i = 0; i < d.size() && int(i) < count; ++i) r.push_back(d[i].second);
    return r;
}

std::string CollectListText(const std::vector<NearGem>& nearest)
{
    // With the break before each gem this leaves two empty lines on top.
    std::string s = "\n";
    for (const NearGem& g : nearest) s += "\n" + CollectLine(g.index, g.distance);
    return s;
}

std::string CollectPrizeLine(int prize)
{
    if (prize == -1) return "#F08020#{DidntPass}";
    // Prizes 0 to 2 become 1 to 3 for GetPrizeText; other values, such as -2 while still running,
    // give an empty text.
    return prize >= 0 && prize <= 2 ? GetPrizeText(prize + 1) : "";
}
