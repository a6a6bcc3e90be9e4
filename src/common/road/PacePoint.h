#pragma once
#include <OgreVector.h>
#include <cstdint>

// One pace sample along a road, graded later by the pace notes.
struct PacePoint
{
    Ogre::Vector3 pos = Ogre::Vector3::ZERO;  // road centre raised along the normal
    Ogre::Vector3 pos2 = Ogre::Vector3::ZERO; // right edge raised one more unit
    float angle = 0.f;                        // written by the pace notes
    int grade = -1;                           // written by the pace notes
    uint8_t hasRoad = 0, notReal = 0, onTer = 0;
    int loop = 0; // loop value in effect
    uint8_t airBefore = 0, airAfter = 0, pipeStart = 0, pipeEnd = 0;
};
