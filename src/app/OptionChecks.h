#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>

namespace horde {

/// Checks of command-line values that read the whole text exactly: a number that does not fit, a sign
/// where none may be, or a value that is not a finite number is refused, never wrapped or clamped.
class OptionChecks {
public:
    /// A whole decimal number from `least` to `most`.
    static CLI::Validator Integer(std::int64_t least, std::int64_t most);
    /// A whole decimal number that fits 64 bits without a sign.
    static CLI::Validator Unsigned64();
    /// A finite decimal number from `least` to `most`.
    static CLI::Validator Finite(double least, double most);

    /// Input files are read whole: larger ones are refused before a byte is read.
    static constexpr std::uintmax_t mostInputFileBytes = 4u << 20;
    /// A regular file (a symbolic link to one is fine) of at most mostInputFileBytes; a device, a
    /// pipe or a directory is refused at once rather than read until memory runs out.
    static CLI::Validator InputFile();
    /// One setting of the simulated ad networks, KEY=VALUE, that names a setting and a value it takes.
    static CLI::Validator AdSetting();
};

}  // namespace horde
