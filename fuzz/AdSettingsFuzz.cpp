// Ad settings: the bytes are read as a settings file, and each of their lines as an `--ad KEY=VALUE`
// override; whatever they hold, the settings are read or refused with an AdSettingsError.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/reflect/Json.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSettingsError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    const std::string_view text = FuzzSupport::Text(data, size);
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_discarded()) {
        try {
            AdNetworkSettings::FromJson(json, "fuzz.json");
        } catch (const AdSettingsError&) {
        }
    }
    AdNetworkSettings settings;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        try {
            settings.Override(text.substr(start, end - start));
        } catch (const AdSettingsError&) {
        }
        start = end + 1;
    }
    return 0;
}
