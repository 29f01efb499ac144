/*
 * Turns a world of game objects into OpenGL draw calls, one frame per call of Draw. Init must
 * succeed first: it builds both programs and uploads a vertex array for each mesh kind at each
 * level of detail. Draw then gathers and paints: Collect empties the last frame's lists, stores
 * the camera's values and walks the object trees, filling instance lists, unlit triangles and
 * light lists. The painting passes read those members, so they come after the gathering. Opaque
 * meshes go first, then see-through ones, then lines and billboards, which are tested against the
 * depth the opaque ones left.
 */
#include "frontend/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/render/RenderShaders.h"

namespace horde {

namespace {

glm::vec4 ToVec4(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

glm::vec3 Rgb(const Color& color, float intensity) {
    return glm::vec3(color.r, color.g, color.b) * intensity;
}

// Alpha below this sends a mesh to the blended pass. The small margin under 1 keeps a colour that
// is opaque but for rounding in the opaque pass.
constexpr float opaqueAlpha = 0.999f;

/// The six planes of a view-projection matrix, each (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // GLM indexes a matrix by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x, y, z <= w in clip space. For the left side, x + w >= 0 is
    // the dot product of (row3 + row0) with the point, so that sum is the plane itself; the other
    // five follow alike.
    std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                    row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes) {
        // With a normal of length 1, dot(normal, point) + w is a distance in world units, which
        // InView can compare with a radius.
        plane /= glm::length(glm::vec3(plane));
    }
    return planes;
}

// Records the attribute in the bound vertex array, with the buffer bound to GL_ARRAY_BUFFER at
// this moment as its source, so both must be bound before the call.
void BindVertexAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

/// Uploads `data` into `buffer`, growing it (to twice what is needed) only when it is too small.
template <typename T>
void Stream(GLuint buffer, const std::vector<T>& data, std::size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // `capacity` counts elements, not bytes. From 0, 100 elements allocate room for 200; a later
    // 150 fit without a new allocation. The buffer keeps its name when it grows, so the attribute
    // pointers recorded for it stay valid.
    if (data.size() > capacity) {
        capacity = data.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
}

}  // namespace

// Needs the OpenGL context still current, also for the two programs, whose destructors run after
// this body. Names still 0, as when Init failed, are ignored by the delete calls.
SceneRenderer::~SceneRenderer() {
    for (MeshBuffers& mesh : meshes) {
        const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
        glDeleteBuffers(3, buffers);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    glDeleteBuffers(1, &unlitBuffer);
    glDeleteVertexArrays(1, &unlitArray);
}

// Call once, with the context current: buffer names are written over the members without deleting
// earlier ones. On a shader failure it returns before any mesh is uploaded.
bool SceneRenderer::Init(std::string& error) {
    if (!lit.Build("lit mesh", RenderShaders::litVertex, RenderShaders::litFragment, error) ||
        !unlit.Build("unlit", RenderShaders::unlitVertex, RenderShaders::unlitFragment, error)) {
        return false;
    }
    litUniforms.directionalCount = lit.Location("uDirectionalCount");
    litUniforms.directionalDirection = lit.Location("uDirectionalDirection");
    litUniforms.directionalColor = lit.Location("uDirectionalColor");
    litUniforms.pointCount = lit.Location("uPointCount");
    litUniforms.pointPositionRange = lit.Location("uPointPositionRange");
    litUniforms.pointSpot = lit.Location("uPointSpot");
    litUniforms.pointColor = lit.Location("uPointColor");
    litUniforms.ambient = lit.Location("uAmbient");
    litUniforms.viewProjection = lit.Location("uViewProjection");
    litUniforms.cameraPosition = lit.Location("uCameraPosition");
    litUniforms.fogColor = lit.Location("uFogColor");
    litUniforms.fogDensity = lit.Location("uFogDensity");
    unlitUniforms.viewProjection = unlit.Location("uViewProjection");
    unlitUniforms.cameraPosition = unlit.Location("uCameraPosition");
    unlitUniforms.fogColor = unlit.Location("uFogColor");
    unlitUniforms.fogDensity = unlit.Location("uFogDensity");
    for (std::size_t kind = 0; kind < meshKindCount; ++kind) {
        for (std::size_t detail = 0; detail < MeshGeometry::detailCount; ++detail) {
            UploadMesh(static_cast<MeshKind>(kind), static_cast<MeshGeometry::Detail>(detail));
        }
    }
    glGenVertexArrays(1, &unlitArray);
    glGenBuffers(1, &unlitBuffer);
    glBindVertexArray(unlitArray);
    glBindBuffer(GL_ARRAY_BUFFER, unlitBuffer);
    BindVertexAttribute(0, 3, sizeof(UnlitVertex), offsetof(UnlitVertex, position));
    BindVertexAttribute(1, 4, sizeof(UnlitVertex), offsetof(UnlitVertex, color));
    glBindVertexArray(0);

    // Looked up once, so that CollectTree compares a pointer per component.
    meshType = FindTypeInfoFor(typeid(MeshRenderer));
    lineType = FindTypeInfoFor(typeid(LineRenderer));
    lightType = FindTypeInfoFor(typeid(Light));
    return true;
}

// Levels of detail of one kind lie side by side. With three levels, kind 2 at level 1 is slot 2 *
// 3 + 1 = 7. The size of `meshes` is the product of both counts, so each pair has its own slot.
std::size_t SceneRenderer::Slot(MeshKind kind, MeshGeometry::Detail detail) {
    return static_cast<std::size_t>(kind) * MeshGeometry::detailCount + static_cast<std::size_t>(detail);
}

// Kinds other than the three round ones are drawn with full detail at any distance.
MeshGeometry::Detail SceneRenderer::DetailFor(MeshKind kind, float radius, float distance) const {
    const bool round = kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
    // The radius on screen is this value divided by the distance. Multiplying the thresholds by
    // the distance instead avoids dividing by zero when the camera is at the mesh's centre. With a
    // value of 500, full detail holds at 40 m (12 * 40 = 480), low detail is used at 50 m (600,
    // but 4 * 50 = 200) and the least at 130 m (520).
    const float pixels = radius * pixelsPerRadian;
    if (!round || pixels >= lowDetailRadius * distance) {
        return MeshGeometry::Detail::Full;
    }
    return pixels >= tinyDetailRadius * distance ? MeshGeometry::Detail::Low : MeshGeometry::Detail::Tiny;
}

// Fills one slot of `meshes`. The vertex and index data are uploaded once; the instance buffer
// gets only a name and its attribute layout here, and its storage comes from Stream at the first
// draw.
void SceneRenderer::UploadMesh(MeshKind kind, MeshGeometry::Detail detail) {
    const MeshGeometry geometry = MeshGeometry::Make(kind, detail);
    MeshBuffers& mesh = meshes[Slot(kind, detail)];
    mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
    mesh.boundingRadius = geometry.BoundingRadius();
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);

    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    BindVertexAttribute(0, 3, sizeof(MeshGeometry::Vertex), offsetof(MeshGeometry::Vertex, position));
    BindVertexAttribute(1, 3, sizeof(MeshGeometry::Vertex), offsetof(MeshGeometry::Vertex, normal));

    glGenBuffers(1, &mesh.indices);
    // The vertex array remembers the index buffer binding, so this must happen while it is bound.
    // DrawMeshes then binds just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);

    // One model matrix (four columns) and one colour per instance.
    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes one location per column: locations 2 to 5, at 0, 16, 32 and 48
        // bytes from the start of `model`.
        BindVertexAttribute(2 + column, 4, sizeof(Instance),
                            offsetof(Instance, model) + column * sizeof(glm::vec4));
        // A divisor of 1 moves to the next value per instance instead of per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    BindVertexAttribute(6, 4, sizeof(Instance), offsetof(Instance, color));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

void SceneRenderer::Draw(World& world, const Camera* camera, glm::ivec2 size,
                         std::span<const Billboard> billboards) {
    // Reset before the early return, so a frame without a camera reports zeros.
    stats = {};
    glViewport(0, 0, size.x, size.y);
    // The fog uses the same colour, so distant meshes fade into the background.
    glClearColor(skyColor.r, skyColor.g, skyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A height of zero would also divide by zero in the aspect ratio below.
    if (camera == nullptr || size.x <= 0 || size.y <= 0) {
        return;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    Collect(world, *camera, aspect, static_cast<float>(size.y));
    // Must follow Collect, which empties `unlitVertices` and sets the camera axes the squares are
    // built from.
    AddBillboards(billboards);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that see-through surfaces do not hide one another, while the depth
    // test still hides them behind opaque ones.
    glDepthMask(GL_FALSE);
    DrawMeshes(true);
    // Ribbons and billboards are flat and can wind either way on screen, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    DrawUnlit();
    // glClear respects the depth mask: left off, the next frame's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Sets the camera values before walking the trees, because AddMesh, AddRibbon and InView read
// them. Clearing the vectors keeps their memory for the next frame.
void SceneRenderer::Collect(World& world, const Camera& camera, float aspect, float viewportHeight) {
    for (MeshBuffers& mesh : meshes) {
        mesh.opaque.clear();
        mesh.seeThrough.clear();
    }
    unlitVertices.clear();
    directionalDirections.clear();
    directionalColors.clear();
    pointLights.clear();

    viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    // Pixels per unit of (size / distance), taking the field of view as the vertical angle in
    // degrees. A height of 1080 at 90 degrees gives 540 / tan(45) = 540, so a 1 m radius 10 m away
    // covers about 54 pixels.
    pixelsPerRadian = viewportHeight * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    frustum = FrustumPlanes(viewProjection);
    const Transform& eye = camera.transform();
    cameraPosition = eye.GetPosition();
    cameraRight = eye.Right();
    cameraUp = eye.Up();

    // The active scene goes before the persistent one, so its lights are first to take the limited
    // light places.
    if (const Scene* active = world.ActiveScene()) {
        for (const auto& root : active->GetRoots()) {
            CollectTree(*root);
        }
    }
    for (const auto& root : world.PersistentScene().GetRoots()) {
        CollectTree(*root);
    }
}

// Visits the object, then its children, depth first. An inactive object ends the walk for its
// whole subtree.
void SceneRenderer::CollectTree(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    // Exact type ids instead of casts: the three types are final.
    for (const auto& component : object.GetAllComponents()) {
        const TypeInfo* type = component->GetTypeInfo();
        // The null test matters because a missing type must not match one of the stored pointers
        // if that is null too.
        if (type == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (type == meshType) {
            AddMesh(static_cast<const MeshRenderer&>(*component));
        } else if (type == lineType) {
            AddLine(static_cast<const LineRenderer&>(*component));
        } else if (type == lightType) {
            AddLight(static_cast<const Light&>(*component));
        }
    }
    for (const auto& child : object.GetChildren()) {
        CollectTree(*child);
    }
}

void SceneRenderer::AddMesh(const MeshRenderer& renderer) {
    const glm::mat4 model = renderer.transform().LocalToWorldMatrix();
    // The columns' lengths are the scale along each axis. Taking the largest keeps the sphere
    // around an unevenly scaled mesh: scales of 1, 3 and 2 multiply the radius by 3.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    // The full-detail radius serves for culling and for choosing the detail, since the level to
    // draw is not known yet.
    const float radius = meshes[Slot(renderer.mesh, MeshGeometry::Detail::Full)].boundingRadius * scale;
    if (!InView(glm::vec3(model[3]), radius)) {
        ++stats.meshesCulled;
        return;
    }
    ++stats.meshesDrawn;
    const glm::vec3 offset = glm::vec3(model[3]) - cameraPosition;
    const float distanceSquared = glm::dot(offset, offset);
    MeshBuffers& mesh =
        meshes[Slot(renderer.mesh, DetailFor(renderer.mesh, radius, std::sqrt(distanceSquared)))];
    auto& list = renderer.color.a < opaqueAlpha ? mesh.seeThrough : mesh.opaque;
    // The squared distance is enough for sorting in DrawMeshes, as it orders the instances like
    // the distance itself.
    list.push_back({{model, ToVec4(renderer.color)}, distanceSquared});
}

void SceneRenderer::AddLine(const LineRenderer& line) {
    const std::size_t count = line.PositionCount();
    if (count < 2) {
        return;
    }
    const glm::mat4 toWorld = line.useWorldSpace ? glm::mat4(1.0f) : line.transform().LocalToWorldMatrix();
    const auto worldPoint = [&](std::size_t index) {
        return glm::vec3(toWorld * glm::vec4(line.GetPosition(index), 1.0f));
    };
    const glm::vec4 color = ToVec4(line.color);
    // A loop has one more segment, back to the start: 4 points give 3 segments when open and 4
    // when closed, the last from point 3 to point 0 through the modulo below.
    const std::size_t segmentCount = line.loop ? count : count - 1;
    for (std::size_t i = 0; i < segmentCount; ++i) {
        AddRibbon(worldPoint(i), worldPoint((i + 1) % count), line.width, color);
    }
}

// The cross product is at right angles to both the segment and the direction to the eye, which
// turns the ribbon's flat side to the camera.
void SceneRenderer::AddRibbon(glm::vec3 from, glm::vec3 to, float width, const glm::vec4& color) {
    const glm::vec3 along = to - from;
    const glm::vec3 toEye = cameraPosition - (from + to) * 0.5f;
    glm::vec3 side = glm::cross(along, toEye);
    const float length = glm::length(side);
    // Also catches two equal points, and guards the division below.
    if (length < 1e-6f) {
        return;  // seen end-on
    }
    // Scales `side` to half the width. With a width of 0.2 and a length of 5 the factor is 0.02,
    // which leaves 0.1 on each side of the line.
    side *= 0.5f * width / length;
    const UnlitVertex a{from - side, color}, b{from + side, color}, c{to + side, color}, d{to - side, color};
    unlitVertices.insert(unlitVertices.end(), {a, b, c, a, c, d});
}

// Lights beyond the shader's array sizes are dropped in the order found: 4 directional ones, and 8
// point and spot lights together.
void SceneRenderer::AddLight(const Light& light) {
    const Transform& pose = light.transform();
    const glm::vec3 color = Rgb(light.color, light.intensity);
    if (light.lightType == LightType::Directional) {
        if (directionalDirections.size() < RenderShaders::maxDirectionalLights) {
            directionalDirections.push_back(pose.Forward());
            directionalColors.push_back(color);
        }
        return;
    }
    if (pointLights.size() < RenderShaders::maxPointLights) {
        // The cosine of half the cone's angle: 60 degrees give cos(30), about 0.866. Point lights
        // get -2, lower than any cosine, so no direction falls outside that limit. The clamp keeps
        // half the angle between 0.5 and 89.5 degrees.
        const float cone = light.lightType == LightType::Spot
                               ? std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f))
                               : -2.0f;
        // The minimum keeps the range above zero.
        pointLights.push_back({glm::vec4(pose.GetPosition(), std::max(light.range, 0.01f)),
                               glm::vec4(pose.Forward(), cone), color});
    }
}

void SceneRenderer::AddBillboards(std::span<const Billboard> billboards) {
    for (const Billboard& billboard : billboards) {
        // Half the size to either side of the centre: a billboard of size 0.5 reaches 0.25 along
        // each camera axis.
        const glm::vec3 right = cameraRight * (billboard.size * 0.5f);
        const glm::vec3 up = cameraUp * (billboard.size * 0.5f);
        const glm::vec4 color = ToVec4(billboard.color);
        const glm::vec3 p = billboard.position;
        const UnlitVertex a{p - right - up, color}, b{p + right - up, color}, c{p + right + up, color},
            d{p - right + up, color};
        // Two triangles sharing the diagonal from a to c, as DrawUnlit draws plain triangles
        // without indices.
        unlitVertices.insert(unlitVertices.end(), {a, b, c, a, c, d});
    }
}

// The sphere is out once it lies wholly behind one plane. With radius 1, a centre 0.5 behind a
// plane stays and one 1.5 behind is culled. A sphere near a corner may pass while unseen, which
// costs a draw but loses nothing visible.
bool SceneRenderer::InView(glm::vec3 centre, float radius) const {
    return std::all_of(frustum.begin(), frustum.end(), [&](const glm::vec4& plane) {
        return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
    });
}

// Writes to the program in use, so `lit` must be bound first. With no lights collected, the
// ambient term is doubled to stand in for them.
void SceneRenderer::SetLightUniforms() const {
    glUniform1i(litUniforms.directionalCount, static_cast<GLint>(directionalDirections.size()));
    // Element 0 exists only when the list is not empty. Both lists grow together in AddLight, so
    // one count fits both.
    if (!directionalDirections.empty()) {
        const auto count = static_cast<GLsizei>(directionalDirections.size());
        glUniform3fv(litUniforms.directionalDirection, count, glm::value_ptr(directionalDirections[0]));
        glUniform3fv(litUniforms.directionalColor, count, glm::value_ptr(directionalColors[0]));
    }
    glUniform1i(litUniforms.pointCount, static_cast<GLint>(pointLights.size()));
    for (std::size_t i = 0; i < pointLights.size(); ++i) {
        const auto index = static_cast<GLint>(i);
        glUniform4fv(litUniforms.pointPositionRange + index, 1, glm::value_ptr(pointLights[i].positionRange));
        glUniform4fv(litUniforms.pointSpot + index, 1, glm::value_ptr(pointLights[i].spot));
        glUniform3fv(litUniforms.pointColor + index, 1, glm::value_ptr(pointLights[i].color));
    }
    // A scene without lights is still readable: a light from above and behind the camera.
    const glm::vec3 ambient =
        directionalDirections.empty() && pointLights.empty() ? ambientLight * 2.0f : ambientLight;
    glUniform3fv(litUniforms.ambient, 1, glm::value_ptr(ambient));
}

// Makes one pass, with one instanced draw call for each slot that has instances in the chosen
// list; sorting is therefore within a slot.
void SceneRenderer::DrawMeshes(bool seeThrough) {
    lit.Use();
    glUniformMatrix4fv(litUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(litUniforms.cameraPosition, 1, glm::value_ptr(cameraPosition));
    const glm::vec3 fog(skyColor.r, skyColor.g, skyColor.b);
    glUniform3fv(litUniforms.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(litUniforms.fogDensity, fogDensity);
    SetLightUniforms();
    for (MeshBuffers& mesh : meshes) {
        std::vector<SortedInstance>& sorted = seeThrough ? mesh.seeThrough : mesh.opaque;
        if (sorted.empty()) {
            continue;
        }
        // Opaque ones near to far, so the depth test spares what they hide; see-through ones far to
        // near, so each blends over what is behind it.
        std::sort(sorted.begin(), sorted.end(),
                  [seeThrough](const SortedInstance& a, const SortedInstance& b) {
                      return seeThrough ? a.distanceSquared > b.distanceSquared
                                        : a.distanceSquared < b.distanceSquared;
                  });
        instances.clear();
        for (const SortedInstance& entry : sorted) {
            instances.push_back(entry.instance);
        }
        // Both passes reuse this buffer. OpenGL runs commands in order, so the opaque draw has its
        // own data even though the see-through pass overwrites it later.
        Stream(mesh.instances, instances, mesh.instanceCapacity);
        glBindVertexArray(mesh.vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++stats.drawCalls;
    }
}

// Draws ribbons and billboards in one call, in the order they were collected. Their vertices are
// already in world space, so no model matrix is needed.
void SceneRenderer::DrawUnlit() {
    if (unlitVertices.empty()) {
        return;
    }
    unlit.Use();
    glUniformMatrix4fv(unlitUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(unlitUniforms.cameraPosition, 1, glm::value_ptr(cameraPosition));
    const glm::vec3 fog(skyColor.r, skyColor.g, skyColor.b);
    glUniform3fv(unlitUniforms.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(unlitUniforms.fogDensity, fogDensity);
    Stream(unlitBuffer, unlitVertices, unlitCapacity);
    glBindVertexArray(unlitArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitVertices.size()));
    ++stats.drawCalls;
}

}  // namespace horde
