#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>

// Values that fog, height fog, underwater fog and wind shaders read; the scene writes
// them, the render code passes them on per view.
struct AtmoValues
{
    float fogDensity = 0.f, fogStart = 0.f;
    float fogShape[2] = {0.25f, 0.1f};                 // fog shaping
    Ogre::ColourValue fogColourH;                      // height fog colour
    Ogre::Vector4 fogHeightParams{0.f, 0.f, 0.f, 0.f}; // height, 1/density, density, start
    Ogre::ColourValue fogColour, fogColour2;
    Ogre::Vector4 fluidFogParams{-1900.f, 0.05882353f, 0.15f, 0.f};
    Ogre::ColourValue fluidFogColour{0.f, 0.f, 0.f, 0.f};
    Ogre::Vector4 carSide1{0.f, 0.f, 500.f, -1.f}, carSide2{0.f, 0.f, 500.f, -1.f}; // w 2.89 with a car
    float windTime = 0.f;
    float windOfs = 0.f, windAmp = 0.f, windFreq = 0.f;
    Ogre::Vector2 windDir{1.f, 0.f}; // cos, -sin of the yaw
};
