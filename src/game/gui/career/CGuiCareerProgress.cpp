// Career progress: loaded at start, saved after every stage, shown on the career pages.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/PrizeText.h"
#include "game/gui/GuiModes.h"
#include "common/career/CareerLists.h"
#include "common/career/CareerScore.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/gui/MultiList2.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/PathManager.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s); }
std::string UserFile(const char* name) { return PathManager::UserConfigDir + "/" + name; }
// Indexed by direction like progress and progressL: 0 for normal, 1 for reversed. Collections have
// one file and no reversed twin.
const char* const ChampFiles[2] = {"progress.xml", "progress_rev.xml"};
const char* const ChallFiles[2] = {"progressL.xml", "progressL_rev.xml"};

// Hours and minutes of a time in seconds.
std::string HoursMinutes(float seconds)
{
    // 3900 seconds make 65 minutes and give 1:05. Leftover seconds are cut off, not rounded.
    if (seconds <= 0.f) return "-:--";
    const int m = int(seconds / 60.f);
    const std::string mm = std::to_string(m % 60);
    return std::to_string(m / 60) + ":" + (mm.size() < 2 ? "0" : "") + mm;
}

void Caption(MyGUI::TextBox* t, const std::string& s)
{
    if (t) t->setCaption(Tr(s));
}

std::string StartCaption(int cur, size_t n)
{
    // The finished test comes first: with 5 stages, cur 5 gives Restart, 2 gives Continue and 0
    // gives Start. With no stages at all the answer is Restart whatever cur is.
    return size_t(cur) >= n ? "#{Restart}" : cur > 0 ? "#{Continue}" : "#{Start}";
}
} // namespace

// Logs the track totals, then reads the saved progress of each event kind and matches it to the
// events of the loaded data, so that the pages can use one index for an event and its progress.
void CGui::LoadAllProgress()
{
    const vl::DataSets* d = Data();
    if (d && d->tracks)
    {
        int count = 0;
        float sum = 0.f;
        // Tracks whose name begins with Test are left out of both totals; the comma keeps the two
        // updates under the one condition.
        for (const vl::TrackInfo& ti : d->tracks->trks)
            if (ti.name.compare(0, 4, "Test") != 0) ++count, sum += d->tracks->Time(ti.name);
        LogO("Total tracks: " + std::to_string(count) + ", total time: " + HoursMinutes(sum) + " h:m");
    }
    // Static, so that the references below can bind to an empty list when a data set is absent.
    static const std::vector<vl::Championship> noChamps;
    static const std::vector<vl::Challenge> noChalls;
    static const std::vector<vl::Collection> noColls;
    const auto& champs = d && d->champs ? d->champs->all : noChamps;
    const auto& challs = d && d->challs ? d->challs->all : noChalls;
    const auto& colls = d && d->colls ? d->colls->all : noColls;
    for (int r = 0; r < 2; ++r)
    {
        progress[r] = vl::MatchProgress(champs, vl::ReadProgressFile<vl::ChampionshipProgressList>(UserFile(ChampFiles[r])));
        progressL[r] = vl::MatchProgress(challs, vl::ReadProgressFile<vl::ChallengeProgressList>(UserFile(ChallFiles[r])));
    }
    progressC = vl::MatchProgress(colls, vl::ReadProgressFile<vl::CollectionProgressList>(UserFile("progressC.xml")));
    // With refresh off only the files are written; the lists on the pages are neither filled nor
    // selected again.
    SaveChampionshipProgress(false);
    SaveChallengeProgress(false);
    SaveCollectionProgress(false);
}

// Both directions are written each time. A refresh fills the list first and then runs the
// selection handler with the index the list has afterwards, so the details beside it show the new
// progress too.
void CGui::SaveChampionshipProgress(bool refresh)
{
    for (int r = 0; r < 2; ++r) progress[r].SaveXml(UserFile(ChampFiles[r]));
    if (!refresh) return;
    FillChampionshipList();
    if (liChamps) ChampionshipSelected(liChamps, liChamps->getIndexSelected());
}

// Works as SaveChampionshipProgress does, on the challenge files and list.
void CGui::SaveChallengeProgress(bool refresh)
{
    for (int r = 0; r < 2; ++r) progressL[r].SaveXml(UserFile(ChallFiles[r]));
    if (!refresh) return;
    FillChallengeList();
    if (liChalls) ChallengeSelected(liChalls, liChalls->getIndexSelected());
}

