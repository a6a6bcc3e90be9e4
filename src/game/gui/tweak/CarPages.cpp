/*
 * Spreads the lines of a car file over a fixed number of edit pages. ToEdit prepares each line,
 * then Split goes over them twice: first to note where pages end, then to hand the lines out. Each
 * line goes to exactly one page and in order, so joining the pages gives the whole text again,
 * which saving relies on.
 */
#include "game/gui/tweak/CarPages.h"
#include <algorithm>

namespace carpages
{
namespace
{
void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // Goes on behind the inserted text; searching it again would turn "#" into "##" without end.
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}
// The sections that begin a page, in file order.
const char* const Sections[] = {"collision", "engine", "transmission", "suspension", "tire", "brakes",
                                " drag",     "wheel-F", "wheel-R",      "particle-0", "aaa"};
constexpr int SectionCount = 11;
} // namespace

std::string ToEdit(std::string line)
{
    line += "\n";
    ReplaceAll(line, "#", "##");
    return line;
}

PageTexts Split(const std::vector<std::string>& lines)
{
    std::array<size_t, Pages> split{};
    int next = 0, page = 0;
    // Stays on the last page once it is reached, so the page is always a valid index.
    auto grow = [&page] { page = std::min(page + 1, Pages - 1); };
    for (size_t k = 0; k < lines.size(); ++k)
    {
        const std::string& l = lines[k];
        // ToEdit has added the line break, so an empty file line is "\n" here. A later blank line
        // on the same page replaces the mark, so the last one counts.
        if (l == "\n")
            split[size_t(page)] = k;
        else if (!l.empty() && l[0] == '[')
            for (int i = next; i < SectionCount; ++i)
                if ((i == 1 && l.find("hover") != std::string::npos) ||
                    (i == 2 && l.find("hover_h") != std::string::npos) || l.find(Sections[i]) != std::string::npos)
                {
                    grow();
                    ++next;
                    break;
                }
        if (l.find("torque-val-mul") != std::string::npos)
        {
            split[size_t(page)] = k;
            grow();
        }
    }
    PageTexts out;
    int at = 0;
    for (size_t k = 0; k < lines.size(); ++k)
    {
        if (at < Pages - 1 && (k + 1 == lines.size() || k >= split[size_t(at)])) ++at;
        out[size_t(at)] += lines[k];
    }
    return out;
}
} // namespace carpages
