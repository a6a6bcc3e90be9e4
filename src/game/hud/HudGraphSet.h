#pragma once
#include "game/hud/HudGraphView.h"
#include "common/GraphFeed.h"
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Settings;

// How one graph of a debug graph type is built and placed.
struct GraphSpec
{
    int count = 256;
    std::string material;
    float back = 0;
    bool manual = false;
    int gridRows = 0, gridCols = 0;
    float grey = 0, gridAlpha = 0;
    bool title = false;
    std::string text;
    int colour = 0;
    float xFactor = 0;
    int align = -2, font = 24, lines = 1;
    bool shadow = false;
    float x = 0, y = 0, w = 0.4f, h = 0.3f;
    enum Shown
    {
        Always,
        SoundInfo,
        Reference
    } shown = Always; // besides the graphs switch
};
// The graphs of a type (0..13) for a car of `wheels` wheels; other types: none.
std::vector<GraphSpec> GraphSpecs(int type, int wheels);

// The frame-rate graph's samples: 60 fps is the middle line, 120 the top.
void FpsGraphValues(GraphFeed& f, float averageFps, float frameTime);

// What the sound graphs (type 4) tell of the sound system.
struct SoundsInfo
{
    std::string reverb;
    int prevSlots = 0, ranked = 0, hwSources = 0, instances = 0, bound = 0;
    bool details = false; // the sound-info setting: the two lists below
};
void SoundGraphValues(GraphFeed& f, const SoundsInfo& s);

// What the pace notes and checkpoints graphs (type 5) tell of the first car.
struct CheckpointsInfo
{
    int in = -1, cur = -1, next = 0, passed = 0, count = 0, first = 0;
    bool inStart = false;
    bool trail = false;
    int trailPoints = 0, trailCur = 0;
};
struct PaceInfo
{
    int cur = 0, count = 0, start = 0;
};
// Titles of type 5: the pace notes' (null: none for the player) and the checkpoints'.
void PaceGraphValues(GraphFeed& f, const PaceInfo* pace, const CheckpointsInfo& chk);
std::string CheckpointsTitle(const CheckpointsInfo& c);

// The debug graphs of one type over the race. Fed by the main thread and by
// the simulation thread through its lock; drawn on the main thread only.
class GraphSet : public GraphSink, private GraphFeed
{
public:
    ~GraphSet() override { Destroy(); }
    void Create(int type, int wheels, const Settings& set, Ogre::SceneManager* mgr, Ogre::RenderWindow* win,
                MyGUI::Gui* gui); // nothing when a set exists
    void Destroy();
    void Update(); // pending titles, then the lines
    void SetVisible(bool graphsOn, bool reference, bool soundInfo);
    bool Empty() const;
    int Type() const { return type; }
    GraphView* At(int i) { return graphs.at(size_t(i)).get(); } // main thread, tests

private:
    void ApplyVisible(bool graphsOn, bool reference, bool soundInfo);
    GraphFeed* Lock() override;
    void Unlock() override { lock.unlock(); }
    int Count() const override { return int(graphs.size()); }
    void AddVal(int g, float v) override;
    void SetUpdate(int g) override;
    void SetTitle(int g, const std::string& text) override;

    mutable std::mutex lock;
    std::vector<std::unique_ptr<GraphView>> graphs;
    std::vector<GraphSpec> specs;
    std::vector<std::string> pending;
    std::vector<char> hasPending;
    int type = -1;
};
