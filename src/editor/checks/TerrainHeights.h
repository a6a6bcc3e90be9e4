#pragma once

// The heights of the terrains the editor has built, as the track warnings read them.
class TerrainHeights
{
public:
    virtual ~TerrainHeights() = default;
    virtual bool AnyLoaded() const = 0;
    virtual float Height(float x, float z) const = 0;      // first terrain holding the point, else 0
    virtual float FirstHeight(float x, float z) const = 0; // the first built terrain, 0 outside
};

// A batch run builds no terrain.
class NoTerrainHeights : public TerrainHeights
{
public:
    bool AnyLoaded() const override { return false; }
    float Height(float, float) const override { return 0.f; }
    float FirstHeight(float, float) const override { return 0.f; }
};
