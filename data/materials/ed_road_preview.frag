#version 150
// x: height over the ground, y: pipe, z: flatness, w: closeness to the ground.
in vec4 edData;
out vec4 fragColour;

void main()
{
    vec3 road = mix(vec3(0.86, 0.86, 0.84), vec3(0.55, 0.72, 0.95), clamp(edData.y, 0.0, 1.0));
    road *= 0.6 + 0.4 * clamp(edData.z, 0.0, 1.0);    // slopes and pipe walls darker
    road *= 0.75 + 0.25 * clamp(edData.w, 0.0, 1.0);   // high bridges a little darker
    fragColour = vec4(road, 1.0);
}
