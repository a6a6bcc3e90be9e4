#version 150
// MyGUI's vertex program on GL3Plus: positions are already in clip space.
uniform mat4 worldViewProj;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;

out vec4 outColour;
out vec2 outUV0;

void main()
{
    gl_Position = worldViewProj * vertex;
    outColour = colour;
    outUV0 = uv0;
}
