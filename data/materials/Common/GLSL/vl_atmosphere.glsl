// The sky's atmosphere, shared by every lit program (the "vl_atmosphere" set),
// one vec4 each (GL trims unused array tails, so no array):
// 0 density, start, min brightness x falloff, -falloff; 1 fog colour away
// from the sun; 2 height fog (height, density); 3 fog colour towards the sun;
// 4 height fog colour; 5 fluid fog (surface height, density); 6 fluid colour;
// 7, 8 first car's side points; 9 wind time; 10 wind direction.
uniform vec4 atmoFog;
uniform vec4 atmoFogColour;
uniform vec4 atmoFogHeight;
uniform vec4 atmoFogColour2;
uniform vec4 atmoFogColourH;
uniform vec4 atmoFluidFog;
uniform vec4 atmoFluidColour;
uniform vec4 atmoCarSide1;
uniform vec4 atmoCarSide2;
uniform vec4 atmoWindTime;
uniform vec4 atmoWindDir;

// The fog over a surface at wPos of brightness `bright`: its colour becomes
// colour * keep + over (distance fog, height fog, the fluid the camera is in).
void vlFogTerms(vec3 wPos, vec3 camPos, vec3 toSun, float bright, out float keep, out vec3 over)
{
    vec3 d = wPos - camPos;
    float dist = length(d);
    vec3 v = d / max(dist, 1e-4);
    float fog = 1.0 - exp(-atmoFog.x * max(dist - atmoFog.y, 0.0));
    // Bright surfaces break through the fog a little.
    fog *= clamp(1.0 + atmoFog.w * bright * 4.0 + atmoFog.z, 0.6, 1.0);
    fog = clamp(fog, 0.0, 1.0);
    float sun = pow(max(dot(v, toSun), 0.0), 6.0);
    keep = 1.0 - fog;
    over = mix(atmoFogColour.rgb, atmoFogColour2.rgb, sun) * fog;
    // Height fog: thick in the hollows below its height, fading above.
    float low = exp(-max(wPos.y - atmoFogHeight.x, 0.0) * 0.05);
    float hfog = clamp((1.0 - exp(-atmoFogHeight.y * 0.001 * dist)) * low, 0.0, 1.0);
    keep *= 1.0 - hfog;
    over = over * (1.0 - hfog) + atmoFogColourH.rgb * hfog;
    // Under a fluid's surface its own colour closes in quickly.
    if (camPos.y < atmoFluidFog.x)
    {
        float f = 1.0 - exp(-atmoFluidFog.y * dist);
        keep *= 1.0 - f;
        over = over * (1.0 - f) + atmoFluidColour.rgb * f;
    }
}

// The same fog on a fragment's colour, written out: llvmpipe compiles it in every
// new process, and the form through the terms above made a second start's first
// frame about a second slower.
vec3 vlApplyFog(vec3 colour, vec3 wPos, vec3 camPos, vec3 toSun)
{
    vec3 d = wPos - camPos;
    float dist = length(d);
    vec3 v = d / max(dist, 1e-4);
    float fog = 1.0 - exp(-atmoFog.x * max(dist - atmoFog.y, 0.0));
    // Bright surfaces break through the fog a little.
    float bright = dot(colour, vec3(0.3, 0.59, 0.11));
    fog *= clamp(1.0 + atmoFog.w * bright * 4.0 + atmoFog.z, 0.6, 1.0);
    float sun = pow(max(dot(v, toSun), 0.0), 6.0);
    vec3 fogC = mix(atmoFogColour.rgb, atmoFogColour2.rgb, sun);
    colour = mix(colour, fogC, clamp(fog, 0.0, 1.0));
    // Height fog: thick in the hollows below its height, fading above.
    float low = exp(-max(wPos.y - atmoFogHeight.x, 0.0) * 0.05);
    float hfog = (1.0 - exp(-atmoFogHeight.y * 0.001 * dist)) * low;
    colour = mix(colour, atmoFogColourH.rgb, clamp(hfog, 0.0, 1.0));
    // Under a fluid's surface its own colour closes in quickly.
    if (camPos.y < atmoFluidFog.x)
        colour = mix(colour, atmoFluidColour.rgb, 1.0 - exp(-atmoFluidFog.y * dist));
    return colour;
}

// The same fog split at a vertex, for ground whose triangles are small beside the
// fog's reach: the distance fog before the bright break-through, the share towards
// the sun, the height fog and the fluid fog, all smooth over a triangle.
// vlFogFromTerms puts them on the fragment's colour.
vec4 vlFogVertexTerms(vec3 wPos, vec3 camPos, vec3 toSun)
{
    vec3 d = wPos - camPos;
    float dist = length(d);
    float fog = 1.0 - exp(-atmoFog.x * max(dist - atmoFog.y, 0.0));
    float s = max(dot(d, toSun), 0.0) / max(dist, 1e-4);
    s *= s * s;
    float low = exp(-max(wPos.y - atmoFogHeight.x, 0.0) * 0.05);
    float hfog = clamp((1.0 - exp(-atmoFogHeight.y * 0.001 * dist)) * low, 0.0, 1.0);
    float fluid = camPos.y < atmoFluidFog.x ? 1.0 - exp(-atmoFluidFog.y * dist) : 0.0;
    return vec4(fog, s * s, hfog, fluid);
}

vec3 vlFogFromTerms(vec3 colour, vec4 t)
{
    float bright = dot(colour, vec3(0.3, 0.59, 0.11));
    float fog = clamp(t.x * clamp(1.0 + atmoFog.w * bright * 4.0 + atmoFog.z, 0.6, 1.0), 0.0, 1.0);
    colour = mix(colour, mix(atmoFogColour.rgb, atmoFogColour2.rgb, t.y), fog);
    colour = mix(colour, atmoFogColourH.rgb, t.z);
    return mix(colour, atmoFluidColour.rgb, t.w);
}

// Sway of wind-moved vertices (trees, grass): more the higher above the base
// and the stronger the scene's wind (its offset and amplitude); none in calm air.
vec3 vlWind(vec3 wPos, float heightAboveBase)
{
    float t = atmoWindTime.x;
    float strength = clamp(atmoWindTime.y + atmoWindTime.z, 0.0, 2.0);
    float s = sin(t * 1.7 + wPos.x * 0.13 + wPos.z * 0.11) * 0.6 + sin(t * 3.1 + wPos.z * 0.37) * 0.25;
    return wPos + vec3(atmoWindDir.x, 0.0, atmoWindDir.z) * s * strength * heightAboveBase * 0.035;
}
