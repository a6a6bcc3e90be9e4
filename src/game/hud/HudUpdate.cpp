/*
 * Updates the HUD from the race state, either for one car's texts or, with index -1, for all the
 * minimaps together. The minimap pass first works out the marker corners and position of each car
 * on each player's map, then draws the map pictures, and last UpdateCarMarkers draws the stored
 * markers. Map positions run from -1 to 1 across a map and are scaled to the screen only in that
 * last step. The per-car pass sets gear, speed, boost, damage and driving aid texts and hands the
 * race times to UpdateTimes.
 */
#include "game/hud/Hud.h"
#include "game/hud/HudColours.h"
#include "game/hud/HudGauges.h"
#include "common/HudRenderable.h"
#include "common/settings/Settings.h"
#include "common/gui/TextFormat.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>
#include <cmath>

namespace
{
// These tables share one corner order: (-1,-1), (1,-1), (-1,1), (1,1). Index k must mean the same
// corner in each of them, or quads come out twisted or their picture turned.
constexpr float CornerX[4] = {-1, 1, -1, 1}, CornerY[4] = {-1, -1, 1, 1};
constexpr float CornerAngle[4] = {0, 90, 270, 180};
constexpr float WholeU[4] = {0, 1, 0, 1}, WholeV[4] = {1, 1, 0, 0};
constexpr float DegToRad = 0.017453292f;

MyGUI::Colour Gui(const Ogre::ColourValue& c)
{
    return MyGUI::Colour(c.r, c.g, c.b, c.a);
}
} // namespace

// Index -1 does the shared work once and returns; an index from 0 to 5 updates that car's own
// texts. Other indices, and cars of type 3 and up, are ignored.
void CHud::Update(int j, float dt)
{
    if (!pSet->hud_on || !Created()) return;
    if (j == -1)
    {
        UpdateMinimaps(j);
        UpdateDebugTexts(); // of the first player's car
        // The flag is cleared along with the call, so the rectangles are logged once per request
        // and not each frame.
        if (rectsDue) rectsDue = false, LogRects();
        return;
    }
    if (j < 0 || j >= int(race.cars.size()) || j >= 6) return;
    HudCar& c = race.cars[size_t(j)];
    if (c.type >= 3) return;
    PlayerHud& h = huds[size_t(j)];
    if (!h.root) return;
    UpdateCarTexts(j, h, dt);
    if (pSet->show_times && c.hasCar) UpdateTimes(j, h, dt);
}

void CHud::UpdateMinimaps(int j)
{
    if (j != -1) return;
    const int n = MapCars(), c = std::min(int(race.cars.size()), 6);
    for (int p = 0; p < n && p < race.localPlayers; ++p)
    {
        if (race.cars[size_t(p)].type != 0) continue;
        for (int k = 0; k < c; ++k) UpdateMiniCar(p, k);
        UpdateMapPicture(p);
    }
    // Comes after the loops, because it draws the corners and positions that UpdateMiniCar has
    // just stored.
    UpdateCarMarkers();
}

