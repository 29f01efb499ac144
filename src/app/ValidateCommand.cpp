#include "app/ValidateCommand.h"

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "app/ContentDirectory.h"
#include "engine/scene/ContentValidator.h"
#include "game/ContentPlayability.h"

namespace horde {

ValidateCommand::ValidateCommand(CLI::App& app, const std::string& contentOptionValue)
    : command(app.add_subcommand("validate", "Check every scene and template file")->fallthrough()),
      contentOption(contentOptionValue) {
    command->add_option("DIR", directory, "Content directory (default: as --content finds it)");
}

int ValidateCommand::Run() const {
    std::string error;
    const auto content = ContentDirectory::Find(directory.empty() ? contentOption : directory, error);
    if (!content) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    AppTypes::Register();
    const ContentValidator::Report report =
        ContentValidator::Validate(*content, ContentPlayability::CheckBuiltScenes);
    for (const std::string& problem : report.problems) {
        fmt::print("{}\n", problem);
    }
    fmt::print("{}: {} scenes, {} templates, {} problems\n", content->string(), report.scenes,
               report.templates, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}

}  // namespace horde
