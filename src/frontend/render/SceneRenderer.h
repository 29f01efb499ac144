#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/RenderValues.h"
#include "frontend/render/Billboard.h"
#include "frontend/render/Gl.h"
#include "frontend/render/MeshGeometry.h"
#include "frontend/render/ShaderProgram.h"

namespace horde {

class Camera;
class GameObject;
class LineRenderer;
class Light;
class MeshRenderer;
class TypeInfo;
class World;

/// Draws a world's 3D content from a camera: every visible MeshRenderer, instanced per mesh kind and
/// lit by the scene's lights with an ambient term and distance fog, opaque ones first and see-through
/// ones after; LineRenderers as camera-facing ribbons; billboards (particles) as camera-facing squares.
/// Depth is tested and back faces are culled. Needs a current OpenGL 3.3 context.
class SceneRenderer {
public:
    struct Stats {
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int drawCalls = 0;
    };

    static constexpr Color skyColor{0.55f, 0.66f, 0.78f, 1.0f};
    static constexpr glm::vec3 ambientLight{0.38f, 0.40f, 0.44f};
    /// Fog thickens with the square of the distance; at 1 / density metres 63 % of a colour is fog.
    static constexpr float fogDensity = 0.009f;

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and uploads the meshes; false with `error` saying which shader failed.
    bool Init(std::string& error);

    /// Clears the viewport of `size` pixels and draws `world` from `camera` (nothing but the sky without
    /// one).
    void Draw(World& world, const Camera* camera, glm::ivec2 size, std::span<const Billboard> billboards);

    const Stats& LastStats() const { return stats; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct SortedInstance {
        Instance instance;
        float distanceSquared;  ///< from the camera
    };
    struct MeshBuffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        std::size_t instanceCapacity = 0;
        float boundingRadius = 0.0f;
        std::vector<SortedInstance> opaque;
        std::vector<SortedInstance> seeThrough;
    };
    struct UnlitVertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    struct PointLight {
        glm::vec4 positionRange;
        glm::vec4 spot;
        glm::vec3 color;
    };

    /// Uniform locations, looked up once.
    struct LitUniforms {
        GLint directionalCount = -1, directionalDirection = -1, directionalColor = -1, pointCount = -1,
              pointPositionRange = -1, pointSpot = -1, pointColor = -1, ambient = -1, viewProjection = -1,
              cameraPosition = -1, fogColor = -1, fogDensity = -1;
    };
    struct UnlitUniforms {
        GLint viewProjection = -1, cameraPosition = -1, fogColor = -1, fogDensity = -1;
    };

    static constexpr std::size_t meshKindCount = EnumNames<MeshKind>::names.size();
    /// Round meshes smaller than these on screen (their radius, in pixels) are drawn with low detail, and
    /// with the least detail.
    static constexpr float lowDetailRadius = 12.0f;
    static constexpr float tinyDetailRadius = 4.0f;

    /// Index in `meshes` of a kind at a level of detail.
    static std::size_t Slot(MeshKind kind, MeshGeometry::Detail detail);
    void UploadMesh(MeshKind kind, MeshGeometry::Detail detail);
    /// The level of detail a mesh of `radius` metres `distance` metres away is drawn with.
    MeshGeometry::Detail DetailFor(MeshKind kind, float radius, float distance) const;
    void Collect(World& world, const Camera& camera, float aspect, float viewportHeight);
    void CollectTree(const GameObject& object);
    void AddMesh(const MeshRenderer& mesh);
    void AddLine(const LineRenderer& line);
    void AddLight(const Light& light);
    void AddBillboards(std::span<const Billboard> billboards);
    void AddRibbon(glm::vec3 from, glm::vec3 to, float width, const glm::vec4& color);
    bool InView(glm::vec3 centre, float radius) const;
    void DrawMeshes(bool seeThrough);
    void DrawUnlit();
    void SetLightUniforms() const;

    ShaderProgram lit;
    ShaderProgram unlit;
    LitUniforms litUniforms;
    UnlitUniforms unlitUniforms;
    std::array<MeshBuffers, meshKindCount * MeshGeometry::detailCount> meshes;
    GLuint unlitArray = 0;
    GLuint unlitBuffer = 0;
    std::size_t unlitCapacity = 0;
    /// The instances of the draw call being made, in drawing order.
    std::vector<Instance> instances;
    std::vector<UnlitVertex> unlitVertices;
    std::vector<glm::vec3> directionalDirections;
    std::vector<glm::vec3> directionalColors;
    std::vector<PointLight> pointLights;

    const TypeInfo* meshType = nullptr;
    const TypeInfo* lineType = nullptr;
    const TypeInfo* lightType = nullptr;

    // The frame being drawn.
    glm::mat4 viewProjection{1.0f};
    std::array<glm::vec4, 6> frustum{};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    /// Pixels across that a metre spans one metre away.
    float pixelsPerRadian = 1.0f;
    Stats stats;
};

}  // namespace horde
