/*
 * Collects frame durations and stores them as text, one value a line after the load time.
 */
#include "OgreCommon/FrameTimeLog.h"
#include "common/FloatText.h"
#include <fstream>

void FrameTimeLog::Lap(std::chrono::steady_clock::time_point now)
{
    if (lapping) Add(std::chrono::duration<double>(now - lastLap).count());
    lastLap = now;
    lapping = true;
}

bool FrameTimeLog::Write(const std::string& path) const
{
    std::ofstream f(path);
    f << "load " << vl::FloatText(load) << "\n";
    for (double s : frames) f << vl::FloatText(s) << "\n";
    return bool(f);
}

bool FrameTimeLog::Read(const std::string& path)
{
    std::ifstream f(path);
    std::string word;
    if (!(f >> word >> load) || word != "load") return false;
    frames.clear();
    double s = 0.0;
    while (f >> s) frames.push_back(s);
    // Reading stops at the end of the file or at text that is no number; only the former counts as
    // success.
    return f.eof();
}
