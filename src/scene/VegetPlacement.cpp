/*
 * Scatters the instances of a vegetation layer at random over a square centred on the origin and
 * keeps those that pass the terrain, fluid and road tests. ReadRoadMap unpacks the road image
 * once, and PlaceLayer then has its cells searched around each candidate. The random generator and
 * the count belong to the caller and carry over between calls, so the order of the layers affects
 * the result.
 */
#include "VegetPlacement.h"
#include "common/scene/Scene.h"
#include <OgreBitwise.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

float VegetRandom::Next()
{
    const float u = static_cast<float>(static_cast<double>(gen()) * (1.0 / 4294967296.0));
    return u < 1.f ? u : std::nextafter(1.f, 0.f); // the rounding to float may reach 1
}

RoadDensityMap ReadRoadMap(const Ogre::Image* img, int size)
{
    RoadDensityMap m;
    if (!img || size <= 0) return m;
    m.size = size;
    m.red.resize(static_cast<size_t>(size) * size);
    const Ogre::PixelFormat f = img->getFormat();
    const unsigned flags = Ogre::PixelUtil::getFlags(f);
    const size_t bytes = Ogre::PixelUtil::getNumElemBytes(f);
    int bits[4];
    Ogre::PixelUtil::getBitDepths(f, bits);
    // The direct path needs whole pixels that fit an integer of 1 to 4 bytes and an image no
    // smaller than the map; float formats, for one, go through getColourAt below.
    if ((flags & Ogre::PFF_NATIVEENDIAN) && bits[0] > 0 && bytes >= 1 && bytes <= 4 && int(img->getWidth()) >= size &&
        int(img->getHeight()) >= size)
    {
        // The red channel as the image's own pixel reader unpacks it, without its
        // per-pixel format lookup (on a 1024 map about 20 ms of the main thread, for the
        // trees and again for the grass).
        Ogre::uint64 masks[4];
        unsigned char shifts[4];
        Ogre::PixelUtil::getBitMasks(f, masks);
        Ogre::PixelUtil::getBitShifts(f, shifts);
        const auto* data = static_cast<const unsigned char*>(img->getData());
        const size_t width = img->getWidth();
        for (int row = 0; row < size; ++row)
        {
            const unsigned char* px = data + bytes * (width * size_t(row));
            float* out = &m.red[static_cast<size_t>(row) * size];
            for (int col = 0; col < size; ++col, px += bytes)
            {
                const unsigned value = Ogre::Bitwise::intRead(px, int(bytes));
                out[col] = Ogre::Bitwise::fixedToFloat(unsigned((value & masks[0]) >> shifts[0]), unsigned(bits[0]));
            }
        }
        return m;
    }
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col)
            m.red[static_cast<size_t>(row) * size + col] = img->getColourAt(col, row, 0).r;
    return m;
}

int RoadDistance(const RoadDensityMap& map, int cx, int cz, int r)
{
    const int N = map.size;
    int d = 3000;
    for (int j = -r; j <= r; ++j)
        for (int k = -r; k <= r; ++k)
        {
            // Cells past the edge repeat the edge pixel, so a road at the border seems to run on
            // outside.
            const int col = std::clamp(cz + j, 0, N - 1), row = std::clamp(cx + k, 0, N - 1);
            // With 8 bits of red, 191 (0.749) is road and 192 (0.753) is not.
            if (map.At(col, row) < 0.75f) d = std::min(d, std::abs(j) + std::abs(k));
        }
    return d;
}

namespace
{
bool NearRoadOk(const vl::Scene& scn, const vl::VegetLayer& V, const RoadDensityMap& map, float L, float x,
                float z)
{
    const int N = map.size;
    const int m = scn.trRdDist + V.addRdist;
    const bool upper = V.maxRdist < 20;
    // With m = 2 and maxRdist = 5 the search reaches 8 and distances 3 to 7 pass; no road found
    // (3000) fails. With maxRdist 20 or more it reaches only m, and 3000 passes.
    const int r = m + (upper ? V.maxRdist + 1 : 0);
    // World 0 falls in the middle of the map: L = 128, N = 64 and x = 32 give cell 48.
    const int cx = static_cast<int>((x + L / 2.f) / L * N), cz = static_cast<int>((z + L / 2.f) / L * N);
    const int d = RoadDistance(map, cx, cz, r);
    if (d <= m) return false;              // too close to the road
    return !(upper && d > m + V.maxRdist); // too far from it
}
} // namespace

void PlaceLayer(const vl::Scene& scn, const vl::VegetLayer& V, int n, float ox, float oy, const VegetPass& p,
                VegetRandom& rnd, int& count, std::vector<VegetPlace>& out)
{
    for (int i = 0; i < n; ++i)
    {
        if (count >= p.limit) continue;
        // All four draws come before the tests, so a rejected attempt uses as many numbers as an
        // accepted one.
        const float yaw = rnd.Next() * 360.f;
        const float x0 = (rnd.Next() - 0.5f) * p.L;
        const float z0 = (rnd.Next() - 0.5f) * p.L;
        const float s = rnd.Next() * (V.maxScale - V.minScale) + V.minScale;
        const float a = yaw * static_cast<float>(M_PI) / 180.f;
        // The layer's offset turns and scales with the instance: (1, 0) at yaw 90 and scale 2
        // moves it by 2 along z.
        const float x = x0 + (ox * std::cos(a) - oy * std::sin(a)) * s;
        const float z = z0 + (ox * std::sin(a) + oy * std::cos(a)) * s;

        if (p.mainTer && p.mainTer->IsInside(x, z)) continue;
        if (p.ter->Slope(x, z, p.triangleSize) > V.maxTerAng) continue;
        float y = 0.f;
        // This also fills y, which the fluid test needs.
        if (!p.ter->SampleHeight(x, z, y) || y < V.minTerH || y > V.maxTerH) continue;
        if (scn.GetDepthInFluids(Ogre::Vector3(x, y, z)) > V.maxDepth) continue;
        if (p.road && p.road->size > 0 && !NearRoadOk(scn, V, *p.road, p.L, x, z)) continue;

        out.push_back({Ogre::Vector3(x0, 0.f, z0), Ogre::Vector3(x, y, z), yaw, s, i});
        ++count;
    }
}
