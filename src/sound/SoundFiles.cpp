// Sound files into OpenAL buffers, and new Sounds in the registry.
#include "Sound.h"
#include "SoundBaseMgr.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

namespace
{
// This is 28,800,000 frames. With the eight channels that loadOgg admits a frame takes 16 bytes,
// so the largest decode buffer is 460,800,000 bytes, which still fits the int size that OpenAL
// takes.
constexpr long long MAX_OGG_FRAMES = 48000LL * 60 * 10; // ten minutes: anything longer is a bad header

// Script names become paths: only a plain relative path below the sounds folder.
bool isPlainRelativePath(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes name.size(), so a trailing slash yields one last empty part and is
    // refused. "cars/horn.wav" passes as two parts, while "cars//horn.wav", "cars/" and
    // "../horn.wav" fail.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool uploadBuffer(ALuint buffer, ALenum format, const void* data, size_t size, int rate,
                  const std::string& file)
{
    // Drops any earlier error, so the check below reports on alBufferData alone.
    alGetError();
    alBufferData(buffer, format, data, (ALsizei)size, rate);
    const ALenum err = alGetError();
    if (err == AL_NO_ERROR) return true;
    LogO("@  OpenAL error while loading buffer for " + file + " : " + std::to_string(err));
    return false;
}
} // namespace

std::string SoundBaseMgr::soundPath(const std::string& file) const
{
    return (dataDir.empty() ? PathManager::DataDir : dataDir) + "/sounds/" + file;
}

const SoundBaseMgr::LoadedBuffer* SoundBaseMgr::findBuffer(const std::string& file) const
{
    for (const auto& b : buffers)
        if (b.file == file) return &b;
    return nullptr;
}

// Returns null when sound is off, the slots or buffers are full, the name is refused or loading
// fails, so callers must test the result. A file is decoded on first use; later Sounds with the
// same file name share its buffer and sample count.
Sound* SoundBaseMgr::createSound(const std::string& file, const std::string& name)
{
    Lock lock(mtx);
    if (!device) return nullptr;
    const int slot = takeSlot();
    if (slot < 0)
    {
        LogO("@  SoundManager: Reached MAX_AUDIO_BUFFERS limit (" + std::to_string(MAX_AUDIO_BUFFERS) + ")");
        return nullptr;
    }
    if (!isPlainRelativePath(file))
    {
        LogO("@  Bad sound file name: " + file);
        return nullptr;
    }

    ALuint buffer = 0;
    int samples = 0;
    if (const LoadedBuffer* b = findBuffer(file))
    {
        buffer = b->buffer;
        samples = b->samples;
    }
    else
    {
        if ((int)buffers.size() >= MAX_AUDIO_BUFFERS)
        {
            LogO("@  SoundManager: Reached MAX_AUDIO_BUFFERS limit (" + std::to_string(MAX_AUDIO_BUFFERS) +
                 ")");
            return nullptr;
        }
        alGenBuffers(1, &buffer);
        if (!loadInto(file, buffer, samples))
        {
            // No Sound uses this buffer yet, so it can go at once. The failure is not remembered,
            // and a later call tries the file again.
            alDeleteBuffers(1, &buffer);
            return nullptr;
        }
        buffers.push_back({file, buffer, samples});
    }

    Sound* s = new Sound(this, buffer, slot, samples);
    s->name = name;
    registry[slot] = s;
    // A high-water mark: filling slot 5 while it is 3 makes it 6, and filling slot 1 leaves it as
    // it is.
    slotCount = std::max(slotCount, slot + 1);
    return s;
}

// Chooses by the last three characters, and case matters: "horn.wav" is read as WAV, "horn.WAV" is
// not supported. An unknown type still counts as success, so createSound keeps the empty buffer
// and the message is logged once per file name.
bool SoundBaseMgr::loadInto(const std::string& file, ALuint buffer, int& samples)
{
    const std::string ext = file.size() >= 3 ? file.substr(file.size() - 3) : file;
    if (ext == "wav") return loadWav(file, buffer, samples);
    if (ext == "ogg") return loadOgg(file, buffer, samples);
    LogO("@  Not supported sound file extension: " + ext);
    return true; // a silent Sound on an empty buffer
}

