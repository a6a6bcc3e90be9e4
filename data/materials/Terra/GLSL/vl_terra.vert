#version 330
// Terrain cell: vertex i of the strip is placed from the cell record and
// the height texture; the vertex buffer only carries i.
in float vertex;
uniform mat4 viewProj;
uniform vec4 cellA;  // vertices per line, LOD level, vertex rows - 3, skirt size
uniform vec4 cellB;  // grid x, grid z, width - 1, depth - 1
uniform vec4 cellC;  // origin x, y, z, 1 / width
uniform vec4 cellD;  // spacing x, height scale, spacing z, 1 / depth
uniform vec4 cellE;  // x: cell has skirts
uniform sampler2D heightMap;
uniform vec3 cameraPos;
uniform vec4 lightPos;  // the sun: w 0, xyz towards it
out vec2 uv;
out vec3 wpos;
// The fog's factors: smooth over the ground's triangles, so worked out here
// once per vertex instead of for every fragment.
out vec4 fogTerms;
#ifdef envprobe_map
// The mirror of the reflection cube, looked up per vertex: the ground's normal is
// smooth between its vertices and the cube holds the sky and the far scene, so the
// colour between them is near what each fragment would read, at a fraction of the
// cost (a cube lookup is the dearest sample on software GL). Coarser cells read
// the cube and the normals blurrier, as their vertices lie further apart.
uniform sampler2D normalMap;
uniform samplerCube reflectionMap;
out vec3 envColour;
#endif
#include "vl_atmosphere.glsl"

void main()
{
    int i = int(vertex + 0.5);
    int vpl = int(cellA.x);
    int row = i / vpl;
    int k = i - row * vpl;
    int vx = (vpl - 2) / 2;
    int vz = int(cellA.z) + 3;
    int stp = 1 << int(cellA.y);
    // The strip walks the cell from its side nearest the camera, along the view over
    // the cell the camera stands on (the same order for every vertex of the draw): the
    // depth test then rejects the ground behind a hill before it is shaded, instead of
    // shading it and drawing over it. The triangles stay the same ones, mirrored in
    // order (the ground is drawn two-sided): mirrored along one axis only, each row
    // takes its upper edge first, so every quad keeps the diagonal it is split along.
    int skirts = cellE.x > 0.5 ? 2 : 0;
    vec2 lo = cellB.xy, hi = lo + vec2(vx - 1 - skirts, vz - 1 - skirts) * float(stp);
    vec2 eye = (cameraPos.xz - cellC.xz) / cellD.xz;
    vec2 ahead = vec2(viewProj[0][3], viewProj[2][3]);  // the view direction (w of the clip space)
    bvec2 inside = bvec2(eye.x > lo.x && eye.x < hi.x, eye.y > lo.y && eye.y < hi.y);
    bool flipX = inside.x ? ahead.x < 0.0 : eye.x > (lo.x + hi.x) * 0.5;
    bool flipZ = inside.y ? ahead.y < 0.0 : eye.y > (lo.y + hi.y) * 0.5;
    int sw = flipX != flipZ ? 1 : 0;
    int col, z;
    if (k < 2 * vx) { col = k / 2; z = row + ((k & 1) ^ sw); }
    else if (k == 2 * vx) { col = vx - 1; z = row + 1 - sw; }  // degenerate joins between rows
    else { col = 0; z = row + 1 + sw; }  // (the last row's lies beyond it: its triangles have no area)
    if (flipX) col = vx - 1 - col;
    if (flipZ) z = vz - 1 - z;
    float skirt = 0.0;
    if (cellE.x > 0.5)
    {
        if (col == 0 || col == vx - 1 || z == 0 || z == vz - 1) skirt = cellA.w;
        col = clamp(col - 1, 0, vx - 3);
        z = clamp(z - 1, 0, vz - 3);
    }
    ivec2 g = clamp(ivec2(int(cellB.x) + col * stp, int(cellB.y) + z * stp), ivec2(0), ivec2(cellB.zw));
    float h = texelFetch(heightMap, g, 0).r;
    wpos = vec3(cellC.x + float(g.x) * cellD.x, h * cellD.y - skirt, cellC.z + float(g.y) * cellD.z);
    uv = (vec2(g) + 0.5) * vec2(cellC.w, cellD.w);
#ifdef envprobe_map
    vec3 nv = normalize(textureLod(normalMap, uv, cellA.y).xyz * 2.0 - 1.0);
    envColour = textureLod(reflectionMap, reflect(normalize(wpos - cameraPos), nv), cellA.y).rgb;
#endif
    gl_Position = viewProj * vec4(wpos, 1.0);
    fogTerms = vlFogVertexTerms(wpos, cameraPos, normalize(lightPos.xyz - wpos * lightPos.w));
}
