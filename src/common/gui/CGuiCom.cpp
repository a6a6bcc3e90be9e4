/*
 * Sets up what the game and editor share in their GUI and answers path and colour questions from
 * it. Both constructors choose the settings object and then run one common start, which takes the
 * scene from the program and fills the track folders and scenery tables. The path and colour
 * methods read those results later. When the layouts are destroyed, the widget pointers have to be
 * dropped before the next build, while chosen values such as the listed track stay.
 */
#include "CGuiCom.h"
#include "GuiComHost.h"
#include "Sceneries.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include <MyGUI_Gui.h>
#include <cassert>

namespace
{
void StartCommon(CGuiCom& c)
{
    assert(c.app && "the common GUI needs its program");
    c.scene = c.app->GuiScene();
    assert(c.com && c.scene && "settings and scene come before the common GUI");
    c.pathTrk[0] = PathManager::DataDir + "/tracks/";
    c.pathTrk[1] = PathManager::UserDataDir + "/tracks/";
    vl::FillSceneries(c.sceneryIds, c.sceneryColors);
}
} // namespace

// com and settings come from the same object, so Editor() is false here. The null tests let a
// missing host reach the asserts instead of being dereferenced in the initialiser list.
CGuiCom::CGuiCom(GuiComHost* host)
    : app(host), com(host ? host->GuiSettings() : nullptr), settings(host ? host->GuiSettings() : nullptr),
      mtr(host, com)
{
    assert(settings && "the game's settings come before its common GUI");
    StartCommon(*this);
}

// settings keeps its null default, and that is what Editor() tests.
CGuiCom::CGuiCom(GuiComHost* host, EditorSettings* own, EditorPageHost* p)
    : app(host), com(own), edSet(own), page(p), mtr(host, own)
{
    assert(page && "the editor's track page needs its GUI");
    StartCommon(*this);
}

// A user of -1 follows the list's choice, 0 means the game folder and other values the user
// folder. The result has no "/" at its end, unlike PathListTrkPrv and TrkDir.
std::string CGuiCom::PathListTrk(int user) const
{
    const int u = user == -1 ? (listTrackUser ? 1 : 0) : user;
    return pathTrk[u ? 1 : 0] + listTrack;
}

std::string CGuiCom::PathListTrkPrv(int user, const std::string& track) const
{
    const int u = user == -1 ? (listTrackUser ? 1 : 0) : user;
    return pathTrk[u ? 1 : 0] + track + "/preview/";
}

// Uses the track of the game setup, not the one chosen in the list. It reads settings, so it is
// for the game alone.
std::string CGuiCom::TrkDir() const
{
    const GameSetup& g = settings->game;
    return pathTrk[g.track_user ? 1 : 0] + g.track + "/";
}

std::string CGuiCom::GetSceneryColor(const std::string& name, std::string* scenery) const
{
    // Stands in while no track table is loaded, so there is a table to pass by reference.
    static const vl::TracksIni none;
    const vl::DataSets* data = app->GuiData();
    const vl::TracksIni& tracks = data && data->tracks ? *data->tracks : none;
    return vl::SceneryColor(name, tracks, sceneryIds, sceneryColors, scenery);
}

void CGuiCom::ForgetWidgets()
{
    toolTip = nullptr, toolTipText = nullptr, btnQuit = nullptr;
    txFpsInfo = nullptr, cmbTexFilter = nullptr, cmbPreset = nullptr, resList = nullptr;
    trackList = nullptr, trackGallery = nullptr, lastSortList = nullptr;
    galleryImages.clear(), galleryCaptions.clear(), rsOptionWidgets.clear();
    for (auto* a : {&stSet[0], &stSet[1]}) a->fill(nullptr);
    for (auto* a : {&tiSet[0], &tiSet[1]}) a->fill(nullptr);
    for (auto* a : {&istSet[0], &istSet[1]}) a->fill(nullptr);
    for (auto* a : {&itiSet[0], &itiSet[1]}) a->fill(nullptr);
    panTrkDesc.fill(nullptr), trkDesc.fill(nullptr), trkAdvice.fill(nullptr);
    trkAuthor = nullptr, imgTrkIco1 = imgTrkIco2 = nullptr, txTracksFAll = txTracksFCur = nullptr;
    for (auto* a : {&imgPrv, &imgMini, &imgTer, &imgTrkPos}) a->fill(nullptr);
    trkPosSkin.fill(nullptr);
    // The track page's binders find their widgets again in the next build.
    for (Check* c : {&ckUserBookm, &ckTracksFilter}) c->button = nullptr;
    for (Check& c : ckColumns) c.button = nullptr;
    svUserRate.slider = nullptr, svUserRate.text = nullptr, svUserRate.edit = nullptr;
    for (auto* a : {&svFilterMin, &svFilterMax})
        for (SliderValue& v : *a) v.slider = nullptr, v.text = nullptr, v.edit = nullptr;
    mtr.Forget();
}

void CGuiCom::InitMatEditor()
{
    mtr.Init(gui);
}

void CGuiCom::UpdateMaterialInfo()
{
    mtr.UpdateInfo();
}

void CGuiCom::UpdateMaterialsList()
{
    mtr.UpdateList();
}
