/*
 * Builds what the sound tests feed in and read back: captured log lines, scratch folders, WAV
 * bytes, test signals and a loudness measure. Signals are made as 16-bit samples by sine or click,
 * wrapped by wavBytes and stored by ScratchData::write. LogCapture and ScratchData do their set-up
 * in the constructor and undo it in the destructor, so their scope decides how long lines are
 * collected and files exist.
 */
#include "SoundTestUtil.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <unistd.h>

namespace vltest
{
LogCapture::LogCapture()
{
    if (!Ogre::LogManager::getSingletonPtr()) new Ogre::LogManager(); // lives for the test program
    log = Ogre::LogManager::getSingleton().getDefaultLog();
    // Made the default log, so a later capture finds it through getDefaultLog. The last argument
    // suppresses the file output, so no sound-test.log is written.
    if (!log) log = Ogre::LogManager::getSingleton().createLog("sound-test.log", true, false, true);
    log->addListener(this);
}

LogCapture::~LogCapture()
{
    // The log outlives this object and would otherwise call a destroyed listener.
    log->removeListener(this);
}

void LogCapture::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                               bool&)
{
    lines.push_back(message);
}

bool LogCapture::has(const std::string& line) const
{
    return count(line) > 0;
}

int LogCapture::count(const std::string& line) const
{
    return (int)std::count(lines.begin(), lines.end(), line);
}

bool LogCapture::contains(const std::string& part) const
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.find(part) != std::string::npos; });
}

ScratchData::ScratchData()
{
    static int n = 0;
    // The process id keeps test programs running side by side apart, the counter keeps folders
    // within one process apart.
    dir = std::filesystem::temp_directory_path() /
          ("vl-sound-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir / "sounds");
}

ScratchData::~ScratchData()
{
    std::filesystem::remove_all(dir);
}

void ScratchData::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const auto path = sounds() / name;
    // A name may hold folders of its own, as in "a/b.wav".
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when write
    // returns.
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), bytes.size());
}

namespace
{
// Copies exactly four characters without a terminating null, so id must have at least four.
void put(std::vector<uint8_t>& b, const char* id)
{
    b.insert(b.end(), id, id + 4);
}
void put16(std::vector<uint8_t>& b, unsigned v)
{
    b.push_back(v & 255), b.push_back(v >> 8 & 255);
}
// Little-endian, low half first: 0x12345678 becomes 78 56 34 12.
void put32(std::vector<uint8_t>& b, unsigned v)
{
    put16(b, v & 0xffff), put16(b, v >> 16);
}
} // namespace

std::vector<uint8_t> wavBytes(const WavSpec& s, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> data;
    for (int16_t v : samples)
        if (s.bits == 8)
            data.push_back(uint8_t((v >> 8) + 128));
        else
            put16(data, uint16_t(v));

    std::vector<uint8_t> b;
    put(b, "RIFF");
    put32(b, 0);
    put(b, "WAVE");
    put(b, "fmt ");
    put32(b, s.fmtSize);
    put16(b, s.audioFormat);
    put16(b, s.channels);
    put32(b, s.rate);
    put32(b, s.rate * s.channels * s.bits / 8);
    put16(b, s.channels * s.bits / 8);
    put16(b, s.bits);
    // Pads a longer fmt chunk with zeros; a size below 16 changes only the announced number.
    for (unsigned i = 16; i < s.fmtSize; ++i) b.push_back(0);
    if (!s.chunkBeforeData.empty())
    {
        put(b, s.chunkBeforeData.c_str());
        put32(b, 4);
        put32(b, unsigned(samples.size()));
    }
    put(b, "data");
    // The override changes the announced size alone; the bytes that follow stay the same.
    put32(b, s.dataSizeOverride >= 0 ? unsigned(s.dataSizeOverride) : unsigned(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The size at byte 4 leaves out the RIFF id and itself: 4410 mono 16-bit samples make 8864
    // bytes, so 8856 is stored over the zero put there earlier.
    const unsigned riff = unsigned(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
    return b;
}

std::vector<int16_t> sine(float hz, float seconds, float amp, int rate)
{
    // One channel only. Keep amp within 0 to 1, as larger peaks do not fit 16 bits; 0.5 peaks at
    // 16383.
    std::vector<int16_t> out(size_t(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(32767 * amp * std::sin(2 * M_PI * hz * double(i) / rate));
    return out;
}

std::vector<int16_t> click(float seconds, int rate)
{
    std::vector<int16_t> out(size_t(seconds * rate));
    // The fixed seed gives the same burst on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> d(-20000, 20000);
    // The burst lasts 0.02 s, 882 samples at 44100 Hz; the rest keeps the zeros the vector starts
    // with.
    for (size_t i = 0; i < out.size() && i < size_t(0.02 * rate); ++i) out[i] = int16_t(d(rng));
    return out;
}

double rms(const std::vector<int16_t>& pcm, size_t from, size_t to)
{
    // The range excludes to. Clipping lets the default SIZE_MAX mean "up to the end", and an empty
    // or reversed range gives 0 instead of dividing by zero.
    to = std::min(to, pcm.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(pcm[i]) * pcm[i];
    return std::sqrt(sum / double(to - from));
}
} // namespace vltest
