/*
 * Works out pixel rectangles from the top of the UI tree down. ScreenRect asks ParentRect, which
 * calls ScreenRect on the parent, until a Canvas or an object whose parent gives no RectTransform
 * ends the chain at the full screen. Nothing is cached, so each call walks the chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Canvas.h"

namespace horde {

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

Rect RectTransform::ScreenRect(glm::vec2 screenSize) const {
    const Rect screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    // A Canvas covers the screen whatever its own anchors and offsets say.
    if (GetComponent<Canvas>() != nullptr) {
        return screen;
    }
    return RectIn(ParentRect(screenSize));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 anchorLow = parent.Min() + anchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.Min() + anchorMax * parent.Size();
    // Anchors at 0 and 1 with a sizeDelta of -20 give the parent's size less 20 pixels.
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    // The pivot sits at the point between the anchors that the pivot itself names, moved by the offset.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    // With the default fields in an 800 by 600 parent at the origin, the pivot point is (400, 300)
    // and the corner (350, 250).
    const glm::vec2 corner = pivotPoint - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::ParentRect(glm::vec2 screenSize) const {
    const GameObject* parent = gameObject().GetParent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect ? parentRect->ScreenRect(screenSize) : Rect{0.0f, 0.0f, screenSize.x, screenSize.y};
}

}  // namespace horde
