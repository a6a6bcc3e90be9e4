/*
 * Forwards pointer calls to SDL, turning bool into SDL's own constants where needed.
 */
#include "SdlMouseApi.h"
#include <SDL.h>

void SdlMouseApi::GetWindowSize(SDL_Window* w, int& width, int& height) { SDL_GetWindowSize(w, &width, &height); }
void SdlMouseApi::WarpMouseInWindow(SDL_Window* w, int x, int y) { SDL_WarpMouseInWindow(w, x, y); }
void SdlMouseApi::SetWindowGrab(SDL_Window* w, bool grab) { SDL_SetWindowGrab(w, grab ? SDL_TRUE : SDL_FALSE); }
void SdlMouseApi::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
void SdlMouseApi::SetRelativeMouseMode(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }
void SdlMouseApi::FlushMouseMotion()
{
    // Flushing drops only what is in SDL's queue, so waiting system events are pumped into it
    // first.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
}

SdlMouseApi& SdlMouseApi::Real()
{
    // Created on first use and shared by all callers.
    static SdlMouseApi api;
    return api;
}
