#pragma once

namespace horde {

/// Registers the animation component types (animator, timeline).
class AnimTypes {
public:
    static void Register();
};

}  // namespace horde
