/*
 * Prepares the career lists: events are sorted into type tabs, and one event with its optional
 * progress becomes a row of coloured texts. GroupCareerTabs takes one type per event, -1 where
 * CareerFits refuses it, and the indices it returns in rows tell which events need cells. Nothing
 * is kept between calls but constant colour tables, and the row functions accept a null progress.
 */
#include "game/gui/GuiCareerRows.h"
#include "game/gui/PrizeText.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "common/career/CareerScore.h"
#include "common/gui/TextFormat.h"
#include "common/gui/ColourScales.h"
#include "common/replay/NumText.h"
#include <cstdio>

namespace
{
std::string Diff(int d)
{
    return vl::ColorDiff(d) + "#{Diff" + std::to_string(d) + "}";
}
std::string Count(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", n);
    return vl::ColorDiff(2 * n / 3 + 1) + buf;
}
std::string Time(float t)
{
    // One colour level per three minutes, from 0: 400 s gives 133 / 60 = 2.
    return vl::ColorDiff(int(t) / 3 / 60) + vl::formatTimeMinSec(t);
}
const std::string& Pick(const std::vector<std::string>& c, int type)
{
    static const std::string none = "#C0C0C0";
    return type >= 0 && type < int(c.size()) ? c[size_t(type)] : none;
}
// Share of the stages done, while neither none nor all are.
std::string Percent(const std::string& col, int cur, size_t n)
{
    // cur is tested for 0 and below first, so the cast to size_t cannot wrap a negative number. 2
    // of 8 gives 25 %, while 0 of 8 and 8 of 8 give nothing.
    if (cur <= 0 || n == 0 || size_t(cur) >= n) return "";
    return col + vl::FloatToStr(100.f * float(cur) / float(n), 0, 3) + " %";
}
} // namespace

bool CareerFits(int difficulty, int chosen, bool all)
{
    return all || (chosen <= difficulty && difficulty <= chosen + 1);
}

CareerTabs GroupCareerTabs(const std::vector<int>& types, int tabCount, int firstType, int storedTab, bool devKeys)
{
    CareerTabs t;
    std::vector<std::vector<int>> groups(size_t(std::max(tabCount, 0)));
    for (int i = 0; i < int(types.size()); ++i)
    {
        const int g = types[size_t(i)] - firstType;
        // The type is tested as well as g: with a negative firstType, -1 could otherwise land in a
        // tab.
        if (types[size_t(i)] >= 0 && g >= 0 && g < tabCount) groups[size_t(g)].push_back(i);
    }
    auto count = [&](int j) { return j == tabCount - 1 && !devKeys ? 0 : int(groups[size_t(j)].size()); };
    // g is the size of the chosen group, and 0 means none is chosen yet. With groups of 0, 3 and 2
    // events and stored tab 0, tab 1 is taken and g becomes 3, which stops tab 2 from replacing
    // it. The loop still runs to the end, as shown needs an entry per tab.
    int g = storedTab >= 0 && storedTab < tabCount ? count(storedTab) : 0;
    t.tab = storedTab;
    for (int j = 0; j < tabCount; ++j)
    {
        const int n = count(j);
        t.shown.push_back(n > 0);
        if (g == 0 && n > 0) t.tab = j, g = n;
    }
    // With no events anywhere tab is still the stored value, perhaps out of range, so it is
    // checked again before it indexes groups.
    if (t.tab >= 0 && t.tab < tabCount && count(t.tab) > 0) t.rows = groups[size_t(t.tab)];
    return t;
}

const std::string& ChampTypeColour(int type)
{
    static const std::vector<std::string> c = {"#FFFFA0", "#E0E000", "#A0F0FF", "#60C0FF", "#A0A0E0",
                                               "#80FF80", "#A0D080", "#A0A0FF", "#909090"};
    return Pick(c, type);
}

const std::string& ChallTypeColour(int type)
{
    static const std::vector<std::string> c = {"#A0D0FF", "#80FF80", "#C0FF60", "#FFC060", "#FF8080", "#C0A0E0",
                                               "#7070F0", "#60B0FF", "#E0A0C0", "#F0C0F0", "#909090"};
    return Pick(c, type);
}

std::array<std::string, 8> ChampionshipCells(const vl::Championship& c, const vl::ChampionshipProgress* p)
{
    const std::string& col = ChampTypeColour(c.type);
    const size_t n = p ? p->tracks.size() : c.tracks.size();
    return {"",
            col + c.name,
            Diff(c.difficulty),
            Count(int(n)),
            vl::ColorDiff(int(c.time) / 3 / 60) + " " + vl::formatTimeMinSec(c.time),
            p ? Percent(col, p->cur, n) : "",
            p && p->p > 0.f ? col + vl::FloatToStr(p->p, 1, 5) : "",
            ""};
}

std::array<std::string, 10> ChallengeCells(const vl::Challenge& c, const std::string& carTypes,
                                           const vl::ChallengeProgress* p)
{
    const std::string& col = ChallTypeColour(c.type);
    const size_t n = p ? p->tracks.size() : c.tracks.size();
    // True only with a progress entry, so p->p can be read below without another null check.
    const bool prize = p && p->z >= 0;
    return {"",
            col + c.nameGui,
            Diff(c.difficulty),
            carTypes,
            Count(int(n)),
            Time(c.time),
            p && !Percent(col, p->cur, n).empty() ? Percent(col, p->cur, n) : col,
            " " + (p ? GetPrizeText(p->z + 1) : std::string()),
            prize ? col + vl::FloatToStr(p->p, 1, 5) : col,
            ""};
}

std::array<std::string, 8> CollectionCells(const vl::Collection& c, const std::string& trackColour,
                                           const std::string& trackShort, const vl::CollectionProgress* p)
{
    int taken = 0;
    if (p)
        for (const auto& g : p->gems) taken += g.second; // entries of untaken gems don't count
    // Also guards the read of p->t in the time cell; when false, a dash is shown.
    const bool timed = p && p->t < vl::NoCollectionTime;
    return {"",
            trackColour + c.nameGui,
            trackColour + trackShort,
            Diff(c.difficulty),
            std::to_string(taken) + " #50A0F0/ #60A0D0" + std::to_string(c.gemGroups.size()),
            timed ? vl::ColorDiff(int(p->t) / 3 / 60) + vl::formatTimeMinSec(p->t) : "-",
            (p ? GetPrizeText(p->e + 1) : std::string()) + " ",
            ""};
}
