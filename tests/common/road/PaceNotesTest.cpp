// Pace notes made from a road's pace points and a track ghost, and the note window.
#include "../LogCapture.h"
#include "../TempDir.h"
#include "RoadTestUtil.h"
#include "common/settings/Settings.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/PaceNotes.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace
{
// A road whose pace samples follow a path of headings: delta[k] is the turn after sample k.
struct PaceFixture
{
    // Declared before road and pn, which are given its address: members are destroyed in reverse
    // order, so the ground outlives both.
    FuncTerrain flat{[](float, float) { return 0.f; }};
    Settings set;
    vl::Scene scene;
    SplineRoad road;
    PaceNotes pn{&set};

    explicit PaceFixture(const std::vector<float>& delta, float step, int dir = 1)
    {
        set.game.track = "Fixture";
        road.Setup("", 0.7f, &flat, nullptr, nullptr, 0);
        // Two control points are enough for Rebuild to make notes. The pace samples are not taken
        // from the spline but written by hand below.
        AddPoint(road, {0.f, 0.f, 0.f});
        AddPoint(road, {100.f, 0.f, 0.f});
        road.isLooped = false;
        road.iDir = dir;
        float heading = 0.f;
        Ogre::Vector3 p{0.f, 0.f, 0.f};
        // A sample is placed before its own turn is applied. With ten zeros first and a step of
        // 10, sample 10 still lies at x = 100 and sample 11 is the first off the line.
        for (size_t k = 0; k < delta.size(); ++k)
        {
            PacePoint pp;
            pp.pos = p, pp.hasRoad = 1, pp.onTer = 1;
            road.vPace.push_back(pp);
            heading += delta[k];
            p += Ogre::Vector3(std::cos(heading), 0.f, std::sin(heading)) * step;
        }
        // The ends see each other as neighbours: give them no road, so they are no turns.
        road.vPace.front().hasRoad = road.vPace.back().hasRoad = 0;
        scene.startPos[0] = scene.startPos[1] = Ogre::Vector3(0.f, 0.f, 0.f);
        pn.Setup(nullptr, nullptr, &flat, nullptr, nullptr);
        // A folder that does not exist, so no ghost changes the notes; tests that want one set
        // their own folder before Rebuild.
        pn.ghostsDir = "/nonexistent";
    }
    // The notes are made here and not in the constructor, so a test can first change samples,
    // scene or ghostsDir.
    void Rebuild(bool reversed = false) { pn.Rebuild(&road, &scene, reversed); }
    std::vector<const PaceNote*> Turns() const
    {
        std::vector<const PaceNote*> r;
        // Turns use atlas rows 6 and 7, so their v is 0.75 or 0.875. The pointers lead into
        // pn.notes and hold until the notes are rebuilt or destroyed.
        for (const PaceNote& n : pn.notes)
            if (n.v >= 0.75f) r.push_back(&n);
        return r;
    }
};

// lead straight, then m samples turning by a each, then straight
std::vector<float> Arc(int lead, int m, float a, int tail = 10)
{
    // The first turning sample has the index lead: Arc(10, 5, a) turns at samples 10 to 14.
    std::vector<float> d(size_t(lead), 0.f);
    d.insert(d.end(), size_t(m), a);
    d.insert(d.end(), size_t(tail), 0.f);
    return d;
}

Ogre::ColourValue Hsb(float h, float s, float b)
{
    Ogre::ColourValue c;
    c.setHSB(h, s, b);
    return c;
}

bool HasLine(const LogCapture& log, const std::string& text)
{
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
} // namespace

TEST(PaceNotes, TooFewControlPointsGiveNothing)
{
    for (int points : {0, 1})
    {
        FuncTerrain flat([](float, float) { return 0.f; });
        Settings set;
        SplineRoad road;
        road.Setup("", 0.7f, &flat, nullptr, nullptr, 0);
        for (int i = 0; i < points; ++i) AddPoint(road, {float(i), 0.f, 0.f});
        // Pace samples are present, so it is the lack of control points that stops Rebuild.
        road.vPace.resize(10);
        vl::Scene scene;
        PaceNotes pn(&set);
        pn.Setup(nullptr, nullptr, &flat, nullptr, nullptr);
        LogCapture log;
        pn.Rebuild(&road, &scene, false);
        EXPECT_TRUE(pn.notes.empty());
        EXPECT_TRUE(pn.used.empty());
        // The message calls front() only if the check fails, and then there is a line to show.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

TEST(PaceNotes, StraightRoadHasOnlyTheStartNote)
{
    LogCapture log;
    PaceFixture f(std::vector<float>(30, 0.f), 10.f);
    f.scene.startPos[0] = Ogre::Vector3(52.f, 0.f, 0.f); // simulation axes: nearest sample 5
    f.road.isLooped = true;
    f.Rebuild();
    ASSERT_EQ(f.pn.notes.size(), 1u);
    const PaceNote& s = f.pn.notes[0];
    EXPECT_TRUE(s.start);
    // Sample 5 lies at x = 50, 2 m from the start; the log line below gives the same distance.
    EXPECT_EQ(s.id, 5);
    // Texture coordinates are atlas cells of 1/8: this is column 1, row 2.
    EXPECT_FLOAT_EQ(s.u, 0.125f);
    EXPECT_FLOAT_EQ(s.v, 0.25f);
    EXPECT_EQ(f.pn.count, 1);
    EXPECT_EQ(f.pn.iCur, f.pn.iStart);
    EXPECT_TRUE(HasLine(log, "Pace start pos: 5/30  dist: 2.00"));
    // A missing ghost is logged and does not keep the notes from being made.
    EXPECT_TRUE(HasLine(log, "Pace trk gho not found: /nonexistent/Fixture.gho"));
    EXPECT_TRUE(HasLine(log, ":::* Time PaceNotes Rebuild2: "));
}

TEST(PaceNotes, TurnsAreGradedBySharpnessAndLength)
{
    // The column follows the whole turn, the row its length on the road and the grade its
    // sharpness per sample. 5 * 0.2 and 2 * 0.5 rad are both 57 degrees and share column 3, yet
    // have grades 2 and 6. Doubling the step from 10 to 20 m keeps column and grade but moves the
    // note from row 7 to row 6.
    struct Case
    {
        const char* what;
        int m;           // turning samples
        float a, step;   // turn per sample (radians), sample spacing
        int column, row; // atlas cell
        Ogre::ColourValue clr;
        int grade;
    } cases[] = {
        {"57 deg, short", 5, 0.2f, 10.f, 3, 7, Hsb(0.15f, 1.f, 1.f), 2},
        {"57 deg, long", 5, 0.2f, 20.f, 3, 6, Hsb(0.2f, 0.5f, 1.f), 2},
        {"92 deg corner", 5, 0.32f, 10.f, 5, 7, Hsb(0.05f, 1.f, 1.f), 4},
        {"hairpin", 3, 0.9f, 5.f, 6, 7, Hsb(0.f, 1.f, 0.5f), 7},
        {"slight bend", 4, 0.05f, 10.f, 0, 7, Hsb(0.3f, 1.f, 1.f), 1},
        {"two sharp samples", 2, 0.5f, 10.f, 3, 7, Hsb(0.15f, 1.f, 1.f), 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PaceFixture f(Arc(10, c.m, c.a), c.step);
        f.Rebuild();
        const auto turns = f.Turns();
        ASSERT_EQ(turns.size(), 1u);
        const PaceNote& n = *turns[0];
        EXPECT_EQ(n.id, 10);
        EXPECT_FLOAT_EQ(n.u, c.column * 0.125f);
        EXPECT_FLOAT_EQ(n.v, c.row * 0.125f);
        EXPECT_NEAR(n.clr.r, c.clr.r, 1e-4f);
        EXPECT_NEAR(n.clr.g, c.clr.g, 1e-4f);
        EXPECT_NEAR(n.clr.b, c.clr.b, 1e-4f);
        // The grade is written to all samples of the turn, not just to the one that carries the
        // note.
        for (int k = 10; k < 10 + c.m; ++k) EXPECT_EQ(f.road.vPace[size_t(k)].grade, c.grade) << k;
        // A negative grade marks a sample outside a turn, so the turn must not spread backwards
        // onto the straight.
        EXPECT_LT(f.road.vPace[9].grade, 0);

        // Split screen: the next view's notes are graded over the same road points.
        PaceNotes second{&f.set};
        second.Setup(nullptr, nullptr, &f.flat, nullptr, nullptr);
        second.ghostsDir = "/nonexistent";
        // The first Rebuild left its grades in the shared vPace. This one must start afresh and
        // not take those samples as already dealt with.
        second.Rebuild(&f.road, &f.scene, false);
        ASSERT_EQ(second.notes.size(), f.pn.notes.size());
        EXPECT_TRUE(std::any_of(second.notes.begin(), second.notes.end(),
                                [&](const PaceNote& o) { return o.id == n.id && o.u == n.u && o.v == n.v; }));
    }
}

TEST(PaceNotes, PeakWithoutNeighboursFallsToALowerGrade)
{
    // 0.8 at the peak passes grade 7, but its 0.1 neighbours only continue a grade 5 turn.
    std::vector<float> d(10, 0.f);
    // Samples 10, 11 and 12; together they turn 0.1 + 0.8 + 0.1 = 1 rad.
    d.insert(d.end(), {0.1f, 0.8f, 0.1f});
    d.insert(d.end(), 10, 0.f);
    PaceFixture f(d, 10.f);
    f.Rebuild();
    const auto turns = f.Turns();
    ASSERT_EQ(turns.size(), 1u);
    // The note takes the id of the peak, though sample 10 before it belongs to the same turn.
    EXPECT_EQ(turns[0]->id, 11);
    EXPECT_EQ(f.road.vPace[11].grade, 5);
    EXPECT_EQ(f.road.vPace[10].grade, 5);
    EXPECT_FLOAT_EQ(turns[0]->u, 3 * 0.125f); // 1.0 rad = 57 deg
    // A lone sharp sample never makes a note.
    PaceFixture lone(Arc(10, 1, 0.8f), 10.f);
    lone.Rebuild();
    EXPECT_TRUE(lone.Turns().empty());
}

TEST(PaceNotes, TurnSideAndDirectionChooseFlipAndPlace)
{
    struct Case
    {
        float a;
        int dir;
        bool reversed;
        float flip;
        int placedAt; // sample the note sits at: where the turn begins when driven
    } cases[] = {
        {-0.3f, 1, false, 0.f, 10},  // turning this way gives positive angles
        {0.3f, 1, false, 1.f, 10},   //
        {-0.3f, -1, false, 1.f, 14}, // driven backwards: mirrored, at the far end
        {-0.3f, 1, true, 1.f, 14},   // a reversed track is driven backwards too
        {-0.3f, -1, true, 0.f, 10},  //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + " dir " + std::to_string(c.dir) + (c.reversed ? " reversed" : ""));
        PaceFixture f(Arc(10, 5, c.a), 10.f, c.dir);
        f.Rebuild(c.reversed);
        // The factor turns the sign for positive a, so one check covers both sides: a left or
        // right turn must give an angle opposite in sign to a.
        EXPECT_GT(f.road.vPace[10].angle * (c.a < 0.f ? 1.f : -1.f), 0.f);
        const auto turns = f.Turns();
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_FLOAT_EQ(turns[0]->flip, c.flip);
        // The turn covers samples 10 to 14, so the driver meets it at 10 going forwards and at 14
        // going backwards.
        EXPECT_EQ(turns[0]->pos, f.road.vPace[size_t(c.placedAt)].pos);
        // Two reversals cancel: dir -1 on a reversed track gives 1, with flip and place as in the
        // plain forward case.
        EXPECT_EQ(f.pn.dir, c.reversed ? -c.dir : c.dir);
    }
}

TEST(PaceNotes, LoopsAndPipeEnds)
{
    PaceFixture f(std::vector<float>(40, 0.f), 10.f);
    for (int k = 10; k < 15; ++k) f.road.vPace[size_t(k)].loop = 3;
    f.road.vPace[20].pipeStart = 1;
    f.road.vPace[25].pipeEnd = 1;
    f.Rebuild();
    std::vector<const PaceNote*> loops, pipes;
    for (const PaceNote& n : f.pn.notes)
    {
        // Multiples of 1/8 are exact in a float, so comparing with == is reliable here. The start
        // note shares row 2 with the pipe notes and has to be left out by its flag.
        if (n.v == 0.625f) loops.push_back(&n);
        if (n.v == 0.25f && !n.start) pipes.push_back(&n);
    }
    ASSERT_EQ(loops.size(), 1u);
    // Five samples carry the loop, but one note is made, at the first of them.
    EXPECT_EQ(loops[0]->id, 10);
    EXPECT_FLOAT_EQ(loops[0]->u, 2 * 0.125f); // kind 3
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_EQ(pipes[0]->id, 20);
    EXPECT_FLOAT_EQ(pipes[0]->u, 2 * 0.125f); // exit cell for a pipe start when not reversed
    EXPECT_EQ(pipes[1]->id, 25);
    EXPECT_FLOAT_EQ(pipes[1]->u, 0.f);

    // Driven the other way the loop note sits where the loop is left in sample order.
    PaceFixture b(std::vector<float>(40, 0.f), 10.f, -1);
    for (int k = 10; k < 15; ++k) b.road.vPace[size_t(k)].loop = 3;
    b.Rebuild();
    int loopId = -1;
    for (const PaceNote& n : b.pn.notes)
        if (n.v == 0.625f) loopId = n.id;
    // This is the first sample after the loop, not the last one inside it, which is 14.
    EXPECT_EQ(loopId, 15);
}

namespace
{
// A ghost driving the fixture's straight line at z = 0: speed v1 up to x = split, then v2.
void WriteGhost(const std::string& path, float split, float v1, float v2, float len,
                const std::function<float(float)>& heightAt = {})
{
    // Frames are 0.05 s apart, so 20 m/s gives one frame per metre and 30 m/s one per 1.5 m.
    vl::TrackGhost g;
    float t = 0.f, x = 0.f;
    while (x <= len)
    {
        vl::TrackGhostFrame fr;
        fr.time = t;
        // Height is the third coordinate here, while road and scene positions have it in y. At
        // 0.73 over flat ground the ghost counts as driving; heightAt lifts it into the air.
        fr.pos[0] = x, fr.pos[1] = 0.f, fr.pos[2] = 0.73f + (heightAt ? heightAt(x) : 0.f);
        g.AddFrame(fr);
        const float v = x < split ? v1 : v2;
        t += 0.05f, x += v * 0.05f;
    }
    // A failure here ends this helper and marks the test as failed, but the caller carries on.
    ASSERT_TRUE(g.SaveFile(path));
}
} // namespace

TEST(PaceNotes, JumpsArePairedWithLandingsAndGetTheGhostsSpeed)
{
    TempDir dir("pace_jumps");
    // The speed changes at x = 200, between the take-offs at x = 100 and x = 300, so each note
    // must pick up the speed of its own place: 20 and 30 m/s.
    WriteGhost(dir.str("Fixture.gho"), 200.f, 20.f, 30.f, 600.f);
    struct Case
    {
        int land2;   // sample of the second landing, -1: none
        int column1; // length columns of the two take-offs
        int column2;
    } cases[] = {{45, 1, 2}, {-1, 1, 1}};
    for (const Case& c : cases)
    {
        LogCapture log;
        PaceFixture f(std::vector<float>(60, 0.f), 10.f);
        f.pn.ghostsDir = dir.str();
        // Neighbouring samples with the flag are one take-off, and the note goes to the first, so
        // the length is counted from 10: 13 samples of 10 m.
        f.road.vPace[10].airAfter = 1, f.road.vPace[11].airAfter = 1; // one take-off over two samples
        f.road.vPace[23].airBefore = 1;                               // 130 m on: column 1
        f.road.vPace[30].airAfter = 1;
        if (c.land2 >= 0) f.road.vPace[size_t(c.land2)].airBefore = 1; // 150 m on: column 2
        f.Rebuild();
        std::vector<const PaceNote*> take, land;
        for (const PaceNote& n : f.pn.notes)
        {
            if (n.jump == 1) take.push_back(&n);
            if (n.jump == 2) land.push_back(&n);
        }
        ASSERT_EQ(take.size(), 2u);
        // A take-off without a landing still gets its note, with length column 1.
        ASSERT_EQ(land.size(), c.land2 >= 0 ? 2u : 1u);
        EXPECT_EQ(take[0]->id, 10);
        EXPECT_EQ(take[1]->id, 30);
        EXPECT_FLOAT_EQ(take[0]->u, c.column1 * 0.125f);
        EXPECT_FLOAT_EQ(take[1]->u, c.column2 * 0.125f);
        EXPECT_FLOAT_EQ(take[0]->flip, 1.f);
        EXPECT_FLOAT_EQ(land[0]->flip, 0.f);
        EXPECT_TRUE(take[0]->hasText && land[0]->hasText);
        EXPECT_NEAR(take[0]->vel, 20.f, 1e-2f);
        EXPECT_NEAR(take[1]->vel, 30.f, 1e-2f);
        // 20 m/s is 72 km/h; the length is that from sample 10 to 23.
        EXPECT_TRUE(HasLine(log, "jump 0 id 10-23 vel  72 len 130"));
        // Comparing the two conditions demands the warning when a landing is missing and forbids
        // it when the pairs are complete.
        EXPECT_EQ(HasLine(log, "Pace jumps 2 != 1 lands"), c.land2 < 0);
        // The start note is counted along with the jumps.
        EXPECT_EQ(f.pn.textCounter, int(f.pn.notes.size()));
    }
}

TEST(PaceNotes, TerrainJumpsFromTheGhostsAirTime)
{
    TempDir dir("pace_terjump");
    struct Case
    {
        float airLen; // metres of flight at 20 m/s: frames = airLen
        int notes;    // terrain jump notes
        float column;
        bool water; // a shallow pool under the take-off
        bool edge;  // the terrain ends at the take-off: the ground beyond lies at 0
    } cases[] = {
        {5.f, 0, 0.f, false, false},   // 5 frames
        {10.f, 1, 0.f, false, false},  // 10 frames: short
        {20.f, 1, 1.f, false, false},  // 20 frames: long
        {20.f, 0, 0.f, true, false},   // a splash over water
        {20.f, 1, 1.f, false, true},   // a flight past the terrain's edge is a flight too
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.airLen << (c.edge ? " past the edge" : ""));
        // The split at 1e9 is not reached, so the speed stays at 20 m/s. Between x = 150 and 150 +
        // airLen the ghost flies 1 m higher.
        WriteGhost(dir.str("Fixture.gho"), 1e9f, 20.f, 20.f, 400.f,
                   [&](float x) { return x > 150.f && x < 150.f + c.airLen ? 1.f : 0.f; });
        PaceFixture f(std::vector<float>(40, 0.f), 10.f);
        f.pn.ghostsDir = dir.str();
        const FuncTerrain edge([](float, float) { return 0.f; }, 150.f);
        // A second Setup swaps the terrain given by the fixture. The edge lies at 150, where the
        // flight begins, so the whole flight is beyond it.
        if (c.edge) f.pn.Setup(nullptr, nullptr, &edge, nullptr, nullptr);
        if (c.water)
        {
            vl::FluidBox w;
            // The pool is centred on the take-off at x = 150, with its surface above the road. It
            // is not marked deep, and still rules out the jump note.
            w.pos = Ogre::Vector3(150.f, 2.f, 0.f), w.size = Ogre::Vector3(20.f, 2.f, 20.f);
            f.scene.fluids.push_back(w);
        }
        f.Rebuild();
        std::vector<const PaceNote*> jumps;
        for (const PaceNote& n : f.pn.notes)
            if (n.v == 0.375f) jumps.push_back(&n);
        ASSERT_EQ(int(jumps.size()), c.notes);
        if (!c.notes) continue;
        EXPECT_FLOAT_EQ(jumps[0]->u, c.column * 0.125f);
        // The take-off at x = 150 belongs to sample 15, as samples are 10 m apart.
        EXPECT_EQ(jumps[0]->id, 15);
        EXPECT_NEAR(jumps[0]->pos.y, 3.f, 1e-4f);
    }
}

TEST(PaceNotes, NotesOverWaterAreLifted)
{
    PaceFixture f(std::vector<float>(20, 0.f), 10.f);
    for (PacePoint& p : f.road.vPace) p.pos.y = 9.f;
    vl::FluidBox w;
    w.pos = Ogre::Vector3(0.f, 10.f, 0.f), w.size = Ogre::Vector3(30.f, 5.f, 30.f);
    w.deep = true; // lifting looks at every fluid
    f.scene.fluids.push_back(w);
    f.Rebuild();
    ASSERT_EQ(f.pn.notes.size(), 1u);
    // That is 3 above the water's y of 10, not above the road's 9, so the note does not sink into
    // the pool.
    EXPECT_FLOAT_EQ(f.pn.notes[0].pos.y, 13.f);
}

TEST(PaceNotes, NoteWindow)
{
    Settings set;
    set.pace_next = 3;
    PaceNotes pn(&set);
    // InWindow works on indices and the count alone, so no notes have to be made.
    pn.count = 20;
    // Mid-list the window is the current note and the next three in driving direction, plus one
    // already passed if behind is set. Near an end it wraps round: forwards from 18 come 19 and 0,
    // backwards from 1 come 0 and 19. A wrapped window here holds three notes, not four.
    struct Case
    {
        int dir, cur;
        bool behind;
        std::vector<int> shown;
    } cases[] = {
        {1, 10, false, {10, 11, 12, 13}},
        {1, 10, true, {9, 10, 11, 12, 13}},
        {1, 18, false, {0, 18, 19}},
        {-1, 10, false, {7, 8, 9, 10}},
        {-1, 10, true, {7, 8, 9, 10, 11}},
        {-1, 1, false, {0, 1, 19}},
    };
    for (const Case& c : cases)
    {
        pn.dir = c.dir, pn.behind = c.behind;
        std::vector<int> shown;
        for (int i = 0; i < 20; ++i)
            if (pn.InWindow(i, c.cur)) shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << "dir " << c.dir << " cur " << c.cur;
    }
}

TEST(PaceNotes, CurrentNoteFollowsTheCar)
{
    Settings set;
    set.pace_next = 3;
    PaceNotes pn(&set);
    // Filled by hand, 50 m apart, without Rebuild; count and iCur have to be set to match, as
    // UpdateWindow starts from them.
    for (int i = 0; i < 20; ++i) pn.used.push_back(PaceNote(i, {i * 50.f, 0.f, 0.f}, 2, 2, Ogre::ColourValue::White, 0, 0, 0));
    pn.count = 20, pn.iCur = 10;
    pn.UpdateWindow({11 * 50.f + 8.f, 0.f, 0.f}); // 8 m from note 11
    EXPECT_EQ(pn.iCur, 11);
    // From the new current note 11 the window reaches to 11 + 3 = 14.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(pn.used[size_t(i)].visible, i >= 10 && i <= 14) << i; // 10 was looked at first

    // With notes switched off even those near the car must be hidden, including the ones the call
    // above made visible.
    set.pace_show = false;
    pn.UpdateWindow({11 * 50.f, 0.f, 0.f});
    for (const PaceNote& n : pn.used) EXPECT_FALSE(n.visible);
}

TEST(PaceNotes, SpeedTextColourAndFade)
{
    // A speed of zero gives no text, so a note without a known speed stays blank.
    EXPECT_EQ(PaceNotes::SpeedText(0.f, false), "");
    // 20 m/s is 72 km/h, padded to three characters. The next line asks for miles per hour: 100
    // m/s is 223.7, rounded to 224.
    EXPECT_EQ(PaceNotes::SpeedText(20.f, false), " 72");
    EXPECT_EQ(PaceNotes::SpeedText(100.f, true), "224");
    // Equal speeds give the green hue 0.3; being 30 m/s slower brings the hue down to red.
    const Ogre::ColourValue same = PaceNotes::SpeedColour(30.f, 30.f), want = Hsb(0.3f, 1.f, 1.f);
    EXPECT_NEAR(same.r, want.r, 1e-5f);
    EXPECT_NEAR(same.g, want.g, 1e-5f);
    EXPECT_NEAR(same.b, want.b, 1e-5f);
    const Ogre::ColourValue slow = PaceNotes::SpeedColour(0.f, 30.f), red = Hsb(0.f, 0.7f, 1.f);
    EXPECT_NEAR(slow.r, red.r, 1e-5f);
    EXPECT_NEAR(slow.g, red.g, 1e-5f);
    // Near notes fade out: nothing is left at a distance of 4, and 0.3 at 15. At 100 the distance
    // no longer matters and the factor 0.5 remains.
    EXPECT_NEAR(PaceNotes::NoteAlpha(4.f, 1.f, 1.f, 1.f), 0.f, 1e-6f);
    EXPECT_NEAR(PaceNotes::NoteAlpha(15.f, 1.f, 1.f, 1.f), 0.3f, 1e-6f);
    EXPECT_NEAR(PaceNotes::NoteAlpha(100.f, 1.f, 0.5f, 1.f), 0.5f, 1e-6f);
    EXPECT_EQ(PaceNotes::ViewFlags(0), 0x1000u);
    EXPECT_EQ(PaceNotes::ViewFlags(1), 0x10000u);
    EXPECT_EQ(PaceNotes::ViewFlags(5), 0x100000u);
}

TEST(PaceNotes, QuadsAreCappedByTheNotes)
{
    PaceFixture f(Arc(10, 5, 0.3f), 10.f);
    // The window could hold more than two notes with this setting, so the limit must come from the
    // notes that exist.
    f.set.pace_next = 4;
    f.Rebuild();
    EXPECT_EQ(f.pn.maxQuads, 2); // start and one turn
    // Destroy has to empty both lists and reset the text counter, so nothing of the old notes is
    // left for a later Rebuild.
    f.pn.Destroy();
    EXPECT_TRUE(f.pn.notes.empty() && f.pn.used.empty());
    EXPECT_EQ(f.pn.textCounter, 0);
}