// Reads the header strictly in order: RIFF, WAVE, fmt, an optional fact chunk, then data. Another
// order is refused. samples counts frames rather than bytes, and is 0 after every failure.
bool SoundBaseMgr::loadWav(const std::string& file, ALuint buffer, int& samples)
{
    samples = 0;
    std::ifstream in(soundPath(file), std::ios::binary);
    auto bad = [&](const std::string& why)
    {
        LogO(why + file);
        return false;
    };
    auto read = [&](void* dst, size_t n) { return bool(in.read(static_cast<char*>(dst), n)); };
    // Values are built byte by byte, so the little-endian file reads the same on any processor:
    // bytes 0x44 0xAC give 0xAC44, a rate of 44100.
    auto u16 = [](const unsigned char* p) { return unsigned(p[0] | p[1] << 8); };
    auto u32 = [](const unsigned char* p)
    { return unsigned(p[0] | p[1] << 8 | p[2] << 16) | unsigned(p[3]) << 24; };

    char id[4];
    unsigned char b[16];
    if (!read(id, 4)) return bad("Could not read file ");
    if (std::memcmp(id, "RIFF", 4)) return bad("Invalid WAV file (no RIFF): ");
    if (!read(b, 4)) return bad("Could not read file ");
    if (!read(id, 4)) return bad("Could not read file ");
    if (std::memcmp(id, "WAVE", 4)) return bad("Invalid WAV file (no WAVE): ");
    if (!read(id, 4)) return bad("Could not read file ");
    if (std::memcmp(id, "fmt ", 4)) return bad("Invalid WAV file (no fmt): ");
    if (!read(b, 4)) return bad("Could not read file ");
    if (u32(b) < 16) return bad("Invalid WAV file (invalid subChunk1Size): ");
    if (!read(b, 16)) return bad("Could not read file "); // only the 16 standard bytes
    const unsigned format = u16(b), channels = u16(b + 2), rate = u32(b + 4), bits = u16(b + 14);
    if (format != 1) return bad("Invalid WAV file (invalid audioformat " + std::to_string(format) + "): ");
    if (!read(id, 4)) return bad("Could not read file ");
    if (!std::memcmp(id, "fact", 4))
    {
        // Steps over the chunk's size and its four-byte value, so the next tag read should be
        // data.
        if (!read(b, 8) || !read(id, 4)) return bad("Could not read file ");
        if (std::memcmp(id, "data", 4)) return bad("Invalid WAV file (no data): ");
    }
    else if (std::memcmp(id, "data", 4))
        return bad("Invalid WAV file (no data/fact): ");
    if (!read(b, 4)) return bad("Could not read file ");
    const unsigned size = u32(b);

    ALenum alFormat = 0;
    // A stereo frame is two 16-bit samples, four bytes: 176400 bytes are 44100 stereo frames or
    // 88200 mono ones.
    if (channels == 1 && bits == 16)
        alFormat = AL_FORMAT_MONO16, samples = int(size / 2);
    else if (channels == 2 && bits == 16)
        alFormat = AL_FORMAT_STEREO16, samples = int(size / 4);
    else
    {
        LogO("@  Invalid WAV file wrong channels: " + std::to_string(channels) +
             " or bps: " + std::to_string(bits) + "  file: " + file);
        return false;
    }

    // a data size past the end of the file is a bad header, not a request for memory
    const auto pos = in.tellg();
    // Measures what is left after the header, then goes back to the first sample for the real
    // read.
    in.seekg(0, std::ios::end);
    const auto left = in.tellg() - pos;
    in.seekg(pos);
    if (left < (std::streamoff)size)
    {
        samples = 0;
        return bad("@  Could not read file ");
    }
    std::vector<char> data;
    try
    {
        data.resize(size);
    }
    catch (const std::bad_alloc&)
    {
        samples = 0;
        return bad("@  Memory error reading file ");
    }
    // An empty data chunk is accepted, and there is nothing to read for it.
    if (size && !read(data.data(), size))
    {
        samples = 0;
        return bad("@  Could not read file ");
    }
    if (!uploadBuffer(buffer, alFormat, data.data(), size, int(rate), file))
    {
        samples = 0;
        return false;
    }
    return true;
}

bool SoundBaseMgr::loadOgg(const std::string& file, ALuint buffer, int& samples)
{
    samples = 0;
    FILE* f = std::fopen(soundPath(file).c_str(), "rb");
    OggVorbis_File vf;
    if (!f || ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0)
    {
        if (f) std::fclose(f); // the decoder owns the file only once it accepted it
        LogO("@  Can't open OGG sound file: " + file);
        return false;
    }
    // From here on the decoder owns the file. Every exit has to go through ov_clear, which also
    // closes it.
    auto fail = [&](const std::string& why)
    {
        LogO(why);
        ov_clear(&vf);
        samples = 0;
        return false;
    };

    const vorbis_info* vi = ov_info(&vf, -1);
    const int channels = vi ? vi->channels : 0;
    const int rate = vi ? int(vi->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // ov_pcm_total answers with a negative code on error, so one test covers both a failure and an
    // empty stream. The limits must hold before the byte count is multiplied out below.
    if (total <= 0 || total > MAX_OGG_FRAMES || channels <= 0 || channels > 8 || rate <= 0)
        return fail("@  Bad OGG sound file length: " + file);

    const size_t frameBytes = size_t(channels) * 2, bytes = size_t(total) * frameBytes;
    std::vector<char> data;
    try
    {
        data.resize(bytes);
    }
    catch (const std::bad_alloc&)
    {
        return fail("@  Memory error reading file " + file);
    }

    size_t pos = 0;
    int section = 0;
    // ov_read may give less than asked, so pos moves by what really came. Once the buffer is full,
    // a read into probe tells a proper end, 0, from surplus data, which fails the load. A stream
    // that ends early is accepted, with samples taken from what was decoded.
    for (;;)
    {
        char probe[64];
        const bool full = pos == bytes; // the stream must end exactly here
        const int want = full ? int(sizeof probe) : int(std::min<size_t>(bytes - pos, 65536));
        // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples.
        const long got = ov_read(&vf, full ? probe : data.data() + pos, want, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) return fail("@  OGG decode error (" + std::to_string(got) + ") in file: " + file);
        if (full) return fail("@  OGG sound file longer than its header says: " + file);
        pos += size_t(got);
    }
    samples = int(pos / frameBytes);

    // Three to eight channels decode but have no format here. OpenAL rejects the 0, so such a file
    // is not loaded.
    const ALenum alFormat = channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
    if (!uploadBuffer(buffer, alFormat, data.data(), pos - pos % frameBytes, rate, file))
        return fail("@  OGG sound file not loaded: " + file);
    ov_clear(&vf);
    return true;
}
} // namespace vl
