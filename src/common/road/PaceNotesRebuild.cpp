// Pace notes from the road's pace points (turns, loops, jumps, pipes) and the track
// ghost (terrain jumps, take-off speeds).
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/PlainName.h"
#include "common/ghost/TrackGhost.h"
#include "common/gui/TextFormat.h"
#include "common/road/PaceNoteTables.h"
#include "common/road/PaceNotes.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineMath.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace
{
using Clock = std::chrono::steady_clock;

// Time since t0, for the rebuild's log lines. The steady clock doesn't jump when the system time
// is changed.
std::string Ms(Clock::time_point t0)
{
    const float ms = std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
    return vl::FloatToStr(ms, 0, 3, ' ');
}

Ogre::ColourValue Hsb(float h, float s, float b)
{
    Ogre::ColourValue c;
    c.setHSB(h, s, b);
    c.a = 1.f;
    return c;
}

// Simulation axes (z up) to renderer axes (y up): (1, 2, 3) becomes (1, 3, -2).
Ogre::Vector3 SimToRender(float x, float y, float z) { return {x, z, -y}; }

// Signed horizontal turn at point i, 0 where no note may be.
float TurnAngle(const std::vector<PacePoint>& pp, int i)
{
    const int n = int(pp.size());
    const PacePoint& p = pp[size_t(i)];
    // Neighbours wrap round the list, so point 0 is measured against the last point.
    Ogre::Vector3 a = p.pos - pp[size_t((i - 1 + n) % n)].pos;
    Ogre::Vector3 b = pp[size_t((i + 1) % n)].pos - p.pos;
    // Height is dropped, so a crest or a dip alone doesn't count as a turn.
    a.y = 0.f, b.y = 0.f;
    a.normalise(), b.normalise();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    float angle = std::acos(std::clamp(a.dotProduct(b), -1.f, 1.f));
    // Positive is a left turn in index order: heading +x and then -z gives a cross product of y =
    // 1, so the angle stays at about +1.57.
    if (a.crossProduct(b).y < 0.f) angle = -angle;
    if (p.loop != 0 || !p.hasRoad || p.notReal || std::fabs(angle) < 0.01f) angle = 0.f;
    return angle;
}

// Inside a fluid's footprint, bounds excluded.
bool OverFluid(const vl::FluidBox& f, float x, float z)
{
    return x > f.pos.x - f.size.x * 0.5f && x < f.pos.x + f.size.x * 0.5f && z > f.pos.z - f.size.z * 0.5f &&
           z < f.pos.z + f.size.z * 0.5f;
}

// Index of the closest point. Compares squared distances and takes the root once at the end; a tie
// keeps the lower index, and an empty list gives -1 with distance 0.
int Nearest(const std::vector<PacePoint>& pp, const Ogre::Vector3& p, float* dist = nullptr)
{
    int best = -1;
    float d2 = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pp.size(); ++i)
    {
        const float d = pp[i].pos.squaredDistance(p);
        if (d < d2) d2 = d, best = int(i);
    }
    if (dist) *dist = best < 0 ? 0.f : std::sqrt(d2);
    return best;
}
} // namespace

// The text is set up before the note is stored, so the copy in notes carries whatever CreateText
// put into it.
void PaceNotes::AddNote(PaceNote n)
{
    CreateText(n);
    notes.push_back(n);
}

