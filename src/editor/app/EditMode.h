#pragma once

// What the editor's keys and mouse edit; the four terrain brush modes come first.
enum class EditMode : int
{
    Deform = 0,
    Smooth,
    Height,
    Filter,
    Road,
    Start,
    PreviewCam,
    Fluids,
    Objects,
    Particles,
    Collects,
    Fields
};

inline bool IsTerrainMode(EditMode m) { return int(m) <= int(EditMode::Filter); }
