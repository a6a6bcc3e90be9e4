#include "game/app/LoadingViews.h"
#include "game/app/LoadingSchedule.h"
#include "render/Views.h"
#include <OgreViewport.h>

bool ViewDrawnWhileLoading(int view, int stageRun)
{
    return view == 0 && stageRun >= LoadingFirstPreloadStage && stageRun <= LoadingLastPreloadStage;
}

void SetViewsDrawnWhileLoading(vl::render::Views& views, bool loading, int stageRun)
{
    int view = 0;
    for (const auto& w : views.Workspaces())
    {
        if (!w->viewport) continue;
        w->viewport->setAutoUpdated(!loading || ViewDrawnWhileLoading(view, stageRun));
        ++view;
    }
}
