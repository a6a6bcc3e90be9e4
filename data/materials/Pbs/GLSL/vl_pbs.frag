#version 150
// Lit materials: GGX specular and Lambert diffuse under the sun with its
// shadow maps, a hemisphere ambient, reflections of the sky cubemap or a
// planar reflection, the terrain's shadow map, the atmosphere's fog. Kinds
// by #define: paint, water, river, refract, env_reflect, grass, particle, sky, road.
#include "vl_atmosphere.glsl"
#include "vl_shadows.glsl"
#include "vl_terra_shadow.glsl"
uniform sampler2D diffuseMap;
uniform samplerCube envMap;
uniform sampler2D planarMap;
uniform vec4 surfaceDiffuse;
uniform vec4 surfaceSpecular;
uniform vec4 surfaceEmissive;
uniform vec4 matParams;     // roughness, metalness, fresnel, alpha test
uniform vec4 lightPos;      // w 0: direction towards the light
uniform vec4 lightColour;
uniform vec4 ambient;
uniform vec3 cameraPos;
uniform float time;
uniform vec4 paint0;        // car paint look: colours, mix values in w (all 0: no look)
uniform vec4 paint1;
uniform vec4 paint2;
uniform vec4 clearCoat;     // lacquer share, its roughness
uniform vec4 detailOffsetScale0;  // water: small and mid waves
uniform vec4 detailOffsetScale1;  // big waves
uniform vec4 detailOffsetScale2;  // speed, choppiness, scale, bump
uniform vec4 detailOffsetScale3;  // bump to specular power, glint share
uniform vec4 fresnelColour;
uniform float refractionStrength;
uniform float planarOn;
uniform vec4 selectedGlow;  // x 1: the editor's selection (custom value 123)

#ifdef normal_map
uniform sampler2D normalMap;
uniform float normalWeight;  // 0: the surface stays flat
#endif

in vec3 wPos;
in vec3 wNormal;
in vec2 uv;
in float viewDepth;
in vec4 clipPos;
in vec3 terraUvh;
#ifdef grass
in vec3 grassMul;  // the vertex program's light, shadows and fog of the blade
in vec3 grassAdd;
#endif
out vec4 fragColour;

const float PI = 3.14159265;

#if defined(water) || defined(river)
// Sum of moving wave normals; amplitudes from the material's wave values.
vec3 waveNormal(vec2 p)
{
    float t = time * max(detailOffsetScale2.x, 0.3);
    vec2 g = vec2(0.0);
    float a1 = detailOffsetScale0.x + 0.06, a2 = detailOffsetScale0.z + 0.04, a3 = detailOffsetScale1.x + 0.03;
    g += a1 * cos(dot(p, vec2(0.11, 0.07)) + t * 1.3) * vec2(0.11, 0.07);
    g += a2 * cos(dot(p, vec2(-0.23, 0.31)) + t * 2.1) * vec2(-0.23, 0.31);
    g += a3 * cos(dot(p, vec2(0.03, -0.05)) + t * 0.6) * vec2(0.03, -0.05) * 3.0;
    g += 0.03 * cos(dot(p, vec2(0.41, 0.33)) + t * 3.7) * vec2(0.41, 0.33);
    return normalize(vec3(-g.x * 3.0, 1.0, -g.y * 3.0));
}
#endif

float vlTerraShadow() { return vlTerraShadowAt(terraUvh); }

#ifdef normal_map
// The meshes carry no tangents: the frame comes from how position and texture
// coordinates change across the screen.
vec3 vlBumped(vec3 N, vec3 p, vec2 t)
{
    vec3 dp1 = dFdx(p), dp2 = dFdy(p);
    vec2 dt1 = dFdx(t), dt2 = dFdy(t);
    vec3 p2 = cross(dp2, N), p1 = cross(N, dp1);
    vec3 T = p2 * dt1.x + p1 * dt2.x;
    vec3 B = p2 * dt1.y + p1 * dt2.y;
    float k = inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-20));
    vec3 n = texture(normalMap, t).xyz * 2.0 - 1.0;
    n.xy *= normalWeight;
    return normalize(mat3(T * k, B * k, N) * n);
}
#endif

