#pragma once
// The renderer's GLSL 3.30 programs: lit meshes, vertex-coloured world effects (shadows,
// trails, particles, lines) and the interface (quads over the font atlas or a picture, and
// plain ones).

namespace platform::shader_sources {

// Each object's placement, colour and lighting come with its instance (see mesh_instance.hpp),
// so every object of one shape draws in a single call.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iLit;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
flat out float vLit;
void main() {
    vNormal = iNormalMatrix * aNormal;
    vColor = iColor;
    vLit = iLit;
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

// Lambert: the colour lit by the light from where it comes, plus the ambient.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColor;
flat in float vLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 light = vec3(1.0);
    if (vLit != 0.0) {
        float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        light = uAmbient + uLightColor * facing;
    }
    fragColor = vec4(min(vColor.rgb * light, vec3(1.0)), vColor.a);
}
)";

// The same shading for shapes whose every triangle is flat (boxes, planes, the net, the marker):
// lit once per triangle, where the light is the same at every pixel of it.
inline constexpr const char* kFacetedMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec4 vShaded;
void main() {
    vec3 light = vec3(1.0);
    if (iLit != 0.0) {
        float facing = max(dot(normalize(iNormalMatrix * aNormal), -uLightDirection), 0.0);
        light = uAmbient + uLightColor * facing;
    }
    vShaded = vec4(min(iColor.rgb * light, vec3(1.0)), iColor.a);
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFacetedMeshFragment = R"(#version 330 core
flat in vec4 vShaded;
out vec4 fragColor;
void main() { fragColor = vShaded; }
)";

inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Positions in pixels from the bottom-left corner of the screen.
inline constexpr const char* kInterfaceVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas holds coverage in its red channel (glyphs, icons, a disc and a solid block for
// plain quads); pictures are colour, tinted by the vertex colour.
inline constexpr const char* kInterfaceFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    fragColor = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

// The plain panels, bars and backdrops of the interface: their texel is fully covered, so the
// colour alone gives the pixel, and reading the atlas for each one is spared.
inline constexpr const char* kPlainInterfaceFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace platform::shader_sources
