#version 150
// One axis (HORIZONTAL_STEP, VERTICAL_STEP) of the log-space Gaussian blur of an
// exponential shadow map: r the casters' depth d, g the share of the texel they
// cover. Out: g the blurred cover, r log(sum w g exp(K d) / cover) / K, taken
// about the window's farthest caster so that no exponential overflows; texels
// without casters only thin the cover. The game sets the weights, from the
// outermost tap to the centre.
in vec2 uv;
uniform sampler2D depthMap;
uniform float weights[NUM_WEIGHTS];
out vec4 fragColour;

void main()
{
    const int R = NUM_WEIGHTS - 1;
    vec2 texel = vec2(float(HORIZONTAL_STEP), float(VERTICAL_STEP)) / vec2(textureSize(depthMap, 0));
    vec2 d[2 * NUM_WEIGHTS - 1];
    float far = -1e30, cover = 0.0;
    for (int i = -R; i <= R; ++i)
    {
        d[i + R] = texture(depthMap, uv + texel * float(i)).rg;
        if (d[i + R].y > 0.0) far = max(far, d[i + R].x);
        cover += weights[R - abs(i)] * d[i + R].y;
    }
    if (cover <= 0.0)
    {
        fragColour = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float sum = 0.0;
    for (int i = -R; i <= R; ++i)
        if (d[i + R].y > 0.0) sum += weights[R - abs(i)] * d[i + R].y * exp(float(K) * (d[i + R].x - far));
    fragColour = vec4(far + log(max(sum / cover, 1e-30)) / float(K), cover, 0.0, 1.0);
}
