#pragma once

#include <filesystem>
#include <string_view>

#include "engine/reflect/Json.h"
#include "platform/ads/AdSimulationValues.h"
#include "platform/ads/PrimaryNetworkBehaviour.h"
#include "platform/ads/SecondaryNetworkBehaviour.h"
#include "services/ads/AdIdentifiers.h"

namespace horde {

/// Everything a run may configure about the two simulated ad networks. A settings file is JSON of the
/// same shape, every entry optional:
///
///   { "identifiers": { "bannerID": "...", "intersititalID": "...", "rewardedIntersititalID": "...",
///                      "rewardedID": "...", "gameID": "1234567" },
///     "primary":   { "fillRate": 1.0, "loadDelay": 0.5, "loadError": "NoFill", "initialisationFails": false
///     }, "secondary": { "fillRate": 1.0, "loadDelay": 0.5, "loadError": "Timeout", "initialisationFails":
///     false,
///                    "showError": "VideoPlayerError", "placements": ["Interstitial_Android",
///                    "Rewarded_Android"] },
///     "viewer": "watch", "adLength": 5.0, "skipOffset": 2.0, "reportsOnWorkerThread": false }
///
/// "loadError" and "showError" take null for none. Command-line flags map onto the same keys through
/// Override ("secondary.fillRate=0.25").
struct AdNetworkSettings {
    AdIdentifiers identifiers;
    PrimaryNetworkBehaviour primary;
    SecondaryNetworkBehaviour secondary;
    /// What the simulated viewer does with each full-screen ad.
    AdViewerAction viewer = AdViewerAction::Watch;
    /// Real seconds a full-screen ad plays.
    float adLength = 5.0f;
    /// Real seconds into a full-screen ad after which it may be skipped.
    float skipOffset = 2.0f;
    /// The networks call their callbacks on a thread of their own instead of the main thread.
    bool reportsOnWorkerThread = false;

    /// Reads a settings file; throws AdSettingsError naming the file and the setting.
    static AdNetworkSettings FromFile(const std::filesystem::path& path);
    /// Reads settings from JSON; `source` names it in messages.
    static AdNetworkSettings FromJson(const Json& json, std::string_view source);
    /// Sets one entry from "key=value", the key a dotted path of the file's shape and the value JSON
    /// (a bare word is taken as a string). Throws AdSettingsError, whose message starts with
    /// `source` unless it is empty; the settings are unchanged then.
    void Override(std::string_view assignment, std::string_view source = "ad setting override");
    Json ToJson() const;
};

}  // namespace horde
