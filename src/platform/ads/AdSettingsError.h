#pragma once

#include <stdexcept>
#include <string>

namespace horde {

/// A bad ad settings file or override; the message names the source and the setting.
class AdSettingsError : public std::runtime_error {
public:
    explicit AdSettingsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace horde
