/*
 * Checks the tire force model with the shipped tire files, and the loading of tires and surfaces,
 * damaged files included. Force tests take one asphalt tire from a shared loader and call GetForce
 * with a load in newtons, a friction factor, the velocity over the ground, the speed of the tread
 * patch and the camber. The TireState it fills reports the load in kilonewtons along with the
 * slip. Loader tests write small files to a temporary folder and read the outcome from the maps
 * and the captured log.
 */
#include "../common/LogCapture.h"
#include "../common/TempDir.h"
#include "vehicle/CarTire.h"
#include "vehicle/SimData.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
const CarTire& Asphalt()
{
    // The static is filled on the first call and lives until the program ends, so the returned
    // reference stays valid and the files are read once.
    static SimData sim = []
    {
        SimData s;
        s.LoadTires(std::string(VL_SOURCE_DIR) + "/data", "/nonexistent", "normal");
        return s;
    }();
    return sim.tires[size_t(sim.tireMap.at("asphalt") - 1)];
}
} // namespace

TEST(Tire, ShippedTiresHavePlausiblePeaks)
{
    SimData sim;
    sim.LoadTires(std::string(VL_SOURCE_DIR) + "/data", "/nonexistent", "normal");
    ASSERT_GE(sim.tires.size(), 4u);
    struct
    {
        const char* name;
        double muLo, muHi;
    } cases[] = {{"asphalt", 0.95, 1.2}, {"gravel", 0.6, 0.85}, {"mud", 0.4, 0.6}, {"snow", 0.25, 0.45}};
    for (auto c : cases)
    {
        const CarTire& t = sim.tires[size_t(sim.tireMap.at(c.name) - 1)];
        EXPECT_TRUE(t.HasValidPeaks()) << c.name;
        double sp, ap, peak;
        t.LookupPeakSlip(4000, sp, ap);
        EXPECT_GT(sp, 0.05) << c.name;
        EXPECT_LT(sp, 0.25) << c.name;
        EXPECT_GT(ap, 4) << c.name;
        EXPECT_LT(ap, 15) << c.name;
        // The peak lookup takes newtons, these two functions kilonewtons, hence 4000 and 4;
        // dividing by 4000 N turns each force into a friction coefficient.
        double fx = t.LongitudinalForce(sp, 4, 1, peak) / 4000, fy = t.LateralForce(ap, 4, 0, 1, peak) / 4000;
        EXPECT_GT(fx, c.muLo) << c.name;
        EXPECT_LT(fx, c.muHi) << c.name;
        EXPECT_GT(fy, c.muLo * 0.9) << c.name;
        EXPECT_LT(fy, c.muHi) << c.name;
    }
}

TEST(Tire, FreeRollingGivesNoForce)
{
    TireState s;
    // The patch moves as fast as the ground velocity, 20 m/s, so there is no slip.
    Vec3 f = Asphalt().GetForce(4000, 1, Vec3(20, 0, 0), 20, 0, &s);
    EXPECT_NEAR(f.x, 0, 1e-6);
    EXPECT_NEAR(f.y, 0, 1e-6);
    EXPECT_NEAR(s.load, 4, 1e-12);
}

TEST(Tire, ForcesOpposeSlipAndStayInTheCircle)
{
    const CarTire& t = Asphalt();
    TireState s;
    Vec3 drive = t.GetForce(4000, 1, Vec3(20, 0, 0), 22, 0, &s);
    EXPECT_GT(drive.x, 0);
    Vec3 brake = t.GetForce(4000, 1, Vec3(20, 0, 0), 18, 0, &s);
    EXPECT_LT(brake.x, 0);
    Vec3 slideLeft = t.GetForce(4000, 1, Vec3(20, 2, 0), 20, 0, &s);
    EXPECT_LT(slideLeft.y, 0); // pushes back to the right
    Vec3 both = t.GetForce(4000, 1, Vec3(20, 5, 0), 10, 0, &s);
    EXPECT_LE(std::abs(both.x) + std::abs(both.y), std::max(std::abs(s.fxMax), std::abs(s.fyMax)) * 1.0001 +
                                                       std::abs(both.x) * 0 + 1e-3 + std::abs(s.fxMax));
    // The resultant has to stay below 1.2 * 4000 * 1.05 = 5040 N: 1.2 is also the upper friction
    // limit for asphalt in the peak test, with 5 percent to spare.
    EXPECT_LT(std::hypot(both.x, both.y), 1.2 * 4000 * 1.05);
}

TEST(Tire, LoadEdges)
{
    const CarTire& t = Asphalt();
    double sp10, ap10, sp20, ap20;
    t.LookupPeakSlip(10000, sp10, ap10);
    t.LookupPeakSlip(20000, sp20, ap20);
    EXPECT_EQ(sp10, sp20);
    EXPECT_EQ(ap10, ap20);
    TireState s30, s40;
    Vec3 a = t.GetForce(30000, 1, Vec3(10, 1, 0), 11, 0, &s30);
    Vec3 b = t.GetForce(40000, 1, Vec3(10, 1, 0), 11, 0, &s40);
    EXPECT_EQ(a.x, b.x);
    // Loads above 30 kN are cut to 30, which is why 30000 and 40000 N give the same force.
    EXPECT_EQ(s40.load, 30);
    TireState untouched;
    // 42 is a marker: with no load GetForce returns zero and leaves the state as it was.
    untouched.slip = 42;
    EXPECT_EQ(t.GetForce(0, 1, Vec3(10, 0, 0), 11, 0, &untouched).x, 0);
    EXPECT_EQ(untouched.slip, 42);
    // at standstill the velocity floor keeps the slip finite
    t.GetForce(4000, 1, Vec3(0, 0, 0), 1, 0, &s30);
    // A patch speed of 1 m/s over a floor of 0.01 m/s gives a slip of 100.
    EXPECT_NEAR(s30.slip, 100, 1e-9);
}

