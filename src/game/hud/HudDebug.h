#pragma once
#include <OgreColourValue.h>
#include <array>
#include <string>
#include <vector>

// One wheel's tire forces as the tire visualisation draws them: friction
// shares (force over the wheel's load), so grip at its limit reads about 1.
struct TireVisInput
{
    bool contact = false;
    float forceA = 0, forceB = 0; // lateral and longitudinal force used
    float forceC = 0, forceD = 0; // the same before the combined-slip limit
    float limitX = 0, limitY = 0; // the force limits of the friction ellipse
};

// The developer texts of the first player's car, filled by the application
// each frame while one of them is switched on.
struct HudDebug
{
    bool hasCar = false;
    std::array<std::string, 4> carText; // simulation data in four columns
    std::string surfText;               // surfaces under the wheels
    int wheels = 0;
    std::array<TireVisInput, 4> tires;
};

struct HudLine
{
    float x0, y0, x1, y1;
    Ogre::ColourValue colour;
};
// The 68 lines of one wheel's tire drawing: axes, both force vectors as thick
// lines and the force limit ellipse. r and x are "graphs.tc_r" and "graphs.tc_xr".
std::vector<HudLine> TireVisLines(const TireVisInput& in, float r, float x);
