/*
 * Loads cars from their files into a simulation and checks how a car turns inputs, resets and
 * network messages into motion and state. The input tests call ApplyInputs directly with a chosen
 * time step, since several rules depend on the previous call: a press counts once until it is
 * released, and rewind has a waiting time. The network tests take a valid message from
 * FillNetState, change a few fields and hand it to ApplyNetState, so the values left alone are
 * ones the car really has.
 */
#include "../../common/LogCapture.h"
#include "SimFixture.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace CarInput;

namespace
{
// One car after a second of simulation. Without that second, the car's own settling would disturb
// the positions and inputs that the tests compare.
struct OneCar : SimFixture
{
    CAR* car = nullptr;
    OneCar()
    {
        car = LoadCar();
        sim->StartTrack(0.f, "", 1.f);
        Run(1.0); // settled on its wheels
    }
    Vec3 Pos() const { return car->dynamics.GetPosition(); }
};

// Reads the car's own file, so that expected values follow its contents and a test can change one
// key in its copy before loading.
CfgFile CarFile(const std::string& name = "HI")
{
    CfgFile c;
    c.Load(PathManager::DataDir + "/carsim/normal/cars/" + name + ".car");
    return c;
}
} // namespace

TEST(Car, AWheelCountOutsideTwoToEightKeepsFour)
{
    // 1 and 9 lie just outside the accepted range. The load must still succeed, with four wheels.
    for (int wheels : {1, 9, 0})
    {
        SimFixture f;
        CfgFile c = CarFile();
        c.Set("wheels", wheels);
        // Declared after f, so the car is destroyed while the simulation and physics it was given
        // still exist.
        CAR car;
        const float pos[3] = {0, 0, 0.5f}, rot[4] = {0, 0, 0, 1};
        ASSERT_TRUE(car.Load(f.sim.get(), c, "HI", pos, rot, &f.sim->physics, false, false, false, 0))
            << wheels;
        EXPECT_EQ(car.numWheels, 4);
        // The list of bump detectors must follow the corrected count, not the number in the file.
        EXPECT_EQ(car.wheelBumps.size(), 4u);
    }
}

TEST(Car, AFailedCarFileGivesNoCar)
{
    SimFixture f;
    const float pos[3] = {0, 0, 0}, rot[4] = {0, 0, 0, 1};
    EXPECT_EQ(f.sim->LoadCar(f.user.str("none.car"), "none", pos, rot, true, false, 0), nullptr);
    // This file can be read but holds only the wheel count and the engine sound, so the load fails
    // later than it does for the missing file.
    WriteAll(f.user.str("bad.car"), "wheels = 4\n[ engine ]\nsound = engine\n");
    EXPECT_EQ(f.sim->LoadCar(f.user.str("bad.car"), "bad", pos, rot, true, false, 0), nullptr);
    // Neither failure may leave a half-made car in the list or as the player's car.
    EXPECT_TRUE(f.sim->cars.empty());
    EXPECT_EQ(f.sim->playerCar, nullptr);
}

TEST(Car, StartPoseIsRaisedByTheCarFile)
{
    SimFixture f;
    CAR* car = f.LoadCar("HI", 10, 20);
    ASSERT_TRUE(car);
    CfgFile c = CarFile();
    float offset = 0, comH = 0;
    c.Get("collision.start-offsetY", offset);
    c.Get("collision.com_ofs_H", comH);
    // Both offsets come from the file just read, so the expected height stays right when the car
    // file is retuned.
    EXPECT_NEAR(car->startPos.z, 0.5 + double(offset) - 0.4 + double(comH), 1e-6);
    EXPECT_EQ(car->startPos.x, 10.0);
    EXPECT_EQ(car->checkPos.y, 20.0);
}

TEST(Car, MenuShownKeepsThePreviousInputs)
{
    OneCar f;
    f.host.channels[0][PlayerChannel::Throttle] = 1.f;
    f.host.channels[0][PlayerChannel::Steering] = 0.5f;
    f.Run(0.1);
    EXPECT_EQ(f.car->inputs[Throttle], 1.f);
    f.host.gui = true;
    // The throttle is released and the brake pressed while the menu is shown. Neither change may
    // reach the car.
    f.host.channels[0][PlayerChannel::Throttle] = 0.f;
    f.host.channels[0][PlayerChannel::Brake] = 1.f;
    f.Run(0.1);
    EXPECT_EQ(f.car->inputs[Throttle], 1.f);
    EXPECT_EQ(f.car->inputs[Brake], 0.f);
}

