/*
 * Applies the computed layout to each local player's HUD and switches its parts on or off by the
 * settings. UpdateLayout only moves and scales, Show only changes visibility, so either can run
 * without the other. Both return at once while the HUD is off in the settings or not yet created,
 * and both skip parts that are null.
 */
#include "Hud.h"
#include "common/HudRenderable.h"
#include "common/Settings.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>

namespace
{
void Place(MyGUI::Widget* w, const HudPoint& p)
{
    if (w) w->setPosition(p.x, p.y);
}
void Vis(MyGUI::Widget* w, bool v)
{
    if (w) w->setVisible(v);
}
} // namespace

void CHud::UpdateLayout()
{
    if (!pSet->hud_on || !Created()) return;
    // Cleared only after the early return, so a request made while the HUD is off or not created
    // stays pending.
    layoutRequested = false;
    const float W = float(winW), H = float(winH);
    HudLayoutSizes sz;
    sz.gauges = pSet->size_gauges;
    sz.minimap = pSet->size_minimap;
    sz.gaugesType = pSet->gauges_type;
    sz.fontTimes = pSet->font_times;
    const int n = std::clamp(race.localPlayers, 1, 6);
    for (int i = 0; i < n; ++i)
    {
        PlayerHud& h = huds[size_t(i)];
        // A player beyond the end of race.views gets a default rectangle instead of an
        // out-of-range read.
        const HudViewRect v = i < int(race.views.size()) ? race.views[size_t(i)] : HudViewRect{};
        // The result is also kept in h.layout, and l refers to that stored copy.
        const HudPlayerLayout& l = h.layout = LayoutPlayerHud(v, W, H, sz);
        if (h.miniNode)
        {
            h.miniNode->setScale(l.mapScaleX, l.mapScaleY, 1.f);
            h.miniNode->setPosition(l.mapX, l.mapY, 0.f);
        }
        // Without a speed text the widgets are skipped, but the layout is already stored and the
        // map already placed.
        if (!h.speedText) continue;
        Place(h.gearText, l.gear), Place(h.gearBack, l.gearBack);
        Place(h.speedBack, l.speedBack), Place(h.speedText, l.speed);
        Place(h.dmgText, l.dmgText), Place(h.dmgIcon, l.dmgIcon), Place(h.dmgFlashImg, l.dmgFlash);
        Place(h.boostText, l.boostText), Place(h.boostIcon, l.boostIcon);
        Place(h.timesBack, l.timesBack), Place(h.timesLabels, l.timesLabels);
        Place(h.timesValues, l.timesValues), Place(h.collectList, l.collectList);
        Place(h.lapBack, l.lapBack), Place(h.lapLabels, l.lapLabels), Place(h.lapValues, l.lapValues);
        Place(h.warnBack, l.warnBack), Place(h.placeBack, l.placeBack), Place(h.countText, l.countdown);
        Place(h.camText, l.camText), Place(h.absText, l.absText), Place(h.tcsText, l.tcsText);
    }
    if (camInfoText)
    {
        camInfoText->setPosition(270, winH - 100);
        if (msgBox) msgBox->setPosition(256, 0);
    }
}

void CHud::Show(bool hideAll)
{
    if (!pSet->hud_on || !Created()) return;
    if (hideAll)
    {
        Vis(camInfoText, false);
        Vis(msgBox, false);
        for (PlayerHud& h : huds) Vis(h.root, false);
        // The gauges and maps are scene nodes, not widgets, so hiding the root widgets does not
        // reach them.
        for (PlayerHud& h : huds)
        {
            if (h.gaugesNode) h.gaugesNode->setVisible(false);
            if (h.miniNode) h.miniNode->setVisible(false);
        }
        if (carPosNode) carPosNode->setVisible(false);
        return;
    }
    const bool cam = pSet->show_cam;
    Vis(camInfoText, cam);
    const bool gauges = pSet->show_gauges, times = pSet->show_times;
    for (PlayerHud& h : huds)
    {
        // A slot without a root is passed over whole, its scene nodes included; the hiding branch
        // above checks each part separately.
        if (!h.root) continue;
        h.root->setVisible(true);
        const bool digits = pSet->show_digits;
        Vis(h.gearBack, digits), Vis(h.gearText, digits), Vis(h.speedBack, digits), Vis(h.speedText, digits);
        // The text needs boost type 1 or 2, the icon any type from 1 up: type 3 shows the icon
        // without a text.
        Vis(h.boostText, gauges && (race.boostType == 1 || race.boostType == 2));
        Vis(h.boostIcon, gauges && race.boostType >= 1);
        const bool dmg = gauges && race.damageType > 0;
        Vis(h.dmgText, dmg), Vis(h.dmgIcon, dmg), Vis(h.dmgFlashImg, dmg);
        if (h.gaugesNode) h.gaugesNode->setVisible(gauges);
        if (h.miniNode) h.miniNode->setVisible(pSet->trackmap);
        for (MyGUI::Widget* w :
             {static_cast<MyGUI::Widget*>(h.timesValues), static_cast<MyGUI::Widget*>(h.timesLabels),
              static_cast<MyGUI::Widget*>(h.timesBack), static_cast<MyGUI::Widget*>(h.collectList),
              static_cast<MyGUI::Widget*>(h.lapValues), static_cast<MyGUI::Widget*>(h.lapLabels),
              static_cast<MyGUI::Widget*>(h.lapBack)})
            Vis(w, times);
        // Only ever hidden here: with the times on, the warning keeps the visibility it had.
        if (!times) Vis(h.warnBack, false);
        Vis(h.camText, cam);
    }
    if (carPosNode) carPosNode->setVisible(pSet->trackmap);
}
