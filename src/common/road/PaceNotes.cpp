// Pace notes on screen: billboards of the notes near the car, speed texts of the jumps.
#include "common/road/PaceNotes.h"
#include "common/HudRenderable.h"
#include "common/settings/Settings.h"
#include "render/RenderQueue.h"
#include <MyGUI_Gui.h>
#include <MyGUI_TextBox.h>
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <algorithm>
#include <cassert>
#include <cstdio>

// The settings are read anew on each call of look, so changes show without a new object, and s
// must live as long as this one. A null s gives the defaults of PaceLook; fields not assigned here
// keep theirs in either case.
PaceNotes::PaceNotes(const Settings* s)
    : look([s] {
          PaceLook l;
          if (!s) return l;
          l.show = s->pace_show, l.next = s->pace_next, l.mph = s->show_mph, l.track = s->game.track;
          l.dist = s->pace_dist, l.size = s->pace_size, l.nearMul = s->pace_near, l.alpha = s->pace_alpha;
          return l;
      })
{
}

PaceNotes::PaceNotes(std::function<PaceLook()> l) : look(std::move(l)) {}

// Destroy still uses gui for the texts and sceneMgr for the node, so both must outlive this
// object.
PaceNotes::~PaceNotes() { PaceNotes::Destroy(); }

// Only stores the pointers and creates nothing. With a null gui CreateText makes no widget, and
// with a null mgr CreateRenderable makes no node.
void PaceNotes::Setup(Ogre::SceneManager* mgr, Ogre::Camera* cam, const RoadTerrain* ter, MyGUI::Gui* g,
                      Ogre::RenderWindow* win)
{
    sceneMgr = mgr, camera = cam, terrain = ter, gui = g, window = win;
}

uint32_t PaceNotes::ViewFlags(int player)
{
    // One separate bit per player; numbers outside 0..5 are clamped, so player 7 shares the bit of
    // player 5.
    static const uint32_t flags[6] = {0x1000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000};
    return flags[std::clamp(player, 0, 5)];
}

void PaceNotes::CreateText(PaceNote& n)
{
    // Counts every call, with or without a text, and so keeps the widget names distinct until
    // Destroy restarts it.
    ++textCounter;
    if (!n.hasText || !gui) return;
    auto* t = gui->createWidget<MyGUI::TextBox>("TextBox", 100, 100, 120, 64, MyGUI::Align::Center, "Back",
                                                "jvel" + std::to_string(textCounter));
    t->setVisible(false);
    t->setFontHeight(34);
    t->setTextShadow(true);
    t->setTextShadowColour(MyGUI::Colour::Black);
    n.text = t;
}

std::string PaceNotes::SpeedText(float vel, bool mph)
{
    if (!(vel > 0.f)) return std::string();
    char buf[32];
    // From m/s: 20 gives " 72" in km/h or " 45" in mph, padded to three places.
    std::snprintf(buf, sizeof buf, "%3.0f", vel * (mph ? 2.2369363f : 3.6f));
    return buf;
}

void PaceNotes::UpdateText(PaceNote& n)
{
    if (!n.text || !(n.vel > 0.f)) return;
    n.text->setCaption(SpeedText(n.vel, Look().mph));
    for (PaceNote& u : used) // a copy shares the widget, keep its speed too
        if (u.text == n.text) u.vel = n.vel;
}

void PaceNotes::CreateRenderable()
{
    const PaceLook l = Look();
    // By camera any note may show, so there is room for all of them; otherwise next is limited to
    // 0 up to the number of notes.
    maxQuads = l.byCamera ? int(notes.size()) : std::max(0, std::min(l.next, int(notes.size())));
    if (!sceneMgr) return;
    rend = new HudRenderable("pacenote", sceneMgr, HudRenderable::Quads, true, true, ViewFlags(player),
                             vl::render::RenderQueue(220), maxQuads, true);
    static int made = 0; // named, so that a cleared scene can be told from a live node
    nodeName = "PaceNotes" + std::to_string(++made);
    node = sceneMgr->getRootSceneNode()->createChildSceneNode(nodeName);
    node->attachObject(rend);
}

bool PaceNotes::InWindow(int i, int c) const
{
    // The second test in each return wraps round the end of the lap. With N 4, T 10, c 8 and
    // nothing behind, driving forward gives 8, 9, 0 and 1; backward from c 1 gives 1, 0, 9 and 8.
    const int N = Look().next, T = count, b = behind ? 1 : 0;
    if (dir >= 1) return (c - b <= i && i <= c + N) || i < c + N - T;
    return (c - N <= i && i <= c + b) || i > T - N + c;
}

void PaceNotes::UpdateWindow(const Ogre::Vector3& pos)
{
    const PaceLook l = Look();
    const bool show = l.show;
    const float D = l.dist;
    for (int i = 0; i < int(used.size()); ++i)
    {
        PaceNote& n = used[size_t(i)];
        bool vis = false;
        if (l.byCamera)
            vis = show && n.level <= l.maxLevel && n.pos.squaredDistance(pos) < D * D;
        else if (InWindow(i, iCur))
        {
            const float d2 = n.pos.squaredDistance(pos);
            vis = show && d2 < D * D;
            // Closer than 9 units to another note of the window. This is tested even when notes
            // are switched off, so the place on the road is not lost, and the notes after i in
            // this pass already use the new iCur.
            if (d2 < 81.f && i != iCur) iCur = i; // passed by: the window moves on
        }
        if (n.text) UpdateTxt(n, vis);
        n.visible = vis;
    }
}

