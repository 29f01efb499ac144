#include "app/ReplayCommand.h"

#include <iostream>
#include <variant>

#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/ReplayRecording.h"

namespace horde {

ReplayCommand::ReplayCommand(CLI::App& parent)
    : command(parent.add_subcommand("replay", "Play a recorded session again and check that it holds")) {
    ContentDirectory::AddOption(*command, contentOption);
    command->add_option("FILE", file, "The recording (horde play --record FILE)")->required();
}

int ReplayCommand::Run() const {
    std::string error;
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        return CommandLine::ReportUsageError("replay", error);
    }
    auto loaded = ReplayRecording::Load(file);
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
        std::cerr << *problem << "\n";
        return HeadlessRunner::unusable;
    }
    PlayOptions options;
    options.content = *content;
    return HeadlessRunner(options, std::cout, std::cerr).Replay(std::get<ReplayRecording>(loaded));
}

}  // namespace horde
