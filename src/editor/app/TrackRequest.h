#pragma once

// A long track operation asked for by a key or a button, run one frame after the
// request so that its status text is drawn first. A new request replaces a pending one.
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
        kind = k;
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
        kind = None;
        return k;
    }
    Kind Pending() const { return kind; }

private:
    Kind kind = None;
    bool shown = false; // a frame has passed since the request
};
