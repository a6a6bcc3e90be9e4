#version 150
// Lit materials: world-space position and normal for the fragment program;
// wind sway for trees and grass; grass thinning out with distance.
#include "vl_atmosphere.glsl"
uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 worldView;
uniform mat4 viewProj;
// World point to the terrain shadow map: offset + p * scale gives (u, height, v).
uniform vec4 terraShadowOffset;
uniform vec4 terraShadowScale;
uniform float terraZUp;
#ifdef grass
uniform vec3 cameraPos;
// the grass distance, fade share of a tuft's distance, thinning, blade height range
uniform vec4 grassFade;
// The blade texture (grass_blades.png) is empty above this share of its height: the
// blades' quads end there, so no fragment is shaded where none can show.
const float grassTextureTop = 28.0 / 128.0;
#include "vl_terra_shadow.glsl"
#include "vl_shadows.glsl"
uniform vec4 lightPos;  // w 0: direction towards the light
uniform vec4 lightColour;
uniform vec4 ambient;
uniform vec4 surfaceDiffuse;
uniform vec4 surfaceSpecular;
uniform vec4 surfaceEmissive;
uniform vec4 matParams;  // roughness, metalness, fresnel, alpha test
// The blade texture's mean colour where it is filled: the albedo the fog's
// brightness is judged by.
const vec3 grassTextureMean = vec3(0.214, 0.399, 0.102);
#endif

in vec4 vertex;
in vec3 normal;
#ifdef grass
in vec4 uv0;  // grass pages: u, v, height above the ground, the tuft's rank
#else
in vec2 uv0;
#endif
#if defined(tree_wind) && !defined(grass)
// Batched trees: each vertex's height above its model's base in centimetres, and 1;
// (0, 0) when absent.
in vec2 uv1;
#endif

out vec3 wPos;
out vec3 wNormal;
out vec2 uv;
out float viewDepth;
out vec4 clipPos;
out vec3 terraUvh;  // terrain shadow map u, height share, v
#ifdef grass
// A blade is lit as the ground it stands on, and is small: its sun, shadows,
// highlight and fog hardly change across it, so they are worked out at its
// corners. The fragment's colour is albedo * grassMul + grassAdd.
out vec3 grassMul;
out vec3 grassAdd;

const float PI = 3.14159265;

void grassLight(vec3 p, vec3 uvh, float depth)
{
    vec3 V = normalize(cameraPos - p);
    vec3 L = normalize(lightPos.xyz - p * lightPos.w);
    vec3 H = normalize(L + V);
    float NdotL = max(L.y, 0.0);
    float NdotV = max(V.y, 1e-4);
    float NdotH = max(H.y, 0.0);
    float VdotH = max(dot(V, H), 0.0);
    vec3 albedo = surfaceDiffuse.rgb * grassTextureMean;
    float rough = clamp(matParams.x, 0.03, 1.0);
    float a2 = rough * rough * rough * rough;
    float d = NdotH * NdotH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = NdotL / (NdotL * (1.0 - k) + k) * NdotV / (NdotV * (1.0 - k) + k);
    vec3 F0 = mix(vec3(matParams.z) * surfaceSpecular.rgb, albedo, matParams.y);
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - VdotH, 5.0);
    vec3 spec = D * G * F / max(4.0 * NdotL * NdotV, 1e-4);
    vec3 sun = lightColour.rgb * NdotL * vlTerraShadowAt(uvh) * vlShadow(p, depth);
    vec3 sunMul = (1.0 - matParams.y) * (1.0 - F) * sun;
    vec3 sheen = spec * PI * sun;
    vec3 ambMul = ambient.rgb * (1.0 - 0.5 * matParams.y);
    vec3 typical = albedo * (sunMul + ambMul) + sheen + surfaceEmissive.rgb;
    float keep;
    vec3 over;
    vlFogTerms(p, cameraPos, L, dot(typical, vec3(0.3, 0.59, 0.11)), keep, over);
    grassMul = (sunMul + ambMul) * keep;
    grassAdd = (sheen + surfaceEmissive.rgb) * keep + over;
}
#endif

void main()
{
#ifdef grass
    // Blade tops (v 0, a height above the ground) come down to the texture's first
    // filled row, with the sway and the sinking they had there (both grow evenly up
    // the blade); other meshes have no heights and keep their corners.
    bool top = uv0.z > 0.0 && uv0.y < 0.5;
    float cut = top ? uv0.z * grassFade.w * grassTextureTop : 0.0;
    vec4 vtx = vec4(vertex.xyz - vec3(0.0, cut, 0.0), vertex.w);
    vec2 uvTex = vec2(uv0.x, top ? grassTextureTop : uv0.y);
#else
    vec4 vtx = vertex;
#endif
    vec4 p = world * vtx;
#if defined(tree_wind) || defined(grass)
    // The sway is a world offset: projected on its own, with no inverse of the
    // world matrix for every vertex.
#ifdef grass
    // Tufts of higher rank end nearer (meshes other than grass pages have no
    // heights: they neither sway nor sink); each sinks into the ground over
    // its last stretch, so none pops out of sight.
    float above = uv0.z * grassFade.w - cut, sink = 0.0;
    if (grassFade.x > 0.0)
    {
        float end = grassFade.x * (1.0 - grassFade.z * uv0.w);
        sink = above * (1.0 - clamp((end - distance(p.xyz, cameraPos)) / (end * grassFade.y + 1e-3), 0.0, 1.0));
    }
    vec3 sway = vlWind(p.xyz, above - sink) - p.xyz - vec3(0.0, sink, 0.0);
#else
    // Batched vertices are in world space: their height above the base comes with them.
    float above = uv1.y > 0.5 ? uv1.x * 0.01 : max(vtx.y, 0.0);
    vec3 sway = vlWind(p.xyz, above) - p.xyz;
#endif
    p.xyz += sway;
    gl_Position = worldViewProj * vtx + viewProj * vec4(sway, 0.0);
#else
    gl_Position = worldViewProj * vtx;
#endif
    wPos = p.xyz;
#ifdef grass
    // Grass pages carry no normals: their blades are lit as the ground.
    wNormal = dot(normal, normal) > 0.0 ? mat3(world) * normal : vec3(0.0, 1.0, 0.0);
#else
    wNormal = mat3(world) * normal;
#endif
#ifdef grass
    uv = uvTex;
#else
    uv = uv0.xy;
#endif
    viewDepth = -(worldView * vtx).z;
    clipPos = gl_Position;
    vec3 tp = terraZUp > 0.5 ? p.xzy : p.xyz;
    terraUvh = terraShadowOffset.xyz + tp * terraShadowScale.xyz;
#ifdef grass
    grassLight(p.xyz, terraUvh, viewDepth);
#endif
}