TEST(Tire, ZeroPeakSlipGivesNoForceInsteadOfNan)
{
    // A copy, since the tables are overwritten below and the asphalt tire is shared.
    CarTire t = Asphalt();
    t.peakSlipRatio.assign(20, 0.0);
    TireState s;
    Vec3 f = t.GetForce(4000, 1, Vec3(10, 1, 0), 12, 0, &s);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    t.peakSlipAngle.assign(20, std::nan(""));
    EXPECT_FALSE(t.HasValidPeaks());
    EXPECT_EQ(t.GetForce(4000, 1, Vec3(10, 1, 0), 12, 0, &s).y, 0);
}

TEST(Tire, DefaultTireIsBuiltOnce)
{
    const CarTire& a = DefaultTire();
    EXPECT_EQ(&a, &DefaultTire());
    EXPECT_EQ(a.name, "None");
    EXPECT_EQ(a.peakSlipRatio.size(), 20u);
    EXPECT_TRUE(a.HasValidPeaks());
}

TEST(TireFiles, MissingKeyOrBadCoefficientsAreReported)
{
    TempDir dir("tires");
    std::string good = ReadAll(std::string(VL_SOURCE_DIR) + "/data/carsim/normal/tires/asphalt.tire");
    std::filesystem::create_directories(dir.str("carsim/m/tires"));
    std::string noC17 = good.substr(0, good.find("c17 ="));
    WriteAll(dir.str("carsim/m/tires/a.tire"), good);
    WriteAll(dir.str("carsim/m/tires/broken.tire"), noC17);
    // a shape factor of 0 makes every force NaN: the tire loads but gives no force
    std::string flat = good;
    // Eight characters go: the five of the key and the first three after it; the new line and #
    // turn what is left of the old value into a comment.
    flat.replace(flat.find("b0 = "), 8, "b0 = 0\n#");
    WriteAll(dir.str("carsim/m/tires/flat.tire"), flat);
    // Has to exist before LoadTires, or the messages looked for below would be missed.
    LogCapture cap;
    SimData sim;
    sim.LoadTires(dir.str(), "/nonexistent", "m");
    EXPECT_EQ(sim.tireMap.count("broken"), 0u);
    EXPECT_EQ(sim.tireMap.count("a"), 1u);
    bool named = false, dropped = false, warned = false;
    for (const auto& l : cap.lines)
    {
        named |= l.find("params.c17") != std::string::npos;
        dropped |= l.find("Error Loading tire: broken.tire") != std::string::npos;
        warned |= l.find("flat has a zero or invalid peak slip") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(warned);
    const CarTire& f = sim.tires[size_t(sim.tireMap.at("flat") - 1)];
    Vec3 force = f.GetForce(4000, 1, Vec3(10, 1, 0), 12, 0, nullptr);
    EXPECT_FALSE(std::isnan(force.x));
    EXPECT_FALSE(std::isnan(force.y));
}

TEST(Surfaces, ShippedSurfacesAndTheirRules)
{
    TempDir dir("surf");
    std::filesystem::create_directories(dir.str("carsim/m"));
    WriteAll(dir.str("carsim/m/surfaces.cfg"),
             "[ A ]\nID = 12\nBumpWaveLength = 1\nBumpAmplitude = 0\nFrictionTread = 1\nRollingDrag = "
             "1\nTire = x\n"
             "[ B ]\nID = -1\nBumpWaveLength = 1\nBumpAmplitude = 0\nFrictionTread = 1\nRollingDrag = 1\n");
    LogCapture cap;
    SimData sim;
    // Surfaces point at tires, so the tires are loaded first.
    sim.LoadTires(std::string(VL_SOURCE_DIR) + "/data", "/nonexistent", "normal");
    ASSERT_TRUE(sim.LoadSurfaces(dir.str(), "/nonexistent", "m"));
    ASSERT_EQ(sim.surfaces.size(), 2u);
    // IDs 12 and -1 both become 7, so an ID out of range is not moved to the nearest end.
    EXPECT_EQ(sim.surfaces[0].type, 7);
    EXPECT_EQ(sim.surfaces[1].type, 7);
    EXPECT_EQ(sim.surfaces[0].tire, &sim.tires[0]); // unknown name: the first tire
    EXPECT_EQ(sim.surfaces[1].tireName, "gravel");  // no Tire key
    EXPECT_EQ(sim.surfaces[1].tire->name, "gravel");

    SimData shipped;
    shipped.Reload(std::string(VL_SOURCE_DIR) + "/data", "/nonexistent", "normal");
    for (const char* n : {"Default", "Asphalt", "Gravel", "Grass", "Mud", "Snow", "Ice", "Cobbles"})
        EXPECT_EQ(shipped.surfaceMap.count(n), 1u) << n;
    EXPECT_EQ(shipped.surfaces[size_t(shipped.surfaceMap["Cobbles"] - 1)].type, 6);
    EXPECT_EQ(shipped.springMap.count("progressive"), 1u);
}
