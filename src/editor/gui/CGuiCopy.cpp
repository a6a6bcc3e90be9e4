// The tools page's copy tools: sun, terrain layers and vegetation from another track.
#include "app/App.h"
#include "common/gui/MessageBox.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SceneCopy.h"
#include <MyGUI.h>

// Copies parts of another track's scene into the loaded one. The user first picks a source, which
// OnTrackCopySel keeps in copySrc; a copy button then goes through OnCopyScene to CopyScene, which
// asks CheckCopyTrack before it changes anything. Starting the tools clears the source, so a copy
// before a new pick ends in a message.
void CGui::InitCopyTools()
{
    copySrc = {};
    copySrcName = Find<MyGUI::TextBox>("TrkCopySelName", false);
    BindClick("TrackCopySel", &CGui::OnTrackCopySel);
    for (const char* b : {"CopySun", "CopyTerLayers", "CopyVeget"}) BindClick(b, &CGui::OnCopyScene);
}

void CGui::OnTrackCopySel(MyGUI::Widget*)
{
    copySrc = ListTrack();
    // A user track is shown between stars: "Alps" becomes "*Alps*".
    if (copySrcName) copySrcName->setCaption(copySrc.user ? "*" + copySrc.name + "*" : copySrc.name);
}

bool CGui::CheckCopyTrack()
{
    if (copySrc.name.empty())
    {
        Message("#{Track} - #{Copy}", "#{CopyTrackNoSource}");
        return false;
    }
    // Both name and user flag must match, so a user track may be copied onto a stock one of the
    // same name.
    if (copySrc.name == pSet->track && copySrc.user == pSet->trackUser)
    {
        Message("#{Track} - #{Copy}", "#{CopyTrackSourceSame}");
        return false;
    }
    // Every copy tool, the road's too: a track whose scene was cut short is a broken one.
    if (scenecopy::CheckSource(tracktools::TrackPath(TracksDir(), copySrc)) == scenecopy::Source::CutShort)
    {
        Message("#{Track} - #{Copy}", "#{CopyTrackCutShort} " + copySrc.name);
        return false;
    }
    return true;
}

bool CGui::CopyScene(scenecopy::Kind kind)
{
    // CheckCopyTrack shows its own message, so a refusal here needs none.
    if (!app || !app->scene || !CheckCopyTrack()) return false;
    if (!scenecopy::CopyFromTrack(kind, tracktools::TrackPath(TracksDir(), copySrc), *app->scene))
    {
        Message("#{Track} - #{Copy}", "#{CopyTrackUnreadable} " + copySrc.name);
        return false;
    }
    if (kind == scenecopy::Kind::Sun) app->RebuildSky(); // sky, sun, fog and the weather's particles
    app->RequestUpdateTrack();
    return true;
}

void CGui::OnCopyScene(MyGUI::Widget* w)
{
    const std::string& n = w->getName();
    // Any name other than the first two means vegetation; a further button needs its own case
    // here.
    CopyScene(n == "CopySun" ? scenecopy::Kind::Sun : n == "CopyTerLayers" ? scenecopy::Kind::TerLayers
                                                                           : scenecopy::Kind::Veget);
}
