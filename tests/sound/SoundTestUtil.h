#pragma once
// Helpers of the sound tests: a captured log, a scratch data folder and WAV bytes.
#include <OgreLog.h>
#include <OgreLogManager.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vltest
{
// Collects every line logged while it lives.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture();
    ~LogCapture() override;
    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                       bool&) override;
    bool has(const std::string& line) const;      // exact line
    bool contains(const std::string& part) const; // any line containing it
    int count(const std::string& line) const;
    void clear() { lines.clear(); }
    std::vector<std::string> lines;

private:
    Ogre::Log* log = nullptr;
};

// A fresh data folder with a "sounds" folder, removed at the end.
struct ScratchData
{
    ScratchData();
    ~ScratchData();
    std::filesystem::path sounds() const { return dir / "sounds"; }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::filesystem::path dir;
};

struct WavSpec
{
    int channels = 1;
    int bits = 16;
    int rate = 44100;
    int audioFormat = 1;
    unsigned fmtSize = 16;       // bytes announced for the fmt chunk
    std::string chunkBeforeData; // "fact" or "LIST" inserts one
    long dataSizeOverride = -1;  // a lying header
};

std::vector<uint8_t> wavBytes(const WavSpec& spec, const std::vector<int16_t>& samples);
std::vector<int16_t> sine(float hz, float seconds, float amp = 0.5f, int rate = 44100);
std::vector<int16_t> click(float seconds, int rate = 44100); // a short noise burst then silence

double rms(const std::vector<int16_t>& pcm, size_t from = 0, size_t to = SIZE_MAX);
} // namespace vltest
