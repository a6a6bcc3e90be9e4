/*
 * Packs a car state into a fixed byte layout and reads it back. Floats travel as their raw bits,
 * lowest byte first, whatever the host's byte order. Writer and reader use the same offsets, so a
 * change to one needs the same change in the other. A message read from the wire counts only after
 * the bounds check passes.
 */
#include "CarNetState.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include <cmath>
#include <cstring>

namespace
{
void PutF(uint8_t* p, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}
float GetF(const uint8_t* p)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
} // namespace

void CarUpdateMsg::Write(uint8_t* out) const
{
    // Clears the bytes no field fills, 1 to 3 and 63, so they go out as zero.
    std::memset(out, 0, Size);
    out[0] = type;
    for (int i = 0; i < 3; ++i) PutF(out + 4 + 4 * i, pos[i]);
    for (int i = 0; i < 4; ++i) PutF(out + 16 + 4 * i, rot[i]);
    for (int i = 0; i < 3; ++i) PutF(out + 32 + 4 * i, linVel[i]);
    for (int i = 0; i < 3; ++i) PutF(out + 44 + 4 * i, angVel[i]);
    PutF(out + 56, steer);
    out[60] = progress;
    out[61] = boost;
    out[62] = brake;
}

bool CarUpdateMsg::Read(const uint8_t* in, size_t length)
{
    // A longer buffer is accepted and its tail ignored.
    if (length < Size || in[0] != Type) return false;
    type = in[0];
    for (int i = 0; i < 3; ++i) pos[i] = GetF(in + 4 + 4 * i);
    for (int i = 0; i < 4; ++i) rot[i] = GetF(in + 16 + 4 * i);
    for (int i = 0; i < 3; ++i) linVel[i] = GetF(in + 32 + 4 * i);
    for (int i = 0; i < 3; ++i) angVel[i] = GetF(in + 44 + 4 * i);
    steer = GetF(in + 56);
    progress = in[60];
    boost = in[61];
    brake = in[62];
    std::string why;
    // The fields are already overwritten here, so after a refusal the message holds the refused
    // values.
    if (Plausible(&why)) return true;
    LogO("Network car state refused: " + why);
    return false;
}

bool CarUpdateMsg::Plausible(std::string* why) const
{
    // finite and within bounds, as one test: NaN fails every comparison
    auto in = [&](const float* v, int n, float limit, const char* name)
    {
        for (int i = 0; i < n; ++i)
            if (!(std::fabs(v[i]) <= limit))
            {
                if (why) *why = std::string(name) + "[" + std::to_string(i) + "] " + vl::FloatText(v[i]);
                return false;
            }
        return true;
    };
    // The checks stop at the first failure, which is the one why describes. The byte fields need
    // no check, as every byte value is in their range.
    return in(pos, 3, MaxPos, "position") && in(rot, 4, MaxRotPart, "rotation") &&
           in(linVel, 3, MaxSpeed, "velocity") && in(angVel, 3, MaxSpin, "spin") && in(&steer, 1, 1e3f, "steer");
}
