#version 150
// Unlit materials: texture times colour.
uniform sampler2D diffuseMap;
uniform vec4 surfaceDiffuse;
uniform float alphaTest;

in vec2 uv;
#ifdef unlit_vertex_colour
in vec4 vertexColour;
#endif
out vec4 fragColour;

void main()
{
    vec4 c = texture(diffuseMap, uv) * surfaceDiffuse;
#ifdef unlit_vertex_colour
    c *= vertexColour;
#endif
    if (alphaTest > 0.0 && c.a < alphaTest)
        discard;
    fragColour = c;
}
