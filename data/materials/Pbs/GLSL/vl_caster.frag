#version 150
uniform vec4 shadowParams;
in float depth;
in float sunDepth;
out vec4 fragColour;

void main()
{
    float z = shadowParams.w > 0.0 ? depth : 1.0 - depth;  // larger is farther either way
    // exponential maps: distance along the sun, and covered
    fragColour = shadowParams.y < 0.0 ? vec4(sunDepth, 1.0, 0.0, 1.0) : vec4(z, z, z, 1.0);
}