TEST(Car, ReverseGearSwapsThePedals)
{
    OneCar f;
    f.set.autorear_inv = true;
    f.car->dynamics.ShiftGear(-1);
    // Clearing the shift time and setting the gear by hand puts the car in reverse at once, with
    // no shift still running when the inputs arrive.
    f.car->dynamics.remainingShiftTime = 0;
    CarInputs in{};
    in[Brake] = 1.f;
    f.car->dynamics.transmission.gear = -1;
    f.car->ApplyInputs(in, 0.01f);
    // The brake pedal has to come out as throttle. The sum accepts it in either of the two places
    // that hold a throttle value.
    EXPECT_GT(f.car->dynamics.engine.throttle + f.car->dynamics.GetThrottleInput(), 0.5);
    EXPECT_FALSE(f.car->dynamics.IsBraking());
}

TEST(Car, ARemoteCarIgnoresBrakeBoostAndSteering)
{
    SimFixture f;
    CAR* car = f.LoadCar("HI", 0, 0, 0, true);
    ASSERT_TRUE(car);
    CarInputs in{};
    in[Brake] = 1.f;
    in[Boost] = 1.f;
    in[SteerRight] = 1.f;
    // Unlike the other three inputs set here, flip still reaches a remote car.
    in[Flip] = 0.5f;
    car->ApplyInputs(in, 0.01f);
    EXPECT_EQ(car->dynamics.boostInput, 0.f);
    EXPECT_EQ(car->dynamics.steerValue, 0.0);
    EXPECT_FALSE(car->dynamics.IsBraking());
    EXPECT_EQ(car->dynamics.flipInput, 0.5f);
}

TEST(Car, RewindStartsAgainOnlyASecondAfterRelease)
{
    OneCar f;
    CarInputs in{};
    // A value of 0.2 is too weak to count as a press.
    in[Rewind] = 0.2f;
    f.car->ApplyInputs(in, 0.1f);
    EXPECT_FALSE(f.car->rewinding);
    in[Rewind] = 1.f;
    f.car->ApplyInputs(in, 0.1f);
    EXPECT_TRUE(f.car->rewinding);
    in[Rewind] = 0.f;
    f.car->ApplyInputs(in, 0.1f);
    EXPECT_FALSE(f.car->rewinding);
    in[Rewind] = 1.f;
    // Nine calls of 0.1 s make 0.9 s, still inside the second of waiting after the release.
    for (int i = 0; i < 9; ++i)
    {
        f.car->ApplyInputs(in, 0.1f);
        EXPECT_FALSE(f.car->rewinding) << i;
    }
    f.car->ApplyInputs(in, 0.1f);
    // Ten steps of 0.1 land right on the one-second limit, where rounding decides, so an eleventh
    // is taken before the check.
    f.car->ApplyInputs(in, 0.1f);
    EXPECT_TRUE(f.car->rewinding);
}

TEST(Car, LightsToggleOnThePressAndTheCameraFollowsTheButtons)
{
    OneCar f;
    CarInputs in{};
    const bool on = f.car->lightsOn;
    in[Lights] = 1.f;
    in[NextCamera] = 1.f;
    for (int i = 0; i < 3; ++i) f.car->ApplyInputs(in, 0.01f);
    EXPECT_NE(f.car->lightsOn, on);
    // Still 1 after three calls with the button held: the value reflects the current buttons and
    // is not a running sum.
    EXPECT_EQ(f.car->cameraChange, 1);
    in[Lights] = 0.f;
    in[NextCamera] = 0.f;
    in[PrevCamera] = 1.f;
    // This call with the lights button released is needed so that the next one counts as a new
    // press.
    f.car->ApplyInputs(in, 0.01f);
    in[Lights] = 1.f;
    f.car->ApplyInputs(in, 0.01f);
    EXPECT_EQ(f.car->lightsOn, on);
    EXPECT_EQ(f.car->cameraChange, -1);
}

