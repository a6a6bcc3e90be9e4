#pragma once

// A long track operation asked for by a key or a button, run one frame after the
// request so that its status text is drawn first. A new request replaces a pending one,
// except that a save asked for while an update waits runs after the update: the
// update's heights are in the records already, and the terrain must show them.
class TrackRequest
{
public:
    enum Kind
    {
        None = 0,
        Load,
        Save,
        Update
    };

    void Ask(Kind k)
    {
        if (kind == Update && k == Save)
            saveAfter = true;
        else
        {
            if (k != Update || kind != Update) saveAfter = false; // another update keeps a waiting save
            kind = k;
        }
        shown = false;
    }
    // Each frame: the kind to run now, None while nothing is due.
    Kind Due()
    {
        if (kind == None) return None;
        if (!shown)
        {
            shown = true;
            return None;
        }
        const Kind k = kind;
        kind = saveAfter ? Save : None; // due the next frame
        saveAfter = false;
        return k;
    }
    Kind Pending() const { return kind; }

private:
    Kind kind = None;
    bool shown = false;     // a frame has passed since the request
    bool saveAfter = false; // a save waits for the pending update
};
