#version 150
uniform vec4 shadowParams;
in float depth;
out vec4 fragColour;

void main()
{
    float z = shadowParams.w > 0.0 ? depth : 1.0 - depth;  // larger is farther either way
    fragColour = vec4(z, z, z, 1.0);
}
