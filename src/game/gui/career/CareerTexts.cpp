#include "game/gui/career/CareerTexts.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/hud/Hud.h"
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
    const SplineRoad* road = g.pApp->sc ? g.pApp->sc->road : nullptr;
    std::string s;
    if (ti)
    {
        s = "#A0D0FF#{Difficulty}:  " + vl::ColorDiff(ti->diff) + "#{Diff" + std::to_string(ti->diff) + "}\n";
        if (road)
        {
            const bool mph = g.pSet->show_mph;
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
    if (g.wonPrize < 0)
    {
        if (sim && sim->hudFail) sim->hudFail->start();
        return;
    }
    const int p = std::min(g.wonPrize, 2);
    if (sim && sim->hudWin[p]) sim->hudWin[p]->start();
    if (g.pApp->hud) g.pApp->hud->cups[size_t(p)].Show();
}
