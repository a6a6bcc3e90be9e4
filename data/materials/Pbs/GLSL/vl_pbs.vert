#version 150
// Lit materials: world-space position and normal for the fragment program;
// wind sway for trees and grass.
#include "vl_atmosphere.glsl"
uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 worldView;
uniform mat4 viewProj;
// World point to the terrain shadow map: offset + p * scale gives (u, height, v).
uniform vec4 terraShadowOffset;
uniform vec4 terraShadowScale;
uniform float terraZUp;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec3 wPos;
out vec3 wNormal;
out vec2 uv;
out float viewDepth;
out vec4 clipPos;
out vec3 terraUvh;  // terrain shadow map u, height share, v

void main()
{
    vec4 p = world * vertex;
#if defined(tree_wind) || defined(grass)
    // The sway is a world offset: projected on its own, with no inverse of the
    // world matrix for every vertex.
    vec3 sway = vlWind(p.xyz, max(vertex.y, 0.0)) - p.xyz;
    p.xyz += sway;
    gl_Position = worldViewProj * vertex + viewProj * vec4(sway, 0.0);
#else
    gl_Position = worldViewProj * vertex;
#endif
    wPos = p.xyz;
    wNormal = mat3(world) * normal;
    uv = uv0;
    viewDepth = -(worldView * vertex).z;
    clipPos = gl_Position;
    vec3 tp = terraZUp > 0.5 ? p.xzy : p.xyz;
    terraUvh = terraShadowOffset.xyz + tp * terraShadowScale.xyz;
}