// Works in a fixed order: grade the turns and collect the road's own notes, add what the ghost
// knows, pair the jumps, lift notes out of fluids, then copy everything sorted into used. Later
// steps rely on the earlier ones, as noted at each.
void PaceNotes::Rebuild(SplineRoad* road, const vl::Scene* scene, bool reversed)
{
    const auto t0 = Clock::now();
    // Comes before the early return, so a rebuild that stops there has still torn down the
    // previous display.
    Destroy();
    if (!road || road->getNumPoints() < 2 || !terrain) return;
    std::vector<PacePoint>& pp = road->vPace;
    const int n = int(pp.size());

    Ogre::Vector3 startPos{0.f, 0.f, 0.f};
    if (scene)
    {
        // A looped road starts at the same place in both directions; an open one driven in reverse
        // starts from the second position.
        const Ogre::Vector3& s = scene->startPos[road->isLooped ? 0 : reversed ? 1 : 0];
        startPos = SimToRender(s.x, s.y, s.z);
    }
    iStart = 0, count = 1;
    dir = reversed ? -road->iDir : road->iDir;

    // the points are shared by every view's notes: each rebuild grades them from free
    for (int i = 0; i < n; ++i) pp[size_t(i)].angle = TurnAngle(pp, i), pp[size_t(i)].grade = -1;
    float startDist = 0.f;
    // Gives -1 when the road has no pace points.
    const int iSt = Nearest(pp, startPos, &startDist);
    if (iSt < 0)
        LogO("!! Pace start pos NOT found!");
    else
        LogO("Pace start pos: " + std::to_string(iSt) + "/" + std::to_string(n) +
             "  dist: " + vl::FloatToStr(startDist, 2, 4, ' '));
    {
        // Made even without a nearest point: it then has id -1 and sorts to the front, so the
        // search for iStart below still finds a start note.
        PaceNote s(iSt, iSt < 0 ? startPos : pp[size_t(iSt)].pos, 2.f, 2.f, Ogre::ColourValue(1, 1, 1, 1), 0.f,
                   1 * PaceNote::Cell, pace::RowStart * PaceNote::Cell);
        s.start = true;
        AddNote(s);
    }
    // True when driving goes up the indices. An iDir of 0 counts as backward normally and as
    // forward when reversed.
    const bool fwd = reversed ? road->iDir <= 0 : road->iDir > 0;

    // Indices rather than pointers, since AddNote grows the vector and may move its storage.
    std::vector<int> takeoffs, landings; // indices into notes
    // Highest grade first: a point claimed in one pass has its grade set and can neither start nor
    // extend a turn in the later ones.
    for (int g = 7; g >= 1; --g)
    {
        int prevLoop = 0;
        bool prevTake = false, prevLand = false;
        for (int i = 0; i < n; ++i)
        {
            PacePoint& p = pp[size_t(i)];
            if (p.notReal) continue;
            if (p.grade < 0 && std::fabs(p.angle) > pace::TurnMin[g] * 0.7f)
            {
                // Neighbours are held to the table entry one below g, cut to 0.34 of it, so that
                // the weaker ends of a bend can still count towards it.
                const float R = pace::TurnMin[g - 1] * 0.7f * 0.34f;
                const bool pos = p.angle > 0.f;
                // A turn goes on through unclaimed points that bend the same way, so an S-bend
                // splits where the sign changes.
                auto continues = [&](const PacePoint& s)
                { return s.grade < 0 && (pos ? s.angle > R : s.angle < -R); };
                float sum = p.angle, len = 0.f;
                int claimed = 0;
                Ogre::Vector3 at = p.pos;
                // Side 0 walks up the indices from p and side 1 walks down, each until a point
                // doesn't fit or ScanLen is reached.
                for (int side = 0; side < 2; ++side)
                {
                    const int step = side == 0 ? 1 : -1;
                    // Driving forward enters the turn from the lower indices, so then the downward
                    // walk moves the note; driving backward, the upward one does.
                    const bool movesNote = side == 0 ? !fwd : fwd; // the note sits where the turn begins
                    const PacePoint* last = &p;
                    for (int k = 1; k <= pace::ScanLen[g]; ++k)
                    {
                        // The double modulo keeps the index in range below zero too: i = 1, k = 3,
                        // going down with n = 10 gives -2, then 8.
                        PacePoint& s = pp[size_t(((i + step * k) % n + n) % n)];
                        if (!continues(s)) break;
                        // The claim stays even when too few neighbours are found for a note; p
                        // itself then stays ungraded and can be tried again at a lower grade.
                        s.grade = g;
                        ++claimed;
                        sum += s.angle;
                        len += last->pos.distance(s.pos);
                        last = &s;
                        if (movesNote) at = s.pos;
                    }
                }
                if (claimed > pace::MinNeighbours[g])
                {
                    p.grade = g;
                    // The sum of the single angles is the turn's whole change of heading: three
                    // points of 0.5 rad make 1.5 rad, about 86 degrees.
                    const float deg = std::fabs(sum) * 180.f / float(M_PI);
                    const bool isLong = len > pace::LongTurn;
                    // Picks the first row whose minDeg is not above the turn; row 7 takes whatever
                    // is left.
                    int k = 0;
                    while (k < 7 && pace::TurnRows[k].minDeg > deg) ++k;
                    const pace::TurnRow& r = pace::TurnRows[k];
                    const Ogre::ColourValue c = isLong ? Hsb(r.hL, r.sL, r.bL) : Hsb(r.hS, r.sS, r.bS);
                    // 0 for a left turn as driven, 1 for a right one. Driving against the index
                    // order swaps the sides, hence the two cases.
                    const float flip = (p.angle > 0.f && fwd) || (p.angle < 0.f && !fwd) ? 0.f : 1.f;
                    PaceNote t(i, at, 2.f, 2.f, c, flip, r.column * PaceNote::Cell,
                               (isLong ? r.rowLong : r.rowShort) * PaceNote::Cell);
                    t.level = pace::TurnLevel[k];
                    AddNote(t);
                }
            }
            // What follows doesn't depend on the grade, so it runs once, in the last pass.
            if (g != 1) continue;

            // Loops: where one begins in driving order.
            const int v = p.loop;
            // Driving backward, a loop is entered at its high end, which this upward walk sees as
            // the value falling back to 0; prevLoop then still holds the loop's value.
            if (fwd ? (v != 0 && prevLoop == 0) : (v == 0 && prevLoop != 0))
            {
                // Loop values 1 to 8 select columns 0 to 7.
                const int m = std::clamp((v > 0 ? v : prevLoop) - 1, 0, 7);
                AddNote(PaceNote(i, p.pos, 2.f, 2.f, Hsb(0.55f, 0.7f, 1.f), 0.f, m * PaceNote::Cell,
                                 pace::RowLoop * PaceNote::Cell));
            }
            prevLoop = v;

            // Jumps: take-offs and landings of the road's gaps.
            const bool take = fwd ? p.airAfter : p.airBefore, land = fwd ? p.airBefore : p.airAfter;
            // A run of flagged points gives one note, at its first point in index order.
            const bool takeStart = take && !prevTake, landStart = land && !prevLand;
            prevTake = take, prevLand = land;
            if (takeStart || landStart)
            {
                PaceNote j = landStart ? PaceNote(i, p.pos, 2.f, 2.f, Hsb(0.57f, 0.5f, 0.9f), 0.f, PaceNote::Cell,
                                                  pace::RowJump * PaceNote::Cell)
                                       : PaceNote(i, p.pos, 2.f, 2.f, Hsb(0.56f, 1.f, 1.f), 1.f, PaceNote::Cell,
                                                  pace::RowJump * PaceNote::Cell);
                // Where a landing and a take-off start at the same point, the note looks like a
                // landing but is listed with the take-offs.
                j.jump = landStart ? 2 : 1;
                j.hasText = true;
                (takeStart ? takeoffs : landings).push_back(int(notes.size()));
                // The index stored above is the size of notes before this call, so the two steps
                // can't be swapped.
                AddNote(j);
            }

            if (p.pipeStart || p.pipeEnd)
            {
                const bool entry = reversed ? p.pipeStart : p.pipeEnd;
                AddNote(PaceNote(i, p.pos, 2.f, 2.f, Ogre::ColourValue(0.7f, 0.5f, 1.f, 1.f), 0.f,
                                 (entry ? 0 : 2) * PaceNote::Cell, pace::RowStart * PaceNote::Cell));
            }
        }
    }
    LogO(":::* Time PaceNotes Rebuild1: " + Ms(t0) + " ms");

    // Needs the take-off notes in place to give them speeds, and must come before UpdateText below
    // shows those speeds. It appends, so the collected indices stay valid.
    AddGhostNotes(*road, scene, reversed, takeoffs);

    if (takeoffs.size() != landings.size())
        LogO("Pace jumps " + std::to_string(takeoffs.size()) + " != " + std::to_string(landings.size()) +
             " lands");
    // The j-th take-off is paired with the j-th landing in index order; surplus ones of either
    // kind are left out.
    for (size_t j = 0; j < std::min(takeoffs.size(), landings.size()); ++j)
    {
        PaceNote& t = notes[size_t(takeoffs[j])];
        const PaceNote& l = notes[size_t(landings[j])];
        const float len = t.pos.distance(l.pos);
        // The icon column grows with the jump's length: up to 100 gives 0, 120 gives int(1.5) = 1,
        // and 140 or more gives 2.
        t.u = float(std::clamp(int((len - 60.f) / 40.f), 0, 2)) * PaceNote::Cell;
        UpdateText(t);
        LogO(std::string(t.jump == 2 ? "land " : "jump ") + std::to_string(j) + " id " + std::to_string(t.id) +
             "-" + std::to_string(l.id) + " vel " + vl::FloatToStr(t.vel * 3.6f, 0, 3, ' ') + " len " +
             vl::FloatToStr(len, 0, 3, ' '));
    }

    // Comes after the jump lengths and ghost speeds, which need the unlifted positions. Of several
    // overlapping fluids the one asking for the greatest lift wins, and a note already high enough
    // stays put.
    if (scene)
        for (PaceNote& nt : notes)
        {
            float lift = 0.f;
            for (const vl::FluidBox& f : scene->fluids)
                if (OverFluid(f, nt.pos.x, nt.pos.z)) lift = std::max(lift, f.pos.y + pace::WaterLift - nt.pos.y);
            if (lift > 0.f) nt.pos.y += lift;
        }

    // used is a copy, so changes to notes have to be finished by here. The stable sort keeps notes
    // at the same pace point in creation order.
    used = notes;
    std::stable_sort(used.begin(), used.end(), SortById);
    count = int(used.size());
    // iStart and iCur index the sorted list, not notes.
    for (int i = 0; i < count; ++i)
        if (used[size_t(i)].start) iStart = i;
    iCur = iStart;
    CreateRenderable();
    LogO(":::* Time PaceNotes Rebuild2: " + Ms(t0) + " ms");
}

