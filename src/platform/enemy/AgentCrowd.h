#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace horde {

/// Where the walking agents stood last frame, bucketed by area, so that each agent can step aside
/// from the ones it overlaps without looking at every other agent. Agents submit their positions
/// during a frame; Publish makes them the ones that queries see during the next frame.
class AgentCrowd {
public:
    /// Overlaps are found between agents whose radii add up to at most this.
    static constexpr float bucketSize = 2.0f;
    /// Up to this many published bodies a query looks at each of them rather than at the table.
    static constexpr std::size_t smallCrowd = 16;

    void Submit(std::uint32_t id, glm::vec3 position, float radius);
    void Publish();

    /// The horizontal push that moves a body of `radius` at `position` out of the published bodies
    /// it overlaps (its own entry, by `id`, excluded): the sum of the overlaps, each along the line
    /// between the centres.
    glm::vec3 Separation(std::uint32_t id, glm::vec3 position, float radius) const;

    /// The same push found through the bucket table alone, which Separation uses for larger crowds.
    /// Its sum runs in the order the table's buckets are visited in, which fixes the last bits.
    glm::vec3 SeparationByBuckets(std::uint32_t id, glm::vec3 position, float radius) const;

    std::size_t PublishedCount() const { return published.size(); }

private:
    struct Body {
        std::uint32_t id;
        float x;
        float z;
        float radius;
    };

    std::uint32_t BucketOf(int bx, int bz) const;
    /// The push when at most one body overlaps, found by looking at every body; none when the table
    /// must decide (two or more overlap, or the one lies beyond the neighbouring areas).
    std::optional<glm::vec3> SeparationFromOne(std::uint32_t id, glm::vec3 position, float radius) const;
    static bool Overlaps(glm::vec3 position, float radius, const Body& other);
    static void AddPush(glm::vec3& push, std::uint32_t id, glm::vec3 position, float radius,
                        const Body& other);

    std::vector<Body> submitted;
    std::vector<Body> published;             ///< sorted by bucket
    std::vector<std::uint32_t> bucketStart;  ///< bucket b holds published[bucketStart[b], bucketStart[b + 1])
    std::vector<std::uint32_t> fill;         ///< scratch of Publish
    std::uint32_t bucketMask = 0;
};

}  // namespace horde
