#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The values of the simulated ad networks: what kind of ad is on the screen and how it leaves it.

namespace horde {

/// The kinds of full-screen ad.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial };

template <>
struct EnumNames<AdFormat> {
    static constexpr std::array<std::string_view, 3> names{"Interstitial", "Rewarded",
                                                           "RewardedInterstitial"};
};

/// Which of the two simulated networks an ad comes from.
enum class AdNetworkKind { Primary, Secondary };

template <>
struct EnumNames<AdNetworkKind> {
    static constexpr std::array<std::string_view, 2> names{"Primary", "Secondary"};
};

/// How a full-screen ad left the screen.
enum class AdShowOutcome {
    Completed,  ///< it played to its end (whether the viewer then closed it or not)
    Closed,     ///< the viewer closed it before its end
    Skipped,    ///< the viewer pressed skip once skipping was offered
};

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
