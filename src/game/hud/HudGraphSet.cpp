/*
 * Describes the developer graphs as data, builds them and feeds them. GraphSpecs turns a type and
 * a wheel count into panel specs, and GraphSet::Create makes one view of each, so specs, views and
 * pending titles share one index. Feeding goes through Lock, which hands out the set with its
 * mutex held: values pass straight to the views, while titles wait until Update applies them.
 * Create, Destroy, SetVisible, Update and Empty take the same mutex themselves.
 */
#include "game/hud/HudGraphSet.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/gui/TextFormat.h"

namespace
{
// The helpers below change a spec in place and return it, so their calls can be nested around it.
GraphSpec G(int count, const std::string& mtr, float back = 0, bool manual = false)
{
    GraphSpec s;
    s.count = count, s.material = mtr, s.back = back, s.manual = manual;
    return s;
}
GraphSpec& Grid(GraphSpec& s, int rows, int cols, float grey, float alpha)
{
    s.gridRows = rows, s.gridCols = cols, s.grey = grey, s.gridAlpha = alpha;
    return s;
}
GraphSpec& Title(GraphSpec& s, const std::string& t, int colour, int lines, float xf = 0, int align = -2,
                 int font = 24, bool shadow = false)
{
    s.title = true, s.text = t, s.colour = colour, s.lines = lines, s.xFactor = xf, s.align = align;
    s.font = font, s.shadow = shadow;
    return s;
}
GraphSpec& Rect(GraphSpec& s, float x, float y, float w, float h)
{
    s.x = x, s.y = y, s.w = w, s.h = h;
    return s;
}

// Two panels shared by types 8 and 9, added after the graphs so that the graphs keep their indexes
// from 0 on.
void TirePanels(std::vector<GraphSpec>& v)
{
    GraphSpec a = G(1, "graphA6", 0.4f), b = G(1, "graphB6", 0.3f);
    v.push_back(Rect(Title(a, "", 6, 30), 0.73f, 0.48f, 0.07f, 0.44f));
    v.push_back(Rect(Title(b, "", 13, 30), 0.8f, 0.48f, 0.2f, 0.44f));
}
} // namespace

