#include "game/hud/Hud.h"
#include "common/HudRenderable.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>

namespace
{
// Layout points are window pixels; the widgets sit in their player's root,
// which covers the player's view and clips what would spill into the next one.
void Place(MyGUI::Widget* w, const HudPoint& p, const HudPoint& origin)
{
    if (w) w->setPosition(p.x - origin.x, p.y - origin.y);
}
// A values column starts where its labels end when a language's (or the
// font's) labels are wider than the column's designed offset.
void KeepValuesClear(MyGUI::TextBox* labels, MyGUI::Widget* values, const HudPoint& p, const HudPoint& origin,
                     float px)
{
    if (!labels || !values) return;
    const MyGUI::IntSize t = labels->getTextSize();
    if (t.width + 2 > labels->getWidth()) labels->setSize(t.width + 2, labels->getHeight());
    const int end = labels->getLeft() + labels->getTextSize().width + int(12.f * px);
    values->setPosition(std::max(p.x - origin.x, end), p.y - origin.y);
}

void KeepGearInside(PlayerHud& h)
{
    // In a narrow view the gear's back would end past the view's edge: both move in.
    if (!h.gearBack || !h.root) return;
    const int over = h.gearBack->getRight() - h.root->getWidth();
    if (over <= 0) return;
    h.gearBack->setPosition(h.gearBack->getLeft() - over, h.gearBack->getTop());
    if (h.gearText) h.gearText->setPosition(h.gearText->getLeft() - over, h.gearText->getTop());
}

// A bottom-line text whose letters would pass the view's lower edge moves up.
void KeepTextAbove(MyGUI::TextBox* t, const MyGUI::Widget* root)
{
    if (!t || !root) return;
    const int over = t->getTop() + t->getTextSize().height + 1 - root->getHeight();
    if (over > 0) t->setPosition(t->getLeft(), t->getTop() - over);
}

void Vis(MyGUI::Widget* w, bool v)
{
    if (w) w->setVisible(v);
}
} // namespace

void CHud::UpdateLayout()
{
    if (!pSet->hud_on || !Created()) return;
    layoutRequested = false;
    rectsDue = true;
    const float W = float(winW), H = float(winH);
    HudLayoutSizes sz;
    sz.gauges = pSet->size_gauges;
    sz.minimap = pSet->size_minimap;
    sz.gaugesType = pSet->gauges_type;
    sz.fontTimes = pSet->font_times;
    sz.fontHud = pSet->font_hud;
    const int n = std::clamp(race.localPlayers, 1, 6);
    for (int i = 0; i < n; ++i)
    {
        PlayerHud& h = huds[size_t(i)];
        const HudViewRect v = i < int(race.views.size()) ? race.views[size_t(i)] : HudViewRect{};
        sz.pixelScale = h.pixelScale;
        sz.dialScale = h.dialScale;
        const HudPlayerLayout& l = h.layout = LayoutPlayerHud(v, W, H, sz);
        if (h.miniNode)
        {
            h.miniNode->setScale(l.mapScaleX, l.mapScaleY, 1.f);
            h.miniNode->setPosition(l.mapX, l.mapY, 0.f);
        }
        if (!h.speedText) continue;
        if (h.root) h.root->setCoord(l.origin.x, l.origin.y, l.size.w, l.size.h);
        const HudPoint o = l.origin;
        Place(h.gearText, l.gear, o), Place(h.gearBack, l.gearBack, o);
        Place(h.speedBack, l.speedBack, o), Place(h.speedText, l.speed, o);
        Place(h.dmgText, l.dmgText, o), Place(h.dmgIcon, l.dmgIcon, o), Place(h.dmgFlashImg, l.dmgFlash, o);
        Place(h.boostText, l.boostText, o), Place(h.boostIcon, l.boostIcon, o);
        Place(h.timesBack, l.timesBack, o), Place(h.timesLabels, l.timesLabels, o);
        Place(h.timesValues, l.timesValues, o), Place(h.collectList, l.collectList, o);
        Place(h.lapBack, l.lapBack, o), Place(h.lapLabels, l.lapLabels, o), Place(h.lapValues, l.lapValues, o);
        Place(h.warnBack, l.warnBack, o), Place(h.placeBack, l.placeBack, o), Place(h.countText, l.countdown, o);
        Place(h.camText, l.camText, o), Place(h.absText, l.absText, o), Place(h.tcsText, l.tcsText, o);
        KeepValuesClear(h.timesLabels, h.timesValues, l.timesValues, o, h.pixelScale);
        KeepValuesClear(h.timesLabels, h.collectList, l.collectList, o, h.pixelScale);
        KeepValuesClear(h.lapLabels, h.lapValues, l.lapValues, o, h.pixelScale);
        FitTimesBack(h);
        FitCamText(h);
        KeepGearInside(h);
        KeepTextAbove(h.absText, h.root), KeepTextAbove(h.tcsText, h.root), KeepTextAbove(h.camText, h.root);
    }
    if (camInfoText)
    {
        camInfoText->setPosition(270, winH - 100);
        if (msgBox) msgBox->setPosition(256, 0);
    }
}

