/*
 * Builds the track texts for stage windows, shows the stage picture, presents a won prize and
 * turns a stage time into points. The functions keep no state of their own: they read the data
 * sets, settings and loaded scene through the CGui they are given. Missing tracks, roads, sounds
 * or widgets are mostly skipped, so a window may show less text but still opens.
 */
#include "game/gui/career/CareerTexts.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/hud/Hud.h"
#include "game/hud/HudRefTimes.h"
#include "common/data/CarsXml.h"
#include "common/log/Log.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>

std::string StageTrackTexts(const CGui& g, const std::string& track, const std::string& middle)
{
    const vl::DataSets* d = g.Data();
    const vl::TrackInfo* ti = d && d->tracks ? d->tracks->Find(track) : nullptr;
    // This is the road of the scene loaded now, not one looked up by the track's name, so length,
    // advice and description fit only if that track is loaded.
    const SplineRoad* road = g.pApp->sc ? g.pApp->sc->road : nullptr;
    std::string s;
    if (ti)
    {
        s = "#A0D0FF#{Difficulty}:  " + vl::ColorDiff(ti->diff) + "#{Diff" + std::to_string(ti->diff) + "}\n";
        if (road)
        {
            const bool mph = g.pSet->show_mph;
            // The length is taken as metres: 5000 gives 5 km, or about 3.1 miles.
            const float km = road->st.length * 0.001f * (mph ? 0.621371f : 1.f);
            s += "#A0D0FF#{Distance}:  #B0E0FF" + vl::FloatToStr(km, 1, 4) + (mph ? " #{UnitMi}" : " #{UnitKm}") +
                 "\n\n";
        }
    }
    s += middle;
    if (road) s += "\n#DDDDBB" + road->sTxtAdvice + "\n#ABDDAB" + road->sTxtDesc;
    return s;
}

void ShowStagePreview(CGui& g, const std::string& track, MyGUI::ImageBox* img)
{
    if (g.pGuiCom) g.pApp->previewTextures.LoadStage(g.pGuiCom->PathListTrkPrv(0, track));
    if (img) img->setImageTexture("PrvStCh");
}

void ShowWonPrize(CGui& g)
{
    GameSim* sim = g.pApp->gameSim.get();
    // A negative prize means none was won; only the failure sound plays and no cup appears.
    if (g.wonPrize < 0)
    {
        if (sim && sim->hudFail) sim->hudFail->start();
        return;
    }
    // There are three win sounds and cups, 0 to 2, so a higher prize uses the last one.
    const int p = std::min(g.wonPrize, 2);
    if (sim && sim->hudWin[p]) sim->hudWin[p]->start();
    if (g.pApp->hud) g.pApp->hud->cups[size_t(p)].Show();
}

vl::PositionResult ScoreStage(const CGui& g, const std::string& track, int laps, float t, const std::string& tag,
                              int lastStep)
{
    const vl::DataSets* d = g.Data();
    const float T = d && d->tracks ? d->tracks->Time(track) : 0.f;
    // Only logged: the scoring goes on with the time it has.
    if (T < 1.f) LogO(tag + " Error: Track has no best time !");
    const float best = vl::StageBestTime(T, laps);
    LogO(tag + " Track: " + track);
    LogO(tag + " Your time: " + vl::FloatToStr(t, 2));
    LogO(tag + " Best time: " + vl::FloatToStr(best, 2));
    const vl::CarsXml* cars = d ? d->cars.get() : nullptr;
    const float f = CarTimeFactor(cars, g.pSet->game.car[0], g.pSet->game.sim_mode);
    // Without car data a fixed 0.01 stands in for the value the cars file would give.
    const float magic = cars ? cars->magic : 0.01f;
    // Each step is 2 seconds: a lastStep of 4 logs the points for 4 seconds faster up to 8 seconds
    // slower. These lines don't affect the returned result.
    for (int k = -2; k <= lastStep; ++k) // what a little faster or slower would have given
        LogO(tag + " var, add time: " + std::to_string(2 * k) + " sec, points: " +
             vl::FloatToStr(vl::PositionFromTime(t + 2.f * float(k), best, f, true, magic).points, 2, 4));
    return vl::PositionFromTime(t, best, f, true, magic);
}
