#pragma once
struct SDL_Window;

// The SDL calls the input handler makes on the pointer, behind one seam so
// that tests can watch them without a window.
class SdlMouseApi
{
public:
    virtual ~SdlMouseApi() = default;
    virtual void GetWindowSize(SDL_Window* w, int& width, int& height);
    virtual void WarpMouseInWindow(SDL_Window* w, int x, int y);
    virtual void SetWindowGrab(SDL_Window* w, bool grab);
    virtual void ShowCursor(bool show);
    virtual void SetRelativeMouseMode(bool on);
    virtual void FlushMouseMotion();  // pumps and drops pending motion events

    static SdlMouseApi& Real();
};
