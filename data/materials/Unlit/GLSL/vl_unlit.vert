#version 150
uniform mat4 worldViewProj;

in vec4 vertex;
in vec2 uv0;
out vec2 uv;
#ifdef unlit_vertex_colour
in vec4 colour;
out vec4 vertexColour;
#endif

void main()
{
    gl_Position = worldViewProj * vertex;
    uv = uv0;
#ifdef unlit_vertex_colour
    vertexColour = colour;
#endif
}
