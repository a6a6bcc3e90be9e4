#version 150
// The scene darkened by its ambient occlusion.
in vec2 uv;
uniform sampler2D sceneTex;
uniform sampler2D aoTex;
uniform float powerScale;
out vec4 fragColour;

void main()
{
    vec4 c = texture(sceneTex, uv);
    float ao = pow(clamp(texture(aoTex, uv).r, 0.0, 1.0), powerScale);
    fragColour = vec4(c.rgb * ao, c.a);
}
