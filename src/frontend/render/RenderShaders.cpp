#include "frontend/render/RenderShaders.h"

namespace horde {

const char* const RenderShaders::litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation times a scale is the rotation over the scale.
    mat3 m = mat3(aModel);
    vec3 inverseScaleSquared = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), 1e-8);
    vNormal = m * (aNormal * inverseScaleSquared);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const RenderShaders::litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[4];
uniform vec3 uDirectionalColor[4];
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec4 uPointSpot[8];
uniform vec3 uPointColor[8];
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uDirectionalCount; ++i) {
        light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float distance = max(length(toLight), 1e-4);
        vec3 direction = toLight / distance;
        float falloff = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
        // A spot's cone: w is the cosine of half its angle, or -2 for a point light.
        float inCone = smoothstep(uPointSpot[i].w, uPointSpot[i].w + 0.05, dot(-direction, uPointSpot[i].xyz));
        light += uPointColor[i] * max(dot(n, direction), 0.0) * falloff * falloff * inCone;
    }
    float fog = 1.0 - exp(-pow(uFogDensity * length(vWorld - uCameraPosition), 2.0));
    fragColor = vec4(mix(vColor.rgb * light, uFogColor, fog), vColor.a);
}
)";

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

const char* const RenderShaders::unlitFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float fog = 1.0 - exp(-pow(uFogDensity * length(vWorld - uCameraPosition), 2.0));
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

}  // namespace horde