void CGui::SaveCollectionProgress(bool refresh)
{
    progressC.SaveXml(UserFile("progressC.xml"));
    if (!refresh) return;
    FillCollectionList();
    if (liCollect) CollectionSelected(liCollect, liCollect->getIndexSelected());
}

// Shows the progress of championship u in the menu's direction. An index outside the progress list
// leaves the page as it was.
void CGui::ShowChampProgress(int u)
{
    const auto& all = progress[pSet->gui.champ_rev ? 1 : 0].all;
    if (u < 0 || size_t(u) >= all.size()) return;
    const vl::ChampionshipProgress& p = all[size_t(u)];
    const size_t n = p.tracks.size();
    // Column 6 gets the points of each stage, and a stage with 0 stays blank. The loop ends at the
    // shorter of progress and list, so no row is written that the list does not have.
    if (liStages)
        for (size_t i = 0; i < n && i < liStages->getItemCount(); ++i)
            liStages->setSubItemAt(6, i, p.tracks[i] > 0.f ? "#E0F0FF" + vl::FloatToStr(p.tracks[i], 1, 3) : "");
    Caption(txtChP[2], "\n#B0C0E0#{Progress}\n#D8C0FF#{Score}\n");
    // With 2 of 8 stages done this shows 100 * 2 / 8 = 25 %. Once cur reaches the number of stages
    // the word for finished takes the place of the percentage.
    Caption(valChP[2], "\n#B0D0F0" +
                           (size_t(p.cur) >= n ? std::string("#{Finished}")
                                               : vl::FloatToStr(n ? 100.f * float(p.cur) / float(n) : 0.f, 0, 3) + " %") +
                           "\n#F0D8FF" + vl::FloatToStr(p.p, 1, 5) + "\n");
    // Tutorials and championships share this progress but have a start button each, so the open
    // menu decides which one gets the caption.
    if (MyGUI::Button* b = pSet->menu == MenuTutorial ? btTutStart : btChampStart) b->setCaption(Tr(StartCaption(p.cur, n)));
    if (btChRestart) btChRestart->setVisible(p.cur > 0);
}

void CGui::ShowChallProgress(int u)
{
    const vl::DataSets* d = Data();
    const auto& all = progressL[pSet->gui.champ_rev ? 1 : 0].all;
    // The challenge and its progress are read side by side, so u has to be valid in both lists.
    if (!d || !d->challs || u < 0 || size_t(u) >= all.size() || size_t(u) >= d->challs->all.size()) return;
    const vl::Challenge& c = d->challs->all[size_t(u)];
    const vl::ChallengeProgress& e = all[size_t(u)];
    const size_t n = e.tracks.size();
    if (liStages)
        for (size_t i = 0; i < n && i < liStages->getItemCount(); ++i)
            liStages->setSubItemAt(6, i, e.tracks[i].p > 0.f ? "#E0F0FF" + vl::FloatToStr(e.tracks[i].p, 1, 3) : "");
    //  what the challenge needs, by prize level
    std::string L, V;
    // Only limits above 0 get a line. L holds the headings and V the values for two separate text
    // boxes, so each line break added to one needs its partner in the other, or the values slip
    // beside the wrong heading.
    if (c.totalTime > 0.f || c.avgPoints > 0.f || c.avgPos > 0.f)
    {
        L = "\n#F0F060#{Needed} - #{Challenge}\n#D8C0FF", V = "\n\n#F0D8FF";
        if (c.avgPoints > 0.f)
        {
            L += "  #{TBPoints}\n";
            // The last level is included: prizes = 2 gives three values, for j = 0, 1 and 2, each
            // in the colour of its level.
            for (int j = 0; j <= c.prizes; ++j)
                V += vl::PrizeLevelColour(j, c.prizes) + vl::FloatToStr(vl::PrizePointsNeeded(c, j), 1, 3) + "  ";
            V += "\n";
        }
        if (c.avgPos > 0.f)
        {
            L += "  #{TBPosition}\n";
            for (int j = 0; j <= c.prizes; ++j)
                V += vl::PrizeLevelColour(j, c.prizes) + vl::FloatToStr(vl::PrizePosNeeded(c, j), 1, 3) + "  ";
            V += "\n";
        }
        if (c.totalTime > 0.f) L += "  #{TBTime}\n", V += vl::TimeToStr(c.totalTime) + "\n";
    }
    Caption(txtChP[1], L);
    Caption(valChP[1], V);
    //  progress and prize so far
    L.clear(), V.clear();
    // For a challenge not yet begun both texts stay empty, and setting them below clears what the
    // previous selection left there.
    if (e.cur > 0)
    {
        L = "#B0FFFF#{Progress}\n#F8FCFF#{Prize}\n\n";
        // The finished test also catches n = 0, so the division is never by zero. The prize in z
        // counts from 0 but GetPrizeText counts from 1: z = 2 asks for 3, gold, and z = -1 gives
        // the empty text.
        V = "#D0FFFF" +
            (size_t(e.cur) >= n ? std::string("#{Finished}") : vl::FloatToStr(100.f * float(e.cur) / float(n), 0, 3) + " %") +
            "\n" + GetPrizeText(e.z + 1) + "\n\n";
        // From here points, position and time are all listed, whether judged or not; those without
        // a limit in this challenge get the dimmer colours.
        L += std::string(c.avgPoints > 0.f ? "#C8D0F0" : "#80A0C0") + "  #{TBPoints}\n";
        V += std::string(c.avgPoints > 0.f ? "#E0F0FF" : "#90B0D0") + vl::FloatToStr(e.p, 2, 5) + "\n";
        L += std::string(c.avgPos > 0.f ? "#C8D0F0" : "#80A0C0") + "  #{TBPosition}\n";
        V += std::string(c.avgPos > 0.f ? "#E0F0FF" : "#90B0D0") + vl::FloatToStr(e.n, 2, 5) + "\n";
        L += std::string(c.totalTime > 0.f ? "#C8D0F0" : "#80A0C0") + "  #{TBTime}\n";
        V += std::string(c.totalTime > 0.f ? "#E0F0FF" : "#90B0D0") + vl::TimeToStr(e.t) + "\n";
    }
    Caption(txtChP[2], L);
    Caption(valChP[2], V);
    if (btChallStart) btChallStart->setCaption(Tr(StartCaption(e.cur, n)));
    if (btChRestart) btChRestart->setVisible(e.cur > 0);
}

