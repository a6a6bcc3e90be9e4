#version 150
// The editor's road preview view: the vertex colour carries the editor's data.
uniform mat4 worldViewProj;

in vec4 vertex;
in vec4 colour;
out vec4 edData;

void main()
{
    gl_Position = worldViewProj * vertex;
    edData = colour;
}
