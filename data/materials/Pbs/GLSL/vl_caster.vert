#version 150
// Shadow casters: depth seen from the sun. Swaying trees sway in their shadow
// as in their lit pass, so the shadow moves with the crown.
uniform mat4 worldViewProj;
uniform mat4 world;
// the sun's direction over the exponential maps' depth unit ("vl_shadows")
uniform vec4 esmSun;
in vec4 vertex;
out float depth;
out float sunDepth;
#ifdef tree_wind
#include "vl_atmosphere.glsl"
uniform mat4 viewProj;
// Batched trees: height above the model's base in centimetres, and 1; (0, 0) when absent.
in vec2 uv1;
#endif

void main()
{
#ifdef tree_wind
    vec4 p = world * vertex;
    float above = uv1.y > 0.5 ? uv1.x * 0.01 : max(vertex.y, 0.0);
    vec3 sway = vlWind(p.xyz, above) - p.xyz;
    gl_Position = worldViewProj * vertex + viewProj * vec4(sway, 0.0);
    sunDepth = dot(esmSun.xyz, p.xyz + sway);
#else
    gl_Position = worldViewProj * vertex;
    sunDepth = dot(esmSun.xyz, (world * vertex).xyz);
#endif
    depth = gl_Position.z / gl_Position.w;  // the sun's projection is orthographic: w is 1
}
