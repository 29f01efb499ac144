#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiListenerToken.h"

namespace horde {

class GameObject;
class Reflector;

/// The interface framework's menu button, placed beside the engine's Button on the same object. It
/// gives the button its feel: a short press (the object shrinks to `pressedScale` for `pressSeconds`
/// of real time when clicked), and a disabled look (the object's Image is tinted `disabledColor` while
/// this component is disabled, and gets its own colour back when enabled).
///
/// Designer notes: enable and disable menu buttons with SetButtonEnabled, which switches this
/// component and the engine's Button together, so a disabled button is drawn disabled and does not
/// react to clicks.
class FrameworkButton final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Enables or disables both the engine's Button and the FrameworkButton of `button` (whichever
    /// it has).
    static void SetButtonEnabled(GameObject& button, bool enabled);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Color disabledColor{0.55f, 0.55f, 0.55f, 0.7f};
    float pressedScale = 0.92f;
    float pressSeconds = 0.08f;

private:
    void Press();
    /// Real time, so a press still springs back while the game is paused.
    Sequence SpringBack();
    void Tint(bool disabled);

    Color ownColor;
    bool hasOwnColor = false;
    UiListenerToken clickListener;
};

}  // namespace horde
