// Any bytes as championships, challenges and collections files.
#include "FuzzInput.h"
#include "common/career/CareerLists.h"
#include "common/data/TracksIni.h"

// One file goes through all three readers in turn, so every input is tried as each list; nothing
// is checked afterwards beyond the readers returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    // Static, so the shipped list is read on the first input and reused for the rest.
    static vl::TracksIni shipped = [] {
        vl::TracksIni s;
        s.LoadIni(std::string(VL_SOURCE_DIR) + "/data/config/tracks.ini", false);
        return s;
    }();
    const std::string path = vl::fuzz::WriteInput(data, size, "career.xml");
    vl::ChampionshipList ch;
    ch.LoadXml(path, &shipped, true);
    vl::ChallengeList chl;
    chl.LoadXml(path, &shipped, true);
    vl::CollectionList col;
    col.LoadXml(path, std::string(VL_SOURCE_DIR) + "/data/tracks");
    return 0;
}
