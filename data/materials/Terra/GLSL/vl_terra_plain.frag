#version 330
// The ground drawn plain, for a vl_terra.frag that does not compile: each
// layer's mean colour mixed by the blend map, lit by the sun and the sky, fogged.
in vec2 uv;
in vec3 wpos;
in vec4 fogTerms;
uniform sampler2D normalMap;
uniform sampler2D blendMap;
uniform vec4 layerColour0;
uniform vec4 layerColour1;
uniform vec4 layerColour2;
uniform vec4 layerColour3;
uniform vec4 lightPos;
uniform vec4 lightColour;
uniform vec4 ambient;
out vec4 fragColour;
#include "vl_atmosphere.glsl"
void main()
{
    vec4 w = texture(blendMap, uv);
#ifdef blendmap_test
    fragColour = vec4(w.rgb, 1.0);
#else
    vec3 c = layerColour0.rgb * w.r + layerColour1.rgb * w.g + layerColour2.rgb * w.b + layerColour3.rgb * w.a;
#ifdef emissive_terrain
    vec3 lit = c;
#else
    vec3 n = normalize(texture(normalMap, uv).xyz * 2.0 - 1.0);
    float sun = max(dot(n, normalize(lightPos.xyz - wpos * lightPos.w)), 0.0);
    vec3 lit = c * (ambient.rgb + lightColour.rgb * sun);
#endif
    fragColour = vec4(vlFogFromTerms(lit, fogTerms), 1.0);
#endif
}
