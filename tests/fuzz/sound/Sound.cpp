// Any bytes as sounds.cfg, and as a .wav and an .ogg decoded into a buffer of
// OpenAL's loopback device (no sound card).
#include "FuzzInput.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundScriptManager.h"
#include <filesystem>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        vl::SoundScriptManager scripts;
        std::istringstream in(bytes);
        scripts.parseScript(in, "sounds.cfg");
    }
    static vl::SoundBaseMgr* mgr = [] {
        auto* m = new vl::SoundBaseMgr(); // one device for the whole run
        m->initLoopback(false, 22050);
        std::filesystem::create_directories(vl::fuzz::Folder() + "/sounds");
        m->setDataDir(vl::fuzz::Folder());
        return m;
    }();
    if (!mgr->isEnabled()) return 0;
    vl::fuzz::WriteInput(bytes, "sounds/in.wav");
    vl::fuzz::WriteInput(bytes, "sounds/in.ogg");
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    int samples = 0;
    mgr->loadWav("in.wav", buffer, samples);
    mgr->loadOgg("in.ogg", buffer, samples);
    alDeleteBuffers(1, &buffer);
    return 0;
}
