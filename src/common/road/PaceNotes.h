#pragma once

// The pace notes of one view. The container destroys the renderables, then deletes it.
class PaceNotes
{
public:
    virtual ~PaceNotes() = default;
    virtual void Destroy() {}        // the notes' renderables
    void Rewind() { iCur = iStart; } // car reset to its start
    int iStart = 0, iCur = 0;        // pace note counter
    float carVel = 0.f;              // set per frame before the visibility update
    bool isCar = true;
};
