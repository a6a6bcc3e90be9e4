#pragma once
#include <OgreVector.h>

class RoadTerrain;

// Angle of the vector (x, -y) in [0, 2pi); (0, 0) gives 0.
float GetAngle(float x, float y);
// Unit vector across the road at yaw and pitch (degrees); yaw 0, pitch 0 is +x.
Ogre::Vector3 DirFromAngles(float yaw, float pitch);
// Terrain normal from four samples of the first terrain, step c.
Ogre::Vector3 TerrainNormalAt(const RoadTerrain& ter, float x, float z, float c);
// Slope in degrees.
float TerrainAngleAt(const RoadTerrain& ter, float x, float z, float c);
