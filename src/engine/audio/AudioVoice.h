#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace horde {

/// Identifies one playing sound between the audio system and its backend.
using AudioVoiceId = std::uint64_t;

/// How one sound plays: what a backend needs to mix it.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    /// 0 to 1, before the listener volume.
    float volume = 1.0f;
    /// Playback speed; for a voice that follows the time scale this already includes it (0 = paused).
    float pitch = 1.0f;
    /// 0 plays flat (2D), 1 fully positional (3D).
    float spatialBlend = 0.0f;
    /// Positional voices play at full volume within minDistance and fade out towards maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool loop = false;
    /// World position of the sound.
    glm::vec3 position{0.0f};

    bool operator==(const AudioVoice&) const = default;
};

}  // namespace horde
