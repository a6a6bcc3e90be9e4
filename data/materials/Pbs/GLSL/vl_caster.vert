#version 150
// Shadow casters: depth seen from the sun.
uniform mat4 worldViewProj;
in vec4 vertex;
out float depth;

void main()
{
    gl_Position = worldViewProj * vertex;
    depth = gl_Position.z / gl_Position.w;  // the sun's projection is orthographic: w is 1
}
