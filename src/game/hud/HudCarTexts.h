#pragma once
#include <OgreColourValue.h>
#include <string>

// Digital speed: whole units, at least 3 characters wide.
std::string SpeedText(float speed);
// Colour of the boost amount: brighter with more fuel.
Ogre::ColourValue BoostColour(float fuel);
std::string BoostText(float fuel);

// The damage readout of one player: a red flash that jumps up when damage
// rises and fades with the frame time, never below a floor set by the damage.
struct DamageFlash
{
    float flash = 0; // alpha of the flash picture
    float last = 0;  // damage shown last, percent

    struct Shown
    {
        std::string text;
        Ogre::ColourValue textColour;
        float alpha = 0; // flash alpha for this frame
    };
    Shown Update(float damagePercent, float dt);
};