// The position in the returned list is the index that the feeding functions use, so a spec put in
// the middle shifts the ones behind it. An unknown type gives an empty list, and Create then makes
// no graphs.
std::vector<GraphSpec> GraphSpecs(int type, int W)
{
    std::vector<GraphSpec> v;
    switch (type)
    {
    case 0:
    {
        // Both graphs share the rectangle and the scale of FpsGraphValues, where 60 fps is 0.5 and
        // 120 is 1, as the labels say.
        GraphSpec a = G(400, "graph1", 0.4f), b = G(400, "graph2");
        Title(Grid(a, 4, 0, 0.7f, 1.f), "120  Fps\n\n\n\n\n\n\n60", 0, 10);
        v = {Rect(a, 0, 0.24f, 0.4f, 0.3f), Rect(b, 0, 0.24f, 0.4f, 0.3f)};
        break;
    }
    case 1:
    case 2:
    {
        GraphSpec a = G(256, "graph1", type == 1 ? 0.45f : 0.4f), b = G(256, "graph2"), c = G(256, "graph3");
        Title(Grid(a, 6, 0, 0.7f, 1.f), "\n\n\n\n\n\n\n0 x", 0, 12);
        Title(b, type == 1 ? "Car accel G's\n\n\n\n\n\n\n       y" : "Cam bounce \n\n\n\n\n\n\n       y", 1, 12);
        Title(c, "\n\n\n\n\n\n\n\n\n\n\n0 z", 2, 12);
        for (GraphSpec* s : {&a, &b, &c}) v.push_back(Rect(*s, 0, 0.24f, 0.4f, 0.3f));
        break;
    }
    case 3:
    {
        const char* t[6] = {"norm vel", "Car Hit force", "N snd", "scrap", "screech", "damage factor"};
        const float xf[6] = {0, 0.15f, 0, 0.1f, 0.2f, 0.35f}, y[6] = {0.5f, 0.5f, 0.35f, 0.35f, 0.35f, 0.5f};
        for (int k = 0; k < 6; ++k)
        {
            GraphSpec s = G(256, "graph" + std::to_string(k + 1), k == 0 || k == 2 ? 0.52f : 0.f);
            v.push_back(Rect(Title(s, t[k], k, 2, xf[k]), 0, y[k], 0.4f, 0.15f));
        }
        break;
    }
    case 4:
    {
        const float back[5] = {0.3f, 0, 0, 0.3f, 0.3f};
        const int colour[5] = {0, 1, 2, 8, 6}, align[5] = {-2, -3, 2, -2, -2}, font[5] = {20, 22, 24, 18, 18};
        const int lines[5] = {2, 3, 2, 256, 256};
        const float r[5][4] = {{0, 0.05f, 0.15f, 0.1f},
                               {0, 0.05f, 0.15f, 0.1f},
                               {0, 0.05f, 0.15f, 0.1f},
                               {0, 0.15f, 0.06f, 0.8f},
                               {0.06f, 0.15f, 0.09f, 0.8f}};
        for (int k = 0; k < 5; ++k)
        {
            GraphSpec s = G(1, "graphA5", back[k]);
            Rect(Title(s, "", colour[k], lines[k], 0.1f, align[k], font[k], true), r[k][0], r[k][1], r[k][2], r[k][3]);
            // ApplyVisible hides these two when sound info is off, while the first three stay.
            if (k >= 3) s.shown = GraphSpec::SoundInfo;
            v.push_back(s);
        }
        break;
    }
    case 5:
    {
        GraphSpec a = G(1, "graphA5", 0.4f), b = G(1, "graphA5");
        v.push_back(Rect(Title(a, "", 0, 2, 0.01f, -2, 22, true), 0, 0.05f, 0.15f, 0.1f));
        v.push_back(Rect(Title(b, "", 1, 4, 0.01f, -3, 22, true), 0, 0.05f, 0.15f, 0.1f));
        break;
    }
    case 6:
    case 7:
    {
        if (W <= 0) break;
        const char* names[2] = {type == 6 ? "suspension pos" : "Tire slip", type == 6 ? "susp vel" : "Tire slide"};
        for (int k = 0; k < 2 * W; ++k)
        {
            // The list holds W wheels of the first quantity, then W of the second: with W 4, k 5
            // is wheel 1 of the second.
            const int i = k / W, j = k % W;
            GraphSpec s = G(256, "graph" + std::to_string(j + 1), j == 0 ? (k >= 14 ? 0.62f : 0.44f) : 0.f);
            if (j == 0) Grid(s, 10, 1, 0.2f, 0.4f);
            // Integer division gives wheels 0 and 1 one alignment and 2 and 3 the next, -2 and -3
            // with W 4; the x factor separates the two of a pair.
            Title(s, j == 1 ? std::string("|  ") + names[i] : "|", j, 2, k % 2 ? 0.04f : 0.f, W / 2 - j / 2 - 4);
            v.push_back(Rect(s, 0, i == 0 ? 0.24f : 0.5f, 0.4f, 0.25f));
        }
        break;
    }
    case 8:
    {
        // The index is b * 4 + c: 0 to 7 are the two plain groups, 8 to 15 the reference ones, and
        // the tire panels follow at 16 and 17.
        const int num[4] = {0, 1, 3, 4};
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < 4; ++c)
            {
                const bool lat = b % 2 == 0, ref = b >= 2;
                GraphSpec s = G(256, std::string("graph") + (lat ? "A" : "B") + std::to_string(num[c]),
                                c == 0 && lat ? 0.4f : 0.f, true);
                if (c == 0)
                {
                    Grid(s, 10, 10, 0.2f, ref ? 0.4f : 0.5f);
                    Title(s, "", lat ? 7 : 15, 2, lat ? 0.7f : 0.f, lat ? 3 : -2);
                }
                else if (c == 1)
                    Title(s, ref ? "Reference" : "Tire forces", 5, 2, 0.3f);
                else if (c == 2)
                    Title(s, "", 5, 2, 0.5f);
                if (ref) s.shown = GraphSpec::Reference;
                v.push_back(Rect(s, ref ? 0.355f : 0.f, 0.41f, 0.35f, 0.5f));
            }
        TirePanels(v);
        break;
    }
    case 9:
    {
        for (int k = 0; k < 2 * W; ++k)
        {
            // With W 4 the second four graphs cover the first four: k 2 and k 6 both land at x 0,
            // y 0.41.
            const bool a = k < W;
            GraphSpec s = G(256, a ? "graphA2" : "graphB2", a ? 0.3f : 0.f, true);
            Title(Grid(s, 6, 6, 0.2f, 0.4f), "", a ? 8 : 16, 2, a ? 1.f : 0.f);
            float x, y;
            if (W == 2)
                x = 0, y = k % 2 ? 0.41f : 0.655f;
            else
                x = k % 2 ? 0.175f : 0.f, y = (k / 2) % 2 ? 0.41f : 0.655f;
            v.push_back(Rect(s, x, y, 0.175f, 0.245f));
        }
        TirePanels(v);
        break;
    }
    case 10:
    {
        const float y[3] = {0.47f, 0.12f, 0.27f}, h[3] = {0.15f, 0.15f, 0.2f};
        for (int k = 0; k < 6; ++k)
        {
            const int d = k % 3, g = k / 3;
            GraphSpec s = G(256, std::string("graph") + (g ? "B" : "A") + std::to_string(d + 2),
                            k < 2 ? 0.4f : k == 2 ? 0.3f : 0.f);
            Grid(s, 4, 1, 0.f, 0.3f);
            if (k == 0) Title(s, "Front, speed", 0, 1);
            if (k == 1) Title(s, "Rear", 1, 2);
            if (k == 2) Title(s, "Center, torque", 2, 1);
            v.push_back(Rect(s, 0, y[d], 0.32f, h[d]));
        }
        break;
    }
    case 11:
        for (int k = 0; k < 12; ++k)
        {
            // All twelve graphs share a rectangle: 0 to 5 use the A materials, 6 to 11 the B ones,
            // and only the A group carries titles.
            const int n = k % 6, g = k / 6;
            GraphSpec s = G(512, std::string("graph") + (g ? "B" : "A") + std::to_string(n), k == 0 ? 0.5f : 0.f, true);
            if (g == 0)
            {
                if (n == 0) Title(Grid(s, 4, 5, 0.f, 0.5f), "", 5, 10, 0.7f);
                if (n == 1) Title(s, "", 7, 10, 0.82f);
                if (n == 2) Title(s, "", 6, 10, 0.92f);
                if (n == 3) Title(s, "Wheel  Torque curves\n2400 Nm", 5, 2);
                if (n == 4) Title(s, "Car Vel.\n250 kmh", 6, 2, 0.86f, 3);
            }
            v.push_back(Rect(s, 0, 0.4f, 0.45f, 0.5f));
        }
        break;
    case 12:
    {
        GraphSpec a = G(512, "graph1", 0.4f, true), b = G(512, "graph4", 0, true);
        Title(Grid(a, 6, 6, 0.f, 0.6f), "Engine Torque  600 Nm", 0, 30);
        // The leading line break puts this title under the one of the first graph.
        Title(b, "\nPower 600 bhp", 3, 2);
        v = {Rect(a, 0, 0.41f, 0.35f, 0.5f), Rect(b, 0, 0.41f, 0.35f, 0.5f)};
        break;
    }
    case 13:
    {
        GraphSpec a = G(160, "graph3", 0.43f), b = G(160, "graph2"), c = G(160, "graph1"), d = G(160, "graph0", 0.3f);
        Title(Grid(a, 4, 1, 0.f, 0.2f), "Rpm 7500", 2, 1);
        Title(b, "\nClutch", 1, 2);
        Title(c, "\n\nLocked", 0, 3);
        Title(Grid(d, 6, 1, 0.f, 0.3f), "Gear", 5, 1);
        v = {Rect(a, 0, 0.34f, 0.36f, 0.27f), Rect(b, 0, 0.34f, 0.36f, 0.27f), Rect(c, 0, 0.34f, 0.36f, 0.27f),
             Rect(d, 0, 0.27f, 0.36f, 0.07f)};
        break;
    }
    default: break;
    }
    return v;
}

