#pragma once

// Parameters of one fluid kind (water, mud, ...), filled from the fluids table.
struct FluidParams
{
    float density = 1000.f; // kg/m3
    float angDamp = 0.f, linDamp = 0.f;
    float heightDamp = 0.f;   // vertical velocity damping
    bool bWhForce = false;    // wheels paddle in it
    float whMaxAngVel = 30.f; // wheel spin limit for the paddle force
    float whSpinDamp = 0.f;
    float whForceLong = 0.f, whForceUp = 0.f;
    float whSteerMul = 0.f;
    float bumpFqX = 0.f, bumpFqY = 0.f, bumpAmp = 0.f, bumpAngle = 0.f;
    int idParticles = -1; // particle kind, -1 none
    float fDamage = 0.f;  // damage rate
    bool solid = false;   // solid fluids (ice) act as ground, not as a fluid
};

// One fluid volume of the track; the physics world tags its collision object with it.
struct FluidBox
{
    int id = -1;               // entry in the fluids table, -1 none
    float surfaceHeight = 0.f; // simulation z of the fluid surface
    FluidParams params;
};
