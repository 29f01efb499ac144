/*
 * Gives a button its click feedback and disabled look. OnCreate stores the image's colour,
 * OnEnable restores it and subscribes to clicks, and OnDisable unsubscribes and applies the
 * disabled tint. A click runs Press, which shrinks the object at once and leaves the return to
 * full size to the SpringBack sequence.
 */
#include "platform/uikit/FrameworkButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace horde {

void FrameworkButton::Reflect(Reflector& r) {
    r.Field("disabledColor", &FrameworkButton::disabledColor);
    r.Field("pressedScale", &FrameworkButton::pressedScale);
    r.Field("pressSeconds", &FrameworkButton::pressSeconds);
}

void FrameworkButton::SetButtonEnabled(GameObject& button, bool enabled) {
    if (Button* engineButton = button.GetComponent<Button>()) {
        engineButton->SetEnabled(enabled);
    }
    if (FrameworkButton* frameworkButton = button.GetComponent<FrameworkButton>()) {
        frameworkButton->SetEnabled(enabled);
    }
}

void FrameworkButton::OnCreate() {
    if (const Image* image = gameObject().GetComponent<Image>()) {
        // Has to be read before the first tint, which overwrites the only other copy of this
        // colour.
        ownColor = image->color;
        hasOwnColor = true;
    }
}

void FrameworkButton::OnEnable() {
    Tint(false);
    if (Button* button = gameObject().GetComponent<Button>()) {
        clickListener = button->onClick.AddListener([this] { Press(); });
    }
}

void FrameworkButton::OnDisable() {
    if (Button* button = gameObject().GetComponent<Button>()) {
        button->onClick.RemoveListener(clickListener);
    }
    Tint(true);
    // A press may still be waiting to spring back, so full size is restored here directly.
    gameObject().transform().SetLocalScale(glm::vec3(1.0f));
}

void FrameworkButton::Tint(bool disabled) {
    if (Image* image = gameObject().GetComponent<Image>(); image != nullptr && hasOwnColor) {
        image->color = disabled ? disabledColor : ownColor;
    }
}

void FrameworkButton::Press() {
    gameObject().transform().SetLocalScale(glm::vec3(pressedScale));
    StartSequence(SpringBack());
}

Sequence FrameworkButton::SpringBack() {
    co_await WaitRealtime(pressSeconds);
    gameObject().transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace horde
