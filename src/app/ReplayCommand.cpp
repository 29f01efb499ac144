/*
 * Turns the arguments of one subcommand into a playback and hands back its exit code. The
 * constructor binds the options to members that CLI11 fills while parsing, so Run belongs after
 * the parse. Run settles content and screenshot requests first, then loads the recording, and
 * picks the window or headless runner last.
 */
#include "app/ReplayCommand.h"

#include <iostream>
#include <variant>

#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/ReplayRecording.h"
#include "app/window/WindowRunner.h"

namespace horde {

ReplayCommand::ReplayCommand(CLI::App& parent)
    : command(parent.add_subcommand("replay", "Play a recorded session again and check that it holds")) {
    ContentDirectory::AddOption(*command, contentOption);
    command->add_option("FILE", file, "The recording (horde play --record FILE)")->required();
    command->add_flag("--window", inWindow, "Play it back in a window, at the pace it was played");
    command->add_option("--screenshot", screenshots,
                        "With --window: write frame FRAME (from 1) as a PNG, FRAME:FILE (repeatable)");
}

int ReplayCommand::Run() const {
    std::string error;
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        return CommandLine::ReportUsageError("replay", error);
    }
    WindowOptions windowOptions;
    // Requests are parsed even without --window, so a malformed one is a usage error in either
    // mode.
    for (const std::string& text : screenshots) {
        const std::optional<ScreenshotRequest> request = ScreenshotRequest::Parse(text, error);
        if (!request) {
            return CommandLine::ReportUsageError("replay", error);
        }
        windowOptions.screenshots.push_back(*request);
    }
    auto loaded = ReplayRecording::Load(file);
    // Load yields either a message or a recording; returning on the message is what makes the
    // std::get below unable to throw.
    if (const auto* problem = std::get_if<std::string>(&loaded)) {
        std::cerr << *problem << "\n";
        return HeadlessRunner::unusable;
    }
    const ReplayRecording& recording = std::get<ReplayRecording>(loaded);
    PlayOptions options;
    options.content = *content;
    if (inWindow) {
        const int result = WindowRunner(options, windowOptions, std::cout, std::cerr).Replay(recording);
        // Only noWindow falls through to the headless run; any other result, failures included, is
        // the exit code.
        if (result != WindowRunner::noWindow) {
            return result;
        }
        std::cerr << "replaying headless instead\n";
    }
    return HeadlessRunner(options, std::cout, std::cerr).Replay(recording);
}

}  // namespace horde
