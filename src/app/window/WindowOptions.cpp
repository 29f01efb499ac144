/*
 * Parses the window's command-line values and writes the session's first transcript line. Both
 * parsers split the text at its first separator, read the numbers strictly and explain a refusal
 * in `error`, which they leave alone on success.
 */
#include "app/window/WindowOptions.h"

#include <charconv>

#include <fmt/format.h>

namespace horde {

namespace {

constexpr int smallestSide = 64;
constexpr int largestSide = 16384;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12a", " 12", an empty text and a value too large
    // for an int are all refused. Negative numbers pass here and are left to the callers' range
    // checks.
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ScreenshotRequest> ScreenshotRequest::Parse(std::string_view text, std::string& error) {
    const std::size_t colon = text.find(':');
    const std::optional<int> frame =
        colon == std::string_view::npos ? std::nullopt : ParseInt(text.substr(0, colon));
    // The order matters: without a colon `frame` is empty, so the test stops before adding 1 to
    // npos, which would wrap to 0. For "12:" the colon is at 2 and the size is 3, so the missing
    // file is caught.
    if (!frame || *frame < 1 || colon + 1 >= text.size()) {
        error = fmt::format(
            "--screenshot takes FRAME:FILE, a frame from 1 and a file, such as 120:timer.png; "
            "not \"{}\"",
            text);
        return std::nullopt;
    }
    return ScreenshotRequest{*frame, std::filesystem::path(text.substr(colon + 1))};
}

std::string WindowOptions::PlayLine(const WindowSettings& settings, std::uint64_t seed,
                                    std::string_view driver) {
    return fmt::format("window play: {}x{}{}; seed {}; {}", settings.width, settings.height,
                       settings.fullscreen ? ", full screen" : "", seed, driver);
}

bool WindowOptions::ParseSize(std::string_view text, WindowSettings& settings, std::string& error) {
    const std::size_t x = text.find('x');
    const std::optional<int> width = x == std::string_view::npos ? std::nullopt : ParseInt(text.substr(0, x));
    // Splitting at the first x leaves "720x2" as the height of "1280x720x2", which ParseInt
    // refuses.
    const std::optional<int> height =
        x == std::string_view::npos ? std::nullopt : ParseInt(text.substr(x + 1));
    const auto fits = [](std::optional<int> side) {
        return side && *side >= smallestSide && *side <= largestSide;
    };
    // Both sides are checked before either is stored, so a refused size leaves `settings` as it
    // was.
    if (!fits(width) || !fits(height)) {
        error = fmt::format(
            "--window takes WIDTHxHEIGHT, each from {} to {} pixels, such as 1280x720; not \"{}\"",
            smallestSide, largestSide, text);
        return false;
    }
    settings.width = *width;
    settings.height = *height;
    return true;
}

}  // namespace horde