TEST(Car, ResetToCheckpointKeepsBoostFuelResetToStartRefillsIt)
{
    OneCar f;
    CAR& c = *f.car;
    c.dynamics.boostFuelStart = 3.f;
    const float p[3] = {50, 0, 0.8f}, q[4] = {0, 0, 0, 1};
    c.SetPose(p, q);
    // The new pose is synced into the dynamics before the checkpoint is stored, so that the
    // checkpoint holds x = 50 and a damage of 30.
    c.dynamics.SyncFromBullet();
    c.dynamics.damage = 30.f;
    c.StoreCheckpointPose();
    c.dynamics.damage = 70.f;
    c.dynamics.boostFuel = 1.f;
    CarInputs in{};
    in[LastChk] = 1.f;
    c.ApplyInputs(in, 0.01f);
    EXPECT_EQ(c.dynamics.damage, 30.f);
    // The checkpoint brings back its damage of 30 in place of 70, but the fuel stays at the 1 left
    // in the tank.
    EXPECT_EQ(c.dynamics.boostFuel, 1.f);
    EXPECT_NEAR(c.dynamics.GetPosition().x, 50.0, 1e-3);
    c.ApplyInputs(in, 0.01f); // held: no second reset
    // The checkpoint button is still held, yet the requested reset goes to the start: damage 0,
    // fuel back to 3 and the start position.
    c.resetRequested = true;
    c.ApplyInputs(in, 0.01f);
    EXPECT_EQ(c.dynamics.damage, 0.f);
    EXPECT_EQ(c.dynamics.boostFuel, 3.f);
    EXPECT_NEAR(c.dynamics.GetPosition().x, c.startPos.x, 1e-3);
    EXPECT_TRUE(f.sim->resetObjectsRequested);
    // The reset only leaves a request for the track's objects; the next tick passes it on to the
    // host.
    f.sim->Tick(0.0);
    EXPECT_EQ(f.host.resets, 1);
}

TEST(Car, NetworkStateRoundTripsThroughTheMessageBytes)
{
    OneCar f;
    CarUpdateMsg m;
    f.car->FillNetState(m);
    EXPECT_EQ(m.type, 6);
    const btVector3& p = f.car->dynamics.body->getWorldTransform().getOrigin();
    // Positions are sent in physics axes, without conversion to render axes.
    EXPECT_EQ(m.pos[0], p.x());
    EXPECT_EQ(m.pos[2], p.z());
    uint8_t bytes[CarUpdateMsg::Size];
    // 128 does not fit a signed byte, so it would come back changed if the field were read as one.
    m.progress = 128;
    m.Write(bytes);
    // These four bytes carry no data and must be zero; the OR tests them together.
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3] | bytes[63], 0);
    CarUpdateMsg back;
    ASSERT_TRUE(back.Read(bytes, sizeof bytes));
    EXPECT_EQ(back.rot[3], m.rot[3]);
    EXPECT_EQ(back.progress, 128);
    EXPECT_FALSE(back.Read(bytes, 63));
    // The first byte is the message type, and anything but 6 must be refused.
    bytes[0] = 5;
    EXPECT_FALSE(back.Read(bytes, sizeof bytes));
}

TEST(Car, NetworkPositionFollowsSlowlyOrSnaps)
{
    // The limit lies between 2.9 and 3.1. Below it the car moves 5 percent of the gap, 0.145 here;
    // above it the car jumps the whole way.
    for (auto [dist, moved] : {std::pair<float, double>{2.9f, 2.9 * 0.05}, {3.1f, 3.1}})
    {
        OneCar f;
        CarUpdateMsg m;
        f.car->FillNetState(m);
        const float x0 = m.pos[0];
        m.pos[0] += dist;
        ASSERT_TRUE(f.car->ApplyNetState(m));
        EXPECT_NEAR(f.Pos().x - x0, moved, 1e-3) << dist;
    }
}