// Works out the marker of car j on the map of player p and stores it in that player's miniCars;
// nothing is drawn here but the gauges, which are done once, when j is p.
void CHud::UpdateMiniCar(int p, int j)
{
    PlayerHud& h = huds[size_t(p)];
    const HudCar& own = race.cars[size_t(p)];
    const HudCar& car = race.cars[size_t(j)];
    const bool self = j == p, zoomed = pSet->mini_zoomed, rotated = pSet->mini_rotated;
    const float aspect = Aspect();

    //  gauges of the own car
    if (self && h.gaugesRend)
    {
        GaugeInput g;
        g.rpmX = h.layout.rpmX, g.rpmY = h.layout.rpmY, g.velX = h.layout.velX, g.velY = h.layout.velY;
        g.size = h.layout.gaugeSize, g.aspect = aspect;
        g.rpm = std::trunc(car.rpm);
        // Metres per second to mph or km/h: 20 m/s gives about 44.7 or 72.
        g.speed = car.speed * (pSet->show_mph ? 2.2369363f : 3.6f);
        g.gaugesType = pSet->gauges_type, g.mph = pSet->show_mph, g.hasRpm = car.vehicleType == 0;
        HudQuad q[4];
        // GaugeQuads returns how many of the four quads it filled, and only those are sent.
        const int nq = GaugeQuads(g, q);
        h.gaugesRend->begin();
        for (int i = 0; i < nq; ++i)
            for (int k = 0; k < 4; ++k)
            {
                h.gaugesRend->position(q[i].x[k], q[i].y[k], 0.f);
                h.gaugesRend->texUV(q[i].u[k], q[i].v[k]);
            }
        h.gaugesRend->end();
    }

    //  marker quad: own car by its yaw (unturned on a rotated zoomed map), others relative
    PlayerHud::MiniCar& m = h.miniCars[size_t(j)];
    // A heading of 180 gives the upright quad of the corner tables. So on a rotated zoomed map a
    // car with the same yaw as the player's gets 180 and points the same way as the player's own
    // marker.
    const float heading = rotated && zoomed ? 180.f + car.yaw - own.yaw : car.yaw;
    for (int k = 0; k < 4; ++k)
    {
        if (rotated && zoomed && self)
            m.cx[k] = CornerX[k], m.cy[k] = CornerY[k];
        else
        {
            // The factor 1.4 is close to the square root of 2, the distance from the centre to a
            // corner of a square reaching from -1 to 1. For k = 0 and heading 180 the angle is
            // -225 degrees, which gives about (-0.99, -0.99).
            const float b = -(CornerAngle[k] + 45.f + heading) * DegToRad;
            m.cx[k] = std::cos(b) * 1.4f, m.cy[k] = -std::sin(b) * 1.4f;
        }
    }

    //  marker position
    const float z = pSet->zoom_minimap;
    // The map's axes are the world's -z and x. The zoomed case below uses the same axes, measured
    // from the player's car and scaled by the zoom.
    float mx = -car.z, my = car.x;
    if (!self && zoomed)
    {
        mx = (own.z - car.z) * z, my = (car.x - own.x) * z;
        if (rotated)
        {
            const float a = own.yaw * DegToRad, cs = std::cos(a), sn = std::sin(a);
            // Turns the offset by the player's yaw and by a further half turn, to agree with the
            // headings above: at yaw 180 the cosine is -1 and the sine 0, so the offset stays as
            // it was.
            const float rx = -(cs * mx - sn * my), ry = -(cs * my + sn * mx);
            mx = rx, my = ry;
        }
    }
    // Maps the world range to -1..1, with y flipped. If miniMin were -500 and miniScale 0.001, an
    // mx of 250 would give 0.5 and a my of 250 would give -0.5. The clamp keeps cars beyond the
    // edge on the border of the map.
    float x = std::min(std::max((mx - miniMin) * miniScale * 2.f - 1.f, -1.f), 1.f);
    float y = std::min(std::max(1.f - (my - miniMin) * miniScale * 2.f, -1.f), 1.f);
    //  a ghost added after the players stands for the car model after it
    const HudCar* shown = &car;
    if (race.ghostAdded && !race.replay && car.type == 3 && j + 1 < int(race.cars.size()))
        shown = &race.cars[size_t(j + 1)];
    // Hidden cars go far off the map instead of being skipped, so each car keeps its quad. This is
    // tested first, so it also holds for the player's own car, which otherwise sits in the centre
    // when zoomed.
    if (!shown->visible)
        x = -100.f, y = 0.f;
    else if (zoomed && self)
        x = 0.f, y = 0.f;
    m.x = x, m.y = y;
}

// The quad always covers the whole map; zoom, turning and movement come only from the texture
// coordinates.
void CHud::UpdateMapPicture(int p)
{
    PlayerHud& h = huds[size_t(p)];
    if (!h.miniRend || !pSet->trackmap) return;
    const HudCar& own = race.cars[size_t(p)];
    // The lower limit keeps the divisions below from blowing up at a zoom of 0.
    const float z = std::max(pSet->zoom_minimap, 0.01f);
    h.miniRend->begin();
    for (int k = 0; k < 4; ++k)
    {
        h.miniRend->position(CornerX[k], CornerY[k], 0.f);
        if (pSet->mini_zoomed)
        {
            float u, t;
            if (pSet->mini_rotated)
            {
                const float b = -(CornerAngle[k] + 45.f + own.yaw) * DegToRad;
                // Here 0.7 is about half the diagonal of a unit square, so the turned picture has
                // the same scale as the unturned one with 0.5. At yaw 180 and k = 0 both u and t
                // are about -0.495 / z.
                u = 0.7f / z * std::cos(b), t = -0.7f / z * std::sin(b);
            }
            else
                u = 0.5f / z * CornerX[k], t = 0.5f / z * CornerY[k];
            const float D = std::max(race.terrainSize, 1.f);
            // The car's place as a fraction of the terrain: the world origin gives 0.5, and z =
            // 250 on a terrain of 1000 gives 0.25.
            h.miniRend->texUV((D / 2 - own.z) / D + u, (D / 2 + own.x) / D - t);
        }
        else
            h.miniRend->texUV(WholeU[k], WholeV[k]);
    }
    h.miniRend->end();
}

