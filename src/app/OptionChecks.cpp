/*
 * Builds the validators that the command-line parser runs on raw option text. Each public factory
 * wraps a problem function, which returns a message for bad text and an empty string for good
 * text. Numbers are parsed whole by one shared template before their range is checked, so text
 * that merely starts with a number is refused.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSettingsError.h"

namespace horde {

namespace {

/// Parses the whole of `text` into `value`: false for anything left over, a leading '+' or space, or
/// a number out of the type's range.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    // from_chars stops at the first character it cannot use and reports where. For "12x" it reads
    // 12 without an error but stops before the end, so the second test refuses it. Empty text
    // fails with an error.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The parser hands validators a mutable string; this wrapper passes it on as const, so a check
// cannot rewrite the value.
CLI::Validator Check(std::function<std::string(const std::string&)> problem, std::string description) {
    return CLI::Validator([problem = std::move(problem)](std::string& text) { return problem(text); },
                          std::move(description));
}

// Each says what is wrong with `text`, or "" when nothing is.
std::string IntegerProblem(const std::string& text, std::int64_t least, std::int64_t most) {
    std::int64_t value = 0;
    // The order matters: the bounds are compared after the parse succeeded. With bounds 1 and 3,
    // "4" parses but is refused, and "3" passes.
    if (!ParseWhole(text, value) || value < least || value > most) {
        return fmt::format("{} is not a whole number from {} to {}", text, least, most);
    }
    return "";
}

std::string Unsigned64Problem(const std::string& text) {
    std::uint64_t value = 0;
    // Parsing into an unsigned type refuses "-1" outright, where a signed parse and a cast would
    // turn it into a huge number.
    if (!ParseWhole(text, value)) {
        return fmt::format("{} is not a whole number from 0 to {}", text, UINT64_MAX);
    }
    return "";
}

std::string FiniteProblem(const std::string& text, double least, double most) {
    double value = 0.0;
    // The finite test is needed because from_chars accepts "nan", and a NaN compares false with
    // both bounds and would slip through.
    if (!ParseWhole(text, value) || !std::isfinite(value) || value < least || value > most) {
        return fmt::format("{} is not a number from {:g} to {:g}", text, least, most);
    }
    return "";
}

std::string InputFileProblem(const std::string& text) {
    std::error_code error;
    // status follows symbolic links, and the error_code overload reports failures without
    // throwing.
    const std::filesystem::file_status status = std::filesystem::status(text, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return fmt::format("{}: no such file", text);
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return fmt::format("{}: not a regular file", text);
    }
    const std::uintmax_t size = std::filesystem::file_size(text, error);
    // The limit is inclusive: 4 << 20 is 4194304 bytes, so a file of exactly that size passes.
    // Shifting back by 20 gives the 4 shown in the message.
    if (error || size > OptionChecks::mostInputFileBytes) {
        return fmt::format("{}: larger than {} MiB", text, OptionChecks::mostInputFileBytes >> 20);
    }
    return "";
}

std::string AdSettingProblem(const std::string& text) {
    try {
        // Checked against the defaults: a settings file given too is applied under it later. The
        // message names the key, never the whole text, which may hold an identifier.
        AdNetworkSettings().Override(text, "");
    } catch (const AdSettingsError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

CLI::Validator OptionChecks::AdSetting() {
    return Check(AdSettingProblem, "KEY=VALUE");
}

CLI::Validator OptionChecks::InputFile() {
    return Check(InputFileProblem, "FILE");
}

CLI::Validator OptionChecks::Integer(std::int64_t least, std::int64_t most) {
    // The bounds are captured by value because the validator is used after this call has returned.
    return Check([least, most](const std::string& text) { return IntegerProblem(text, least, most); },
                 fmt::format("INT in [{} - {}]", least, most));
}

CLI::Validator OptionChecks::Unsigned64() {
    return Check(Unsigned64Problem, fmt::format("INT in [0 - {}]", UINT64_MAX));
}

CLI::Validator OptionChecks::Finite(double least, double most) {
    return Check([least, most](const std::string& text) { return FiniteProblem(text, least, most); },
                 fmt::format("NUMBER in [{:g} - {:g}]", least, most));
}

}  // namespace horde
