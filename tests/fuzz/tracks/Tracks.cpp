// Any bytes as tracks.ini and as the user's tracks.xml (read over the shipped list).
#include "FuzzInput.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    vl::TracksIni ini;
    ini.LoadIni(vl::fuzz::WriteInput(data, size, "tracks.ini"), false);
    for (const auto& t : ini.trks) vl::TimeToStr(ini.Time(t.name));
    static vl::TracksIni shipped = [] {
        vl::TracksIni s;
        s.LoadIni(std::string(VL_SOURCE_DIR) + "/data/config/tracks.ini", false);
        return s;
    }();
    vl::UserTracksXml user;
    user.LoadXml(vl::fuzz::WriteInput(data, size, "tracks.xml"), shipped);
    return 0;
}
