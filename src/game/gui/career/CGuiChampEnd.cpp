// A championship's stage window and end window, and the scoring of each stage.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/career/CareerTexts.h"
#include "game/hud/Hud.h"
#include "game/hud/HudRefTimes.h"
#include "common/career/CareerLists.h"
#include "common/career/CareerScore.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s); }
// A missing voice is skipped, so callers only have to check that the sim itself exists.
void Play(const std::unique_ptr<SoundVoice>& v)
{
    if (v) v->start();
}
} // namespace

// The played championship and its progress entry, or none.
static bool PlayedChamp(CGui& g, const vl::Championship*& C, vl::ChampionshipProgress*& P)
{
    const vl::DataSets* d = g.Data();
    const int i = g.pSet->game.champ_num;
    // Each direction has its own progress list, and both are indexed by the same championship
    // number.
    auto& list = g.progress[g.pSet->game.champ_rev ? 1 : 0].all;
    // The number is used on two lists, so it is checked against both sizes; a progress list that
    // is too short counts as no championship.
    if (!d || !d->champs || i < 0 || size_t(i) >= d->champs->all.size() || size_t(i) >= list.size()) return false;
    C = &d->champs->all[size_t(i)];
    P = &list[size_t(i)];
    // A cur equal to the track count is accepted, because that is how a finished championship is
    // stored and ChampStageNext has to see it. Callers that index tracks with cur must clamp or
    // refuse that value themselves.
    return !C->tracks.empty() && P->cur >= 0 && size_t(P->cur) <= C->tracks.size();
}

// Builds one tagged string and translates it in a single pass at the end. With finished it reads
// the score from the progress entry, so ChampEnd must store the score before calling this and move
// cur on only afterwards; otherwise the window would describe the next stage.
void CGui::ChampFillStageInfo(bool finished)
{
    const vl::Championship* C = nullptr;
    vl::ChampionshipProgress* P = nullptr;
    if (!PlayedChamp(*this, C, P)) return;
    // Clamped for a finished championship: with 5 tracks and cur 5, S is 4, the last stage. The n
    // - 1 can't wrap, since PlayedChamp refuses an empty track list.
    const size_t n = C->tracks.size(), S = std::min(size_t(P->cur), n - 1);
    const vl::ChampionshipTrack& st = C->tracks[S];
    std::string s = "#80FFE0" + C->name + "\n\n#80FFC0#{Stage}:  " + std::to_string(S + 1) + " / " + std::to_string(n) +
                    "\n#80FF80#{Track}:  " + st.name + "\n\n";
    if (pApp->mWndChampStage) pApp->mWndChampStage->setCaption(Tr(C->type < 2 ? "#{Tutorial}" : "#{Championship}"));
    if (finished)
    {
        // A stage with no stored score yet counts as 0 points.
        const float x = S < P->tracks.size() ? P->tracks[S] : 0.f, m = vl::ChampPassPoints(pSet->game.sim_mode);
        s += "#80C0FF#{Finished}.\n#FFFF60#{TBPoints}: " + vl::FloatToStr(x, 1, 5) + "\n";
        s += "#80C0FF#{Needed}: " + vl::FloatToStr(m, 1, 5) + "\n\n";
        // Reaching exactly the needed points passes. The last stage offers to continue instead of
        // naming a next stage.
        s += x >= m ? "#00FF00#{Passed}.\n" + std::string(S + 1 == n ? "#{Continue}" : "#{NextStage}.")
                    : "#FF8000#{DidntPass}.\n#{RepeatStage}.";
    }
    else
        s += StageTrackTexts(*this, st.name);
    if (edChampStage) edChampStage->setCaption(Tr(s));
    if (btChampStageStart) btChampStageStart->setCaption(Tr(finished ? "#{Continue}" : "#{Start}"));
    if (!finished) ShowStagePreview(*this, st.name, imgChampStage);
}

