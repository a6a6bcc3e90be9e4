/*
 * Keeps a ring of samples and draws it as a line in a unit square, which a scene node stretches
 * over the graph's part of the window. Create comes first, as it sizes the ring and makes the
 * node; CreateGrid and CreateTitle follow, then SetSize, which needs the title's alignment. From
 * then on AddVal fills the ring and Update rebuilds the line from it. The title is a GUI widget
 * outside the node, so it is placed, shown and destroyed separately.
 */
#include "game/hud/HudGraphView.h"
#include "common/ColourTables.h"
#include "common/HudRenderable.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include <MyGUI.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <array>
#include <atomic>
#include <cmath>

namespace
{
constexpr uint32_t Flags = vl::render::HudVisibilityFlag;
std::atomic<int> titleCounter{0};
} // namespace

GraphColour GraphColourAt(int i)
{
    // The second modulo brings negative indices into range: -1 gives -1 + 21 = 20, while 22 gives
    // 1.
    const MyGUI::Colour& c = GraphTitleColours[size_t(((i % 21) + 21) % 21)];
    return {c.red, c.green, c.blue};
}

GraphView::GraphView(Ogre::SceneManager* mgr, Ogre::RenderWindow* win, MyGUI::Gui* g)
    : sceneManager(mgr), window(win), gui(g)
{
}

GraphView::~GraphView() { Destroy(); }

