#pragma once
#include "CarShape.h"
#include "MeshParts.h"

// The meshes of one car. Mesh axes are those the car's node turns into the
// world: forward -X, up -Y, right +Z.
struct CarMeshes
{
    MeshParts body, interior, glass, wheel, brake;
};

// How finely a body is cut: Near for the mesh itself, Far for the copy drawn from beyond
// BodyLodDistance metres, with about half the triangles.
enum class BodyDetail { Near, Far };
constexpr float BodyLodDistance = 15.f;
void BuildCarBody(const CarShape& s, CarMeshes& out, BodyDetail d = BodyDetail::Near); // car and hover kinds
void BuildSphere(const CarShape& s, CarMeshes& out);
void BuildShip(const CarShape& s, CarMeshes& out, BodyDetail d = BodyDetail::Near);
void BuildWheel(const CarShape& s, CarMeshes& out);
void BuildBrake(const CarShape& s, CarMeshes& out);
void BuildInterior(const CarShape& s, CarMeshes& out);

inline Ogre::Vector3 MeshPoint(float forward, float up, float left) { return {-forward, -up, -left}; }
