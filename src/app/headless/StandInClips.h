#pragma once

#include <span>
#include <string_view>

namespace horde {

class AudioClipLibrary;

/// The clips the content and the kits name, as silent stand-ins of the right lengths: headless play
/// hears nothing, but the game's sound timing (the ambient chain waits for each clip) is kept.
class StandInClips {
public:
    struct ClipLength {
        std::string_view name;
        float seconds;
    };

    static void AddTo(AudioClipLibrary& clips);
    /// The names and lengths the stand-ins have.
    static std::span<const ClipLength> Lengths();
};

}  // namespace horde
