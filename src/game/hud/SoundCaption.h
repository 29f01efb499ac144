#pragma once

#include <string>

#include "engine/reflect/RecordReflector.h"

namespace horde {

/// The subtitle of one sound: what a player who cannot hear it is told when it plays.
struct SoundCaption {
    static void Reflect(RecordReflector<SoundCaption>& r) {
        r.Field("clip", &SoundCaption::clip);
        r.Field("caption", &SoundCaption::caption);
    }

    /// A clip name of the world's clip library.
    std::string clip;
    /// "[Zombies groan]"
    std::string caption;
};

}  // namespace horde
