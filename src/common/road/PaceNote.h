#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>

namespace MyGUI
{
class TextBox;
}

// One pace note: a billboard over the road, and for jumps a speed text beside it.
struct PaceNote
{
    static constexpr float Cell = 0.125f; // atlas of 8 x 8 cells

    PaceNote() = default;
    PaceNote(int id, const Ogre::Vector3& pos, float sizeX, float sizeY, const Ogre::ColourValue& clr,
             float flip, float u, float v)
        : pos(pos), clr(clr), size(sizeX, sizeY), flip(flip), u(u), v(v), id(id)
    {
    }

    bool visible = false;            // set each frame by the display
    MyGUI::TextBox* text = nullptr;  // owned by the note of PaceNotes::notes, shared by its copy
    Ogre::Vector3 pos{0.f, 0.f, 0.f}; // renderer axes
    Ogre::ColourValue clr{1.f, 1.f, 1.f, 1.f};
    Ogre::Vector2 size{2.f, 2.f};    // billboard size factors
    float flip = 0.f;                // above 0: atlas cell unmirrored
    float u = 0.f, v = 0.f;          // top left of the atlas cell
    int id = -1;                     // pace point index
    bool start = false;              // the start note
    int jump = 0;                    // 1 take-off, 2 landing
    float vel = 0.f;                 // take-offs: the ghost's speed there, m/s
    bool hasText = false;            // take-offs and landings get a speed text
    int level = 1;                   // detail: 1 what a driver must know .. 5 the slightest turns
};
