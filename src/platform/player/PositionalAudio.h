#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioVoice.h"

namespace horde {

/// One-shot sounds at a point of the current world, played in real time on the world's audio system.
class PositionalAudio {
public:
    /// Plays `clip` once at `position`. `spatialBlend` runs from 0 (flat) to 1 (fully positional);
    /// the sound is at full volume within `minDistance` and fades out towards `maxDistance`. Returns the
    /// voice, or 0 (with a log line) for an empty or unknown clip.
    static AudioVoiceId PlayClipAt(std::string_view clip, glm::vec3 position, float volume,
                                   float spatialBlend, float pitch, float minDistance, float maxDistance);
};

}  // namespace horde
