#version 150
// Depth-aware Gaussian blur of the occlusion along one axis (HORIZONTAL_STEP,
// VERTICAL_STEP). The game sets the kernel's weights, from the outermost tap to
// the centre; unset (all zero) the occlusion passes through unblurred.
in vec2 uv;
uniform sampler2D aoTex;
uniform sampler2D depthTex;
uniform vec2 projectionParams;
uniform float weights[NUM_WEIGHTS];
out vec4 fragColour;

void main()
{
    const int R = NUM_WEIGHTS - 1;
    vec2 texel = vec2(float(HORIZONTAL_STEP), float(VERTICAL_STEP)) / vec2(textureSize(aoTex, 0));
    float d0 = texture(depthTex, uv).r;
    float sum = 0.0, wsum = 0.0;
    for (int i = -R; i <= R; ++i)
    {
        vec2 t = uv + texel * float(i);
        float d = texture(depthTex, t).r;
        float w = weights[R - abs(i)] * (abs(d - d0) < 0.05 * d0 + 0.2 ? 1.0 : 0.0);
        sum += texture(aoTex, t).r * w;
        wsum += w;
    }
    fragColour = vec4(vec3(wsum > 0.0 ? sum / wsum : texture(aoTex, uv).r), 1.0);
}
