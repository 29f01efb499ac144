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

    /// Whether the world is to be suspended now, as a phone suspends an app that another screen
    /// covers (a full-screen ad); asked at the start of every World::Step.
    virtual bool SuspendsWorld() const { return false; }
    /// Each World::Step while the world is suspended, in place of the frame, with its real seconds.
    virtual void WhileSuspended(float /*realSeconds*/) {}
};

}  // namespace horde
