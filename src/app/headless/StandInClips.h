#pragma once

namespace horde {

class AudioClipLibrary;

/// The clips the content and the kits name, as silent stand-ins of the right lengths: headless play
/// hears nothing, but the game's sound timing (the ambient chain waits for each clip) is kept.
class StandInClips {
public:
    static void AddTo(AudioClipLibrary& clips);
};

}  // namespace horde
