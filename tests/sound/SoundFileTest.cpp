/*
 * Checks how the sound manager turns a file name into a Sound: reading headers, sharing buffers,
 * refusing names and handing out slots. A typical test writes bytes into the scratch sounds folder
 * of a Loopback, asks its base for a sound, then looks at the returned pointer, the captured log
 * and the slot or buffer counts. The bytes come from wavBytes, whose WavSpec can bend the header.
 * Log lines are compared whole, so a message changed in the loader, even in its leading "@  ",
 * must be changed here too.
 */
#include "Loopback.h"
#include "common/PathManager.h"
#include "sound/Sound.h"
#include <memory>

using namespace vl;
using namespace vltest;

namespace
{
// One row of the header table. The spec shapes the file as it is written, then mangle gets the
// finished bytes, so a row can also break what WavSpec has no field for, such as the RIFF id.
struct WavCase
{
    const char* what;
    WavSpec spec;
    std::vector<uint8_t> (*mangle)(std::vector<uint8_t>);
    std::string message; // the line logged; empty: the file loads
};

std::vector<uint8_t> keep(std::vector<uint8_t> b)
{
    return b;
}
// Byte 0 starts the RIFF id. The comma expression makes the change first and then yields b, which
// is the function's own copy; the functions below work the same way.
std::vector<uint8_t> noRiff(std::vector<uint8_t> b)
{
    return b[0] = 'X', b;
}
std::vector<uint8_t> noWave(std::vector<uint8_t> b)
{
    return b[8] = 'X', b;
}
// The fmt id is at bytes 12 to 15, after the RIFF id, the file size and the WAVE id of 4 bytes
// each.
std::vector<uint8_t> noFmt(std::vector<uint8_t> b)
{
    return b[12] = 'X', b;
}
// Byte 16 is the low byte of the little-endian fmt size, so the announced 16 becomes 12 while the
// chunk itself keeps its 16 bytes.
std::vector<uint8_t> shortFmt(std::vector<uint8_t> b)
{
    return b[16] = 12, b;
}
// Thirty bytes end inside the byte rate field (bytes 28 to 31), before any data chunk begins.
std::vector<uint8_t> truncated(std::vector<uint8_t> b)
{
    return b.resize(30), b;
}

// Starts from the WavSpec defaults and lets f change them, so a table row names just what differs.
// The lambdas passed here must stay without captures, else they do not convert to a function
// pointer.
WavSpec with(void (*f)(WavSpec&))
{
    WavSpec s;
    f(s);
    return s;
}
} // namespace

TEST(SoundFiles, WavHeadersGiveTheirMessages)
{
    // In the "fmt of 18" row the two extra bytes move the next chunk id from byte 36 to byte 38.
    const WavCase cases[] = {
        {"plain", {}, keep, ""},
        {"fact chunk", with([](WavSpec& s) { s.chunkBeforeData = "fact"; }), keep, ""},
        {"no RIFF", {}, noRiff, "Invalid WAV file (no RIFF): t.wav"},
        {"no WAVE", {}, noWave, "Invalid WAV file (no WAVE): t.wav"},
        {"no fmt", {}, noFmt, "Invalid WAV file (no fmt): t.wav"},
        {"fmt of 12", {}, shortFmt, "Invalid WAV file (invalid subChunk1Size): t.wav"},
        {"float data", with([](WavSpec& s) { s.audioFormat = 3; }), keep,
         "Invalid WAV file (invalid audioformat 3): t.wav"},
        {"fmt of 18", with([](WavSpec& s) { s.fmtSize = 18; }), keep,
         "Invalid WAV file (no data/fact): t.wav"},
        {"LIST chunk", with([](WavSpec& s) { s.chunkBeforeData = "LIST"; }), keep,
         "Invalid WAV file (no data/fact): t.wav"},
        {"8-bit", with([](WavSpec& s) { s.bits = 8; }), keep,
         "@  Invalid WAV file wrong channels: 1 or bps: 8  file: t.wav"},
        {"3 channels", with([](WavSpec& s) { s.channels = 3; }), keep,
         "@  Invalid WAV file wrong channels: 3 or bps: 16  file: t.wav"},
        {"cut header", {}, truncated, "Could not read file t.wav"},
        {"data past the end", with([](WavSpec& s) { s.dataSizeOverride = 0x7ffffff0; }), keep,
         "@  Could not read file t.wav"},
    };
    for (const auto& c : cases)
    {
        // Made anew for each row, so that a log line or slot left by one row cannot decide the
        // next.
        Loopback lb;
        VL_NEED_LOOPBACK(lb);
        lb.data.write("t.wav", c.mangle(wavBytes(c.spec, sine(440, 0.1f))));
        std::unique_ptr<Sound> s(lb.base->createSound("t.wav", "x"));
        if (c.message.empty())
        {
            ASSERT_TRUE(s) << c.what;
            // 0.1 s at 44100 Hz gives 4410 samples.
            EXPECT_EQ(s->getSamples(), 4410) << c.what;
        }
        else
        {
            EXPECT_FALSE(s) << c.what;
            EXPECT_TRUE(lb.log.has(c.message)) << c.what;
            EXPECT_EQ(lb.base->getSlotCount(), 0) << c.what; // a failed load uses no slot
            EXPECT_EQ(lb.base->getBufferCount(), 0) << c.what;
        }
    }
}

