/*
 * Writes the terrain files of the track: raw heights, blend map, surface colours with their land
 * use table, page file, road mask and the main .otc. It first sets hmin and half, on which StrPos
 * relies in the later steps. Up to four used layers tie the outputs together by their order: layer
 * j is channel j of the blend map, colour j of the land use table and line j of the page file.
 * Ogre errors while making the images are caught and logged, and the text files are still written.
 */
#include "Terra/Terra.h"
#include "Terra/TerraMaps.h"
#include "checks/WarnLevels.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "export/RoadImage.h"
#include <OgreImage.h>
#include <cstdint>
#include <fstream>

using namespace exporttext;

namespace
{
struct RorTex
{
    std::string diff, norm; // RoR's diffuse+specular and normal+height names
    float tiling = 0.f;
};

// The editor heightmap transposed into 16-bit samples from the lowest point, one more row and column.
std::vector<uint16_t> RawHeights(const std::vector<float>& h, int n, float hmin, float range)
{
    // Ogre's terrain wants 2^n+1 samples a side, so an editor size of 1024 becomes 1025.
    const int m = n + 1;
    std::vector<uint16_t> raw(size_t(m) * size_t(m), 0);
    const float inv = range > 0.f ? 1.f / range : 0.f; // flat: every sample 0
    for (int row = 0; row < m; ++row)
        for (int col = 0; col < m; ++col)
        {
            // Swapping row and column does the transposing. The clamp repeats the last editor row
            // and column for the extra one: with n 4, index 4 reads 3.
            const int r = std::min(col, n - 1), c = std::min(row, n - 1);
            // The lowest point becomes 0 and the highest 65535. With hmin 10 and range 20, a
            // height of 15 gives 0.25 * 65535 = 16383.75, stored as 16383.
            const float v = ((h[size_t(r) * size_t(n) + size_t(c)] - hmin) * inv) * 65535.f;
            // Going through int64_t keeps the conversion defined; turning a float outside the
            // target's range straight into uint16_t is undefined behaviour.
            raw[size_t(row) * size_t(m) + size_t(col)] = uint16_t(uint32_t(int64_t(v)) & 0xFFFFu);
        }
    return raw;
}

void WriteRaw(const std::string& file, const std::vector<uint16_t>& raw)
{
    std::ofstream f(file, std::ios::binary);
    for (uint16_t v : raw)
    {
        const char b[2] = {char(v & 0xFF), char(v >> 8)}; // little-endian on every host
        f.write(b, 2);
    }
}
} // namespace

