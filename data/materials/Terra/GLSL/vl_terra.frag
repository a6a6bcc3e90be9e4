#version 330
// Terrain: four detail layers mixed by the blend map, lit by the scene's sun and
// ambient with the CPU-made normal map; steep ground samples its layers triplanar.
// Each layer's roughness and metalness give its highlight and its mirror of the
// reflection cubemap.
#include "vl_shadows.glsl"
in vec2 uv;
in vec3 wpos;
in vec4 fogTerms;
uniform sampler2D normalMap;
uniform sampler2D blendMap;
uniform sampler2D shadowMap;
uniform sampler2D detail0;
uniform sampler2D detail1;
uniform sampler2D detail2;
uniform sampler2D detail3;
#ifdef envprobe_map
in vec3 envColour;  // the reflection cube's colour the normal mirrors (from the vertices)
#endif
// per detail: offset xy, scale zw of its coordinates (world units when triplanar,
// else the terrain's side)
uniform vec4 detailOffsetScale0;
uniform vec4 detailOffsetScale1;
uniform vec4 detailOffsetScale2;
uniform vec4 detailOffsetScale3;
uniform vec4 roughness; // per detail
uniform vec4 metalness; // per detail: the reflectance facing the viewer
// Per detail, its "_s" map's red scales its metalness: read from the detail's own
// sample when the map is its diffuse (met_diffuse<i>), else from a unit (met_unit<i>).
#ifdef met_unit0
uniform sampler2D metalMap0;
#endif
#ifdef met_unit1
uniform sampler2D metalMap1;
#endif
#ifdef met_unit2
uniform sampler2D metalMap2;
#endif
#ifdef met_unit3
uniform sampler2D metalMap3;
#endif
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
vec3 layer(sampler2D t, vec4 os, vec3 b, bool tri)
{
#ifdef detail_triplanar_diffuse
    if (tri)
        return texture(t, wpos.zy * os.zw + os.xy).rgb * b.x + texture(t, wpos.xz * os.zw + os.xy).rgb * b.y +
               texture(t, wpos.xy * os.zw + os.xy).rgb * b.z;
    return texture(t, wpos.xz * os.zw + os.xy).rgb;
#else
    return texture(t, uv * os.zw + os.xy).rgb;
#endif
}

// x^5 in multiplies: pow is an exp and a log on software GL.
float schlick5(float x)
{
    float x2 = x * x;
    return x2 * x2 * x;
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
    // A layer the terrain does not use (layer<i>_off: its weight is 0 everywhere) is not
    // sampled; one of the same texture and coordinates as an earlier one (layer<i>_as<j>)
    // takes that one's sample.
    vec3 c0 = layer(detail0, detailOffsetScale0, b, (tri_layers & 1) != 0);
#if defined(layer1_off)
    vec3 c1 = vec3(0.0);
#elif defined(layer1_as0)
    vec3 c1 = c0;
#else
    vec3 c1 = layer(detail1, detailOffsetScale1, b, (tri_layers & 2) != 0);
#endif
#if defined(layer2_off)
    vec3 c2 = vec3(0.0);
#elif defined(layer2_as0)
    vec3 c2 = c0;
#elif defined(layer2_as1)
    vec3 c2 = c1;
#else
    vec3 c2 = layer(detail2, detailOffsetScale2, b, (tri_layers & 4) != 0);
#endif
#if defined(layer3_off)
    vec3 c3 = vec3(0.0);
#elif defined(layer3_as0)
    vec3 c3 = c0;
#elif defined(layer3_as1)
    vec3 c3 = c1;
#elif defined(layer3_as2)
    vec3 c3 = c2;
#else
    vec3 c3 = layer(detail3, detailOffsetScale3, b, (tri_layers & 8) != 0);
#endif
    vec3 c = c0 * w.r + c1 * w.g + c2 * w.b + c3 * w.a;
#endif
    vec4 metal = metalness;
#ifndef blendmap_test
#ifdef met_diffuse0
    metal.x *= c0.r;
#endif
#ifdef met_diffuse1
    metal.y *= c1.r;
#endif
#ifdef met_diffuse2
    metal.z *= c2.r;
#endif
#ifdef met_diffuse3
    metal.w *= c3.r;
#endif
#ifdef met_unit0
    metal.x *= layer(metalMap0, detailOffsetScale0, b, (tri_layers & 1) != 0).r;
#endif
#ifdef met_unit1
    metal.y *= layer(metalMap1, detailOffsetScale1, b, (tri_layers & 2) != 0).r;
#endif
#ifdef met_unit2
    metal.z *= layer(metalMap2, detailOffsetScale2, b, (tri_layers & 4) != 0).r;
#endif
#ifdef met_unit3
    metal.w *= layer(metalMap3, detailOffsetScale3, b, (tri_layers & 8) != 0).r;
#endif
#endif
    vec3 toSun = normalize(lightPos.xyz - wpos * lightPos.w);
    float shade = 1.0;
#ifndef no_shadow_maps
    shade = vlShadow(wpos, 1.0 / gl_FragCoord.w);  // cars and objects shade the ground
#endif
    float sun = max(dot(n, toSun), 0.0) * shade;

    // The layers' mix: a fully rough layer (the material's default) has no
    // highlight and no mirror, whatever its metalness, so a layer without a
    // preset keeps its plain colour.
    float wsum = max(w.r + w.g + w.b + w.a, 1e-4);
    float rough = clamp(dot(w, roughness) / wsum, 0.03, 1.0);
    float f0 = clamp(dot(w, metal) / wsum, 0.0, 1.0);
    float gloss = (1.0 - rough) * (1.0 - rough);
    vec3 V = normalize(cameraPos - wpos);
    vec3 H = normalize(toSun + V);
    float NdotV = max(dot(n, V), 1e-4);
    float r4 = rough * rough * rough * rough;
    float power = max(2.0 / r4 - 2.0, 1.0);  // Blinn-Phong lobe of the roughness
    float F = f0 + (1.0 - f0) * schlick5(1.0 - max(dot(V, H), 0.0));
    float highlight = F * gloss * (power + 8.0) / 8.0 * pow(max(dot(n, H), 0.0), power);

    // The diffuse gives up what the gloss takes.
    // The layer textures are painted for a sun of about one; the scene's sun comes
    // scaled for the lit materials (about 2.6 at noon) and would bleach sand white.
    const float groundExposure = 0.4;
    vec3 lit = c * kD.rgb * 3.14159265 * groundExposure * (ambient.rgb + lightColour.rgb * sun) * (1.0 - f0 * gloss) +
               lightColour.rgb * highlight * sun;
#ifdef envprobe_map
    float Fv = f0 + (1.0 - f0) * schlick5(1.0 - NdotV);
    lit += envColour * Fv * gloss * (0.4 + 0.6 * shade);
#endif
#ifdef emissive_terrain
    lit = c;
#endif
    fragColour = vec4(vlFogFromTerms(lit, fogTerms), 1.0);
}
