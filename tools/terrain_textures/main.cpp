// Writes tiling terrain layer textures (256 x 256): a colour map and a
// tangent-space normal map from the same height pattern; TGA "_d"/"_n" for
// the test layers, JPEG "name.jpg"/"name_n.jpg" for the layers of the presets.
#include "../common/JpegWriter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Texture side in texels. It has to stay a power of two, because Hash wraps coordinates with the
// mask N - 1.
constexpr int N = 256;

// Repeatable pseudo-random value from 0 to 1, both included. The mask makes the lattice repeat: x
// = 256 hashes like 0 and x = -1 like 255. The unsigned products may overflow, which wraps by
// definition.
float Hash(int x, int y, int seed)
{
    uint32_t h = uint32_t(x & (N - 1)) * 374761393u + uint32_t(y & (N - 1)) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Tiling value noise with `cells` cells per side.
float Noise(float x, float y, int cells, int seed)
{
    // Size of a cell in texels. cells must not exceed N, or int(s) below becomes 0 and all lattice
    // points hash alike. The finest octave in the tables just fits: 16 cells doubled four times is
    // 256.
    const float s = float(N) / float(cells);
    const float fx = x / s, fy = y / s;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Smoothstep weights have zero slope at the cell borders, so neighbouring cells join without
    // visible creases.
    tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
    // The modulo makes the lattice column or row after the last one reuse the first, which lets
    // opposite edges of the texture match. With 16 cells, column 16 reads column 0.
    auto at = [&](int a, int b) { return Hash((a % cells) * int(s), (b % cells) * int(s), seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Adds octaves of half the strength and twice the cells each, then divides by the summed strengths
// to stay within 0 to 1. Doubling keeps cells a whole number, so each octave still tiles.
float Fbm(float x, float y, int cells, int octaves, int seed)
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o, amp *= 0.5f, cells *= 2)
    {
        sum += amp * Noise(x, y, cells, seed + o);
        norm += amp;
    }
    return sum / norm;
}

struct Layer
{
    const char* name;
    float base[3], var[3];  // colour and how much the pattern shifts it
    int cells, octaves;
    float bump;             // normal map strength
    float speckle;          // per-texel grain
};

bool WriteTga(const std::string& path, const std::vector<uint8_t>& rgb)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Uncompressed true colour (type 2) with 24 bits per pixel. Width and height are stored low
    // byte first, so 256 becomes 0, 1. The last byte, 0x20, puts the origin at the top left,
    // matching the row order of the buffer.
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, N & 255, N >> 8, N & 255, N >> 8, 24, 0x20};
    std::fwrite(header, 1, 18, f);
    std::vector<uint8_t> bgr(rgb.size());
    // TGA stores blue first, so red and blue swap places.
    for (size_t i = 0; i < rgb.size(); i += 3) bgr[i] = rgb[i + 2], bgr[i + 1] = rgb[i + 1], bgr[i + 2] = rgb[i];
    const bool ok = std::fwrite(bgr.data(), 1, bgr.size(), f) == bgr.size();
    // fclose runs before ok is looked at, so the file is closed after a short write too, and an
    // error while flushing also counts as failure.
    return std::fclose(f) == 0 && ok;
}

