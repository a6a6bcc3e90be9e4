#version 150
// Lit materials: GGX specular and Lambert diffuse under one directional light,
// a hemisphere ambient from the scene's ambient colour, linear fog.
uniform sampler2D diffuseMap;
uniform vec4 surfaceDiffuse;
uniform vec4 surfaceSpecular;
uniform vec4 surfaceEmissive;
uniform vec4 matParams;     // roughness, metalness, fresnel, alpha test
uniform vec4 lightPos;      // w 0: direction towards the light
uniform vec4 lightColour;
uniform vec4 ambient;
uniform vec3 cameraPos;
uniform vec4 fogColour;
uniform vec4 fogParams;     // density, start, end, 1 / (end - start)

in vec3 wPos;
in vec3 wNormal;
in vec2 uv;
out vec4 fragColour;

const float PI = 3.14159265;

void main()
{
    vec4 tex = texture(diffuseMap, uv);
    vec4 albedo = tex * surfaceDiffuse;
    if (matParams.w > 0.0 && albedo.a < matParams.w)
        discard;

    vec3 N = normalize(wNormal);
    vec3 V = normalize(cameraPos - wPos);
    vec3 L = normalize(lightPos.xyz - wPos * lightPos.w);
    vec3 H = normalize(L + V);
    float NdotL = max(dot(N, L), 0.0);
    float NdotV = max(dot(N, V), 1e-4);
    float NdotH = max(dot(N, H), 0.0);
    float VdotH = max(dot(V, H), 0.0);

    float rough = clamp(matParams.x, 0.03, 1.0);
    float a2 = rough * rough * rough * rough;
    float d = NdotH * NdotH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = NdotL / (NdotL * (1.0 - k) + k) * NdotV / (NdotV * (1.0 - k) + k);
    vec3 F0 = mix(vec3(matParams.z) * surfaceSpecular.rgb, albedo.rgb, matParams.y);
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - VdotH, 5.0);
    vec3 spec = D * G * F / max(4.0 * NdotL * NdotV, 1e-4);

    vec3 diffuse = albedo.rgb * (1.0 - matParams.y) * (1.0 - F);
    vec3 lit = (diffuse + spec * PI) * lightColour.rgb * NdotL;
    // Hemisphere ambient: full from the sky, a third from the ground.
    float up = N.y * 0.5 + 0.5;
    vec3 amb = ambient.rgb * mix(0.33, 1.0, up) * albedo.rgb * (1.0 - 0.5 * matParams.y);
    vec3 colour = lit + amb + surfaceEmissive.rgb;

    float dist = length(cameraPos - wPos);
    float fog = fogParams.w > 0.0 ? clamp((dist - fogParams.y) * fogParams.w, 0.0, 1.0) : 0.0;
    fragColour = vec4(mix(colour, fogColour.rgb, fog), albedo.a);
}
