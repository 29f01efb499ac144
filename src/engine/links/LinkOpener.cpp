/*
 * Checks a web address and hands it to the installed handler. Open relies on IsOpenable, which
 * strips the scheme and inspects what follows; a refusal or an absent handler ends in a log line
 * and false.
 */
#include "engine/links/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace horde {

namespace {

/// The address after "http://" or "https://", compared without regard to case; nothing otherwise.
std::string_view AfterScheme(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        // The size test comes first so that the comparison cannot run past the end of a short url.
        // Only the url's characters are lowered, as the schemes are already lower case.
        if (url.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            return url.substr(scheme.size());
        }
    }
    return {};
}

bool IsBlankOrControl(char c) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and would count
    // as blank.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

}  // namespace

LinkOpener& LinkOpener::In(World& world) {
    return world.GetSystem<LinkOpener>();
}

bool LinkOpener::IsOpenable(std::string_view url) {
    if (url.size() > maxLength || std::any_of(url.begin(), url.end(), IsBlankOrControl)) {
        return false;
    }
    const std::string_view rest = AfterScheme(url);
    // A host must follow: "https://" alone, or "https:///path", names no site.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        // The text is cut to bound the log line, and {:?} escapes control characters such as line
        // breaks.
        Log::Error(fmt::format("link {:?} refused: only http and https addresses of a site are opened",
                               url.substr(0, maxLength)));
        return false;
    }
    if (!handler) {
        Log::Warning(fmt::format("link {:?} not opened: nothing in this run can show it", url));
        return false;
    }
    handler(std::string(url));
    return true;
}

}  // namespace horde
