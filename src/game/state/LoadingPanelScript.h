#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Reflector;
class Slider;

/// Ties banner advertising to a loading panel: while the panel shows, so do the banners and the big
/// banner; when it hides (or goes with its scene), the big banner goes, and so do the standard
/// banners unless the menu is the active scene, where they stay up. While it shows, its progress bar
/// follows the scene load in flight (0 while the next scene is read, 0.9 once built, 1 when none is
/// in flight).
///
/// Designer notes: put it on the loading panel object itself, which starts hidden; give the bar a
/// range of 0 to 1 and leave it not interactable.
class LoadingPanelScript final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Ref<Slider> progressBar;
};

}  // namespace horde