void CHud::FitCamText(PlayerHud& h)
{
    // Camera names can be longer than the box: it grows to the left, ending at the view's edge.
    if (!h.camText || !h.root) return;
    // It ends left of the speed digits, which reach down to the same line.
    const HudSize z = HudSizes(pSet->font_hud, pSet->font_times, h.pixelScale).cam;
    const MyGUI::IntSize text = h.camText->getTextSize();
    int right = h.root->getWidth();
    if (h.speedBack) right = std::min(right, h.speedBack->getLeft() - int(8.f * h.pixelScale));
    // and right of the ABS and TCS texts on the same line, when a narrow view has no room for its full box
    int left = 0;
    for (MyGUI::TextBox* t : {h.absText, h.tcsText})
        if (t) left = std::max(left, t->getLeft() + t->getTextSize().width + int(6.f * h.pixelScale));
    const int w = std::max(text.width + int(10.f * h.pixelScale), std::min(z.w, right - left));
    h.camText->setCoord(right - w, h.camText->getTop(), w, std::max(z.h, text.height));
}

void CHud::FitTimesBack(PlayerHud& h)
{
    // The first line of the times box is empty in a plain race of one player
    // (labels and values stay aligned); the background starts below it.
    if (!h.timesBack || !h.timesLabels || h.timesLabels->getCaption().empty()) return;
    const HudSize z = HudSizes(pSet->font_hud, pSet->font_times, h.pixelScale).timesBack;
    if (h.timesValues) // wide enough for values pushed right by long labels
    {
        const int w = h.timesValues->getLeft() - h.timesBack->getLeft() + int(150.f * h.pixelScale);
        h.timesBack->setSize(std::max(z.w, w), z.h);
    }
    const bool emptyFirst = h.timesLabels->getCaption().asUTF8().rfind("\n", 0) == 0;
    if (!emptyFirst) return;
    const int line = h.timesLabels->getFontHeight();
    const MyGUI::IntCoord c = h.timesBack->getCoord();
    const int text = h.timesLabels->getTextSize().height - line + int(10.f * h.pixelScale);
    h.timesBack->setCoord(c.left, c.top + line, c.width, std::max(text, line));
}

void CHud::Show(bool hideAll)
{
    // The pointer and the replay windows follow also a HUD switched off or not made.
    if (pSet->hud_on && Created()) hideAll ? HideParts() : ShowParts();
    if (!hideAll)
        host->UpdateMouseCapture();
    else if (host->GuiShown())
        host->UpdateMouseCapture(); // the menu opened over the race keeps its pointer
    else
        host->HideMouse();
    ShowReplayWindows(host->ReplayWindows(), hideAll);
}

void ShowReplayWindows(const HudReplayWindows& w, bool hideAll)
{
    if (hideAll)
    {
        Vis(w.controls, false), Vis(w.lessonText, false);
        return;
    }
    if (w.loading) return;
    Vis(w.controls, w.playing && w.controlsWanted);
    if (w.lesson) Vis(w.lessonText, w.playing); // a lesson's captions then choose their own times
}

void CHud::HideParts()
{
    Vis(fpsBack, false), Vis(fpsText, false);
    Vis(camInfoText, false);
    Vis(msgBox, false);
    for (PlayerHud& h : huds)
    {
        Vis(h.root, false);
        if (h.gaugesNode) h.gaugesNode->setVisible(false);
        if (h.miniNode) h.miniNode->setVisible(false);
    }
    if (carPosNode) carPosNode->setVisible(false);
}

void CHud::ShowParts()
{
    Vis(fpsBack, pSet->fps_bar != 0), Vis(fpsText, pSet->fps_bar != 0);
    ShowDebugTexts();
    const bool cam = pSet->show_cam && !host->CamTextBlocked();
    Vis(camInfoText, cam);
    const bool gauges = pSet->show_gauges, times = pSet->show_times;
    const bool map = pSet->trackmap && race.minimapAllowed;
    for (PlayerHud& h : huds)
    {
        if (!h.root) continue;
        h.root->setVisible(true);
        const bool digits = pSet->show_digits;
        Vis(h.gearBack, digits), Vis(h.gearText, digits), Vis(h.speedBack, digits), Vis(h.speedText, digits);
        Vis(h.boostText, gauges && (race.boostType == 1 || race.boostType == 2));
        Vis(h.boostIcon, gauges && race.boostType >= 1);
        const bool dmg = gauges && race.damageType > 0;
        Vis(h.dmgText, dmg), Vis(h.dmgIcon, dmg), Vis(h.dmgFlashImg, dmg);
        if (h.gaugesNode) h.gaugesNode->setVisible(gauges);
        if (h.miniNode) h.miniNode->setVisible(map);
        for (MyGUI::Widget* w :
             {static_cast<MyGUI::Widget*>(h.timesValues), static_cast<MyGUI::Widget*>(h.timesLabels),
              static_cast<MyGUI::Widget*>(h.timesBack), static_cast<MyGUI::Widget*>(h.collectList),
              static_cast<MyGUI::Widget*>(h.lapValues), static_cast<MyGUI::Widget*>(h.lapLabels),
              static_cast<MyGUI::Widget*>(h.lapBack)})
            Vis(w, times);
        if (!times) Vis(h.warnBack, false);
        Vis(h.camText, cam);
    }
    if (carPosNode) carPosNode->setVisible(map);
}

void CHud::ShowMessage(const std::string& text, bool show)
{
    if (!msgText) return;
    msgText->setCaption(text);
    if (msgBox) msgBox->setVisible(show && !text.empty());
}
