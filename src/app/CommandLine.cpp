/*
 * Turns the arguments into one command and runs it, or reports a usage error. Run and Check share
 * Read, which sets up the parser, puts play in front where no command is named, parses, refuses
 * leftover arguments and only then runs the chosen command. Check takes the same path but stops
 * short of running.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/DumpCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/ValidateCommand.h"

namespace horde {

namespace {

// A command added in Read must be listed here too, or WithCommand puts play before its name.
constexpr std::array commandNames{"play", "validate", "dump", "replay"};
constexpr std::array ownArguments{"-h", "--help", "--version"};

/// The arguments with "play" put first when they name no command, so `horde --mode infinite` is
/// `horde play --mode infinite`.
std::vector<std::string> WithCommand(std::vector<std::string> arguments) {
    const auto isOneOf = [](const std::string& argument, const auto& names) {
        return std::find(names.begin(), names.end(), argument) != names.end();
    };
    // Only the first argument decides: no arguments become `play`, `--version` stays alone, and a
    // misspelt command is handed to play as an argument.
    if (arguments.empty() ||
        !(isOneOf(arguments.front(), commandNames) || isOneOf(arguments.front(), ownArguments))) {
        arguments.insert(arguments.begin(), "play");
    }
    return arguments;
}

/// One line, whatever the parser's message holds.
std::string OneLine(std::string text) {
    // Inner line breaks become spaces and trailing ones are dropped: "a", break, "b", break gives
    // "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

int CommandLine::ReportUsageError(std::string_view command, std::string_view message) {
    fmt::print(stderr, "horde{}{}: {}\n", command.empty() ? "" : " ", command, OneLine(std::string(message)));
    return usageError;
}

int CommandLine::Run(int argc, const char* const* argv) {
    return Read(argc, argv, true);
}

int CommandLine::Check(int argc, const char* const* argv) {
    return Read(argc, argv, false);
}

int CommandLine::Read(int argc, const char* const* argv, bool runCommand) {
    CLI::App app{"Horde, a first-person zombie shooter", "horde"};
    app.set_version_flag("--version", fmt::format("horde {}", version));
    app.require_subcommand(1, 1);
    PlayCommand play(app);
    ValidateCommand validate(app);
    DumpCommand dump(app);
    ReplayCommand replay(app);
    app.footer("Without a command horde plays: `horde --mode infinite` is `horde play --mode infinite`.");
    // Reported below in the order given, first one only (the parser lists them last first).
    app.allow_extras();
    // The empty filter yields every registered subcommand, so this must follow the construction of
    // the four commands. The call without a filter, after parsing, yields only the parsed ones.
    for (CLI::App* each : app.get_subcommands({})) {
        each->allow_extras();
    }

    // The copy starts after the program name, so argc must be at least 1.
    const std::vector<std::string> arguments = WithCommand(std::vector<std::string>(argv + 1, argv + argc));
    // After WithCommand the first word is a command or one of ownArguments; those begin with a
    // dash and leave the command out of the messages.
    const std::string command = arguments.front().starts_with('-') ? "" : arguments.front();
    std::vector<const char*> words{argv[0]};
    for (const std::string& argument : arguments) {
        // These pointers refer to the strings in arguments, which must stay unchanged until
        // parsing is done.
        words.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(words.size()), words.data());
    } catch (const CLI::Success& success) {
        // CLI::Success derives from CLI::ParseError, so this handler has to come first, or help
        // and version would be reported as usage errors.
        return app.exit(success);  // --help or --version, printed on stdout
    } catch (const CLI::ParseError& error) {
        return ReportUsageError(command, fmt::format("{}; see horde {}{}--help", error.what(), command,
                                                     command.empty() ? "" : " "));
    }
    std::vector<CLI::App*> parsed = app.get_subcommands();
    // The app goes last, so leftovers of the chosen command are reported before its own.
    parsed.push_back(&app);
    for (CLI::App* chosen : parsed) {
        if (const std::vector<std::string> extras = chosen->remaining(); !extras.empty()) {
            return ReportUsageError(
                command, fmt::format("unexpected argument {}; see horde {} --help", extras.front(), command));
        }
    }
    if (!runCommand) {
        return 0;
    }
    if (validate.IsChosen()) {
        return validate.Run();
    }
    if (dump.IsChosen()) {
        return dump.Run();
    }
    if (replay.IsChosen()) {
        return replay.Run();
    }
    // The parser demands exactly one command, so when the other three were not chosen it is play.
    return play.Run();
}

}  // namespace horde
