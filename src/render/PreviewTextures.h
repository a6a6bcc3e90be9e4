#pragma once
#include "PreviewTex.h"
#include <array>
#include <string>

namespace vl::render
{
// The application's four preview textures, which GUI images show by name:
// a track's view, road map and terrain, and the career stage's track view.
class PreviewTextures
{
public:
    enum Index { VIEW, ROAD, TER, STAGE, COUNT };
    static constexpr int Size = 1024;
    static const std::array<const char*, COUNT> Names;  // "PrvView", "PrvRoad", "PrvTer", "PrvStCh"

    // All four, 1024 x 1024, in name order; false before the renderer exists.
    bool Create();
    // A track's preview folder (ends with "/"): "view.jpg", "road.png" and
    // "terrain.jpg"; a missing file shows the fallback colour.
    void LoadTrack(const std::string& folder);
    // The career stage window: that folder's "view.jpg".
    void LoadStage(const std::string& folder);
    // Lets all four images go while no menu shows them (a race); a GUI image
    // or a load that shows one again brings it back.
    void Free();
    // Drops the textures (before the renderer goes).
    void Release();

    PreviewTex& operator[](Index i) { return tex[i]; }
    const PreviewTex& operator[](Index i) const { return tex[i]; }

private:
    std::array<PreviewTex, COUNT> tex;
};
}  // namespace vl::render