// Uses the ghost drive twice: frames where the car leaves the terrain become notes, and the frame
// closest to each take-off gives its speed. Without a usable ghost it returns early and the road's
// own notes stand without speeds.
void PaceNotes::AddGhostNotes(const SplineRoad& road, const vl::Scene* scene, bool reversed,
                              const std::vector<int>& takeoffs)
{
    const std::string track = Look().track;
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!vl::IsPlainName(track))
    {
        LogO("Pace trk gho: bad track name: " + track);
        return;
    }
    const std::string dirPath = ghostsDir.empty() ? PathManager::DataDir + "/ghosts" : ghostsDir;
    const std::string path = dirPath + "/" + track + (reversed ? "_r" : "") + ".gho";
    if (!PathManager::FileExists(path))
    {
        LogO("Pace trk gho not found: " + path);
        return;
    }
    vl::TrackGhost ghost;
    if (!ghost.LoadFile(path, false) || ghost.GetNumFrames() == 0) return;
    const int nf = ghost.GetNumFrames();
    const std::vector<PacePoint>& pp = road.vPace;
    const int np = int(pp.size());

    std::vector<Ogre::Vector3> pos(static_cast<size_t>(nf));
    std::vector<float> height(static_cast<size_t>(nf)), ground(static_cast<size_t>(nf));
    for (int k = 0; k < nf; ++k)
    {
        const vl::TrackGhostFrame& f = ghost.GetFrameAt(k);
        const Ogre::Vector3 p = SimToRender(f.pos[0], f.pos[1], f.pos[2]);
        float h = 0.f; // outside the terrain the ground is at 0, as the terrain's own height query says
        terrain->SampleHeight(p.x, p.z, h);
        pos[size_t(k)] = p, ground[size_t(k)] = h;
        // Height over the ground less a fixed offset; both the take-off test and the air time
        // below compare it with AirHeight.
        height[size_t(k)] = p.y - h - pace::GhostCarHeight;
    }

    for (int k = 0; k < nf; ++k)
    {
        const Ogre::Vector3& p = pos[size_t(k)];
        // A jump starts at the frame that rises past AirHeight, so one flight isn't noted at every
        // frame. Frame 0 is compared with the last frame.
        if (!(height[size_t(k)] > pace::AirHeight && height[size_t((k - 1 + nf) % nf)] <= pace::AirHeight &&
              TerrainAngleAt(*terrain, p.x, p.z, 1.f) < pace::MaxJumpSlope))
            continue;
        const int c = Nearest(pp, p);
        if (c < 0)
        {
            LogO("Pace ter jmp not found closest!");
            continue;
        }
        // The nearest road point and both its neighbours must lie on the terrain; gaps in the road
        // already have their own jump notes.
        if (!pp[size_t(c)].onTer || !pp[size_t((c - 1 + np) % np)].onTer || !pp[size_t((c + 1) % np)].onTer)
            continue;
        // Counts the airborne frames after k, up to AirFramesMax and without wrapping past the end
        // of the ghost. Short hops are dropped.
        int air = 0;
        for (int a = k + 1; a < nf && air < pace::AirFramesMax && height[size_t(a)] > pace::AirHeight; ++a) ++air;
        if (air < pace::AirFramesMin) continue;
        // With a shallow fluid's surface at 10, a car at 10.3 gives over = 0.2 and no note; at
        // 10.6 it gives -0.1 and the note stays.
        float over = -1.f;
        if (scene)
            for (const vl::FluidBox& f : scene->fluids)
                if (!f.deep && OverFluid(f, p.x, p.z)) over = std::max(over, f.pos.y + 0.5f - p.y);
        if (over > 0.f) continue; // a splash, not a jump
        // The nearest pace point's index as id sorts the note in among the road's own. It stands
        // at a fixed height over the ground, not at the car's height.
        AddNote(PaceNote(c, Ogre::Vector3(p.x, ground[size_t(k)] + pace::JumpNoteHeight, p.z), 2.f, 2.f,
                         Ogre::ColourValue(0.7f, 0.7f, 0.7f, 1.f), 0.f,
                         (air > pace::AirFramesLong ? 1 : 0) * PaceNote::Cell, pace::RowTerJump * PaceNote::Cell));
    }

    std::vector<float> closest(takeoffs.size(), std::numeric_limits<float>::max());
    Ogre::Vector3 prev{0.f, 0.f, 0.f};
    float prevT = 0.f, speed = 0.f;
    for (int k = 0; k < nf; ++k)
    {
        const Ogre::Vector3& p = pos[size_t(k)];
        const float t = ghost.GetFrameAt(k).time;
        // Metres per second from the step since the previous frame: 2 m in 0.05 s is 40, logged
        // above as 144 km/h. Frames almost equal in time keep the last speed, which avoids
        // dividing by nearly zero; so do the first and last frames.
        if (k > 0 && k < nf - 1 && t - prevT > 0.001f) speed = p.distance(prev) / (t - prevT);
        for (size_t j = 0; j < takeoffs.size(); ++j)
        {
            PaceNote& nt = notes[size_t(takeoffs[j])];
            const float d2 = p.squaredDistance(nt.pos);
            // The closest frame of the whole drive wins, so the speed may be overwritten several
            // times before the loop ends.
            if (d2 < closest[j]) closest[j] = d2, nt.vel = speed;
        }
        prev = p, prevT = t;
    }
}
