// Terrain tuning from its data file: the software-GL vertex step.
#include "LogCapture.h"
#include "TempDir.h"
#include "Terra/TerraTuning.h"
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// The graphics card's name below also contains "LLVM", so matching on that word would wrongly take
// the card for software GL.
const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* kGpu = "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)";
} // namespace

TEST(TerraTuning, ShippedFileGivesSoftwareGlTheCoarserStep)
{
    vl::TerraTuning t;
    t.softwareLodBias = 3, t.hardwareLodBias = 3; // the file must set both
    ASSERT_TRUE(t.Load(std::string(VL_SOURCE_DIR) + "/data/config/terrain.cfg"));
    // An empty device name matches nothing and gets the hardware step.
    struct Case
    {
        const char* device;
        uint32_t bias;
    } cases[] = {{kLlvmpipe, 1}, {"softpipe", 1}, {"Mesa X11 swrast", 1}, {kGpu, 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(t.LodBiasFor(c.device), c.bias) << c.device;
}

// One list names software GL for both of its limits: the terrain's coarser vertex
// step and no anisotropic filtering (its sampling stalls on edge-on grass).
TEST(TerraTuning, ShippedDevicesAreTheSoftwareRasterizers)
{
    vl::TerraTuning t;
    // With the built-in list emptied, a match can only come from the shipped file.
    t.softwareDevices.clear();
    ASSERT_TRUE(t.Load(std::string(VL_SOURCE_DIR) + "/data/config/terrain.cfg"));
    for (const char* d : {kLlvmpipe, "softpipe", "Mesa X11 swrast"}) EXPECT_TRUE(t.IsSoftwareDevice(d)) << d;
    for (const char* d : {kGpu, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", ""})
        EXPECT_FALSE(t.IsSoftwareDevice(d)) << d;
}

TEST(TerraTuning, ValuesAndBadValues)
{
    TempDir dir("terratuning");
    // Without settings the software step is 1 and the hardware step 0. In the first row the device
    // list is replaced, not extended: virgl now gets the software step 2, and llvmpipe falls to
    // the hardware step 1. The refused values -3, 9, "lots" and "1x" are not clamped or read in
    // part; the default stays and a warning is logged.
    struct Case
    {
        const char* text;
        int software, hardware;
        uint32_t forLlvmpipe, forVirgl;
        bool warned;
    } cases[] = {
        {"[ software_gl ]\nlod_bias = 2\ndevices = virgl\n[ hardware ]\nlod_bias = 1\n", 2, 1, 1, 2, false},
        {"[ software_gl ]\nlod_bias = 0\n", 0, 0, 0, 0, false},
        {"[ software_gl ]\nlod_bias = -3\n", 1, 0, 1, 0, true},
        {"[ software_gl ]\nlod_bias = 9\n", 1, 0, 1, 0, true},
        {"[ software_gl ]\nlod_bias = lots\n[ hardware ]\nlod_bias = 1x\n", 1, 0, 1, 0, true},
        {"[ software_gl ]\ndevices =\n", 1, 0, 1, 0, false}, // an empty value is no value: the defaults stay
        {"# nothing set\n", 1, 0, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.str("terrain.cfg");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << c.text;
        LogCapture log;
        vl::TerraTuning t;
        // Bad values still count as a successful load; they show only in the log.
        ASSERT_TRUE(t.Load(path)) << c.text;
        EXPECT_EQ(t.softwareLodBias, c.software) << c.text;
        EXPECT_EQ(t.hardwareLodBias, c.hardware) << c.text;
        EXPECT_EQ(t.LodBiasFor(kLlvmpipe), c.forLlvmpipe) << c.text;
        EXPECT_EQ(t.LodBiasFor("virgl (Mesa)"), c.forVirgl) << c.text;
        bool warned = false;
        for (const std::string& l : log.lines) warned |= l.find("Warning: terrain tuning") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.text;
    }
}

TEST(TerraTuning, MissingFileKeepsTheDefaults)
{
    LogCapture log;
    vl::TerraTuning t;
    // A failed load leaves the object usable, with llvmpipe already in its default device list.
    EXPECT_FALSE(t.Load("/nonexistent/terrain.cfg"));
    EXPECT_EQ(t.LodBiasFor(kLlvmpipe), 1u);
    EXPECT_EQ(t.LodBiasFor(kGpu), 0u);
}
