#version 150
// Ambient occlusion from the view distances: 64 kernel directions in the
// hemisphere around the surface normal (rebuilt from the distances), turned
// by the 2x2 noise texture, each tested against the distance it projects to.
in vec2 uv;
uniform sampler2D depthTex;
uniform sampler2D noiseTexture;
uniform mat4 projection;
uniform vec2 projectionParams;
uniform float kernelRadius;
uniform vec2 noiseScale;
uniform float invKernelSize;
uniform vec4 sampleDirs[64];
out vec4 fragColour;

vec3 viewPos(vec2 t)
{
    float d = texture(depthTex, t).r;
    vec2 ndc = t * 2.0 - 1.0;
    return vec3(ndc.x / projection[0][0] * d, ndc.y / projection[1][1] * d, -d);
}

void main()
{
    vec3 p = viewPos(uv);
    if (-p.z > 5000.0)  // sky
    {
        fragColour = vec4(1.0);
        return;
    }
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    vec3 rnd = texture(noiseTexture, uv * noiseScale).xyz;
    vec3 t = normalize(rnd - n * dot(rnd, n));
    mat3 tbn = mat3(t, cross(n, t), n);
    float radius = kernelRadius * (1.0 + -p.z * 0.01);  // keeps its size on screen further away
    float occ = 0.0;
    for (int i = 0; i < 64; ++i)
    {
        vec3 s = p + tbn * sampleDirs[i].xyz * radius;
        vec4 c = projection * vec4(s, 1.0);
        vec2 st = c.xy / c.w * 0.5 + 0.5;
        float d = texture(depthTex, st).r;
        float range = smoothstep(0.0, 1.0, radius / abs(-p.z - d));
        occ += (d < -s.z - 0.02 * radius ? 1.0 : 0.0) * range;
    }
    fragColour = vec4(vec3(1.0 - occ * invKernelSize), 1.0);
}
