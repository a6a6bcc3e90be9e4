/*
 * Writes raw heightmaps, makes resized or shifted copies of them, and keeps the numbered files in
 * step when a terrain is deleted. The copies are new vectors and leave the input untouched; the
 * input must hold s x s samples.
 */
#include "HeightmapWriter.h"
#include "HeightmapFile.h"
#include "common/log/Log.h"
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace vl
{
bool WriteHeightmapFile(const std::string& path, const float* heights, size_t bytes)
{
    LogO("TER+ New Hmap  " + std::to_string(bytes) + "  " + path);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(heights), std::streamsize(bytes));
        // Closing flushes the buffer, so a full disk can show only here; it must be checked before
        // the rename replaces the old file.
        if (out) out.close();
        if (!out)
        {
            std::error_code ec;
            fs::remove(tmp, ec);
            LogO("TER! Can't write hmap file: " + path);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec)
    {
        fs::remove(tmp, ec);
        LogO("TER! Can't replace hmap file: " + path);
        return false;
    }
    return true;
}

std::vector<float> HeightmapHalf(const std::vector<float>& h, int s)
{
    const int n = s / 2;
    std::vector<float> out(size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) out[size_t(r) * n + size_t(c)] = h[size_t(2 * r) * s + size_t(2 * c)];
    return out;
}

std::vector<float> HeightmapDouble(const std::vector<float>& h, int s)
{
    // With s = 4 the result is 8 x 8 and the old samples fill rows and columns 2 to 5.
    const int n = 2 * s, o = s / 2;
    std::vector<float> out(size_t(n) * n, 0.f);
    for (int r = 0; r < s; ++r)
        std::copy_n(&h[size_t(r) * s], s, &out[size_t(r + o) * n + size_t(o)]);
    return out;
}

std::vector<float> HeightmapMove(const std::vector<float>& h, int s, int dx, int dy)
{
    const long long last = (long long)s * s - 1;
    std::vector<float> out(size_t(s) * s);
    for (int r = 0; r < s; ++r)
        for (int c = 0; c < s; ++c)
        {
            // The shift works on the flat index, so columns wrap into the neighbouring row: with s
            // = 4, dx = 0 and dy = 1, row 2 column 0 reads index 7, the end of row 1. Row 0 column
            // 0 would read -1 and is clamped to 0.
            const long long i = std::clamp((long long)(r - dx) * s + (c - dy), 0LL, last);
            out[size_t(r) * s + size_t(c)] = h[size_t(i)];
        }
    return out;
}

bool RenumberHeightmapsAfterDelete(const std::string& dir, int deleted, int count, bool saved)
{
    bool ok = true;
    for (bool edited : {false, true})
    {
        if (!edited && !saved) continue;
        std::error_code ec;
        fs::remove(HeightmapFileName(dir, deleted, edited), ec);
        // Rising order matters, as each rename needs the name below it free. Deleting 1 of 4
        // removes file 1, then moves 2 to 1 and 3 to 2.
        for (int i = deleted + 1; i < count; ++i)
        {
            const std::string from = HeightmapFileName(dir, i, edited), to = HeightmapFileName(dir, i - 1, edited);
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, to, ec);
            if (ec)
            {
                LogO("TER! Can't rename hmap file: " + from + " to " + to);
                ok = false;
            }
        }
    }
    return ok;
}
}  // namespace vl
