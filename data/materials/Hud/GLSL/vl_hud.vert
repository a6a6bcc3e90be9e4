#version 150
// HUD geometry: 2D in window space or 3D markers; optional uv, colour, normal.
uniform mat4 worldViewProj;
#ifdef HUD_NORMAL
uniform mat4 world;
in vec3 normal;
out vec3 wNormal;
#endif
in vec4 vertex;
#ifdef HUD_UV
in vec2 uv0;
out vec2 uv;
#endif
#ifdef HUD_COLOUR
in vec4 colour;
out vec4 vColour;
#endif

void main()
{
    gl_Position = worldViewProj * vertex;
#ifdef HUD_UV
    uv = uv0;
#endif
#ifdef HUD_COLOUR
    vColour = colour;
#endif
#ifdef HUD_NORMAL
    wNormal = mat3(world) * normal;
#endif
}
