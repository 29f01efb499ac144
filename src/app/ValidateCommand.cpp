/*
 * Resolves a content directory, runs the validator over it and turns the report into printed lines
 * and an exit code. Run reads the members that CLI11 fills during parsing, so it has to come after
 * the parse.
 */
#include "app/ValidateCommand.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "engine/scene/ContentValidator.h"
#include "game/ContentPlayability.h"

namespace horde {

ValidateCommand::ValidateCommand(CLI::App& parent)
    : command(parent.add_subcommand("validate", "Check every scene and template file")) {
    ContentDirectory::AddOption(*command, contentOption);
    command->add_option("DIR", directory, "Content directory (default: as --content finds it)");
}

int ValidateCommand::Run() const {
    std::error_code ignored;
    // The error_code overload does not throw: a path that cannot be examined is reported like a
    // missing one.
    if (!directory.empty() && !std::filesystem::is_directory(directory, ignored)) {
        return CommandLine::ReportUsageError("validate", fmt::format("{}: no such directory", directory));
    }
    std::string error;
    // DIR wins over --content when both are given.
    const auto content = ContentDirectory::Find(directory.empty() ? contentOption : directory, error);
    if (!content) {
        return CommandLine::ReportUsageError("validate", error);
    }
    AppTypes::Register();
    const ContentValidator::Report report =
        ContentValidator::Validate(*content, ContentPlayability::CheckBuiltScenes);
    for (const std::string& problem : report.problems) {
        fmt::print("{}\n", problem);
    }
    fmt::print("{}: {} scenes, {} templates, {} problems\n", content->string(), report.scenes,
               report.templates, report.problems.size());
    // Only problems decide the exit code; the scene and template counts do not affect it.
    return report.problems.empty() ? 0 : 1;
}

}  // namespace horde