void ExportRoR::ExportTerrain()
{
    Ogre::Timer timer;
    // Reset before the early return, so positions of a track without terrain are not shifted by
    // the previous track's values.
    hmin = 0.f, half = 0.f;
    if (sc->tds.empty())
    {
        Log(warn::Err, "No terrain to export");
        return;
    }
    const vl::TerrainData& td = sc->tds[0];
    const int n = td.iTerSize;
    // Tests the size first, then that the array really holds n * n heights, as the loops below
    // index it without further checks.
    const bool heights = n >= 2 && td.hfHeight.size() >= size_t(n) * size_t(n);
    // Starting the wrong way round lets the first height replace both limits.
    float lo = 100000.f, hi = -100000.f;
    if (heights)
        for (size_t i = 0; i < size_t(n) * size_t(n); ++i)
            lo = std::min(lo, td.hfHeight[i]), hi = std::max(hi, td.hfHeight[i]);
    else
        lo = hi = 0.f, Log(warn::Err, "Terrain heights not loaded, no heightmap written");
    const float range = hi - lo, worldSize = float(n) * td.fTriangleSize;
    // The terrain is centred on the origin, so half its side moves positions to a corner: 1024
    // cells of 0.5 give 512 across and half 256.
    hmin = lo, half = worldSize * 0.5f;

    Log(warn::Txt, "Hmap size   " + std::to_string(n));
    Log(warn::Txt, "Height min  " + Num(lo));
    Log(warn::Txt, "Height max  " + Num(hi));
    Log(warn::Txt, "World XZ size  " + Num(worldSize));
    Log(warn::Txt, "World Y size   " + Num(range));
    if (heights) WriteRaw(Join(path, trk + ".raw"), RawHeights(td.hfHeight, n, lo, range));

    //  layers
    Log(warn::Note, "\nTerrain layers  " + std::to_string(td.layers.size()));
    // td.layers holds indices into layersAll. Four is the limit because a layer takes one of the
    // blend map's RGBA channels and one of the four colours in the land use table.
    std::vector<int> used(td.layers.begin(), td.layers.begin() + std::min<ptrdiff_t>(4, td.layers.size()));
    std::vector<RorTex> tex;
    // Passing false asks for the RoR texture names without building the images.
    auto TexNames = [&](const vl::TerrainLayer& l)
    {
        const auto names = ConvertTerrainTex(l.texFile, l.texNorm, path, false);
        return RorTex{names.first, names.second, l.tiling};
    };
    for (int i : used)
    {
        tex.push_back(TexNames(td.layersAll[i]));
        // Called for its side effect: the pack that holds the texture is noted as needed for the
        // descriptor. The answer itself is not used here.
        TexInPacks(tex.back().diff);
    }

    //  blend map, rotated, and the surface colours
    const Ogre::Terra* terra = scn->terrains.empty() ? nullptr : scn->terrains[0];
    const Ogre::Image* road = RoadImage(*scn);
    uint32_t blendSize = 1024;
    if (terra && terra->getWidth() >= 2)
        try
        {
            const uint32_t B = terra->getWidth();
            const std::vector<uint8_t> w = Ogre::MakeBlendMap(*terra, Ogre::MakeBlendParams(*terra, &td));
            // Set after MakeBlendMap has returned; if that throws an Ogre exception, the .otc
            // keeps 1024.
            blendSize = B;
            // Weights lie row by row, four bytes a pixel. With B 512, channel 1 of pixel (3, 2) is
            // at (2 * 512 + 3) * 4 + 1 = 4109.
            auto at = [&](uint32_t x, uint32_t y, int ch) { return float(w[(size_t(y) * B + x) * 4 + size_t(ch)]) / 255.f; };
            Ogre::Image rot;
            rot.create(Ogre::PF_BYTE_RGBA, B, B);
            // A quarter turn clockwise: with B 4, pixel (0, 0) goes to (3, 0) and (3, 0) goes to
            // (3, 3).
            for (uint32_t y = 0; y < B; ++y)
                for (uint32_t x = 0; x < B; ++x)
                    rot.setColourAt(Ogre::ColourValue(at(x, y, 0), at(x, y, 1), at(x, y, 2), at(x, y, 3)), B - 1 - y, x, 0);
            // Thrown before either save, so a missing road image leaves both the blend map and the
            // surface map unwritten.
            if (!road) OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "no roadDensity.png", "ExportTerrain");
            const uint32_t W = road->getWidth(), H = road->getHeight();
            Ogre::Image surf;
            surf.create(road->getFormat(), W, H);
            // Scales road pixels to blend pixels so that the last ones meet: W 1025 and B 513 give
            // 0.5, and x 1024 lands on 512. A side of one pixel gives 0 instead of a division by
            // zero.
            const float sx = W > 1 ? float(B - 1) / float(W - 1) : 0.f, sy = H > 1 ? float(B - 1) / float(H - 1) : 0.f;
            for (uint32_t y = 0; y < H; ++y)
                for (uint32_t x = 0; x < W; ++x)
                {
                    const uint32_t bx = uint32_t(float(x) * sx), by = uint32_t(float(y) * sy);
                    // The start value is the fourth layer's colour, which also remains where no
                    // channel exceeds half. The road is tested first and so wins over the layers.
                    // These colours must match the [use-map] table below exactly, since that is
                    // how a surface is found.
                    Ogre::ColourValue c(1, 1, 0, 1);
                    if (road->getColourAt(W - 1 - x, y, 0).r < 0.5f) c = Ogre::ColourValue(0, 1, 1, 1);
                    else if (at(bx, by, 0) > 0.5f) c = Ogre::ColourValue(1, 0, 0, 1);
                    else if (at(bx, by, 1) > 0.5f) c = Ogre::ColourValue(0, 1, 0, 1);
                    else if (at(bx, by, 2) > 0.5f) c = Ogre::ColourValue(0, 0, 1, 1);
                    surf.setColourAt(c, x, y, 0);
                }
            rot.save(Join(path, trk + "-blendmap.png"));
            surf.save(Join(path, trk + "-surfaces.png"));
        }
        catch (const Ogre::Exception& e)
        {
            Log(warn::Warn, "Exception in blendmap rotate: " + e.getDescription());
        }

    //  land use
    {
        std::ofstream f(Join(path, trk + "-landuse.cfg"), std::ios::binary);
        f << "[config]\n";
        f << "texture = " << trk << "-surfaces.png\n\n";
        f << "#  default terrain to be used, if not using landuse its 'gravel'\n";
        f << "defaultuse = gravel\n\n";
        f << "#  friction configs, common for all vl tracks\n";
        f << "loadGroundModelsConfig = vl-surfaces.cfg\n\n";
        f << "#  colour to ground surface coupling\n";
        f << "[use-map]\n";
        // Written as alpha, red, green, blue, in layer order: the first is the red set for channel
        // 0 above, the last the yellow start value.
        const char* const clr[4] = {"0xffff0000", "0xff00ff00", "0xff0000ff", "0xffffff00"};
        f << clr[0] << " = vl-" << (used.empty() ? "" : td.layersAll[used[0]].surfName) << "\n";
        for (size_t j = 1; j < used.size(); ++j) f << clr[j] << " = vl-" << td.layersAll[used[j]].surfName << "\n";
        // Cyan, the colour given to road pixels in the surface map.
        f << "0xff00ffff = vl-" << sc->roadLayers[0].surfName << "\n";
    }

    //  page file, with the layer that textures the roads
    {
        // An index below the number of used layers picks one of them, whose pack is already noted.
        // From 4 up it addresses layersAll directly and needs its own pack lookup. Anything else,
        // such as -1, or 3 with two used layers, leaves diff empty and means no road layer.
        const int rtx = rorPar->rtx;
        RorTex roadTex;
        if (rtx >= 0 && rtx < int(tex.size())) roadTex = tex[size_t(rtx)];
        else if (rtx >= 4 && rtx < vl::TerrainData::kLayers)
        {
            roadTex = TexNames(td.layersAll[rtx]);
            if (!roadTex.diff.empty()) TexInPacks(roadTex.diff);
        }
        const bool roadLine = !roadTex.diff.empty();
        std::ofstream f(Join(path, trk + "-page-0-0.otc"), std::ios::binary);
        f << trk << ".raw\n";
        // The count has to match the layer lines that follow, so the road adds one: four layers
        // and a road give 5.
        f << tex.size() + (roadLine ? 1 : 0) << "\n";
        f << "; worldSize,  Diffuse+Specular, Normal+Height,  blendmap, blendmapmode,  alpha\n";
        // The index picks the channel letter, so layer 2 reads from B, the channel that holds its
        // weights in the blend map.
        for (size_t j = 0; j < tex.size(); ++j)
            f << Num(rorPar->sc * tex[j].tiling) << " , " << tex[j].diff << ", " << tex[j].norm << ", " << trk
              << "-blendmap.png, " << "RGBA"[j] << ", 0.99\n";
        // Written last, so that the road is blended over the ground layers. It has a mask of its
        // own and does not take up a blend map channel.
        if (roadLine)
        {
            Log(warn::Note, "Road layer: " + Fix(roadTex.tiling, 2, 4) + " , " + roadTex.diff + ", " + roadTex.norm);
            f << Num(roadTex.tiling) << " , " << roadTex.diff << ", " << roadTex.norm << ", " << trk
              << "-road.png, R, 0.99\n";
        }
    }

    //  road mask, mirrored
    try
    {
        // Has its own try block, so the mask does not depend on whether the blend map succeeded.
        if (!road) OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "no roadDensity.png", "ExportTerrain");
        const uint32_t W = road->getWidth(), H = road->getHeight();
        Ogre::Image mask;
        mask.create(road->getFormat(), W, H);
        // Mirrored in x and inverted: in an image 4 wide, x 0 reads column 3, and a red of 0.2
        // becomes 0.8. The weight goes into red because the road's page line reads channel R.
        for (uint32_t y = 0; y < H; ++y)
            for (uint32_t x = 0; x < W; ++x)
                mask.setColourAt(Ogre::ColourValue(1.f - road->getColourAt(W - 1 - x, y, 0).r, 0, 0, 1), x, y, 0);
        mask.save(Join(path, trk + "-road.png"));
    }
    catch (const Ogre::Exception& e)
    {
        Log(warn::Warn, "Exception in road Dens flip: " + e.getDescription());
    }
    Log(warn::Txt, "Road image width: " + std::to_string(road ? road->getWidth() : 0));

    //  terrain configuration
    std::ofstream f(Join(path, trk + ".otc"), std::ios::binary);
    // Several values must agree with the files written above. The raw size is n + 1 for the added
    // row and column, at two bytes a sample. WorldSizeY is the height range because samples are
    // stretched over the full 16 bits: with range 20, a sample of 16383 stands about 5 above the
    // lowest point. The blend size is that of the real map, or 1024 without one.
    f << "# Amount of pages in this terrain, 0 0 means only one page\n"
      << "PagesX=0\nPagesZ=0\n"
      << "PageFileFormat=" << trk << "-page-0-0.otc\n\n"
      << "Heightmap.0.0.raw.size=" << n + 1 << "\n"
      << "Heightmap.0.0.raw.bpp=2\n"
      << "Heightmap.0.0.flipX=0\n\n"
      << "# World size of terrain\n"
      << "WorldSizeX=" << Num(worldSize) << "\n"
      << "WorldSizeZ=" << Num(worldSize) << "\n\n"
      << "# Heightmap values multiply factor\n"
      << "WorldSizeY=" << Num(range) << "\n\n"
      << "# Default size of blend maps for terrain. This is the resolution of each blending layer for a new "
         "terrain. default: 1024\n"
      << "LayerBlendMapSize=" << blendSize << "\n\n"
      << "# disableCaching=1 will always enforce regeneration of the terrain, useful if you want to change the "
         "terrain config (.otc) and test it. Does not cache the objects on it.\n"
      << "disableCaching=1\n\n"
      << "#optimizations ----\n\n"
      << "# Must be 2^n+1. Minimum terrain tile size in vertices (at any LOD). default: 17\n"
      << "minBatchSize=17\n\n"
      << "# Must be 2^n+1 and <= 65. Maximum terrain tile size in vertices (at any LOD). default: 65\n"
      << "maxBatchSize=65\n\n"
      << "# Whether to support a light map over the terrain in the shader, if it's present (default true).\n"
      << "LightmapEnabled=0\n\n"
      << "# Whether to support normal mapping per layer in the shader (default true). \n"
      << "NormalMappingEnabled=1\n\n"
      << "# Whether to support specular mapping per layer in the shader (default true). \n"
      << "SpecularMappingEnabled=1\n\n"
      << "# Whether to support parallax mapping per layer in the shader (default true). \n"
      << "ParallaxMappingEnabled=0\n\n"
      << "# Whether to support a global colour map over the terrain in the shader, if it's present (default "
         "true). \n"
      << "GlobalColourMapEnabled=0\n\n"
      << "# Whether to use depth shadows (default false). \n"
      << "ReceiveDynamicShadowsDepth=0\n\n"
      << "# Sets the default size of composite maps for a new terrain, default: 1024\n"
      << "CompositeMapSize=1024\n\n"
      << "# Set the distance at which to start using a composite map if present, default: 4000\n"
      << "CompositeMapDistance=5000\n\n"
      << "# the default size of 'skirts' used to hide terrain cracks, default: 30\n"
      << "SkirtSize=10\n\n"
      << "#  Sets the default size of lightmaps for a new terrain, default: 1024\n"
      << "LightMapSize=1024\n\n"
      << "# Whether the terrain will be able to cast shadows, default: 0\n"
      << "CastsDynamicShadows=0\n\n"
      << "# Set the maximum screen pixel error that should  be allowed when rendering, default:\n"
      << "MaxPixelError=5\n\n";
    f.close();
    Log(warn::Info, "Terrain Time: " + Secs(timer) + " s\n");
}
