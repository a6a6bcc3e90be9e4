#version 150
// View distance of the surface (1 / w of the fragment), for SSAO.
out vec4 fragColour;

void main()
{
    fragColour = vec4(1.0 / gl_FragCoord.w, 0.0, 0.0, 1.0);
}
