#pragma once
#include "MaterialKinds.h"
#include <cstddef>
#include <string>

namespace vl::render
{
// What a listener adds to every lit material that is not a shadow caster:
// pass properties, a few floats of pass data and one pass texture. On OGRE
// 1.12 the pass data become two vec4 uniforms and the texture a texture unit
// of each lit material.
class PbsListener
{
public:
    virtual ~PbsListener() = default;

    virtual void preparePassHash(bool caster, Properties& props) const = 0;
    // Extra pass textures (0 or 1) for properties after preparePassHash.
    virtual int passTextureCount(bool caster, const Properties& props) const = 0;
    virtual size_t passBufferBytes(bool caster) const = 0;
    // Writes the pass data; returns the moved pointer (unchanged when none).
    virtual float* writePassBuffer(bool caster, float* out) const = 0;
    // The texture bound for the pass; empty while there is none.
    virtual std::string passTextureName(bool caster) const = 0;
};
}  // namespace vl::render
