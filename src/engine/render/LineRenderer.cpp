/*
 * Keeps the points of a line and gives them out in world space. Points are stored just as they are
 * set, and useWorldSpace is applied only when WorldPositions reads them. SetPosition does not grow
 * the list, so SetPositionCount has to make room first.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void LineRenderer::Reflect(Reflector& r) {
    r.Field("positions", &LineRenderer::positions);
    r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    r.Field("width", &LineRenderer::width);
    r.Field("color", &LineRenderer::color);
    r.Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(std::size_t count) {
    positions.resize(count, glm::vec3(0.0f));
}

void LineRenderer::SetPosition(std::size_t index, glm::vec3 position) {
    // With 3 positions the last valid index is 2; with none, every index is refused.
    if (index >= positions.size()) {
        Log::Error("{}: LineRenderer position {} is past its {} positions; ignored", gameObject().Path(),
                   index, positions.size());
        return;
    }
    positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const {
    if (index >= positions.size()) {
        Log::Error("{}: LineRenderer position {} is past its {} positions; reading the origin",
                   gameObject().Path(), index, positions.size());
        return glm::vec3(0.0f);
    }
    return positions[index];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& local : positions) {
        // The transform is read at the time of the call, so the result does not follow later
        // movement of the object.
        world.push_back(transform().TransformPoint(local));
    }
    return world;
}

}  // namespace horde
