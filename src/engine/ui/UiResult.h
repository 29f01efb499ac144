#pragma once

#include <string>

namespace horde {

/// The outcome of a UiDriver action: done, or refused with a message that names the control's path.
struct UiResult {
    bool ok = true;
    std::string message;

    static UiResult Refused(std::string why) { return {false, std::move(why)}; }

    explicit operator bool() const { return ok; }
};

}  // namespace horde
