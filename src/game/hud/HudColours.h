#pragma once
#include <OgreColourValue.h>
#include <string>

// Colour scales of the HUD; also used by the game GUI's car list.
Ogre::ColourValue SpeedToColour(float kmh);          // 18-colour scale, one step per 50 km/h
std::string ColourToHex(const Ogre::ColourValue& c); // "#rrggbb", components clamped to 0..1

Ogre::ColourValue GearColour(int gear);      // R, N, 1 .. 10 and above
std::string GearText(int gear);              // "R", "N" or the number
Ogre::ColourValue PlaceColour(int place);    // finish place 1 .. 5 and above
const char* CollectDistColour(float metres); // colour tag of a collectible's distance
