/*
 * Lists the full-screen ad formats and gives each a text name by specialising EnumNames.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// The kinds of full-screen ad.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial };

template <>
struct EnumNames<AdFormat> {
    // In enumerator order: Rewarded, value 1, is names[1].
    static constexpr std::array<std::string_view, 3> names{"Interstitial", "Rewarded",
                                                           "RewardedInterstitial"};
};

}  // namespace horde
