#pragma once

namespace horde {

/// Registers the UI component types (canvas, placement, text, image, controls, drag area).
class UiTypes {
public:
    static void Register();
};

}  // namespace horde
