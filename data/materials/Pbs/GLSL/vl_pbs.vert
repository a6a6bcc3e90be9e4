#version 150
// Lit materials: world-space position and normal for the fragment program.
uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec3 wPos;
out vec3 wNormal;
out vec2 uv;

void main()
{
    gl_Position = worldViewProj * vertex;
    wPos = (world * vertex).xyz;
    wNormal = mat3(world) * normal;
    uv = uv0;
}
