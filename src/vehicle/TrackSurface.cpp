/*
 * Gives new surfaces the default tire and builds the default surface on first use.
 */
#include "TrackSurface.h"
#include "CarTire.h"

TrackSurface::TrackSurface() : tire(&DefaultTire()) {}

const TrackSurface& DefaultSurface()
{
    static const TrackSurface surface;
    return surface;
}