TEST(SoundFiles, StereoSampleCountIsFrames)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    WavSpec spec;
    spec.channels = 2;
    lb.data.write("s.wav", wavBytes(spec, std::vector<int16_t>(200000))); // 400 000 data bytes
    std::unique_ptr<Sound> s(lb.base->createSound("s.wav", "x"));
    ASSERT_TRUE(s);
    // 400 000 bytes / (2 channels * 2 bytes) = 100 000 frames, half the number of values written.
    EXPECT_EQ(s->getSamples(), 100000);
}

TEST(SoundFiles, SameFileSharesOneBuffer)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    lb.data.write("a.wav", wavBytes({}, sine(440, 0.1f)));
    std::unique_ptr<Sound> a(lb.base->createSound("a.wav", "x"));
    std::filesystem::remove(lb.data.sounds() / "a.wav"); // the second request must not read it
    std::unique_ptr<Sound> b(lb.base->createSound("a.wav", "y"));
    ASSERT_TRUE(a && b);
    // The buffer is shared, but each sound has its own slot and keeps the name it was asked for
    // with.
    EXPECT_EQ(a->getBuffer(), b->getBuffer());
    EXPECT_NE(a->getIndex(), b->getIndex());
    EXPECT_EQ(b->getName(), "y");
    EXPECT_EQ(lb.base->getBufferCount(), 1);
}

TEST(SoundFiles, UnknownEndingGivesSilentSound)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    lb.data.write("loud.WAV", wavBytes({}, sine(440, 0.1f)));
    std::unique_ptr<Sound> s(lb.base->createSound("loud.WAV", "x"));
    ASSERT_TRUE(s);
    // Unlike a broken WAV file, an ending that is not known still gives a Sound, one without
    // samples. The match is case-sensitive: "WAV" is not "wav".
    EXPECT_EQ(s->getSamples(), 0);
    EXPECT_TRUE(lb.log.has("@  Not supported sound file extension: WAV"));
}

TEST(SoundFiles, MissingFilesAreLogged)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    EXPECT_FALSE(std::unique_ptr<Sound>(lb.base->createSound("none.wav", "x")));
    EXPECT_TRUE(lb.log.has("Could not read file none.wav"));
    EXPECT_FALSE(std::unique_ptr<Sound>(lb.base->createSound("none.ogg", "x")));
    EXPECT_TRUE(lb.log.has("@  Can't open OGG sound file: none.ogg"));
}

TEST(SoundFiles, NamesLeavingTheSoundsFolderAreRefused)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    lb.data.write("ok.wav", wavBytes({}, sine(440, 0.1f)));
    // The file really exists one level above the sounds folder, so "../outside.wav" cannot fail
    // merely for want of a file.
    std::filesystem::copy_file(lb.data.sounds() / "ok.wav", lb.data.dir / "outside.wav");
    for (const char* name : {"../outside.wav", "/etc/passwd.wav", "a/../../outside.wav", "a//b.wav"})
    {
        EXPECT_FALSE(std::unique_ptr<Sound>(lb.base->createSound(name, "x"))) << name;
        // The logged reason tells a refused name from a missing file. "a//b.wav" stays inside the
        // folder and is refused all the same.
        EXPECT_TRUE(lb.log.has(std::string("@  Bad sound file name: ") + name)) << name;
    }
    EXPECT_TRUE(std::unique_ptr<Sound>(lb.base->createSound("ok.wav", "x")));
}

TEST(SoundFiles, RegistryLimitIsLiveSounds)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    lb.data.write("a.wav", wavBytes({}, sine(440, 0.01f)));
    std::vector<std::unique_ptr<Sound>> all;
    // All of these share one file, so it is the number of sounds that reaches the limit, not the
    // number of buffers.
    for (int i = 0; i < MAX_AUDIO_BUFFERS; ++i) all.emplace_back(lb.base->createSound("a.wav", "x"));
    EXPECT_TRUE(all.back());
    EXPECT_FALSE(std::unique_ptr<Sound>(lb.base->createSound("a.wav", "x")));
    EXPECT_TRUE(lb.log.has("@  SoundManager: Reached MAX_AUDIO_BUFFERS limit (1024)"));
    all[5].reset(); // a deleted sound frees its slot for the next one
    std::unique_ptr<Sound> again(lb.base->createSound("a.wav", "x"));
    ASSERT_TRUE(again);
    // Slot 5 is the only free one, so the new sound must land there.
    EXPECT_EQ(again->getIndex(), 5);
}

TEST(SoundFiles, DefaultFolderIsTheGameDataFolder)
{
    // Declared first so that Ogre's log exists before the manager is made and outlives it.
    LogCapture log;
    ScratchData data;
    data.write("d.wav", wavBytes({}, sine(440, 0.1f)));
    // DataDir is shared by the whole program, so it is put back at the end. The check in between
    // is an EXPECT because a failing ASSERT would return before that.
    const std::string saved = PathManager::DataDir;
    PathManager::DataDir = data.dir.string();
    {
        SoundBaseMgr base;
        if (base.initLoopback(false, RATE))
        {
            std::unique_ptr<Sound> s(base.createSound("d.wav", "x"));
            EXPECT_TRUE(s);
        }
    }
    PathManager::DataDir = saved;
}
