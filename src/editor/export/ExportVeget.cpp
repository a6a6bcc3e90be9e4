/*
 * Writes the scene's grass and plant layers as text lines, with a grey density picture for the
 * grass channels and plant layers in use. The road image sets the picture size and gives two road
 * masks, while the terrain gives slope and height at a pixel. ExportVeget builds the masks first,
 * then hands SaveGrey a function per layer that turns these inputs into a grey value. Row r runs
 * along a picture's x and column c along its y, so the road image has to be square. hasVeget is
 * settled last, once the text file is closed.
 */
#include "Terra/Terra.h"
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/data/PlainName.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "export/RoadImage.h"
#include <OgreImage.h>
#include <fstream>
#include <random>

using namespace exporttext;

namespace
{
// 1 inside [lo, hi], falling linearly to 0 across sm on either side.
float Band(float v, float lo, float hi, float sm)
{
    // With lo 10, hi 20 and sm 5, a value of 7 gives 0.4 and 22 gives 0.6. With sm 0 whatever lies
    // outside the range ends here, so the divisions below never meet a zero.
    if (v <= lo - sm || v >= hi + sm) return 0.f;
    if (v >= lo && v <= hi) return 1.f;
    return v < lo ? (v - lo) / sm + 1.f : (hi - v) / sm + 1.f;
}

// The road mask and its widening by d pixels; the band along the edges keeps the mask itself.
struct RoadMasks
{
    int W = 0, H = 0;
    // Both hold one byte per pixel, 1 for road and 0 for free ground, at index r * W + c.
    std::vector<uint8_t> K, J;

    void Build(const Ogre::Image& img, int d)
    {
        W = int(img.getWidth()), H = int(img.getHeight());
        K.assign(size_t(W) * size_t(H), 0);
        // The image is read with its axes swapped and one of them mirrored: r = 0 reads x = W - 1,
        // and c is the y. A red value of 0.995 or less counts as road.
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c)
                K[size_t(r) * W + c] = img.getColourAt(size_t(W - 1 - r), size_t(c), 0).r <= 0.995f ? 1 : 0;
        J = K;
        // The search window reaches d pixels to each side, so the loops stay d away from the edges
        // to keep inside K. With d 0 the result equals K.
        for (int r = d; r < H - d; ++r)
            for (int c = d; c < W - d; ++c)
            {
                // One road pixel in the window is enough, so both loops stop at the first hit.
                uint8_t m = 0;
                for (int dy = -d; dy <= d && !m; ++dy)
                    for (int dx = -d; dx <= d && !m; ++dx)
                        if (dx + dy < d + 3) m = K[size_t(r + dy) * W + (c + dx)];
                J[size_t(r) * W + c] = m;
            }
    }
};

// Grey value per pixel into an image of the road image's size and format, saved as PNG.
template <class Value> bool SaveGrey(const Ogre::Image& like, const std::string& file, Value value)
{
    const int W = int(like.getWidth()), H = int(like.getHeight());
    Ogre::Image img;
    img.create(like.getFormat(), uint32_t(W), uint32_t(H));
    // The value function runs once per pixel, row by row. The plant masks draw a random number in
    // it, so changing this order would change their scatter.
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
        {
            const float v = value(r, c);
            img.setColourAt(Ogre::ColourValue(v, v, v, 1.f), size_t(r), size_t(c), 0);
        }
    // A failed save ends as false here, so the export can go on with the next layer.
    try
    {
        img.save(file);
        return true;
    }
    catch (const Ogre::Exception&)
    {
        return false;
    }
}
} // namespace

