#pragma once

namespace horde {

/// The inspector's hold on the frame loop: while paused no frame runs (the game's own time scale and
/// state stay as they are), and each single step lets exactly one frame through.
class FrameGate {
public:
    /// The fixed length of a stepped frame, in real seconds.
    static constexpr float stepSeconds = 1.0f / 60.0f;

    bool IsPaused() const { return paused; }
    void SetPaused(bool pause);
    /// Asks for one frame while paused (nothing when running).
    void StepOnce();
    /// Whether the loop runs a frame now; consumes a requested step.
    bool TakeFrame();

private:
    bool paused = false;
    int steps = 0;
};

}  // namespace horde
