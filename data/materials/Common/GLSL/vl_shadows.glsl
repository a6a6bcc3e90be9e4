// The sun's shadow maps ("vl_shadows" set): maps, PCF taps (or -K of
// exponential maps), texel size, depth direction (-1 reversed); PSSM split
// distances; the sun's direction over the exponential maps' depth unit.
uniform vec4 shadowParams;
uniform vec4 pssmSplits;
uniform vec4 esmSun;
#ifdef no_shadow_maps
// No map is drawn: software GL would run every cascade's taps behind the
// run-time switch, so the program is made without them.
float vlShadow(vec3 wPos, float viewDepth) { return 1.0; }
#else
uniform sampler2D shadowMap0;
uniform sampler2D shadowMap1;
uniform sampler2D shadowMap2;
uniform sampler2D shadowMap3;
uniform mat4 texViewProj0;
uniform mat4 texViewProj1;
uniform mat4 texViewProj2;
uniform mat4 texViewProj3;

float vlDepth(float z) { return shadowParams.w > 0.0 ? z : 1.0 - z; }

// Exponential maps hold the casters' blurred distance along the sun (r) and
// the share of the texel they cover (g): the uncovered share is lit.
float vlEsmTap(sampler2D m, vec2 uv, vec3 wPos)
{
    vec2 occluder = texture(m, uv).rg;
    float receiver = dot(esmSun.xyz, wPos) - 0.002;
    float esm = exp(min(-shadowParams.y * (occluder.x - receiver), 0.0));
    return 1.0 - occluder.y + occluder.y * esm;
}

float vlShadowTap(sampler2D m, mat4 tvp, vec3 wPos, float bias)
{
    vec4 lp = tvp * vec4(wPos, 1.0);
    lp.xyz /= lp.w;
    if (lp.x <= 0.0 || lp.x >= 1.0 || lp.y <= 0.0 || lp.y >= 1.0) return 1.0;
    if (shadowParams.y < 0.0) return vlEsmTap(m, lp.xy, wPos);
    float z = vlDepth(lp.z) - bias;
    int r = shadowParams.y >= 2.0 ? 2 : shadowParams.y >= 1.0 ? 1 : 0;
    float lit = 0.0, n = 0.0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
        {
            float d = texture(m, lp.xy + vec2(x, y) * shadowParams.z).r;
            lit += z <= d ? 1.0 : 0.0;
            n += 1.0;
        }
    return lit / n;
}

// 1 lit, 0 in shadow; viewDepth: distance along the view direction.
float vlShadow(vec3 wPos, float viewDepth)
{
    if (shadowParams.x < 0.5) return 1.0;
    if (shadowParams.x < 1.5 || viewDepth < pssmSplits.x) return vlShadowTap(shadowMap0, texViewProj0, wPos, 0.0015);
    if (shadowParams.x < 2.5 || viewDepth < pssmSplits.y) return vlShadowTap(shadowMap1, texViewProj1, wPos, 0.003);
    if (shadowParams.x < 3.5 || viewDepth < pssmSplits.z) return vlShadowTap(shadowMap2, texViewProj2, wPos, 0.005);
    return vlShadowTap(shadowMap3, texViewProj3, wPos, 0.008);
}
#endif
