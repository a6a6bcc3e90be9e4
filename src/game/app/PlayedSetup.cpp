#include "game/app/PlayedSetup.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "vehicle/CarPreview.h"
#include <cassert>
#include <utility>

namespace
{
// The preview's poses are on its own track; without it the chosen track is driven.
void UsePreviewTrack(GameSetup& p)
{
    if (carPreviewMode <= 0) return;
    const std::string dir = TrackDir(CarPreviewTrack, false);
    if (!dir.empty() && PathManager::FileExists(dir + "scene.xml"))
        p.track = CarPreviewTrack, p.track_user = false;
    else
        LogO(std::string("Car preview: its track ") + CarPreviewTrack + " is not installed, " + p.track + " is kept");
}

// A joined player races the host's game, whatever its own menu holds.
void UseHostGame(App& app, GameSetup& p)
{
    if (app.netMode == 1 || !app.gui) return;
    // the host's game is applied the way the lobby applies it, to the menu setup: here to
    // the played one in its place, the menu's own left as it was
    std::swap(app.pSet->gui, p);
    const bool applied = app.gui->ApplyGameInfo();
    std::swap(app.pSet->gui, p);
    if (!applied) LogO("!Network: the host's track is not installed here, the game keeps its own");
}
} // namespace

bool MakePlayedSetup(App& app, GameSetup& p)
{
    assert(app.pSet);
    p = app.keepGameSetup ? app.pSet->game : app.pSet->gui;
    app.keepGameSetup = false;
    UsePreviewTrack(p);
    // a network race is no career stage: no stage window would hold the others' start
    if (app.gameClient) p.champ_num = p.chall_num = p.collect_num = -1;
    const bool hold = app.ApplyCareerEvent(p); // a career event's stage replaces track and rules
    if (app.gameClient)
    {
        UseHostGame(app, p);
        p.local_players = 1; // the other players' cars come from the network
    }
    return hold;
}
