#pragma once
// A surface swept through a row of cross-sections ("rings"), with smooth
// normals over the whole grid and a material chosen per quad.
#include "MeshParts.h"
#include <functional>

struct LoftQuad
{
    int station, segment;  // grid cell
    Ogre::Vector3 centre;  // quad centre, mesh axes
    Ogre::Vector3 normal;  // outward face normal
};

// Where a quad goes: a target mesh and its material; no target skips the quad (a hole).
struct LoftTarget
{
    MeshParts* mesh = nullptr;
    std::string material;
};

struct Loft
{
    std::vector<std::vector<Ogre::Vector3>> rings; // station-major, equal sizes
    std::vector<Ogre::Vector3> centres;            // one inner point per ring: faces look away from it
    bool closed = true;                            // the last point of a ring joins the first
    // Optional: the inner point for a quad centre, where one point per ring cannot tell in from out.
    std::function<Ogre::Vector3(const Ogre::Vector3&)> innerOf;

    void Emit(const std::function<LoftTarget(const LoftQuad&)>& classify) const;
    // A flat fan over the end ring (first or last), facing `outward`.
    void Cap(bool first, MeshParts& mesh, const std::string& material, const Ogre::Vector3& outward) const;
};

// Solid of revolution about the X axis: a closed profile of (x, radius) points, `segments` around.
void Lathe(MeshParts& mesh, const std::string& material, const std::vector<Ogre::Vector2>& profile,
           int segments, const Ogre::Vector3& at = Ogre::Vector3::ZERO);
