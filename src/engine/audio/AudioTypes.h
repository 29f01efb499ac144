#pragma once

namespace horde {

/// Registers the audio component types (source, listener).
class AudioTypes {
public:
    static void Register();
};

}  // namespace horde
