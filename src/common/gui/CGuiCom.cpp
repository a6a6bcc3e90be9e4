#include "CGuiCom.h"
#include "GuiComHost.h"
#include "Sceneries.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include <MyGUI_Gui.h>
#include <cassert>

CGuiCom::CGuiCom(GuiComHost* host) : CGuiCom(host, host ? host->GuiSettings() : nullptr)
{
    settings = app->GuiSettings();
    assert(settings && "the game's settings come before its common GUI");
}

CGuiCom::CGuiCom(GuiComHost* host, SettingsCom* own) : app(host), com(own), mtr(host, own)
{
    assert(host && "the common GUI needs its program");
    scene = app->GuiScene();
    assert(com && scene && "settings and scene come before the common GUI");
    pathTrk[0] = PathManager::DataDir + "/tracks/";
    pathTrk[1] = PathManager::UserDataDir + "/tracks/";
    vl::FillSceneries(sceneryIds, sceneryColors);
}

std::string CGuiCom::PathListTrk(int user) const
{
    const int u = user == -1 ? (listTrackIsUser ? 1 : 0) : user;
    return pathTrk[u ? 1 : 0] + listTrackName;
}

std::string CGuiCom::PathListTrkPrv(int user, const std::string& track) const
{
    const int u = user == -1 ? (listTrackIsUser ? 1 : 0) : user;
    return pathTrk[u ? 1 : 0] + track + "/preview/";
}

std::string CGuiCom::TrkDir() const
{
    const GameSetup& g = settings->game;
    return pathTrk[g.track_user ? 1 : 0] + g.track + "/";
}

std::string CGuiCom::GetSceneryColor(const std::string& name, std::string* scenery) const
{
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