TEST(Car, NetworkStateIsCheckedBeforeItIsApplied)
{
    OneCar f;
    CarUpdateMsg good;
    f.car->FillNetState(good);
    const Vec3 p0 = f.Pos();
    // Each function spoils one thing in a valid message. The last three values are finite floats,
    // so testing only for NaN and infinity would let them through; they need range limits.
    struct Case
    {
        const char* what;
        void (*spoil)(CarUpdateMsg&);
    } cases[] = {
        {"nan position", [](CarUpdateMsg& m) { m.pos[1] = NAN; }},
        {"inf velocity", [](CarUpdateMsg& m) { m.linVel[0] = INFINITY; }},
        {"nan spin", [](CarUpdateMsg& m) { m.angVel[2] = NAN; }},
        {"nan steer", [](CarUpdateMsg& m) { m.steer = NAN; }},
        {"zero rotation", [](CarUpdateMsg& m) { m.rot[0] = m.rot[1] = m.rot[2] = m.rot[3] = 0; }},
        {"nan rotation", [](CarUpdateMsg& m) { m.rot[3] = NAN; }},
        {"position far beyond any track", [](CarUpdateMsg& m) { m.pos[0] = 1e27f; }},
        {"speed no car has", [](CarUpdateMsg& m) { m.linVel[2] = -1e32f; }},
        {"spin no car has", [](CarUpdateMsg& m) { m.angVel[0] = 1e20f; }},
    };
    for (const auto& c : cases)
    {
        CarUpdateMsg m = good;
        c.spoil(m);
        EXPECT_FALSE(f.car->ApplyNetState(m)) << c.what;
        // A refused message must leave the car where it was, not partly applied.
        EXPECT_NEAR((f.Pos() - p0).Length(), 0.0, 1e-9) << c.what;
        // the same values as bytes off the network: the decoder refuses them first, with a line
        uint8_t bytes[CarUpdateMsg::Size];
        m.Write(bytes);
        // A new capture for each case, opened just before Read, so the single line counted below
        // belongs to this message.
        LogCapture log;
        CarUpdateMsg back;
        // The all-zero rotation consists of ordinary numbers; the check here is that ApplyNetState
        // refuses it, and the decoder is not tested with it.
        if (std::string(c.what) != "zero rotation")
        {
            EXPECT_FALSE(back.Read(bytes, sizeof bytes)) << c.what;
            ASSERT_EQ(log.lines.size(), 1u) << c.what;
            EXPECT_EQ(log.lines[0].rfind("Network car state refused: ", 0), 0u) << log.lines[0];
        }
    }

    CarUpdateMsg m = good;
    // Out of range but finite: the message is accepted and the steering brought back to at most 1
    // in size.
    m.steer = 7.f;
    m.rot[0] *= 3, m.rot[1] *= 3, m.rot[2] *= 3, m.rot[3] *= 3; // not unit: normalised
    ASSERT_TRUE(f.car->ApplyNetState(m));
    CarUpdateMsg after;
    f.car->FillNetState(after);
    EXPECT_LE(std::fabs(after.steer), 1.0f);
    const double len = std::sqrt(double(after.rot[0]) * after.rot[0] + double(after.rot[1]) * after.rot[1] +
                                 double(after.rot[2]) * after.rot[2] + double(after.rot[3]) * after.rot[3]);
    EXPECT_NEAR(len, 1.0, 1e-5);
}

TEST(Car, NearlyEqualRotationsAverage)
{
    OneCar f;
    CarUpdateMsg m;
    f.car->FillNetState(m);
    const btQuaternion before = f.car->dynamics.body->getWorldTransform().getRotation();
    // A quaternion and its negative are the same rotation, but adding them component by component
    // gives zero, so the blend has to allow for the sign.
    m.rot[3] = -m.rot[3], m.rot[0] = -m.rot[0], m.rot[1] = -m.rot[1], m.rot[2] = -m.rot[2]; // same rotation
    ASSERT_TRUE(f.car->ApplyNetState(m));
    const btQuaternion after = f.car->dynamics.body->getWorldTransform().getRotation();
    // The absolute value is compared because either sign is a correct result.
    EXPECT_NEAR(std::fabs(before.dot(after)), 1.0, 1e-6);
}