void FpsGraphValues(GraphFeed& f, float averageFps, float frameTime)
{
    if (f.Count() < 2) return;
    f.AddVal(0, averageFps / 60.f * 0.5f);
    f.AddVal(1, frameTime > 0.f ? 1.f / frameTime / 60.f * 0.5f : 1.f);
}

void SoundGraphValues(GraphFeed& f, const SoundsInfo& s)
{
    if (f.Count() < 5) return;
    f.SetTitle(0, "Sounds Info\n" + s.reverb);
    f.SetTitle(1, "\nbuf: " + std::to_string(s.prevSlots) + " /" + "1024" + "\n" + "src: " + std::to_string(s.ranked) +
                      " /" + std::to_string(s.hwSources) + "  inst: " + std::to_string(s.instances));
    f.SetTitle(2, "hw: " + vl::IntToStr(s.bound, 2) + " /" + "256");
    if (s.details) f.SetTitle(3, ""), f.SetTitle(4, "");
}

std::string CheckpointsTitle(const CheckpointsInfo& c)
{
    // Counts from the first checkpoint and wraps: in 1, first 3, count 5 gives 3. The second
    // addition and remainder keep the result from going negative, and a negative in or an empty
    // list skips the division.
    const std::string rel = c.in < 0 || c.count <= 0 ? "" : std::to_string(((c.in + c.count - c.first) % c.count + c.count) % c.count);
    std::string t = "\nCheckpoints  #F0F0D0 in " + vl::IntToStr(c.in, 2) + " " + " | " + rel + (c.inStart ? " inSt" : "") +
                    "\n" + " cur " + vl::IntToStr(c.cur, 2) + " next " + vl::IntToStr(c.next, 2) + " all " +
                    vl::IntToStr(c.passed, 2) + "=" + std::to_string(c.count) + " 1st " + std::to_string(c.first) + "\n";
    t += c.trail ? "Trail  #F0D0A0 all " + std::to_string(c.trailPoints) + " id " + std::to_string(c.trailCur)
                 : std::string("No trail");
    return t;
}

