/*
 * Picks the known --name=value options out of the arguments and ignores the others.
 */
#include "OgreCommon/RunOptions.h"
#include <cstdlib>

RunOptions ParseRunOptions(const std::vector<std::string>& args)
{
    RunOptions o;
    const std::string frames = "--frames=", shot = "--screenshot=", rpl = "--replay=",
                      times = "--frame_times=";
    for (const auto& a : args)
    {
        if (a.compare(0, frames.size(), frames) == 0)
        {
            const long n = std::strtol(a.c_str() + frames.size(), nullptr, 10);
            // No number, 0, a negative one or 1000000 and more all mean no limit; 999999 is the
            // highest accepted.
            o.frames = n > 0 && n < 1000000 ? int(n) : 0;
        }
        else if (a.compare(0, shot.size(), shot) == 0)
            o.screenshot = a.substr(shot.size());
        else if (a.compare(0, rpl.size(), rpl) == 0)
            o.replay = a.substr(rpl.size());
        else if (a.compare(0, times.size(), times) == 0)
            o.frameTimes = a.substr(times.size());
    }
    // Done after the loop, so the order of the options does not matter; a screenshot alone renders
    // one frame.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return o;
}
