/*
 * Loads a valid Ogg file and several damaged ones through the sound system. The damaged files come
 * from one encoded signal whose pages are located, then altered or cut out. A page that is altered
 * gets a new checksum, so that the loader meets the wrong length and not merely a corrupt page.
 */
#include "Loopback.h"
#include "sound/Sound.h"
#include "sounds/OggWriter.h"
#include <memory>

using namespace vl;
using namespace vltest;

namespace
{
// Ogg pages: where each starts and how long it is.
struct Page
{
    size_t at, len;
};

// A page is a 27-byte header, whose last byte counts the segments, then one size byte per segment,
// then the data. With 2 segments of 255 and 10 bytes the length is 27 + 2 + 265 = 294.
std::vector<Page> pages(const std::vector<uint8_t>& b)
{
    std::vector<Page> out;
    for (size_t at = 0; at + 27 <= b.size();)
    {
        const int segs = b[at + 26];
        size_t len = 27 + segs;
        for (int i = 0; i < segs; ++i) len += b[at + 27 + i];
        out.push_back({at, len});
        at += len;
    }
    return out;
}

// Ogg's checksum takes the highest bit first, starts at 0 and has no final inversion, so the
// common zlib CRC-32 would not match.
uint32_t oggCrc(const uint8_t* p, size_t n)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i)
    {
        crc ^= uint32_t(p[i]) << 24;
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Gives the last page another granule position, with a valid checksum.
std::vector<uint8_t> withLastGranule(std::vector<uint8_t> b, uint64_t granule)
{
    const Page last = pages(b).back();
    for (int i = 0; i < 8; ++i) b[last.at + 6 + i] = uint8_t(granule >> (8 * i));
    // The checksum is defined over the page with its own field set to zero, so this must come
    // before oggCrc.
    for (int i = 0; i < 4; ++i) b[last.at + 22 + i] = 0;
    const uint32_t crc = oggCrc(&b[last.at], last.len);
    for (int i = 0; i < 4; ++i) b[last.at + 22 + i] = uint8_t(crc >> (8 * i));
    return b;
}

// Needs a file of several pages, or the cut would hit the headers. The pages left keep their bytes
// and valid checksums.
std::vector<uint8_t> withoutMiddlePage(std::vector<uint8_t> b)
{
    const auto ps = pages(b);
    const Page mid = ps[ps.size() / 2];
    b.erase(b.begin() + long(mid.at), b.begin() + long(mid.at + mid.len));
    return b;
}

// Noise fills several pages, so a page can go missing in the middle.
std::vector<uint8_t> twoSeconds()
{
    std::vector<int16_t> pcm = sine(330, 2.f);
    uint32_t seed = 1;
    // The fixed seed makes the bytes the same on each run. The top 12 bits give noise from -2048
    // to 2047, and halving the sine leaves room for it.
    for (auto& v : pcm) v = int16_t(v / 2 + int((seed = seed * 1664525u + 1013904223u) >> 20) - 2048);
    return vlgen::encodeOgg(pcm, 1, RATE);
}
} // namespace

TEST(SoundFiles, OggLoadsWithItsFrameCount)
{
    Loopback lb;
    VL_NEED_LOOPBACK(lb);
    lb.data.write("a.ogg", twoSeconds());
    std::unique_ptr<Sound> s(lb.base->createSound("a.ogg", "x"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getSamples(), 2 * RATE);
}

TEST(SoundFiles, BadOggFailsWithALogLine)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"garbage", std::vector<uint8_t>(500, 'x'), "@  Can't open OGG sound file: t.ogg"},
        {"huge total", withLastGranule(twoSeconds(), 1ull << 40), "@  Bad OGG sound file length: t.ogg"},
        {"short total", withLastGranule(twoSeconds(), 1000),
         "@  OGG sound file longer than its header says: t.ogg"},
        {"lost page", withoutMiddlePage(twoSeconds()), "@  OGG decode error (-3) in file: t.ogg"},
    };
    for (auto& c : cases)
    {
        // A new system for each case, so log lines and buffers of the one before can't count.
        Loopback lb;
        VL_NEED_LOOPBACK(lb);
        lb.data.write("t.ogg", c.bytes);
        EXPECT_FALSE(std::unique_ptr<Sound>(lb.base->createSound("t.ogg", "x"))) << c.what;
        EXPECT_TRUE(lb.log.has(c.message)) << c.what << ": " << ::testing::PrintToString(lb.log.lines);
        // A failed load must not leave its buffer behind.
        EXPECT_EQ(lb.base->getBufferCount(), 0) << c.what;
    }
}
