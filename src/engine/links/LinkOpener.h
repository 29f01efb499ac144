#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace horde {

class World;

/// Opens web addresses for the game (a "visit us" button), through whatever the frontend offers: the
/// window hands them to the desktop's browser, a headless run prints them. Only http and https
/// addresses are passed on: an address comes from scene data, and another scheme (file:, javascript:,
/// a custom app protocol) would make the browser do something else than show a page.
class LinkOpener final : public WorldSystem {
public:
    using Handler = std::function<void(const std::string& url)>;

    /// The opener of `world`, made on first use.
    static LinkOpener& In(World& world);

    /// What opens an accepted address; without one, accepted addresses are logged and dropped.
    void SetHandler(Handler opener) { handler = std::move(opener); }

    /// Passes `url` to the handler when IsOpenable; otherwise refuses it with a log line that names it.
    /// True when it was passed on.
    bool Open(std::string_view url);

    /// "http://" or "https://" (in any case) followed by a host, with no blank or control character
    /// anywhere, at most maxLength bytes.
    static bool IsOpenable(std::string_view url);

    static constexpr std::size_t maxLength = 2048;

private:
    Handler handler;
};

}  // namespace horde