void main()
{
    vec4 tex = texture(diffuseMap, uv);
    vec4 albedo = tex * surfaceDiffuse;
    if (matParams.w > 0.0 && albedo.a < matParams.w)
        discard;

#ifdef grass
    fragColour = vec4(albedo.rgb * grassMul + grassAdd, albedo.a);
    return;  // never selected either
#endif
#ifdef sky
    // The sky dome: its own colours, no sun, shadows or fog.
    fragColour = vec4(albedo.rgb + surfaceEmissive.rgb, albedo.a);
    return;
#endif
    vec3 N = normalize(wNormal);
#ifdef normal_map
    N = vlBumped(N, wPos, uv);
#endif
    vec3 V = normalize(cameraPos - wPos);
#if defined(water) || defined(river)
    // Waves fade out with distance, where they would only shimmer.
    N = normalize(mix(waveNormal(wPos.xz), vec3(0.0, 1.0, 0.0), clamp(viewDepth / 600.0, 0.0, 0.85)));
    if (dot(N, V) < 0.0) N = -N;  // seen from below
#endif
    vec3 L = normalize(lightPos.xyz - wPos * lightPos.w);
    vec3 H = normalize(L + V);
    float NdotL = max(dot(N, L), 0.0);
    float NdotV = max(dot(N, V), 1e-4);
    float NdotH = max(dot(N, H), 0.0);
    float VdotH = max(dot(V, H), 0.0);

#ifdef paint
    // The three-colour look: the second colour facing the viewer turns into the
    // third towards grazing angles (times paint1.w, to the power paint2.w); the
    // first lies over both by paint0.w.
    if (paint0.w + paint1.w + paint2.w > 0.0)
    {
        float graze = clamp(pow(1.0 - NdotV, max(paint2.w, 0.1)) * paint1.w, 0.0, 1.0);
        albedo.rgb = mix(mix(paint1.rgb, paint2.rgb, graze), paint0.rgb, clamp(paint0.w, 0.0, 1.0));
    }
#endif

    float shadow = vlShadow(wPos, viewDepth) * vlTerraShadow();
    float rough = clamp(matParams.x, 0.03, 1.0);
    float a2 = rough * rough * rough * rough;
    float d = NdotH * NdotH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = NdotL / (NdotL * (1.0 - k) + k) * NdotV / (NdotV * (1.0 - k) + k);
    vec3 F0 = mix(vec3(matParams.z) * surfaceSpecular.rgb, albedo.rgb, matParams.y);
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - VdotH, 5.0);
    vec3 spec = D * G * F / max(4.0 * NdotL * NdotV, 1e-4);

    vec3 diffuse = albedo.rgb * (1.0 - matParams.y) * (1.0 - F);
    vec3 lit = (diffuse + spec * PI) * lightColour.rgb * NdotL * shadow;
    // Hemisphere ambient: full from the sky, a third from the ground.
    float up = N.y * 0.5 + 0.5;
    vec3 amb = ambient.rgb * mix(0.33, 1.0, up) * albedo.rgb * (1.0 - 0.5 * matParams.y);
    vec3 colour = lit + amb + surfaceEmissive.rgb;
#ifdef particle
    // Smoke and dust: lit softly from all sides, no highlights or reflections.
    colour = albedo.rgb * (ambient.rgb + lightColour.rgb * (0.35 + 0.4 * shadow)) + surfaceEmissive.rgb;
    fragColour = vec4(vlApplyFog(colour, wPos, cameraPos, L), albedo.a);
    return;
#endif

    // Reflections: the cubemap for everything shiny, fading with roughness.
    vec3 R = reflect(-V, N);
    vec3 Fv = F0 + (1.0 - F0) * pow(1.0 - NdotV, 5.0);