void CGui::ShowCollectProgress(int u)
{
    const auto& all = progressC.all;
    if (u < 0 || size_t(u) >= all.size()) return;
    const vl::CollectionProgress& p = all[size_t(u)];
    // An e of -1 with no gems is the state that ResetSelectedProgress restores, so there is
    // nothing to restart and the button is hidden.
    if (btCollectRestart) btCollectRestart->setVisible(p.e >= 0 || !p.gems.empty());
}

// Resets the event selected on the open page: the menu picks the kind, the selected row the event
// and champ_rev the direction, which collections ignore. Without a usable selection nothing is
// changed or saved.
void CGui::ResetSelectedProgress()
{
    // The menu's direction: the one whose progress the lists show.
    const int rev = pSet->gui.champ_rev ? 1 : 0;
    const vl::DataSets* d = Data();
    if (!d) return;
    auto selected = [&](MyGUI::MultiList2* li, size_t count, const char* what)
    { return li ? SelectedEvent(li, li->getIndexSelected(), count, what) : -1; };
    if (pSet->menu == MenuTutorial || pSet->menu == MenuChampionship)
    {
        const int u = d->champs ? selected(liChamps, d->champs->all.size(), "champ") : -1;
        if (u < 0 || size_t(u) >= progress[rev].all.size()) return;
        // Only the position goes back to 0; the stage results and the score are not touched here.
        // The refreshing save then updates the page, where the start button's caption and the
        // restart button depend on cur.
        progress[rev].all[size_t(u)].cur = 0;
        LogO("|| Progress reset for champ: " + progress[rev].all[size_t(u)].name);
        SaveChampionshipProgress(true);
    }
    else if (pSet->menu == MenuChallenge)
    {
        const int u = d->challs ? selected(liChalls, d->challs->all.size(), "chall") : -1;
        if (u < 0 || size_t(u) >= progressL[rev].all.size()) return;
        progressL[rev].all[size_t(u)].cur = 0;
        LogO("|] Progress reset for chall: " + progressL[rev].all[size_t(u)].name);
        SaveChallengeProgress(true);
    }
    else if (pSet->menu == MenuCollection)
    {
        const int u = d->colls ? selected(liCollect, d->colls->all.size(), "collect") : -1;
        if (u < 0 || size_t(u) >= progressC.all.size()) return;
        vl::CollectionProgress& p = progressC.all[size_t(u)];
        // Collections have no stage position, so the reset sets all three values that hold their
        // progress.
        p.e = -1, p.t = 1000000.f, p.gems.clear();
        LogO("|| Progress reset for collection: " + p.name);
        SaveCollectionProgress(true);
    }
}