void PaceGraphValues(GraphFeed& f, const PaceInfo* pace, const CheckpointsInfo& chk)
{
    if (f.Count() < 2) return;
    // Without pace data the old title stays, while the checkpoint text is still renewed.
    if (pace)
        f.SetTitle(0, "Pacenotes\n#E0F0FF cur " + std::to_string(pace->cur) + "  all " + std::to_string(pace->count) +
                          "  st " + std::to_string(pace->start));
    f.SetTitle(1, CheckpointsTitle(chk));
}

// Builds the views under the lock, so a feeder finds either an empty set or a finished one. An
// existing set is left as it is, whatever its type: changing the type needs Destroy first.
void GraphSet::Create(int t, int wheels, const Settings& set, Ogre::SceneManager* mgr, Ogre::RenderWindow* win,
                      MyGUI::Gui* gui)
{
    std::lock_guard<std::mutex> g(lock);
    LogO("C--- Create Graphs");
    if (!graphs.empty()) return;
    type = t;
    specs = GraphSpecs(t, wheels);
    for (const GraphSpec& s : specs)
    {
        auto v = std::make_unique<GraphView>(mgr, win, gui);
        v->Create(s.count, s.material, s.back, s.manual);
        if (s.gridRows > 0 || s.gridCols > 0) v->CreateGrid(s.gridRows, s.gridCols, s.grey, s.gridAlpha);
        if (s.title) v->CreateTitle(s.text, int8_t(s.colour), s.xFactor, int8_t(s.align), s.font, s.lines, s.shadow);
        v->SetSize(s.x, s.y, s.w, s.h);
        graphs.push_back(std::move(v));
    }
    // Both lists match graphs in length, which lets SetTitle and Update use one index without
    // further checks.
    pending.assign(graphs.size(), std::string());
    hasPending.assign(graphs.size(), 0);
    LogO("C--- Create Graphs done");
    // SetVisible would lock the mutex a second time here, and it is not recursive.
    ApplyVisible(set.graphs, set.te_reference, set.sounds_info);
}

void GraphSet::SetVisible(bool on, bool reference, bool soundInfo)
{
    std::lock_guard<std::mutex> g(lock);
    ApplyVisible(on, reference, soundInfo);
}

// Expects the caller to hold the lock. A reference or sound panel needs its own switch as well as
// on.
void GraphSet::ApplyVisible(bool on, bool reference, bool soundInfo)
{
    for (size_t i = 0; i < graphs.size(); ++i)
    {
        const GraphSpec::Shown s = specs[i].shown;
        graphs[i]->SetVisible(on && (s != GraphSpec::Reference || reference) && (s != GraphSpec::SoundInfo || soundInfo));
    }
}

void GraphSet::Destroy()
{
    std::lock_guard<std::mutex> g(lock);
    LogO("D--- destroy Graphs");
    for (auto& v : graphs) v->Destroy();
    graphs.clear();
    specs.clear();
    pending.clear();
    hasPending.clear();
    type = -1;
}

// Hands stored titles to the views before updating them; of several titles set since the last call
// only the newest is shown.
void GraphSet::Update()
{
    std::lock_guard<std::mutex> g(lock);
    for (size_t i = 0; i < graphs.size(); ++i)
    {
        if (hasPending[i])
        {
            graphs[i]->UpdTitle(pending[i]);
            hasPending[i] = 0;
        }
        graphs[i]->Update();
    }
}

bool GraphSet::Empty() const
{
    std::lock_guard<std::mutex> g(lock);
    return graphs.empty();
}

// Returns with the mutex held on success, and the caller must release it after feeding. Until then
// it must not call a method that locks again, such as Update or Empty, or it would deadlock. For
// an empty set the mutex is freed here and null comes back, so there is nothing to release.
GraphFeed* GraphSet::Lock()
{
    lock.lock();
    if (!graphs.empty()) return this;
    lock.unlock();
    return nullptr;
}

// Takes no lock itself and relies on the one held since Lock; an index without a graph is ignored.
void GraphSet::AddVal(int g, float v)
{
    if (g >= 0 && g < int(graphs.size())) graphs[size_t(g)]->AddVal(v);
}

void GraphSet::SetUpdate(int g)
{
    if (g >= 0 && g < int(graphs.size())) graphs[size_t(g)]->SetUpdate();
}

void GraphSet::SetTitle(int g, const std::string& text)
{
    if (g < 0 || g >= int(graphs.size())) return;
    pending[size_t(g)] = text;
    // A separate flag lets an empty text count as a title, as when the sound texts are cleared.
    hasPending[size_t(g)] = 1;
}
