#pragma once

#include <glm/vec2.hpp>

#include "platform/touch/Pointer.h"

namespace horde {

class Input;

/// The touch-input kit: presses and positions of the pointers on the screen, read from the engine's
/// Input of the current world. On the desktop the primary pointer is the mouse with its button 0; a
/// touch screen's first finger arrives as that same button (the window turns touches into mouse
/// events), and an input script's "mouse-press 0" drives it in a headless run.
///
/// Every query answers for the current frame; the world clears the "this frame" edges after it.
/// Queries hold no state and allocate nothing, so they may be asked any number of times per frame.
class TouchInput {
public:
    /// The mouse button that stands for the primary pointer.
    static constexpr int primaryButton = 0;

    /// Whether the primary pointer touched down in this frame.
    static bool PrimaryPressedThisFrame() { return PrimaryPressedThisFrame(Current()); }
    /// Whether the primary pointer is down now.
    static bool PrimaryHeld() { return PrimaryHeld(Current()); }
    /// Whether the primary pointer was lifted in this frame.
    static bool PrimaryReleasedThisFrame() { return PrimaryReleasedThisFrame(Current()); }
    /// Where the primary pointer is (or was last, while nothing touches), in screen pixels.
    static glm::vec2 PrimaryPosition() { return PrimaryPosition(Current()); }
    /// The pointers of this frame: those down, and those lifted in this frame (phase Ended).
    static int PointerCount() { return PointerCount(Current()); }
    /// Pointer `index` of this frame, 0 up to PointerCount() - 1; another index reads as a pointer
    /// lifted at the primary position.
    static Pointer GetPointer(int index) { return GetPointer(Current(), index); }

    // The same queries on a given input.
    static bool PrimaryPressedThisFrame(const Input& input);
    static bool PrimaryHeld(const Input& input);
    static bool PrimaryReleasedThisFrame(const Input& input);
    static glm::vec2 PrimaryPosition(const Input& input);
    static int PointerCount(const Input& input);
    static Pointer GetPointer(const Input& input, int index);

private:
    static const Input& Current();
};

}  // namespace horde