// Grass keeps off the plain road mask K, plants keep off the widened mask J. Without a usable road
// image or terrain it logs a warning and returns before any layer is handled.
void ExportRoR::ExportVeget()
{
    static const char* const folders[] = {"trees", "trees2", "trees-old", "rocks", "rockshex"};
    // Cleared first, so the early returns below leave it false.
    hasVeget = false;
    Ogre::Timer timer;
    const std::string file = Join(path, trk + "-veget.tobj");
    std::ofstream f(file, std::ios::binary);

    const Ogre::Image* road = RoadImage(*scn);
    const Ogre::Terra* ter = scn->terrains.empty() ? nullptr : scn->terrains[0];
    if (!road)
    {
        Log(warn::Warn, "Exception in road dens map: roadDensity.png not loaded");
        return;
    }
    // The masks swap x and y, which needs equal sides, and a side of 1 would make X and Z divide
    // by zero.
    if (road->getWidth() != road->getHeight() || road->getWidth() < 2)
    {
        Log(warn::Warn, "Road density image is not square: " + std::to_string(road->getWidth()) + " x " +
                            std::to_string(road->getHeight()) + ", no vegetation exported");
        return;
    }
    if (!ter || sc->tds.empty())
    {
        Log(warn::Warn, "No terrain, no vegetation exported");
        return;
    }
    const vl::RorExport& p = *rorPar;
    RoadMasks m;
    // A negative widening would start the loops of Build at a negative index, hence the lower
    // bound of 0.
    m.Build(*road, std::max(0, p.v));
    Log(warn::Info, "Veget road density Time: " + Secs(timer) + " s\n");
    Ogre::Timer timer2;

    const int W = m.W, H = m.H;
    const float size = float(sc->tds[0].iTerSize) * sc->tds[0].fTriangleSize;
    // Pixel to world position, with the terrain centred on 0. For a size of 1000, column 0 is at
    // -500 and column W - 1 at 500. Z runs the other way: row 0 is at 500.
    auto X = [&](int c) { return (float(c) / float(W - 1) - 0.5f) * size; };
    auto Z = [&](int r) { return (float(H - 1 - r) / float(H - 1) - 0.5f) * size; };

    f << "// grass range,  SwaySpeed, SwayLength, SwayDistribution,   Density,  minx, miny, maxx, maxy,   "
         "fadetype, minY, maxY,   material colormap densitymap\n";
    int grasses = 0, lines = 0;
    for (const vl::GrassLayer& g : sc->grLayers)
    {
        if (!g.on) continue;
        ++grasses, ++lines;
        // The channel picks both the limits and the picture name. Two layers of one channel write
        // the same picture again with the same content.
        const int ch = std::clamp(g.iChan, 0, vl::Scene::kGrChan - 1);
        const std::string img = trk + "-grass" + std::to_string(ch) + ".png";
        f << "grass 300,  0.5, 0.3, 10,  " << Num(g.dens * sc->densGrass * p.gr) << ",  " << Num(g.minSx) << ", "
          << Num(g.minSy) << ", " << Num(g.maxSx) << ", " << Num(g.maxSy) << ", 2, 0, 0,  vl-" << g.material
          << " none " << img << "\n";
        const vl::GrassChannel& gc = sc->grChan[ch];
        SaveGrey(*road, Join(path, img), [&](int r, int c)
        {
            // Slope and height each give a factor from 0 to 1 and road pixels give 0, so one
            // failed condition clears the pixel.
            const float a = ter->slopeAngle(X(c), Z(r), 1.f), h = ter->heightAtXZ(X(c), Z(r));
            return Band(a, gc.angMin, gc.angMax, gc.angSm) * float(1 - m.K[size_t(r) * W + c]) *
                   Band(h, gc.hMin, gc.hMax, gc.hSm);
        });
    }
    Log(warn::Note, "Grasses: " + std::to_string(grasses));

    int count = 0;
    for (size_t j = 0; j < sc->vegUsed.size(); ++j)
    {
        const vl::VegetLayer& v = sc->vegLayers[size_t(sc->vegUsed[j])];
        if (!v.on) continue;
        const std::string img = trk + "-veget" + std::to_string(j) + ".png";
        // The part of the pixels that may hold a plant: 0.05 keeps about 5 in 100, and 1 or more
        // keeps all that pass the terrain tests.
        const float share = sc->densTrees * v.dens * p.tr;
        std::mt19937 rnd{static_cast<uint32_t>(j)}; // the same scatter on every export
        SaveGrey(*road, Join(path, img), [&](int r, int c)
        {
            const float x = X(c), z = Z(r);
            const float a = ter->slopeAngle(x, z, 1.f), h = ter->heightAtXZ(x, z);
            const uint8_t J = m.J[size_t(r) * W + c];
            float val = 1.f;
            if (a > v.maxTerAng || J || h > v.maxTerH || h < v.minTerH) val = 0.f;
            else if (sc->GetDepthInFluids(Ogre::Vector3(x, h, z)) > v.maxDepth) val = 0.f;
            // Drawn for rejected pixels too, so changing a height or slope limit doesn't shift the
            // scatter elsewhere. The upper 24 bits fit a float exactly, which keeps u below 1.
            const float u = float(rnd() >> 8) * (1.f / 16777216.f);
            if (u > share) val = 0.f;
            return val * float(1 - J);
        });

        // Presets are looked up without the last five characters: fern.mesh becomes fern. Without
        // a preset there are no view distances, so the layer gets no trees line.
        const std::string stem = v.name.size() < 5 ? v.name : v.name.substr(0, v.name.size() - 5);
        const vl::PVeget* pv = pre ? pre->GetVeget(stem) : nullptr;
        if (!pv) continue;
        // The name becomes part of a file path and of a text line, so it is checked before either
        // use.
        if (!vl::IsPlainName(v.name) || v.name.find("..") != std::string::npos)
        {
            Log(warn::Warn, "veget mesh name is no plain file name: " + v.name);
            continue;
        }
        bool found = false;
        for (const char* dir : folders) found = PathManager::FileExists(OldData(dir, v.name)) || found;
        if (!found)
        {
            Log(warn::Warn, "veget not found in old VL: " + v.name);
            continue;
        }
        // Renamed only after the search above, which needs the scene's own name. The pack check
        // and the trees line use the new one.
        std::string mesh = v.name;
        RenamePalm(mesh);
        if (!MeshInPacks(mesh)) continue;
        ++count, ++lines;
        if (j == 0)
            f << "\n// trees  yawFrom, yawTo,  scaleFrom, scaleTo,  highDensity,  distance1, distance2,"
                 "  meshName colormap densitymap  gridspacing collmesh\n";
        f << "trees 0, 360,  " << Num(v.minScale) << ", " << Num(v.maxScale) << ",  1.0,  " << Num(pv->visDist * 0.5f)
          << ", " << Num(pv->farDist) << ",  " << mesh << " none " << img << "\n";
    }
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    f.close();
    hasVeget = bool(f) && lines > 0; // named by the descriptor only with plants in it
    Log(warn::Note, "Veget meshes: " + std::to_string(count));
    Log(warn::Info, "Veget Time: " + Secs(timer2) + " s\n");
}
