/*
 * Picks the player viewports that draw in each frame of a race start and switches their automatic
 * update to match.
 */
#include "game/app/LoadingViews.h"
#include "game/app/LoadingSchedule.h"
#include "render/Views.h"
#include <OgreViewport.h>

bool ViewDrawnWhileLoading(int view, bool loading, int stageRun, int framesAfterLoad)
{
    if (loading) return view == 0 && stageRun >= LoadingFirstPreloadStage && stageRun <= LoadingLastPreloadStage;
    return framesAfterLoad < 0;
}

void SetViewsDrawnWhileLoading(vl::render::Views& views, bool screenShown, bool loading, int stageRun,
                               int framesAfterLoad)
{
    int view = 0;
    for (const auto& w : views.Workspaces())
    {
        if (!w->viewport) continue;
        w->viewport->setAutoUpdated(!screenShown || ViewDrawnWhileLoading(view, loading, stageRun, framesAfterLoad));
        // Workspaces without a viewport are not counted, so view 0 is the first that has one.
        ++view;
    }
}