// Puts the markers of all the players' maps into one object, so it is begun and ended once,
// outside the loops.
void CHud::UpdateCarMarkers()
{
    if (!carPosRend) return;
    const float minipos = pSet->size_minipos, aspect = Aspect();
    const int n = MapCars();
    carPosRend->begin();
    for (int p = 0; p < race.localPlayers && p < 6; ++p)
    {
        const PlayerHud& h = huds[size_t(p)];
        // A player without a map adds no quads.
        if (!h.miniNode || !h.miniRend) continue;
        const float f = h.layout.mapScaleX;
        const Ogre::Vector3 mp = h.miniNode->getPosition();
        for (int i = 0; i < n; ++i)
        {
            const PlayerHud::MiniCar& m = h.miniCars[size_t(i)];
            const Ogre::ColourValue& col = race.cars[size_t(i)].colour;
            for (int k = 0; k < 4; ++k)
            {
                // Corner and position are in map units: with a scale of 0.15 and a map centred at
                // 0.8, an m.x of 0.5 lands at 0.875. The aspect factor on y keeps the markers
                // square on a wide screen.
                carPosRend->position((minipos * m.cx[k] + m.x) * f + mp.x,
                                     (minipos * m.cy[k] + m.y) * f * aspect + mp.y, 0.f);
                carPosRend->texUV(WholeU[k], WholeV[k]);
                carPosRend->colour(col);
            }
        }
    }
    carPosRend->end();
}

void CHud::UpdateCarTexts(int j, PlayerHud& h, float dt)
{
    const HudCar& c = race.cars[size_t(j)];
    const float unit = pSet->show_mph ? 2.2369363f : 3.6f;
    const float speed = c.speed * unit;
    if (h.speedText)
    {
        if (h.gearText)
        {
            h.gearText->setCaption(GearText(c.gear));
            h.gearText->setTextColour(Gui(GearColour(c.gear)));
        }
        if (c.hasCar)
        {
            h.speedText->setCaption(SpeedText(speed));
            // The colour is picked from km/h even when the text shows mph, so it does not change
            // with the unit.
            h.speedText->setTextColour(Gui(SpeedToColour(c.speed * 3.6f)));
        }
    }
    if (h.boostText && c.hasCar && h.boostText->getVisible())
    {
        h.boostText->setTextColour(Gui(BoostColour(c.boostFuel)));
        h.boostText->setCaption(BoostText(c.boostFuel));
    }
    if (h.dmgText && c.hasCar && h.dmgText->getVisible())
    {
        // The flash state lives in h.damage and moves on by dt only while the damage text is
        // visible.
        const DamageFlash::Shown s = h.damage.Update(c.damage, dt);
        h.dmgText->setCaption(s.text);
        h.dmgText->setTextColour(Gui(s.textColour));
        if (h.dmgFlashImg)
        {
            h.dmgFlashImg->setColour(MyGUI::Colour(1.f, 0.1f, 0.1f));
            h.dmgFlashImg->setAlpha(std::clamp(s.alpha, 0.f, 1.f));
        }
    }
    if (h.absText && h.tcsText && c.hasCar)
    {
        h.absText->setVisible(c.absOn);
        // An aid that is switched on but not acting is dimmed; one that is off is hidden by the
        // line above.
        h.absText->setAlpha(c.absActive ? 1.f : 0.6f);
        h.tcsText->setVisible(c.tcsOn);
        h.tcsText->setAlpha(c.tcsActive ? 1.f : 0.6f);
    }
}
