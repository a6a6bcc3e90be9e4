#version 150
// Full-map quad of the ESM blurs, already in clip space. A pass may land upside
// down in its target; the two passes turn the map back as it was.
in vec4 vertex;
in vec2 uv0;
out vec2 uv;

void main()
{
    gl_Position = vec4(vertex.xy, 0.0, 1.0);
    uv = uv0;
}
