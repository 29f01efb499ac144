#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Ties banner advertising to a loading panel: while the panel shows, so do the banners and the big
/// banner; when it hides (or goes with its scene), the big banner goes, and so do the standard
/// banners unless the menu is the active scene, where they stay up.
///
/// Designer notes: put it on the loading panel object itself, which starts hidden.
class LoadingPanelScript final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace horde
