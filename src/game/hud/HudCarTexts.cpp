/*
 * Formats the speed, boost and damage readouts; only the damage flash keeps state between frames.
 */
#include "game/hud/HudCarTexts.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <cmath>

std::string SpeedText(float speed)
{
    return vl::FloatToStr(std::fabs(speed), 0, 3, ' ');
}

Ogre::ColourValue BoostColour(float fuel)
{
    const float a = std::min(fuel, 10.f) * 0.1f;
    return Ogre::ColourValue(0.25f + 0.35f * a, std::min(0.5f + 0.9f * a, 1.f),
                             std::min(0.75f + 0.6f * a, 1.f));
}

std::string BoostText(float fuel)
{
    return vl::FloatToStr(fuel, 1, 3, ' ');
}

DamageFlash::Shown DamageFlash::Update(float damagePercent, float dt)
{
    const float d = std::min(std::floor(std::isfinite(damagePercent) ? damagePercent : 0.f), 100.f);
    if (d != last)
    {
        // A rise of 4 points gives 0.7 and 7 or more give 1; a fall of 3 or more gives 0, and the
        // flash is only ever raised here.
        const float e = std::clamp((d - last) * 0.1f + 0.3f, 0.f, 1.f);
        if (e > flash) flash = e;
        last = d;
    }
    Shown s;
    s.text = vl::FloatToStr(d, 0, 3, ' ') + " %";
    s.textColour = Ogre::ColourValue(1.f, 1.f - 0.4f * d / 100.f, 1.f - 0.6f * d / 100.f);
    if (last >= 99.f) flash = 1.f;
    flash = std::max(flash, std::max(d / 100.f - 0.5f, 0.01f));
    s.alpha = flash;
    // Fading comes after the alpha is taken, so a hit shows at full strength first.
    flash -= dt;
    return s;
}
