#include "platform/enemy/AgentCrowd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace horde {

namespace {
int BucketCoordinate(float value) {
    return static_cast<int>(std::floor(value / AgentCrowd::bucketSize));
}
}  // namespace

void AgentCrowd::Submit(std::uint32_t id, glm::vec3 position, float radius) {
    submitted.push_back({id, position.x, position.z, radius});
}

std::uint32_t AgentCrowd::BucketOf(int bx, int bz) const {
    const auto hash = static_cast<std::uint32_t>(bx) * 73856093u ^ static_cast<std::uint32_t>(bz) * 19349663u;
    return hash & bucketMask;
}

void AgentCrowd::Publish() {
    if (submitted.empty()) {
        published.clear();  // queries of an empty crowd look at nothing else
        return;
    }
    // A table of at least twice as many buckets as bodies keeps the buckets short.
    const auto buckets = std::bit_ceil(static_cast<std::uint32_t>(2 * submitted.size() + 1));
    bucketMask = buckets - 1;
    bucketStart.assign(buckets + 1, 0);
    for (const Body& body : submitted) {
        ++bucketStart[BucketOf(BucketCoordinate(body.x), BucketCoordinate(body.z)) + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) {
        bucketStart[b + 1] += bucketStart[b];
    }
    published.resize(submitted.size());
    fill.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (const Body& body : submitted) {
        published[fill[BucketOf(BucketCoordinate(body.x), BucketCoordinate(body.z))]++] = body;
    }
    submitted.clear();
}

glm::vec3 AgentCrowd::Separation(std::uint32_t id, glm::vec3 position, float radius) const {
    if (published.empty()) {
        return glm::vec3(0.0f);
    }
    if (published.size() <= smallCrowd) {
        if (const std::optional<glm::vec3> push = SeparationFromOne(id, position, radius)) {
            return *push;
        }
    }
    return SeparationByBuckets(id, position, radius);
}

std::optional<glm::vec3> AgentCrowd::SeparationFromOne(std::uint32_t id, glm::vec3 position,
                                                       float radius) const {
    const Body* overlapping = nullptr;
    for (const Body& other : published) {
        if (other.id == id || !Overlaps(position, radius, other)) {
            continue;
        }
        if (overlapping != nullptr) {
            return std::nullopt;  // the sum of two pushes depends on the order the buckets are visited in
        }
        overlapping = &other;
    }
    glm::vec3 push(0.0f);
    if (overlapping == nullptr) {
        return push;
    }
    // Beyond the neighbouring areas only the table tells whether the body shares a visited bucket.
    const int dx = BucketCoordinate(overlapping->x) - BucketCoordinate(position.x);
    const int dz = BucketCoordinate(overlapping->z) - BucketCoordinate(position.z);
    if (dx < -1 || dx > 1 || dz < -1 || dz > 1) {
        return std::nullopt;
    }
    AddPush(push, id, position, radius, *overlapping);
    return push;
}

glm::vec3 AgentCrowd::SeparationByBuckets(std::uint32_t id, glm::vec3 position, float radius) const {
    glm::vec3 push(0.0f);
    const int cx = BucketCoordinate(position.x);
    const int cz = BucketCoordinate(position.z);
    // Two of the nine neighbouring areas may share a table bucket; visit each bucket once.
    std::array<std::uint32_t, 9> visited{};
    std::size_t visitedCount = 0;
    for (int bz = cz - 1; bz <= cz + 1; ++bz) {
        for (int bx = cx - 1; bx <= cx + 1; ++bx) {
            const std::uint32_t bucket = BucketOf(bx, bz);
            const bool empty = bucketStart[bucket] == bucketStart[bucket + 1];
            if (empty || std::find(visited.begin(), visited.begin() + visitedCount, bucket) !=
                             visited.begin() + visitedCount) {
                continue;
            }
            visited[visitedCount++] = bucket;
            for (std::uint32_t i = bucketStart[bucket]; i < bucketStart[bucket + 1]; ++i) {
                const Body& other = published[i];
                if (other.id != id && Overlaps(position, radius, other)) {
                    AddPush(push, id, position, radius, other);
                }
            }
        }
    }
    return push;
}

bool AgentCrowd::Overlaps(glm::vec3 position, float radius, const Body& other) {
    const float dx = position.x - other.x;
    const float dz = position.z - other.z;
    const float reach = radius + other.radius;
    // Written as "not apart" so that a body at a NaN position still counts, as it always has.
    return !(dx * dx + dz * dz >= reach * reach);
}

void AgentCrowd::AddPush(glm::vec3& push, std::uint32_t id, glm::vec3 position, float radius,
                         const Body& other) {
    const float dx = position.x - other.x;
    const float dz = position.z - other.z;
    const float reach = radius + other.radius;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance < 1e-4f) {
        // Bodies on the same spot part along x, in an order both sides agree on.
        push.x += id < other.id ? reach : -reach;
        return;
    }
    const float overlap = reach - distance;
    push.x += dx / distance * overlap;
    push.z += dz / distance * overlap;
}

}  // namespace horde
