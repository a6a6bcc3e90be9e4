#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class RenderWindow;
} // namespace Ogre
namespace MyGUI
{
class Gui;
class TextBox;
} // namespace MyGUI
class HudRenderable;

// One debug graph over the 3D view: a ring of samples drawn as a line strip,
// oldest on the left, over an optional background and grid, with a title.
// Samples are graph units: 0 the bottom edge, 1 the top. The rectangle is in
// window fractions, x from the left and y from the bottom. Any missing part
// (renderer, window, GUI) is skipped quietly; the ring works without them.
class GraphView
{
public:
    GraphView(Ogre::SceneManager* sceneManager, Ogre::RenderWindow* window, MyGUI::Gui* gui);
    ~GraphView();
    GraphView(const GraphView&) = delete;
    GraphView& operator=(const GraphView&) = delete;

    // count + 1 samples; count 1 makes a text panel (no line); alpha <= 0.01: no background.
    void Create(int count, const std::string& material, float backAlpha, bool manualUpdate = false);
    void CreateGrid(int rows, int cols, float grey, float alpha);
    void CreateTitle(const std::string& text, int8_t colour, float xFactor, int8_t align, int fontHeight,
                     int lines, bool shadow);
    void SetSize(float x, float y, float w, float h);
    void SetVisible(bool visible);

    void AddVal(float v);  // any thread, under the owner's lock
    void SetUpdate();      // manual graphs: draw at the next Update
    void Update();         // main thread: the line from the ring
    void UpdTitle(const std::string& text);
    void Destroy();

    //  state, for the owner and tests
    int Size() const { return int(values.size()); }
    int Index() const { return index; }
    float Ordered(int k) const { return values[size_t((index + k) % int(values.size()))]; } // 0: oldest
    bool UpdatePending() const { return updatePending; }
    bool HasLine() const { return line != nullptr; }
    bool HasBackground() const { return background != nullptr; }
    MyGUI::TextBox* Title() const { return title; }
    // Where a title goes for a window of height H: its top edge, or -1 when align leaves it.
    static int TitleTop(int8_t align, float y, float h, int windowHeight, int lineHeight);
    // Grid lines: horizontal ones at k / rows first, then vertical ones; (x0, y0, x1, y1) each.
    static std::vector<float> GridLines(int rows, int cols);

private:
    std::vector<float> values;
    int index = 0;
    bool manualUpdate = false, updatePending = false, lineAttached = false;
    Ogre::SceneManager* sceneManager;
    Ogre::RenderWindow* window;
    MyGUI::Gui* gui;
    HudRenderable* line = nullptr;
    HudRenderable* background = nullptr;
    HudRenderable* grid = nullptr;
    Ogre::SceneNode* node = nullptr;
    MyGUI::TextBox* title = nullptr;
    float titleXFactor = 0;
    int lineHeight = 0;
    int8_t titleAlign = -2;
};

// The 21 title colours of the graphs (r, g, b).
struct GraphColour
{
    float r, g, b;
};
GraphColour GraphColourAt(int index); // index modulo 21
