#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace horde {

class Reflector;

/// Where a UI element sits inside its parent's rectangle (the screen for a Canvas, or when no ancestor
/// has a RectTransform). Normalised coordinates run from (0, 0) at the parent's top-left corner to
/// (1, 1) at its bottom-right corner; pixel offsets grow right and down, like screen coordinates.
///
/// The anchors mark two points of the parent's rectangle; the element's corners follow them, widened by
/// `sizeDelta` (so with both anchors at one point, `sizeDelta` is the size). `pivot` is the element's
/// own point, in its normalised coordinates, that `anchoredPosition` offsets from the anchors.
class RectTransform final : public Component {
public:
    static void Reflect(Reflector& r);

    /// This element's rectangle in pixels on a screen of `screenSize` pixels.
    Rect ScreenRect(glm::vec2 screenSize) const;
    /// The element's rectangle within a parent rectangle.
    Rect RectIn(const Rect& parent) const;

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

private:
    Rect ParentRect(glm::vec2 screenSize) const;
};

}  // namespace horde
