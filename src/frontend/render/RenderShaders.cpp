/*
 * Holds the GLSL sources of two programs, one lit and one unlit, both fading colours into fog by
 * the square of density times distance. The lit pair takes a model matrix and colour as
 * attributes; the matrix fills locations 2 to 5, which is why the colour sits at 6. The array
 * sizes are limits for the caller: at most 4 directional lights and 8 point or spot lights.
 */
#include "frontend/render/RenderShaders.h"

namespace horde {

// Ambient, directional light and fog are worked out per vertex: the faces are flat and one colour, so
// that loses nothing visible and spares the software renderer most of its per-pixel work. Point and
// spot lights fall off within a face, so they are worked out per pixel.
const char* const RenderShaders::litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShade;
out float vFog;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation times a scale is the rotation over the scale.
    mat3 m = mat3(aModel);
    vec3 inverseScaleSquared = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), 1e-8);
    vec3 n = normalize(m * (aNormal * inverseScaleSquared));
    vec3 shade = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i) {
        shade += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
    }
    float fogDepth = uFogDensity * length(world.xyz - uCameraPosition);
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor;
    vShade = shade;
    vFog = 1.0 - exp(-fogDepth * fogDepth);
    gl_Position = uViewProjection * world;
}
)";

// The normal is normalized again because interpolation across a face can shorten it. Falloff is
// squared: at half the range a light keeps 0.5 × 0.5 = 0.25 of its strength, and from the full
// range on nothing. With -2 as the cone's cosine the smoothstep ends at -1.95, below any cosine,
// so a point light shines all round.
const char* const RenderShaders::litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShade;
in float vFog;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec4 uPointSpot[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 light = vShade;
    if (uPointCount > 0) {
        vec3 n = normalize(vNormal);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float distance = max(length(toLight), 1e-4);
            vec3 direction = toLight / distance;
            float falloff = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
            // A spot's cone: w is the cosine of half its angle, or -2 for a point light.
            float inCone = smoothstep(uPointSpot[i].w, uPointSpot[i].w + 0.05, dot(-direction, uPointSpot[i].xyz));
            light += uPointColor[i] * max(dot(n, direction), 0.0) * falloff * falloff * inCone;
        }
    }
    fragColor = vec4(mix(vColor.rgb * light, uFogColor, vFog), vColor.a);
}
)";

// There is no model matrix: positions must arrive in world space already.
const char* const RenderShaders::unlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog is worked out per pixel from the world position. Where density times distance is 1, the
// colour is 1 - exp(-1), about 63%, fog; alpha is left as it came.
const char* const RenderShaders::unlitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float fogDepth = uFogDensity * length(vWorld - uCameraPosition);
    fragColor = vec4(mix(vColor.rgb, uFogColor, 1.0 - exp(-fogDepth * fogDepth)), vColor.a);
}
)";

}  // namespace horde
