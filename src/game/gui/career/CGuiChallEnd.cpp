// A challenge's stage window and end window: each stage against its limits, the
// whole challenge against its own, and the prize.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/PrizeText.h"
#include "game/gui/career/CareerTexts.h"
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
// Green for a limit that was met, orange for one that was missed.
std::string PassedText(bool ok) { return ok ? "  #00FF00#{Passed}" : "  #FF8000#{DidntPass}"; }
void Play(const std::unique_ptr<SoundVoice>& v)
{
    if (v) v->start();
}
} // namespace

// Finds the challenge being played and its progress by the same index, in the direction of the
// running game. C and E may already be set when it returns false, so callers use them only after
// true.
static bool PlayedChall(CGui& g, const vl::Challenge*& C, vl::ChallengeProgress*& E)
{
    const vl::DataSets* d = g.Data();
    const int i = g.pSet->game.chall_num;
    auto& list = g.progressL[g.pSet->game.champ_rev ? 1 : 0].all;
    if (!d || !d->challs || i < 0 || size_t(i) >= d->challs->all.size() || size_t(i) >= list.size()) return false;
    C = &d->challs->all[size_t(i)];
    E = &list[size_t(i)];
    // Progress may hold a different number of stages than the challenge; after this each stage of
    // the challenge has an entry to index.
    if (E->tracks.size() != C->tracks.size()) E->tracks.resize(C->tracks.size());
    // A cur equal to the number of stages is allowed and means finished, so callers have to limit
    // or check it before using it as an index.
    return !C->tracks.empty() && E->cur >= 0 && size_t(E->cur) <= C->tracks.size();
}

void CGui::ChallFillStageInfo(bool finished)
{
    const vl::Challenge* C = nullptr;
    vl::ChallengeProgress* E = nullptr;
    if (!PlayedChall(*this, C, E)) return;
    // A finished challenge is held to its last stage: with 5 stages cur 5 gives S = 4, shown as 5
    // / 5.
    const size_t n = C->tracks.size(), S = std::min(size_t(E->cur), n - 1);
    const vl::ChallengeTrack& st = C->tracks[S];
    std::string s = "#80FFE0#{Challenge}:  " + C->nameGui + "\n\n#80FFC0#{Stage}:  " + std::to_string(S + 1) + " / " +
                    std::to_string(n) + "\n#80FF80#{Track}:  " + st.name + "\n\n";
    if (finished)
    {
        const vl::ChallengeTrackProgress& r = E->tracks[S];
        bool ok = true;
        s += "#80C0FF#{Finished}.\n\n";
        // A limit of 0 is not judged, so a stage without limits passes. Time and position pass at
        // or below their limit, points at or above it. These tests only choose the texts; whether
        // the challenge moves on is decided in ChallEnd.
        if (st.passTime > 0.f)
        {
            ok = r.t <= st.passTime;
            s += "#D8C0FF#{TBTime}: " + vl::TimeToStr(r.t) + "  / " + vl::TimeToStr(st.passTime) + PassedText(ok) + "\n";
        }
        if (st.passPoints > 0.f)
        {
            const bool k = r.p >= st.passPoints;
            ok = ok && k;
            s += "#D8C0FF#{TBPoints}: " + vl::FloatToStr(r.p, 1, 4) + "  / " + vl::FloatToStr(st.passPoints, 1, 4) +
                 PassedText(k) + "\n";
        }
        if (st.passPos > 0)
        {
            const bool k = r.n <= st.passPos;
            ok = ok && k;
            s += "#D8C0FF#{TBPosition}: " + std::to_string(r.n) + "  / " + std::to_string(st.passPos) + PassedText(k) + "\n";
        }
        s += ok ? std::string("\n\n#00FF00") + (S + 1 == n ? "#{Continue}." : "#{NextStage}.") : "\n\n#FF6000#{RepeatStage}.";
    }
    else
    {
        std::string need = "#F0F060#{Needed}\n";
        if (st.passTime > 0.f) need += "  #D8C0FF#{TBTime}: " + vl::TimeToStr(st.passTime) + "\n";
        if (st.passPoints > 0.f) need += "  #D8C0FF#{TBPoints}: " + vl::FloatToStr(st.passPoints, 1, 4) + "\n";
        if (st.passPos > 0) need += "  #D8C0FF#{TBPosition}: " + std::to_string(st.passPos) + "\n";
        s += StageTrackTexts(*this, st.name, need);
    }
    if (edChallStage) edChallStage->setCaption(Tr(s));
    if (btChallStageStart) btChallStageStart->setCaption(Tr(finished ? "#{Continue}" : "#{Start}"));
    if (!finished) ShowStagePreview(*this, st.name, imgChallStage);
}

