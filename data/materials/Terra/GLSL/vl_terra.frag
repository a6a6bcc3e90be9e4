#version 330
// Terrain: four detail layers mixed by the blend map, lit by the scene's sun and
// ambient with the CPU-made normal map; steep ground samples its layers triplanar.
#include "vl_shadows.glsl"
in vec2 uv;
in vec3 wpos;
uniform sampler2D normalMap;
uniform sampler2D blendMap;
uniform sampler2D shadowMap;
uniform sampler2D detail0;
uniform sampler2D detail1;
uniform sampler2D detail2;
uniform sampler2D detail3;
uniform vec4 tiling;    // per repeat of each detail: world units (triplanar), else a part of the side
uniform vec4 kD;        // diffuse colour / pi
uniform vec4 lightPos;  // the sun: w 0, xyz towards it
uniform vec4 lightColour;
uniform vec4 ambient;
out vec4 fragColour;
#include "vl_atmosphere.glsl"
uniform vec3 cameraPos;

#ifndef tri_layers
#define tri_layers 15  // bit i: detail i triplanar
#endif

// tri is constant per call, so each layer compiles to its own sampling only.
vec3 layer(sampler2D t, float s, vec3 b, bool tri)
{
#ifdef detail_triplanar_diffuse
    if (tri)
        return texture(t, wpos.zy / s).rgb * b.x + texture(t, wpos.xz / s).rgb * b.y +
               texture(t, wpos.xy / s).rgb * b.z;
    return texture(t, wpos.xz / s).rgb;
#else
    return texture(t, uv / s).rgb;  // s: a part of the terrain's side per repeat
#endif
}

void main()
{
    vec3 n = normalize(texture(normalMap, uv).xyz * 2.0 - 1.0);
    vec4 w = texture(blendMap, uv);
#ifdef blendmap_test
    vec3 c = w.rgb;
#else
    vec3 b = n * n;  // |n|^4 without pow
    b *= b;
    b /= (b.x + b.y + b.z);
    vec3 c = layer(detail0, tiling.x, b, (tri_layers & 1) != 0) * w.r +
             layer(detail1, tiling.y, b, (tri_layers & 2) != 0) * w.g +
             layer(detail2, tiling.z, b, (tri_layers & 4) != 0) * w.b +
             layer(detail3, tiling.w, b, (tri_layers & 8) != 0) * w.a;
#endif
    vec3 toSun = normalize(lightPos.xyz - wpos * lightPos.w);
    float sun = max(dot(n, toSun), 0.0);
#ifndef no_shadow_maps
    sun *= vlShadow(wpos, 1.0 / gl_FragCoord.w);  // cars and objects shade the ground
#endif
    vec3 lit = c * kD.rgb * 3.14159265 * (ambient.rgb + lightColour.rgb * sun);
#ifdef emissive_terrain
    lit = c;
#endif
    fragColour = vec4(vlApplyFog(lit, wpos, cameraPos, toSun), 1.0);
}
