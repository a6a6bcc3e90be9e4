#version 150
// Texture times vertex colour times the material colour. The track map lays
// the road picture over the terrain picture; 3D markers get a simple light.
uniform vec4 surfaceDiffuse;
#ifdef HUD_UV
uniform sampler2D diffuseMap;
in vec2 uv;
#endif
#ifdef HUD_MINIMAP
uniform sampler2D roadMap;
#endif
#ifdef HUD_COLOUR
in vec4 vColour;
#endif
#ifdef HUD_NORMAL
uniform vec4 surfaceSpecular;
in vec3 wNormal;
#endif
out vec4 fragColour;

void main()
{
    vec4 c = surfaceDiffuse;
#ifdef HUD_MINIMAP
    // Outside the picture (a zoomed map at the track's edge) stays dark.
    vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    vec4 ter = texture(diffuseMap, uv);
    vec4 road = texture(roadMap, uv);
    vec3 map = mix(ter.rgb * 0.75, road.rgb, road.a);
    c *= vec4(map * inside.x * inside.y, 1.0);
#elif defined(HUD_UV)
    c *= texture(diffuseMap, uv);
#endif
#ifdef HUD_COLOUR
    c *= vColour;
#endif
#ifdef HUD_NORMAL
    vec3 n = normalize(wNormal);
    vec3 l = normalize(vec3(0.3, 0.9, 0.4));
    float d = max(dot(n, l), 0.0);
    float rim = pow(1.0 - abs(n.z), 2.0);
    c.rgb = c.rgb * (0.35 + 0.75 * d) + surfaceSpecular.rgb * (pow(d, 12.0) + 0.4 * rim);
#endif
    fragColour = c;
}
