#version 330
// Terrain: four detail layers mixed by the blend map, lit by the sun with the
// CPU-made normal map; steep ground samples its layers triplanar.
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
uniform vec4 tiling;    // world units per repeat of each detail
uniform vec4 kD;        // diffuse colour / pi
uniform vec3 lightDir;  // towards the light
uniform vec4 lightColour;
uniform vec4 ambient;
out vec4 fragColour;

vec3 layer(sampler2D t, float s, vec3 n)
{
#ifdef detail_triplanar_diffuse
    vec3 b = pow(abs(n), vec3(4.0));
    b /= (b.x + b.y + b.z);
    return texture(t, wpos.zy / s).rgb * b.x + texture(t, wpos.xz / s).rgb * b.y +
           texture(t, wpos.xy / s).rgb * b.z;
#else
    return texture(t, wpos.xz / s).rgb;
#endif
}

void main()
{
    vec3 n = normalize(texture(normalMap, uv).xyz * 2.0 - 1.0);
    vec4 w = texture(blendMap, uv);
#ifdef blendmap_test
    vec3 c = w.rgb;
#else
    vec3 c = layer(detail0, tiling.x, n) * w.r + layer(detail1, tiling.y, n) * w.g +
             layer(detail2, tiling.z, n) * w.b + layer(detail3, tiling.w, n) * w.a;
#endif
    float sun = max(dot(n, normalize(lightDir)), 0.0);
    sun *= vlShadow(wpos, 1.0 / gl_FragCoord.w);  // cars and objects shade the ground
    vec3 lit = c * kD.rgb * 3.14159265 * (ambient.rgb + lightColour.rgb * sun);
#ifdef emissive_terrain
    lit = c;
#endif
    fragColour = vec4(lit, 1.0);
}