// Scores the stage just driven in time t, opens its window, and moves on only if it was passed.
// After the last stage it also judges the whole challenge and prepares the end window, which
// ChallStageNext shows later. A challenge already finished is not scored again.
void CGui::ChallEnd(float t)
{
    const vl::Challenge* C = nullptr;
    vl::ChallengeProgress* E = nullptr;
    if (!PlayedChall(*this, C, E) || size_t(E->cur) >= C->tracks.size()) return;
    const size_t n = C->tracks.size(), S = size_t(E->cur);
    const vl::ChallengeTrack& st = C->tracks[S];
    LogO("|] --- Chall end: " + C->name);
    const vl::PositionResult r = ScoreStage(*this, st.name, st.laps, t, "|]", 2);
    // Stored before the window is filled, since ChallFillStageInfo reads the result back from
    // here. A repeated stage overwrites its earlier result.
    E->tracks[S] = {r.points, t, r.pos};
    std::vector<std::string> log;
    const bool ok = vl::ChallengeStagePassed(st, t, r.points, r.pos, log);
    log.push_back("|] This was stage " + std::to_string(S + 1) + "/" + std::to_string(n));
    for (const std::string& l : log) LogO(l);

    pApp->SetCareerHold(true, true, true);
    // Has to run before cur is raised below, or the window would show the next stage instead of
    // the one just driven.
    ChallFillStageInfo(true);
    if (pApp->mWndChallStage) pApp->mWndChallStage->setVisible(true);
    pApp->UpdateMouseCapture();
    if (GameSim* sim = pApp->gameSim.get()) Play(ok ? sim->hudStage : sim->hudFail);
    if (S == 0) E->car = pSet->game.car[0]; // the car of the first stage, driven on when cars may not change
    // Ends here unless the last stage was passed. If the second of 5 stages is passed, S is 1 and
    // cur becomes 2; if it is failed, cur stays 1. The result is saved in both cases.
    if (S + 1 != n || !ok)
    {
        if (ok) E->cur = int(S + 1); // a failed stage is driven again
        SaveChallengeProgress(true);
        return;
    }
    // The totals are summed before the verdict, which is given the same progress entry, and
    // ChallStageNext later logs the points and place from it.
    vl::SumChallenge(*E);
    E->cur = int(S + 1);
    LogO("|] Chall finished");
    log.clear();
    const vl::ChallengeVerdict v = vl::JudgeChallenge(*C, *E, log);
    for (const std::string& l : log) LogO(l);
    E->z = v.prize;
    std::string text = "\n\n#C0D0F0#{Challenge}: #C0D0FF" + C->nameGui + "\n";
    if (v.passed) text += "\n#E0F0F8#{Prize}: " + GetPrizeText(E->z + 1) + "\n";
    text += "\n" + v.criteria;
    SaveChallengeProgress(true);
    // Kept for ChallStageNext, which logs it and shows the prize with the end window; -1 means
    // that none was won.
    wonPrize = v.passed ? std::clamp(E->z, 0, 2) : -1;
    if (imgChallEndFail) imgChallEndFail->setVisible(!v.passed);
    if (imgChallEndCup)
    {
        imgChallEndCup->setVisible(v.passed);
        // The cups lie side by side in one image, 128 wide each: prize 0 starts at (2 + 0) * 128 =
        // 256 and prize 2 at 512.
        imgChallEndCup->setImageCoord(MyGUI::IntCoord((2 + std::clamp(E->z, 0, 2)) * 128, 0, 128, 256));
    }
    if (txChallEndCongrats) txChallEndCongrats->setCaption(v.passed ? Tr("#{ChampEndCongrats}") : "");
    if (txChallEndFinished) txChallEndFinished->setCaption(Tr(v.passed ? "#{ChallEndFinished}" : "#{Finished}"));
    if (edChallEnd) edChallEnd->setCaption(Tr(text));
    LogO("|]");
}

// The stage window's button has three outcomes: the end window after the last stage, a new game
// for the next or repeated stage, or the start of the stage already loaded.
void CGui::ChallStageNext()
{
    const vl::Challenge* C = nullptr;
    vl::ChallengeProgress* E = nullptr;
    if (!PlayedChall(*this, C, E)) return;
    const size_t n = C->tracks.size();
    LogO("|] This was stage " + std::to_string(E->cur) + "/" + std::to_string(n) + " btn");
    // ChallEnd raises cur to n only when the last stage was passed, so a failed last stage goes to
    // the branches below.
    if (size_t(E->cur) == n)
    {
        pApp->SetCareerHold(true, true, false);
        if (pApp->mWndChallStage) pApp->mWndChallStage->setVisible(false);
        if (pApp->mWndChallEnd) pApp->mWndChallEnd->setVisible(true);
        LogO("|] End window: " + C->name + ", points " + vl::FloatToStr(E->p, 1) + ", place " +
             vl::FloatToStr(E->n, 1) + ", prize " + std::to_string(wonPrize));
        ShowWonPrize(*this);
        // The end window has just taken the place of the stage window, so the mouse state is
        // updated once both are switched.
        pApp->UpdateMouseCapture();
    }
    else if (pApp->FirstCarLastLap() > 0.0)
    {
        LogO("|] Loading next stage.");
        if (pApp->mWndChallStage) pApp->mWndChallStage->setVisible(false);
        OnNewGame(nullptr);
    }
    else
    {
        // Nothing is loaded here: the window was open before the start, so closing it and dropping
        // the hold is enough.
        LogO("|] Starting stage.");
        if (pApp->mWndChallStage) pApp->mWndChallStage->setVisible(false);
        pApp->UpdateMouseCapture();
        pApp->SetCareerHold(false, false, false);
    }
}
