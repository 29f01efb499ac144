#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "frontend/render/Billboard.h"

namespace horde {

class Camera;
class World;

/// An arrow at the edge of the screen that points at something out of view.
struct ScreenArrow {
    /// From (0, 0) at the top-left corner to (1, 1) at the bottom-right.
    glm::vec2 viewportPosition{0.5f};
    /// Degrees clockwise from screen right.
    float angle = 0.0f;
    Color color;
};

/// Something that covers the whole screen and takes every click, such as a full-screen ad.
struct FullScreenOverlay {
    std::string title;
    std::string detail;
    /// 0 to 1, for the progress bar.
    float progress = 0.0f;
    bool canSkip = false;
};

enum class OverlayAction { Close, Skip, Click };

/// What the window draws beyond the engine's own components: what the executable's kits show
/// (particles, off-screen arrows, full-screen ads), which the frontend cannot include. The executable
/// implements it; every method is called once per drawn frame.
class WindowContent {
public:
    virtual ~WindowContent() = default;

    /// Appends this frame's particles to `out`.
    virtual void CollectBillboards(World& world, std::vector<Billboard>& out) = 0;
    /// Appends the arrows seen from `camera` on a viewport of width / height `aspect`.
    virtual void CollectArrows(World& world, const Camera& camera, float aspect,
                               std::vector<ScreenArrow>& out) = 0;
    /// Fills `out` and returns true while an overlay covers the screen.
    virtual bool Overlay(World& world, FullScreenOverlay& out) = 0;
    virtual void OnOverlayAction(World& world, OverlayAction action) = 0;
};

}  // namespace horde
