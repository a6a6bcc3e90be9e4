// Developer aids over the race: the first car's simulation data in four
// columns, the surfaces under its wheels, the profiler summary and a line
// drawing of each wheel's tire forces.
#include "game/hud/Hud.h"
#include "common/HudRenderable.h"
#include "common/profiler/QuickProf.h"
#include "common/settings/Settings.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include <MyGUI.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

using namespace MyGUI;

namespace
{
TextBox* DebugText(Gui* gui, int x, int y, int w, int h)
{
    TextBox* t = gui->createWidget<TextBox>("TextBox", IntCoord(x, y, w, h), Align::Left, "Back", "");
    t->setNeedMouseFocus(false); // shown only: the menus under it keep their clicks
    t->setFontName("hud.fps");
    t->setTextShadow(true);
    t->setTextColour(Colour(0.95f, 0.95f, 1.0f));
    t->setTextShadowColour(Colour::Black);
    return t;
}
} // namespace

// Makes the line drawings only if they are switched on, but the text boxes in any case, so the
// later methods have to test for missing drawings.
void CHud::CreateDebugTexts()
{
    if (pSet->car_tirevis)
        for (int i = 0; i < 4; ++i)
        {
            tireVisRend[size_t(i)] =
                new HudRenderable("hud/line", mgr, HudRenderable::LineList, false, true,
                                  vl::render::HudVisibilityFlag, vl::render::RenderQueue(221), 69, false);
            Ogre::SceneNode* n = mgr->getRootSceneNode()->createChildSceneNode();
            const float sx = i % 2 ? 1.f : -1.f, sy = i < 2 ? 1.f : -1.f; // front above, left wheels left
            // Wheel 0 lands at -0.83, -0.38 and wheel 3 at -0.57, -0.82.
            n->setPosition(sx * 0.13f - 0.7f, sy * 0.22f - 0.6f, 0.f);
            n->setScale(0.06f, 0.06f * Aspect(), 1.f);
            n->attachObject(tireVisRend[size_t(i)]);
            tireVisNode[size_t(i)] = n;
        }
    for (int k = 0; k < 4; ++k) carDbgText[size_t(k)] = DebugText(gui, 270 * k, 80, 600, 1100);
    surfDbgText = DebugText(gui, 20, 280, 800, 300);
    profText = DebugText(gui, 280, 80, 400, 300);
    bltProfText = DebugText(gui, 320, 80, 1400, 1000);
    // Differs from a setting of 0 or 1, so the first update colours the new boxes.
    lastDbgColour = -2;
    dbgTextWasOn = false;
}

// Clears each pointer after its object is gone, so a second call finds nothing left to destroy.
void CHud::DestroyDebugTexts()
{
    for (TextBox*& t : carDbgText)
    {
        if (t && gui) gui->destroyWidget(t);
        t = nullptr;
    }
    // Works on the addresses of the members, since setting a copied pointer to null would leave
    // the member dangling.
    for (TextBox** t : {&surfDbgText, &profText, &bltProfText})
    {
        if (*t && gui) gui->destroyWidget(*t);
        *t = nullptr;
    }
    for (int i = 0; i < 4; ++i)
    {
        // The node goes first: its destruction detaches the renderable but does not delete it, so
        // that is done by hand.
        if (tireVisNode[size_t(i)]) mgr->destroySceneNode(tireVisNode[size_t(i)]);
        delete tireVisRend[size_t(i)];
        tireVisNode[size_t(i)] = nullptr, tireVisRend[size_t(i)] = nullptr;
    }
}

void CHud::ShowDebugTexts()
{
    for (TextBox* t : carDbgText)
        if (t) t->setVisible(pSet->car_dbgtxt);
    if (surfDbgText) surfDbgText->setVisible(pSet->car_dbgsurf);
    if (profText) profText->setVisible(pSet->profilerTxt);
    if (bltProfText) bltProfText->setVisible(pSet->bulletProfilerTxt);
}

void CHud::UpdateDebugTexts()
{
    const HudDebug& d = race.debug;
    // Recolouring is done only when the setting differs from the one applied last.
    if (pSet->car_dbgtxtclr != lastDbgColour)
    {
        lastDbgColour = pSet->car_dbgtxtclr;
        const bool light = lastDbgColour != 0;
        for (TextBox* t : carDbgText)
            if (t)
            {
                t->setTextColour(light ? Colour::White : Colour::Black);
                t->setTextShadowColour(light ? Colour::Black : Colour(0.5f, 0.5f, 0.5f));
            }
    }
    // The four boxes are created and cleared together, so testing the first covers them all.
    if (d.hasCar && carDbgText[0])
    {
        if (pSet->car_dbgtxt)
            for (size_t c = 0; c < 4; ++c) carDbgText[c]->setCaption(d.carText[c]);
        else if (dbgTextWasOn)
            for (TextBox* t : carDbgText) t->setCaption("");
        // Remembers the state so that switching the text off clears the captions once, not on
        // every frame.
        dbgTextWasOn = pSet->car_dbgtxt;
    }
    if (pSet->profilerTxt && profText)
    {
        QuickProf::Instance().EndCycle();
        // The cycle ends on each update, but the summary is rebuilt only on every eleventh one.
        if (++profCalls >= 11)
        {
            profCalls = 0;
            profText->setCaption(QuickProf::Instance().AverageSummaryText(1));
        }
    }
    if (d.hasCar && pSet->car_dbgsurf && surfDbgText) surfDbgText->setCaption(d.surfText);
    // The drawings may be missing if the setting was off at creation, hence the pointer test.
    if (d.hasCar && tireVisRend[0] && pSet->car_tirevis)
        for (int w = 0; w < std::min(d.wheels, 4); ++w)
        {
            HudRenderable* r = tireVisRend[size_t(w)];
            // The lines are rebuilt on each update, two vertices apiece as the line list expects.
            r->begin();
            for (const HudLine& l : TireVisLines(d.tires[size_t(w)], pSet->tc_r, pSet->tc_xr))
            {
                r->position(l.x0, l.y0, 0.f), r->colour(l.colour);
                r->position(l.x1, l.y1, 0.f), r->colour(l.colour);
            }
            r->end();
        }
}
