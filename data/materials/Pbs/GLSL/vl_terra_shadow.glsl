// The terrain's shadow map: a texel of alpha 1 marks ground whose sun the
// terrain hides; its red is the sun share left there and its green the
// height (a share of the terrain's height scale) up to which the shadow
// reaches. Any other texel, as the map's constant fill, leaves the sun.
// terraUvh: the point's map u, height share, v (from terraShadowOffset/Scale).
uniform sampler2D terrainShadows;
uniform float terraOn;

float vlTerraShadowAt(vec3 terraUvh)
{
    if (terraOn < 0.5 || any(lessThan(terraUvh.xz, vec2(0.0))) || any(greaterThan(terraUvh.xz, vec2(1.0))))
        return 1.0;
    vec4 t = texture(terrainShadows, terraUvh.xz);
    if (t.a < 0.998)
        return 1.0;
    return mix(t.r, 1.0, clamp((terraUvh.y - t.g) * 64.0, 0.0, 1.0));
}
