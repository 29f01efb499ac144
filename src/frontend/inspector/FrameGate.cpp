/*
 * Counts the steps asked for while paused; each TakeFrame spends one, and every SetPaused call
 * drops those left.
 */
#include "frontend/inspector/FrameGate.h"

namespace horde {

void FrameGate::SetPaused(bool pause) {
    paused = pause;
    steps = 0;
}

void FrameGate::StepOnce() {
    if (paused) {
        ++steps;
    }
}

bool FrameGate::TakeFrame() {
    if (!paused) {
        return true;
    }
    if (steps > 0) {
        --steps;
        return true;
    }
    return false;
}

}  // namespace horde