void PaceNotes::UpdateVisibility(const Ogre::Vector3& pos, bool hide)
{
    if (!camera) return;
    // Runs ahead of the rend check, so the window and the speed texts are kept up without a
    // renderable too.
    UpdateWindow(pos);
    if (!rend) return;
    const PaceLook l = Look();
    const bool show = !hide && l.show;
    if (show)
    {
        // Half the size, because the corners lie at -1 and 1 from the centre. The camera's own
        // right and up axes turn the quads to face it.
        const float s = l.size * 0.5f;
        const Ogre::Vector3 right = camera->getDerivedRight() * s, up = camera->getDerivedUp() * s;
        rend->begin();
        // More notes can be visible than maxQuads, the number the renderable was made for, so the
        // rest are left out.
        int quads = 0;
        for (const PaceNote& n : used)
            if (n.visible && quads < maxQuads)
            {
                UpdateNoteVerts(n, right, up, l);
                ++quads;
            }
        rend->end();
    }
    node->setVisible(show, true);
}

float PaceNotes::NoteAlpha(float camDist, float nearMul, float alphaMul, float noteAlpha)
{
    // The lower limit prevents a division by zero. With nearMul 1 a note is invisible up to a
    // distance of 5, has 0.6 of its alpha at 25 and all of it from about 38.3; a larger nearMul
    // brings the fade closer.
    const float nr = std::max(nearMul, 0.001f);
    return std::min(std::max(camDist - 5.f / nr, 0.f) * nr * 0.03f, 1.f) * alphaMul * noteAlpha;
}

void PaceNotes::UpdateNoteVerts(const PaceNote& n, const Ogre::Vector3& right, const Ogre::Vector3& up,
                                const PaceLook& l)
{
    const float a = NoteAlpha(camera->getDerivedPosition().distance(n.pos), l.nearMul, l.alpha, n.clr.a);
    // Swapping left and right mirrors the picture for a flip of 0 or less.
    const float uL = n.flip > 0.f ? n.u : n.u + PaceNote::Cell, uR = n.flip > 0.f ? n.u + PaceNote::Cell : n.u;
    const float vT = n.v, vB = n.v + PaceNote::Cell;
    const struct
    {
        float h, w, u, v;
    } corner[4] = {{-1.f, 1.f, uL, vT}, {1.f, 1.f, uR, vT}, {-1.f, -1.f, uL, vB}, {1.f, -1.f, uR, vB}};
    for (const auto& c : corner)
    {
        const Ogre::Vector3 p = n.pos + right * (c.h * n.size.x) + up * (c.w * n.size.y);
        rend->position(p.x, p.y, p.z);
        rend->texUV(c.u, c.v);
        rend->colour(n.clr.r, n.clr.g, n.clr.b, a);
    }
}

Ogre::ColourValue PaceNotes::SpeedColour(float carVel, float vel)
{
    // Reaches its limits at a difference of about 8.3. A car that much too slow gives hue 0, red;
    // an equal speed gives 0.3, green; just above that the hue goes on from 0.4, and at the upper
    // limit saturation is 0, which is white.
    const float d = std::clamp((carVel - vel) * 0.12f, -1.f, 1.f);
    const float h = d <= 0.f ? d * 0.3f + 0.3f : d * 0.2f + 0.4f;
    const float s = d <= 0.f ? d * 0.3f + 1.f : 1.f - d;
    Ogre::ColourValue c;
    c.setHSB(h, s, 1.f);
    c.a = 1.f;
    return c;
}

void PaceNotes::UpdateTxt(PaceNote& n, bool visible)
{
    assert(n.text);
    if (!visible || !camera || !window || !camera->isVisible(n.pos))
    {
        n.text->setVisible(false);
        return;
    }
    // Ogre's matrix product divides by w, so x and y run from -1 to 1 across the view.
    const Ogre::Vector3 p = camera->getProjectionMatrix() * (camera->getViewMatrix() * n.pos);
    // In a split screen the text goes beside the note in its own view, not in the whole window.
    const Ogre::Viewport* vp = camera->getViewport();
    const float L = vp ? float(vp->getActualLeft()) : 0.f, T = vp ? float(vp->getActualTop()) : 0.f;
    const float W = vp ? float(vp->getActualWidth()) : float(window->getWidth());
    const float H = vp ? float(vp->getActualHeight()) : float(window->getHeight());
    // Screen y counts downwards, hence the minus. The centre of a 1920 x 1080 view at the origin
    // gives 1000, 524: 40 to the right of the note and 16 up.
    n.text->setPosition(int(L + W * (p.x * 0.5f + 0.5f) + 40.f), int(T + H * (0.5f - p.y * 0.5f) - 16.f));
    n.text->setVisible(true);
    const Ogre::ColourValue c = SpeedColour(carVel, n.vel);
    n.text->setTextColour(MyGUI::Colour(c.r, c.g, c.b, 1.f));
}

void PaceNotes::Destroy()
{
    for (PaceNote& n : notes)
    {
        // Widgets are destroyed through notes alone, since the copies in used point to the same
        // ones and would destroy them twice.
        if (n.text && gui) gui->destroyWidget(n.text);
        n.text = nullptr;
    }
    used.clear();
    notes.clear();
    textCounter = 0;
    // A cleared scene has already destroyed the node and left the pointer dangling, so the scene
    // is asked by name before the pointer is used.
    if (node && sceneMgr && !nodeName.empty() && sceneMgr->hasSceneNode(nodeName)) sceneMgr->destroySceneNode(node);
    node = nullptr;
    nodeName.clear();
    delete rend;
    rend = nullptr;
}
