#pragma once
#include <string>
#include "MeshBuild.h"

// The models of the scene content, built around their base (y 0) unless noted.
MeshBuild PineTall();
MeshBuild FirSmall();
MeshBuild BushRound();
MeshBuild Palm();
MeshBuild Cactus();
MeshBuild RockBoulder();
MeshBuild RockSlab(); // low and long: with the boulder, the rocks group of the editor's lists
MeshBuild Crate();
MeshBuild Barrel(); // centred: its physics body is
MeshBuild Cone();
MeshBuild RampWood();
MeshBuild TireStack();
MeshBuild Gem(int sides, float height);
MeshBuild Beam();     // open cylinder, radius 1, height 1, centred
MeshBuild UnitCube(); // centred, edge 1
MeshBuild CarMarker(); // the editor's start and teleport target car: a car's size, nose towards +x
MeshBuild Sphere();   // centred, diameter 1: the editor's road markers
// The editor's box cursors: the edges of a box of x, z in -0.5 .. 0.5 and y in yMin .. yMax.
MeshBuild EdgeBox(const std::string& mtr, float yMin, float yMax);
