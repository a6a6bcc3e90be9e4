#pragma once
// The career lists of the games tab: which events fit the chosen difficulty, how
// they group by type tab, and the cells of their rows (language tags untranslated).
// Without a progress entry an event shows as not started.
#include <array>
#include <string>
#include <vector>

namespace vl
{
struct Championship;
struct Challenge;
struct Collection;
struct ChampionshipProgress;
struct ChallengeProgress;
struct CollectionProgress;
} // namespace vl

// An event of difficulty d fits when all are listed or when chosen <= d <= chosen + 1.
bool CareerFits(int difficulty, int chosen, bool all);

// Events grouped by type, one tab per type. The last tab is for testing events and
// counts as empty without the developer keys. The stored tab stays when its group has
// events; else the first tab with events is taken.
struct CareerTabs
{
    std::vector<bool> shown; // per tab
    int tab = 0;             // the tab whose group is listed
    std::vector<int> rows;   // event indices of that tab's group, file order
};
// types: the type of each fitting event (or -1 for one that does not fit), index = event.
CareerTabs GroupCareerTabs(const std::vector<int>& types, int tabCount, int firstType, int storedTab,
                           bool devKeys);

std::array<std::string, 8> ChampionshipCells(const vl::Championship& c, const vl::ChampionshipProgress* p = nullptr);
std::array<std::string, 10> ChallengeCells(const vl::Challenge& c, const std::string& carTypes,
                                           const vl::ChallengeProgress* p = nullptr);
// trackColour: the scenery colour of its track; trackShort: the track's short name.
std::array<std::string, 8> CollectionCells(const vl::Collection& c, const std::string& trackColour,
                                           const std::string& trackShort, const vl::CollectionProgress* p = nullptr);

// Colour code of a championship (types 0..8) or challenge (0..10) type.
const std::string& ChampTypeColour(int type);
const std::string& ChallTypeColour(int type);
