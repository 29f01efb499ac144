#pragma once

#include <string_view>

namespace horde {

/// The `horde` command line: the commands play (also what runs when none is named), validate, dump
/// and replay, each with its own options, and --help and --version. A usage error (an unknown option, a
/// value that cannot be used, no content directory) prints one line on stderr and exits 2.
class CommandLine {
public:
    static constexpr int usageError = 2;
    /// The version --version prints.
    static constexpr std::string_view version = "0.1.0";

    static int Run(int argc, const char* const* argv);
    /// Reads the command line as Run does but runs no command: 0 when one would run, else the exit
    /// code Run gives (help and version are printed).
    static int Check(int argc, const char* const* argv);

    /// Prints "horde COMMAND: MESSAGE" as one line on stderr; returns usageError.
    static int ReportUsageError(std::string_view command, std::string_view message);

private:
    static int Read(int argc, const char* const* argv, bool runCommand);
};

}  // namespace horde