// Scores the stage just driven in time t, stores the result, and then either stays on the stage
// (failed), moves to the next one, or closes the championship. Each of the three ways saves the
// progress once.
void CGui::ChampEnd(float t)
{
    const vl::Championship* C = nullptr;
    vl::ChampionshipProgress* P = nullptr;
    // Refuses a championship that is already finished, where cur would index one past the last
    // track.
    if (!PlayedChamp(*this, C, P) || size_t(P->cur) >= C->tracks.size()) return;
    const size_t n = C->tracks.size(), S = size_t(P->cur);
    const vl::ChampionshipTrack& st = C->tracks[S];
    LogO("|| --- Champ end: " + C->name);
    const vl::PositionResult r = ScoreStage(*this, st.name, st.laps, t, "||", 4);
    const float x = r.points, m = vl::ChampPassPoints(pSet->game.sim_mode);
    const bool passed = x >= m;
    LogO("|| Points: " + vl::FloatToStr(x, 1, 4) + "  pos: " + std::to_string(r.pos) + "  Passed: " + (passed ? "yes" : "no"));
    // A new or outdated entry gets one score per track; resize keeps the scores already there and
    // fills the rest with 0.
    if (P->tracks.size() != n) P->tracks.resize(n, 0.f);
    // Stored even when the stage is failed; repeating the stage overwrites it, so the final mean
    // uses the latest score of each stage.
    P->tracks[S] = x;
    LogO("|| This was stage " + std::to_string(S + 1) + "/" + std::to_string(n));

    pApp->SetCareerHold(true, true, true);
    // Must come before cur changes below, as the text is built for the stage cur points at.
    ChampFillStageInfo(true);
    if (pApp->mWndChampStage) pApp->mWndChampStage->setVisible(true);
    pApp->UpdateMouseCapture();
    GameSim* sim = pApp->gameSim.get();
    if (!passed)
    {
        if (sim) Play(sim->hudFail);
        // cur is left alone, so the same stage is driven again.
        SaveChampionshipProgress(true);
        return;
    }
    if (sim) Play(sim->hudStage);
    if (S + 1 < n)
    {
        P->cur = int(S + 1);
        SaveChampionshipProgress(true);
        return;
    }
    // The mean runs over the scores of the whole championship, including the one stored above.
    const float total = vl::MeanScore(P->tracks);
    // Marks the championship as finished; ChampStageNext opens the end window on this value.
    P->cur = int(n);
    P->p = total;
    SaveChampionshipProgress(true);
    // Only kept here: its sound and cup come later, when ChampStageNext shows the end window.
    wonPrize = vl::ChampPrize(C->difficulty);
    LogO("|| Champ finished");
    LogO("|| Total points: " + vl::FloatToStr(total, 2) + ", last stage: " + vl::FloatToStr(x, 2));
    if (edChampEnd)
        edChampEnd->setCaption(Tr((C->type >= 2 ? "#{Championship}:  " : "") + C->name + "\n#{TotalScore}: " +
                                  vl::FloatToStr(total, 1, 5)));
}

// The stage window's button, whose meaning follows from the state: after the last stage it opens
// the end window, after another driven stage it loads a new game, and before a start it lets the
// stage begin.
void CGui::ChampStageNext()
{
    const vl::Championship* C = nullptr;
    vl::ChampionshipProgress* P = nullptr;
    if (!PlayedChamp(*this, C, P)) return;
    const size_t n = C->tracks.size();
    LogO("|| This was stage " + std::to_string(P->cur) + "/" + std::to_string(n) + " btn");
    if (size_t(P->cur) == n)
    {
        pApp->SetCareerHold(true, true, false);
        if (pApp->mWndChampStage) pApp->mWndChampStage->setVisible(false);
        // The cups lie side by side in one picture, each 128 wide and 256 high, so cell 2 starts
        // at 256.
        if (imgChampEndCup) imgChampEndCup->setImageCoord(MyGUI::IntCoord(vl::ChampCupCell(C->type) * 128, 0, 128, 256));
        if (pApp->mWndChampEnd) pApp->mWndChampEnd->setCaption(Tr(C->type < 2 ? "#{Tutorial}" : "#{Championship}"));
        if (txChampEndFinished) txChampEndFinished->setCaption(Tr(C->type < 2 ? "#{TutorEndFinished}" : "#{ChampEndFinished}"));
        if (pApp->mWndChampEnd) pApp->mWndChampEnd->setVisible(true);
        LogO("|| End window: " + C->name + ", score " + vl::FloatToStr(P->p, 1) + ", cup " +
             std::to_string(vl::ChampCupCell(C->type)) + ", prize " + std::to_string(wonPrize));
        ShowWonPrize(*this);
        pApp->UpdateMouseCapture();
    }
    else if (pApp->FirstCarLastLap() > 0.0)
    {
        // A last lap time above 0 means the stage was driven. cur already points at the next
        // stage, or still at the same one after a failure.
        LogO("|| Loading next stage.");
        if (pApp->mWndChampStage) pApp->mWndChampStage->setVisible(false);
        OnNewGame(nullptr);
    }
    else
    {
        LogO("|| Starting stage.");
        if (pApp->mWndChampStage) pApp->mWndChampStage->setVisible(false);
        pApp->UpdateMouseCapture();
        // Clears the three flags that ChampEnd sets, so the stage can run.
        pApp->SetCareerHold(false, false, false);
    }
}
