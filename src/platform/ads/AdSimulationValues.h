#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// What the simulated viewer does with every full-screen ad.
enum class AdViewerAction {
    Watch,  ///< watches it to the end, then closes it
    Close,  ///< closes it at once, before its end
    Skip,   ///< presses skip as soon as skipping is offered
    Wait,   ///< does nothing: the window or the headless driver acts (AdScreen::Watch/Close/Skip)
};

template <>
struct EnumNames<AdViewerAction> {
    static constexpr std::array<std::string_view, 4> names{"watch", "close", "skip", "wait"};
};

}  // namespace horde