void GraphView::Create(int count, const std::string& material, float backAlpha, bool manual)
{
    // Even a negative count leaves one sample, so after Create the modulo in Ordered has a divisor
    // above zero.
    values.assign(size_t(std::max(count, 0)) + 1, 0.f);
    index = 0;
    // A manual graph starts with an update pending, so its first Update draws it without a
    // SetUpdate call.
    manualUpdate = updatePending = manual;
    if (!sceneManager) return;
    node = sceneManager->getRootSceneNode()->createChildSceneNode();
    // Queues 221, 222 and 223 stack background, grid and line in that order. The line is not
    // attached here but in Update, once it has points.
    if (count > 1)
        line = new HudRenderable(material, sceneManager, HudRenderable::LineStrip, false, false, Flags,
                                 vl::render::RenderQueue(223), int(values.size()), false);
    if (backAlpha > 0.01f)
    {
        background = new HudRenderable("graphBack", sceneManager, HudRenderable::Quads, false, true, Flags,
                                       vl::render::RenderQueue(221), 1, false);
        background->begin();
        const float p[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (const auto& v : p) background->position(v[0], v[1], 0), background->colour(0, 0, 0, backAlpha);
        background->end();
        node->attachObject(background);
    }
}

std::vector<float> GraphView::GridLines(int rows, int cols)
{
    std::vector<float> l;
    if (rows >= 1)
        for (int k = 0; k <= rows; ++k)
        {
            // Both edges get a line: rows = 4 gives five, at 0, 0.25, 0.5, 0.75 and 1.
            const float y = float(k) / float(rows);
            l.insert(l.end(), {0.f, y, 1.f, y});
        }
    if (cols >= 1)
        for (int k = 0; k <= cols; ++k)
        {
            const float x = float(k) / float(cols);
            l.insert(l.end(), {x, 0.f, x, 1.f});
        }
    return l;
}

void GraphView::CreateGrid(int rows, int cols, float grey, float alpha)
{
    if (!node || (rows < 1 && cols < 1)) return;
    const std::vector<float> l = GridLines(rows, cols);
    grid = new HudRenderable("graphGrid", sceneManager, HudRenderable::LineList, false, true, Flags,
                             vl::render::RenderQueue(222), int(l.size() / 4), false);
    // The root lifts faint alphas: 0.25 is drawn as 0.5.
    const float a = std::sqrt(alpha);
    grid->begin();
    for (size_t i = 0; i < l.size(); i += 2)
        grid->position(l[i], l[i + 1], 0), grid->colour(grey, grey, grey, a);
    grid->end();
    node->attachObject(grid);
}

void GraphView::CreateTitle(const std::string& text, int8_t colour, float xFactor, int8_t align, int fontHeight,
                            int lines, bool shadow)
{
    if (!gui) return;
    const std::string name = "GrTx" + std::to_string(++titleCounter);
    titleXFactor = xFactor, lineHeight = fontHeight, titleAlign = align;
    title = gui->createWidget<MyGUI::TextBox>("TextBox", MyGUI::IntCoord(100, 100, 360, lines * fontHeight + 20),
                                              MyGUI::Align::Center, "Back", name);
    if (shadow)
    {
        title->setTextShadow(true);
        title->setTextShadowColour(MyGUI::Colour::Black);
    }
    title->setFontHeight(fontHeight);
    const GraphColour c = GraphColourAt(colour);
    title->setTextColour(MyGUI::Colour(c.r, c.g, c.b));
    title->setCaption(text);
    title->setVisible(true);
}

int GraphView::TitleTop(int8_t align, float y, float h, int windowHeight, int lh)
{
    // T and B are the graph's top and bottom edges in pixels from the window's top, moved by a 20
    // pixel margin. With a 1080 high window, y = h = 0.25 and lh = 24: G = 1100, T = 550, B = 825,
    // so align -3 gives 574, -1 gives 526 and 2 gives 801.
    const float G = float(windowHeight + 20), T = G - G * (y + h), B = G - G * y;
    switch (align)
    {
    case -3: return int(T + float(lh));
    case -2:
    case 0: return int(T);
    case -1: return int(T - float(lh));
    case 1: return int(B);
    case 2: return int(B - float(lh));
    case 3: return int(B - 2.f * float(lh));
    default: return -1;
    }
}

void GraphView::SetSize(float x, float y, float w, float h)
{
    if (!node) return;
    // Window fractions 0..1 become -1..1, a span of 2, hence the doubled scale: w = 0.4 is 0.8
    // wide.
    node->setPosition(2.f * x - 1.f, 2.f * y - 1.f, 0.f);
    node->setScale(2.f * w, 2.f * h, 1.f);
    if (!title || !window) return;
    if (titleAlign < -3 || titleAlign > 3) return; // left where CreateTitle put it
    const int top = TitleTop(titleAlign, y, h, int(window->getHeight()), lineHeight);
    title->setPosition(int((w * titleXFactor + x) * float(window->getWidth())), top);
}

void GraphView::SetVisible(bool visible)
{
    if (node) node->setVisible(visible);
    if (title) title->setVisible(visible);
}

void GraphView::AddVal(float v)
{
    if (values.empty()) return;
    values[size_t(index)] = v;
    // After the step, index is at the oldest sample, the next to be overwritten and the one
    // Ordered(0) reads.
    if (++index >= int(values.size())) index = 0;
}

void GraphView::SetUpdate() { updatePending = true; }

void GraphView::Update()
{
    if (!node || !line || (manualUpdate && !updatePending)) return;
    updatePending = false;
    const int n = int(values.size());
    const float step = 1.f / float(n);
    line->begin();
    // Points are 1 / n apart from x = 0, so four samples lie at 0, 0.25, 0.5 and 0.75.
    for (int k = 0; k < n; ++k) line->position(float(k) * step, Ordered(k), 0.f);
    line->end();
    if (!lineAttached)
    {
        node->attachObject(line);
        lineAttached = true;
    }
}

void GraphView::UpdTitle(const std::string& text)
{
    if (title) title->setCaption(text);
}

void GraphView::Destroy()
{
    updatePending = false;
    if (gui && title) gui->destroyWidget(title);
    title = nullptr;
    // Destroying the node detaches the renderables but does not free them, so they are deleted
    // after it. The nulled pointers make a repeated Destroy do nothing more.
    if (node && sceneManager) sceneManager->destroySceneNode(node);
    node = nullptr;
    delete line;
    delete background;
    delete grid;
    line = background = grid = nullptr;
    lineAttached = false;
}
