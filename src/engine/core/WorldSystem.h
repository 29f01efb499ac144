#pragma once

namespace horde {

/// An engine service that lives with a world (physics, audio, UI input): created on first use by
/// World::GetSystem, destroyed after the world's scenes are unloaded.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Each fixed step, after the components' OnFixedUpdate.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// Each frame, after the components' OnUpdate and before sequences resume.
    virtual void Update() {}
    /// Each frame, after deferred destroys.
    virtual void EndFrame() {}
};

}  // namespace horde
