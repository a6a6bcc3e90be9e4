#version 150
// MyGUI's fragment program: the skin or font texture tinted by the vertex colour.
uniform sampler2D sampleTexture;

in vec4 outColour;
in vec2 outUV0;
out vec4 fragColour;

void main()
{
    fragColour = texture(sampleTexture, outUV0) * outColour;
}