#if defined(water) || defined(river)
    vec3 Fw = fresnelColour.rgb + (1.0 - fresnelColour.rgb) * pow(1.0 - NdotV, 5.0);
    Fw = clamp(Fw * 1.6 + 0.12, 0.0, 1.0);
    vec3 refl = texture(envMap, R).rgb;
    if (planarOn > 0.5)
    {
        // The reflection was drawn by a camera of the same projection: look it
        // up at this pixel's place in the view (render targets run bottom up).
        vec2 s = clipPos.xy / clipPos.w * 0.5 + 0.5;
        s.y = 1.0 - s.y;
#ifdef refract
        float wobble = 0.02 + refractionStrength * 0.1;
#else
        float wobble = 0.02;
#endif
        refl = texture(planarMap, clamp(s + N.xz * wobble, 0.001, 0.999)).rgb;
    }
    vec3 deep = albedo.rgb * (ambient.rgb + lightColour.rgb * 0.35);
    // The sun's glint: sharper with the material's bump to specular power.
    float glint = pow(NdotH, 32.0 * max(detailOffsetScale3.x, 1.0)) * detailOffsetScale3.y;
    colour = mix(deep, refl, Fw) + (spec * NdotL + glint) * lightColour.rgb * shadow * 2.0;
#ifdef refract
    // Seen from above, the water lets more of its bed through.
    albedo.a *= mix(0.6, 1.0, Fw.g);
#endif
    albedo.a = max(albedo.a, Fw.g);
#else
    float gloss = (1.0 - rough) * (1.0 - rough);
#if defined(env_reflect) && !defined(road)
    gloss = max(gloss, 0.35);
#endif
#ifdef road
    gloss *= 0.25;  // roads over terrain show no mirror of the sky
#endif
#ifdef paint
    // Paint mirrors the sky in its specular colour, however rough: a rough one
    // sees a blurred sky (a smaller mip of the cubemap), not less of it. The
    // cubemap is updated a few faces at a time and holds no light of its own:
    // the sky's ambient light is the least the paint reflects.
    vec3 skyLight = ambient.rgb * 1.6 * mix(0.33, 1.0, R.y * 0.5 + 0.5);
    colour += max(textureLod(envMap, R, rough * 7.0).rgb, skyLight) * Fv * (0.4 + 0.6 * shadow);
#else
    colour += texture(envMap, R).rgb * Fv * gloss * (0.4 + 0.6 * shadow);
#endif
#ifdef paint
    // Clear lacquer over the paint: its own white highlight and mirror of the
    // sky, strongest at grazing angles, taking their share from the paint below.
    float ccRough = clamp(clearCoat.y, 0.03, 1.0);
    float ca2 = ccRough * ccRough * ccRough * ccRough;
    float cd = NdotH * NdotH * (ca2 - 1.0) + 1.0;
    float ck = (ccRough + 1.0) * (ccRough + 1.0) / 8.0;
    float cG = NdotL / (NdotL * (1.0 - ck) + ck) * NdotV / (NdotV * (1.0 - ck) + ck);
    float cF = 0.04 + 0.96 * pow(1.0 - VdotH, 5.0);
    float ccSpec = ca2 / (PI * cd * cd) * cG * cF / max(4.0 * NdotL * NdotV, 1e-4);
    float cFv = 0.04 + 0.96 * pow(1.0 - NdotV, 5.0);
    float coat = clamp(clearCoat.x, 0.0, 1.0);
    colour = colour * (1.0 - coat * cFv) +
             coat * (ccSpec * PI * lightColour.rgb * NdotL * shadow +
                     texture(envMap, R).rgb * cFv * (1.0 - ccRough) * (0.4 + 0.6 * shadow));
#endif
#endif

    fragColour = vec4(vlApplyFog(colour, wPos, cameraPos, L), albedo.a);
    // Selected in the editor: a blue glow over the lit colour, brightest at the rims.
    float glow = clamp(selectedGlow.x, 0.0, 1.0) * (0.55 + 0.45 * pow(1.0 - NdotV, 2.0));
    fragColour.rgb = mix(fragColour.rgb, vec3(0.25, 0.65, 1.0), glow * 0.6);
}
