#version 150
// Depth-aware blur of the occlusion along one axis.
in vec2 uv;
uniform sampler2D aoTex;
uniform sampler2D depthTex;
uniform vec2 projectionParams;
uniform vec2 blurDir;  // (1, 0) or (0, 1)
out vec4 fragColour;

void main()
{
    vec2 texel = blurDir / vec2(textureSize(aoTex, 0));
    float d0 = texture(depthTex, uv).r;
    float sum = 0.0, wsum = 0.0;
    for (int i = -3; i <= 3; ++i)
    {
        vec2 t = uv + texel * float(i);
        float d = texture(depthTex, t).r;
        float w = (4.0 - abs(float(i))) * (abs(d - d0) < 0.05 * d0 + 0.2 ? 1.0 : 0.0);
        sum += texture(aoTex, t).r * w;
        wsum += w;
    }
    fragColour = vec4(vec3(wsum > 0.0 ? sum / wsum : 1.0), 1.0);
}