// Fills the whole height pattern first, since each normal needs the neighbours of its texel, then
// derives both maps from it. Returns false as soon as one of the two files fails.
bool Make(const std::string& dir, const Layer& l, int seed, bool jpeg)
{
    std::vector<float> h(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            h[size_t(y * N + x)] = Fbm(float(x), float(y), l.cells, l.octaves, seed) * (1 - l.speckle) +
                                   Hash(x, y, seed + 99) * l.speckle;
    std::vector<uint8_t> col(N * N * 3), nrm(N * N * 3);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
        {
            const float v = h[size_t(y * N + x)];
            // The pattern value 0.5 gives the base colour. For red in "grass", base 0.30 and var
            // 0.25 span 0.175 to 0.425 before scaling to bytes.
            for (int c = 0; c < 3; ++c)
                col[size_t((y * N + x) * 3 + c)] =
                    uint8_t(std::clamp((l.base[c] + l.var[c] * (v - 0.5f)) * 255.f, 0.f, 255.f));
            // Height differences across two texels, wrapped at the edges so the normals tile as
            // well. Adding N - 1 instead of subtracting 1 keeps the index from going negative at x
            // = 0.
            const float dx = h[size_t(y * N + (x + 1) % N)] - h[size_t(y * N + (x + N - 1) % N)];
            const float dy = h[size_t(((y + 1) % N) * N + x)] - h[size_t(((y + N - 1) % N) * N + x)];
            // The normal leans away from rising ground, more so with a larger bump. Level ground
            // gives (0, 0, 1), stored as 127, 127, 255.
            float n[3] = {-dx * l.bump, -dy * l.bump, 1.f};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + 1.f);
            for (int c = 0; c < 3; ++c) nrm[size_t((y * N + x) * 3 + c)] = uint8_t((n[c] / len * 0.5f + 0.5f) * 255.f);
        }
    const std::string base = dir + "/" + l.name;
    if (jpeg) return gen::WriteJpeg(base + ".jpg", N, N, col, 92) && gen::WriteJpeg(base + "_n.jpg", N, N, nrm, 95);
    return WriteTga(base + "_d.tga", col) && WriteTga(base + "_n.tga", nrm);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/textures/terrain";
    std::error_code ec;
    // With the error code this overload reports a failure without throwing. The code is not looked
    // at here; a folder that can't be used shows up when Make writes into it.
    std::filesystem::create_directories(dir, ec);
    const Layer layers[] = {
        {"grass", {0.30f, 0.45f, 0.16f}, {0.25f, 0.35f, 0.12f}, 16, 5, 6.f, 0.35f},
        {"rock", {0.47f, 0.45f, 0.42f}, {0.45f, 0.42f, 0.40f}, 8, 6, 10.f, 0.15f},
        {"sand", {0.80f, 0.71f, 0.52f}, {0.15f, 0.14f, 0.12f}, 32, 3, 2.f, 0.4f},
        {"dirt", {0.42f, 0.31f, 0.20f}, {0.30f, 0.22f, 0.15f}, 12, 5, 5.f, 0.3f},
    };
    // The terrain layers the tracks pick from the presets.
    const Layer presets[] = {
        {"grass_green", {0.27f, 0.43f, 0.15f}, {0.22f, 0.30f, 0.10f}, 16, 5, 6.f, 0.35f},
        {"forest_floor", {0.30f, 0.27f, 0.16f}, {0.25f, 0.22f, 0.12f}, 12, 5, 7.f, 0.4f},
        {"rock_grey", {0.50f, 0.49f, 0.47f}, {0.45f, 0.42f, 0.40f}, 8, 6, 10.f, 0.15f},
        {"sand_beach", {0.84f, 0.76f, 0.57f}, {0.14f, 0.13f, 0.11f}, 32, 3, 2.f, 0.45f},
        {"desert_red", {0.78f, 0.47f, 0.27f}, {0.20f, 0.14f, 0.10f}, 24, 4, 3.f, 0.35f},
        {"canyon_rock", {0.66f, 0.38f, 0.22f}, {0.40f, 0.26f, 0.18f}, 6, 6, 11.f, 0.12f},
        {"mud_dark", {0.26f, 0.20f, 0.13f}, {0.16f, 0.12f, 0.08f}, 10, 4, 4.f, 0.2f},
        {"flat_grid", {0.55f, 0.56f, 0.55f}, {0.10f, 0.10f, 0.10f}, 4, 2, 1.f, 0.1f},
    };
    // The seed follows the position in the list, so inserting an entry changes the pattern of
    // those after it. Both lists start at 1: "grass" and "grass_green" share seed, cells, octaves
    // and speckle, hence the same height pattern.
    int seed = 1;
    for (const Layer& l : presets)
        if (!Make(dir, l, seed++, true))
        {
            std::fprintf(stderr, "can't write %s/%s\n", dir.c_str(), l.name);
            return 1;
        }
    seed = 1;
    for (const Layer& l : layers)
        if (!Make(dir, l, seed++, false))
        {
            std::fprintf(stderr, "can't write %s/%s\n", dir.c_str(), l.name);
            return 1;
        }
    return 0;
}
