#pragma once
// A small software rasteriser for the preview pictures: depth-tested triangles
// with per-vertex normals, lit by a key light, a sky fill and a soft highlight.
#include <OgreVector.h>
#include <vector>

struct Look
{
    Ogre::Vector3 colour;
    bool glow = false;  // lamps: their colour, unlit
    float gloss = 0.6f; // 0 matte .. 1 mirror-like highlight
};

class Raster
{
public:
    Raster(int w, int h);
    // Camera at eye looking at target; fovY in degrees.
    void SetCamera(const Ogre::Vector3& eye, const Ogre::Vector3& target, float fovY);
    // Screen position (pixels) and view depth of a world point.
    Ogre::Vector3 Project(const Ogre::Vector3& p) const;
    void Backdrop();                                           // studio gradient and floor glow
    void Shadow(const Ogre::Vector3& centre, float rx, float rz); // soft ellipse on the floor y = centre.y
    void Tri(const Ogre::Vector3 p[3], const Ogre::Vector3 n[3], const Look& look);
    // Box-filtered down by factor into RGB bytes.
    std::vector<uint8_t> Downsample(int factor, int& outW, int& outH) const;

private:
    Ogre::Vector3 Shade(const Ogre::Vector3& pos, Ogre::Vector3 n, const Look& look) const;

    int w, h;
    std::vector<Ogre::Vector3> colour;
    std::vector<float> depth;
    Ogre::Vector3 eye, fwd, right, up;
    float focal = 1.f;
};
