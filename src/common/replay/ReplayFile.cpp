// Reading and writing the ".rpl" replay file.
#include "common/replay/Replay2.h"
#include "common/BinaryIo.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/SafeSave.h"
#include "common/data/TracksIni.h"
#include "common/replay/NumText.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>

namespace vl
{
namespace
{
// The closing zero belongs to the magic: all five bytes are written and compared.
const char Magic[5] = {'V', 'L', '/', '^', 0};
const char OldMagic[5] = {'V', 'L', '\\', '_', 0};

// Stores the raw 16 bits, so a value reads back exactly as it was recorded.
void PutHalf(std::ostream& os, Half h)
{
    PutRaw(os, h.bits);
}
bool GetHalf(std::istream& is, Half& h)
{
    return GetRaw(is, h.bits);
}

// The order of these writes is the file format; GetWheel must read the same fields in the same
// order and with the same types.
void PutWheel(std::ostream& os, const ReplayFrameWheel& w, bool fluid)
{
    for (float v : w.pos) PutRaw(os, v);
    for (Half h : w.rot) PutHalf(os, h);
    PutRaw(os, w.surfaceId);
    PutRaw(os, w.terMtr);
    PutRaw(os, w.roadMtr);
    PutRaw(os, w.fluidType);
    for (Half h : {w.squeal, w.squealPitch, w.vel, w.suspVel, w.suspDisp}) PutHalf(os, h);
    // Present only in frames with RF_Fluid, so the reader must pass the same flag or spin and
    // steer would be read one byte off.
    if (fluid) PutRaw(os, w.fluidDepth);
    PutHalf(os, w.spin);
    PutHalf(os, w.steer);
}

bool GetWheel(std::istream& is, ReplayFrameWheel& w, bool fluid)
{
    // Once a read fails, ok stops the reads that follow, and the remaining fields keep their
    // defaults.
    bool ok = true;
    for (float& v : w.pos) ok = ok && GetRaw(is, v);
    for (Half& h : w.rot) ok = ok && GetHalf(is, h);
    ok = ok && GetRaw(is, w.surfaceId) && GetRaw(is, w.terMtr) && GetRaw(is, w.roadMtr) &&
         GetRaw(is, w.fluidType);
    for (Half* h : {&w.squeal, &w.squealPitch, &w.vel, &w.suspVel, &w.suspDisp}) ok = ok && GetHalf(is, *h);
    if (fluid) ok = ok && GetRaw(is, w.fluidDepth);
    return ok && GetHalf(is, w.spin) && GetHalf(is, w.steer);
}

// One player's part of a frame record; exactly wheelCount wheels so the file stays readable.
void PutFrame(std::ostream& os, const ReplayFrame& f, int wheelCount)
{
    // The time is not part of this record: SaveFile writes it once per moment, ahead of the first
    // player's part.
    for (float v : f.pos) PutRaw(os, v);
    for (float v : f.rot) PutRaw(os, v);
    // Written ahead of the optional parts, because the reader decides from these bits which of
    // them follow.
    PutRaw(os, f.flags);
    PutRaw(os, f.gear);
    PutHalf(os, f.rpm);
    PutHalf(os, f.vel);
    PutRaw(os, f.damage);
    PutRaw(os, f.clutch);
    PutRaw(os, f.percent);
    PutRaw(os, f.throttle);
    PutRaw(os, f.steer); // before boost
    PutRaw(os, f.boost);
    PutHalf(os, f.speed);
    PutHalf(os, f.bodyVel);
    if (f.flags & RF_Angle) PutHalf(os, f.hovAngle);
    if (f.flags & RF_Fluid) PutHalf(os, f.fluidSplash);
    // Fills the places of missing wheels: a frame with 2 wheels and a wheelCount of 4 gets two
    // default ones, and wheels beyond wheelCount are left out.
    const ReplayFrameWheel none;
    for (int w = 0; w < wheelCount; ++w)
        PutWheel(os, w < static_cast<int>(f.wheels.size()) ? f.wheels[w] : none, f.flags & RF_Fluid);
    if (f.flags & RF_Scrape)
    {
        // The flag alone tells the reader that two levels follow, so defaults are written when the
        // list is empty. The hit below works the same way.
        const ReplayScrape s = f.scrape.empty() ? ReplayScrape() : f.scrape[0];
        PutHalf(os, s.level[0]);
        PutHalf(os, s.level[1]);
    }
    PutHalf(os, f.hitIntensity);
    if (f.flags & RF_Hit)
    {
        const ReplayHit h = f.hits.empty() ? ReplayHit() : f.hits[0];
        PutHalf(os, h.force);
        PutHalf(os, h.speed);
        PutHalf(os, h.parVel);
        for (float v : h.pos) PutRaw(os, v);
        for (float v : h.normal) PutRaw(os, v);
    }
}

// Reads what PutFrame wrote, in the same order. f must be fresh, since scrape and hits are
// appended to it. On false the stream ended inside the record and f is only partly filled, so the
// caller has to drop it.
bool ReadFrameRecord(std::istream& is, ReplayFrame& f, int wheelCount)
{
    bool ok = true;
    for (float& v : f.pos) ok = ok && GetRaw(is, v);
    for (float& v : f.rot) ok = ok && GetRaw(is, v);
    ok = ok && GetRaw(is, f.flags) && GetRaw(is, f.gear) && GetHalf(is, f.rpm) && GetHalf(is, f.vel) &&
         GetRaw(is, f.damage) && GetRaw(is, f.clutch) && GetRaw(is, f.percent) && GetRaw(is, f.throttle) &&
         GetRaw(is, f.steer) && GetRaw(is, f.boost) && GetHalf(is, f.speed) && GetHalf(is, f.bodyVel);
    // Checked before flags is used, as an unread flags byte would choose the wrong optional parts.
    if (!ok) return false;
    if ((f.flags & RF_Angle) && !GetHalf(is, f.hovAngle)) return false;
    if ((f.flags & RF_Fluid) && !GetHalf(is, f.fluidSplash)) return false;
    f.wheels.assign(static_cast<size_t>(wheelCount), ReplayFrameWheel());
    for (auto& w : f.wheels)
        if (!GetWheel(is, w, f.flags & RF_Fluid)) return false;
    if (f.flags & RF_Scrape)
    {
        ReplayScrape s;
        if (!GetHalf(is, s.level[0]) || !GetHalf(is, s.level[1])) return false;
        f.scrape.push_back(s);
    }
    if (!GetHalf(is, f.hitIntensity)) return false;
    if (f.flags & RF_Hit)
    {
        ReplayHit h;
        ok = GetHalf(is, h.force) && GetHalf(is, h.speed) && GetHalf(is, h.parVel);
        for (float& v : h.pos) ok = ok && GetRaw(is, v);
        for (float& v : h.normal) ok = ok && GetRaw(is, v);
        if (!ok) return false;
        f.hits.push_back(h);
    }
    return true;
}
} // namespace

bool Replay2::SaveFile(const std::string& path)
{
    std::memcpy(head, Magic, 5);
    // Never more players than there are frame lists: numPlayers 4 with 2 lists writes 2, and a
    // negative count writes 0.
    const int np = std::max<int>(0, std::min<int>(numPlayers, static_cast<int>(frames.size())));
    return SaveReplacing(path,
                         [&](std::ostream& os)
                         {
                             os.write(Magic, 5);
                             PutRaw(os, ver);
                             PutRaw(os, time);
                             PutShortString(os, track);
                             PutRaw(os, trackUser);
                             // The limited count goes into the file, not numPlayers, because the
                             // names, wheel counts and frame parts that follow are written np
                             // times.
                             PutRaw(os, static_cast<int8_t>(np));
                             for (int p = 0; p < np; ++p)
                                 PutShortString(os, p < (int)cars.size() ? cars[p] : std::string());
                             for (int p = 0; p < np; ++p)
                                 PutRaw(os, p < (int)numWheels.size() ? numWheels[p] : uint8_t(0));
                             PutRaw(os, trees);
                             PutRaw(os, numLaps);
                             PutRaw(os, networked);
                             PutShortString(os, simMode);
                             // Nicks are in the file only for a network race; LoadFile decides by
                             // the same networked byte, which comes earlier in the header.
                             if (networked && np > 0)
                                 for (int p = 0; p < np; ++p)
                                     PutShortString(os, p < (int)nicks.size() ? nicks[p] : std::string());

                             size_t count = np > 0 ? frames[0].size() : 0;
                             // A record needs a frame of every player, so the shortest list sets
                             // the count: lists of 100 and 98 frames give 98 records.
                             for (int p = 1; p < np; ++p) count = std::min(count, frames[p].size());
                             for (size_t j = 0; j < count; ++j)
                             {
                                 // One time serves the whole record and comes from player 0; on
                                 // loading, every player's frame at this index gets it.
                                 PutRaw(os, frames[0][j].time);
                                 for (int p = 0; p < np; ++p)
                                     PutFrame(os, frames[p][j], p < (int)numWheels.size() ? numWheels[p] : 0);
                             }
                         });
}

bool Replay2::LoadFile(const std::string& path, bool headerOnly)
{
    std::ifstream is(path, std::ios::binary);
    if (!is) return false;
    const auto t0 = std::chrono::steady_clock::now();
    const std::string pre = ">- Load replay2: " + path + "  Error: ";

    char hd[5] = {0, 0, 0, 0, 0};
    is.read(hd, 5);
    // A file shorter than five bytes leaves head alone and is refused below as an unknown header.
    if (is.gcount() == 5) std::memcpy(head, hd, 5);
    if (is.gcount() == 5 && std::memcmp(hd, OldMagic, 5) == 0)
    {
        LogO(pre + "Old format not supported");
        return false;
    }
    if (is.gcount() != 5 || std::memcmp(hd, Magic, 5) != 0)
    {
        LogO(pre + "Unknown header");
        return false;
    }

    // The header is read into a copy so a refused file leaves this replay as it was.
    Replay2 h;
    int8_t np = 0;
    bool ok = GetRaw(is, h.ver) && GetRaw(is, h.time) && GetShortString(is, h.track) &&
              GetRaw(is, h.trackUser) && GetRaw(is, np);
    // Tested before the lists are sized with it: a negative int8_t would turn into a huge size in
    // resize.
    if (ok && (np < 0 || np > MaxPlayers))
    {
        LogO(pre + "Bad player count " + std::to_string(np));
        return false;
    }
    h.numPlayers = np;
    h.cars.resize(np);
    h.numWheels.resize(np);
    for (auto& c : h.cars) ok = ok && GetShortString(is, c);
    for (auto& w : h.numWheels) ok = ok && GetRaw(is, w);
    ok = ok && GetRaw(is, h.trees) && GetRaw(is, h.numLaps) && GetRaw(is, h.networked) &&
         GetShortString(is, h.simMode);
    // Has an entry per player even without a network race, when the names simply stay empty.
    h.nicks.assign(np, std::string());
    if (ok && h.networked)
        for (auto& n : h.nicks) ok = ok && GetShortString(is, n);
    if (!ok)
    {
        LogO(pre + "File ends inside the header");
        return false;
    }
    // a length no race has (or no number) would overflow the time texts: the frames tell it
    const bool badTime = !(h.time >= -1.f && h.time <= MaxTime);
    // The range test is written negated so that NaN, for which every comparison is false, counts
    // as bad too. The -0.01 of an empty replay passes.
    if (badTime) LogO(pre + "Bad time " + FloatText(h.time) + ", taken from the frames");
    if (badTime) h.time = -0.01f;
    if (!(h.trees >= 0.f && h.trees <= 9.f))
    {
        LogO(pre + "Bad vegetation multiplier " + FloatText(h.trees) + ", set to 1");
        h.trees = 1.f;
    }
    // A wrong wheel count cannot be replaced by a default as the multiplier is: it sets the length
    // of each frame record, so all later reads would be out of step.
    for (int p = 0; p < np; ++p)
        if (h.numWheels[p] < 1 || h.numWheels[p] > MaxWheels)
        {
            LogO(pre + "Bad wheel count " + std::to_string(h.numWheels[p]) + " of player " +
                 std::to_string(p));
            return false;
        }

    // The header has passed its checks, and from here on this replay is changed. The frames are
    // not taken from h; they are read straight into the lists that Clear sizes below.
    ver = h.ver;
    time = h.time;
    track = h.track;
    trackUser = h.trackUser;
    numPlayers = h.numPlayers;
    cars = h.cars;
    numWheels = h.numWheels;
    trees = h.trees;
    numLaps = h.numLaps;
    networked = h.networked;
    simMode = h.simMode;
    nicks = h.nicks;

    std::string line = ">- Load replay2  " + track + "  " + TimeToStr(time) + "  ";
    for (const auto& c : cars) line += c + " ";
    line += " ";
    for (int w : numWheels) line += std::to_string(w) + " ";
    line += " ";
    if (networked)
        for (const auto& n : nicks) line += n + " ";
    LogO(line + " ");

    // Needs numPlayers from the header to size the lists; false keeps the length just loaded. With
    // headerOnly the lists then stay empty.
    Clear(false);
    if (headerOnly) return true;

    // Below any normal start time, so that a first frame at 0 passes the rising-time test.
    float prev = -1.f;
    int index = 0;
    for (;;)
    {
        float t;
        // The file holds no frame count; running out of data where the next time should be is the
        // normal end.
        if (!GetRaw(is, t)) break;
        bool cut = false;
        for (int p = 0; p < numPlayers && !cut; ++p)
        {
            ReplayFrame f;
            f.time = t;
            // The record is read before its time is judged, since skipping the read would leave
            // the stream in the middle of a record. A time not above the previous record's, such
            // as 1.0 after 1.0, is logged and the frame dropped.
            if (!ReadFrameRecord(is, f, numWheels[p]))
                cut = true;
            else if (!(t > prev))
                LogO(">- Load replay2  =time  id:" + std::to_string(index) + "  plr:" + std::to_string(p) +
                     "  t-1:" + FloatToStr(prev, 5, 7) + " => t:" + FloatToStr(t, 5, 7));
            else
                frames[p].push_back(f);
        }
        // Nothing can be read after a broken record, so loading ends here but keeps the earlier
        // frames.
        if (cut)
        {
            LogO(">- Load replay2: " + path +
                 "  cut off frame at the end dropped, id:" + std::to_string(index));
            break;
        }
        prev = t;
        ++index;
    }

    // A cut-off record leaves the players' lists uneven; keep only whole moments.
    size_t whole = numPlayers > 0 ? frames[0].size() : 0;
    // With two players and the 51st record cut inside the second one's part, the lists hold 51 and
    // 50 frames, and both end up with 50.
    for (const auto& l : frames) whole = std::min(whole, l.size());
    for (auto& l : frames) l.resize(whole);
    // Replaces the -0.01 set for a bad header length; without a single whole frame it stays.
    if (badTime && whole > 0) time = std::min(frames[0].back().time, MaxTime);

    if (numPlayers > 0 && !frames[0].empty())
        LogO(">- Load replay2  plr: " + std::to_string(numPlayers) +
             "  t1st: " + FloatToStr(frames[0][0].time, 5, 7) + "  time: " + FloatToStr(time, 2, 5) +
             "  frames: " + std::to_string(frames[0].size()));
    else
        LogO(">- Load replay2  empty!!  time: " + FloatToStr(time, 2, 5));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    LogO(":::* Time Replay2 Load: " + FloatToStr(static_cast<float>(ms), 0, 3) + " ms");
    return true;
}
} // namespace vl
