// Where each HUD part of every player ends up, in window pixels: written to the log
// once after each layout, so a look at a window size (or a test) sees what covers what.
#include "game/hud/Hud.h"
#include "game/hud/HudGauges.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>
#include <sstream>

namespace
{
// The box of a text's letters in its widget: its size, placed by the text alignment.
MyGUI::IntCoord LettersOf(const MyGUI::TextBox& t)
{
    const MyGUI::IntSize s = t.getTextSize(), w = t.getSize();
    const MyGUI::Align a = t.getTextAlign();
    const int x = a.isLeft() ? 0 : a.isRight() ? w.width - s.width : (w.width - s.width) / 2;
    const int y = a.isTop() ? 0 : a.isBottom() ? w.height - s.height : (w.height - s.height) / 2;
    return {x, y, s.width, s.height};
}

struct RectLine
{
    int player;

    void Put(const char* role, const std::string& name, int x, int y, int w, int h, bool shown)
    {
        std::ostringstream out;
        out << "HUD part " << player << ' ' << role << ' ' << (name.empty() ? "-" : name) << ' ' << x << ' ' << y
            << ' ' << w << ' ' << h << ' ' << (shown ? "shown" : "hidden");
        LogO(out.str());
    }
    // The widget's own box; for a text box also the box of its letters ("<role>:text").
    void Widget(const char* role, const MyGUI::Widget* w)
    {
        if (!w) return;
        const MyGUI::IntCoord c = w->getAbsoluteCoord();
        const bool shown = w->getInheritedVisible();
        Put(role, w->getName(), c.left, c.top, c.width, c.height, shown);
        const auto* t = dynamic_cast<const MyGUI::TextBox*>(w);
        if (!t || t->getCaption().empty()) return;
        MyGUI::IntCoord r = LettersOf(*t);
        // Leading empty lines hold no letters (a column's first line left for a title).
        const std::string text = t->getCaption().asUTF8();
        const int empty = int(text.find_first_not_of('\n'));
        if (empty > 0) r.top += empty * t->getFontHeight(), r.height -= empty * t->getFontHeight();
        Put((std::string(role) + ":text").c_str(), w->getName(), c.left + r.left, c.top + r.top, r.width, r.height,
            shown);
    }
    // A dial face or the map: a square around a centre in -1..1 window space (y up).
    void Square(const char* role, float cx, float cy, float halfX, int W, int H, bool shown)
    {
        const float px = (cx + 1.f) * 0.5f * float(W), py = (1.f - cy) * 0.5f * float(H);
        const float r = halfX * 0.5f * float(W); // x and y scale alike on the window
        Put(role, role, int(px - r), int(py - r), int(2.f * r), int(2.f * r), shown);
    }
};
} // namespace

void CHud::LogRects() const
{
    if (!Created()) return;
    LogO("HUD layout  window " + std::to_string(winW) + " x " + std::to_string(winH));
    for (int i = 0; i < int(huds.size()); ++i)
    {
        const PlayerHud& h = huds[size_t(i)];
        if (!h.root) continue;
        RectLine l{i};
        const HudPlayerLayout& g = h.layout;
        l.Put("view", h.root->getName(), g.origin.x, g.origin.y, g.size.w, g.size.h, h.root->getVisible());
        const bool dials = h.gaugesNode && pSet->show_gauges;
        // the faces, as GaugeQuads draws them
        const float face = g.gaugeSize * DialFaceShare;
        if (h.gearText) l.Square("rpmDial", g.rpmX, g.rpmY, face * 0.55f, winW, winH, dials);
        l.Square("speedDial", g.velX, g.velY, face * 0.85f, winW, winH, dials);
        if (h.miniNode) l.Square("map", g.mapX, g.mapY, g.mapScaleX, winW, winH, pSet->trackmap && race.minimapAllowed);
        l.Widget("gearBack", h.gearBack), l.Widget("gear", h.gearText);
        l.Widget("speedBack", h.speedBack), l.Widget("speed", h.speedText);
        l.Widget("boost", h.boostText), l.Widget("boostIcon", h.boostIcon);
        l.Widget("damage", h.dmgText), l.Widget("damageIcon", h.dmgIcon), l.Widget("damageFlash", h.dmgFlashImg);
        l.Widget("timesBack", h.timesBack), l.Widget("timesLabels", h.timesLabels);
        l.Widget("timesValues", h.timesValues), l.Widget("collectList", h.collectList);
        l.Widget("lapBack", h.lapBack), l.Widget("lapLabels", h.lapLabels), l.Widget("lapValues", h.lapValues);
        l.Widget("warnBack", h.warnBack), l.Widget("placeBack", h.placeBack), l.Widget("countdown", h.countText);
        l.Widget("abs", h.absText), l.Widget("tcs", h.tcsText), l.Widget("camera", h.camText);
    }
}
