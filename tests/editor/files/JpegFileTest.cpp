#include "files/JpegFile.h"
#include "../../../tools/common/JpegWriter.h" // the asset generators' form of the same writer
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Decoded back through libjpeg: width, height and the first pixel.
bool Decode(const fs::path& file, int& w, int& h, std::vector<uint8_t>& first)
{
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    w = int(d.output_width), h = int(d.output_height);
    std::vector<uint8_t> row(size_t(w) * d.output_components);
    for (bool top = true; d.output_scanline < d.output_height; top = false)
    {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&d, &r, 1);
        if (top) first.assign(row.begin(), row.begin() + d.output_components);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return true;
}
} // namespace

TEST(JpegFile, WritesRgbThatDecodesToTheSameSizeAndColour)
{
    const fs::path file = fs::path(::testing::TempDir()) / "vl_jpeg_ok.jpg";
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {200, 40, 10});
    ASSERT_TRUE(trackfiles::WriteJpeg(file.string(), 16, 8, rgb));
    int w = 0, h = 0;
    std::vector<uint8_t> first;
    ASSERT_TRUE(Decode(file, w, h, first));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    ASSERT_EQ(first.size(), 3u) << "RGB, no alpha";
    EXPECT_NEAR(first[0], 200, 6);
    EXPECT_NEAR(first[1], 40, 6);
    EXPECT_NEAR(first[2], 10, 6);
    fs::remove(file);
}

// Each failure returns false and the program goes on; a file the codec gave up on is removed.
TEST(JpegFile, FailuresReturnFalseAndLeaveNoFile)
{
    const fs::path dir = fs::path(::testing::TempDir());
    struct Case
    {
        const char* what;
        fs::path file;
        int w, h;
        size_t bytes;
    } cases[] = {
        {"no pixels: the codec's own error", dir / "vl_jpeg_empty.jpg", 0, 0, 0},
        {"fewer bytes than pixels", dir / "vl_jpeg_short.jpg", 4, 4, 10},
        {"a folder that does not exist", dir / "vl_jpeg_missing" / "t.jpg", 4, 4, 48},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(trackfiles::WriteJpeg(c.file.string(), c.w, c.h, std::vector<uint8_t>(c.bytes, 7)));
        EXPECT_FALSE(fs::exists(c.file));
        // The generators used to end at the codec's error; now they say which file and go on.
        EXPECT_FALSE(gen::WriteJpeg(c.file.string(), c.w, c.h, std::vector<uint8_t>(c.bytes, 7), 90));
        EXPECT_FALSE(fs::exists(c.file));
    }
}
