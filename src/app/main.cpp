#include <string>

#include <CLI/CLI.hpp>

#include "app/DumpCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/ValidateCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Horde: play (the default), replay a recording, validate content, dump a scene"};
    std::string contentOption;
    app.add_option("--content", contentOption, "Content directory (holds scenes/ and templates/)");
    horde::PlayCommand play(app, contentOption);
    horde::ValidateCommand validate(app, contentOption);
    horde::DumpCommand dump(app, contentOption);
    horde::ReplayCommand replay(app, contentOption);
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);

    if (validate.IsChosen()) {
        return validate.Run();
    }
    if (dump.IsChosen()) {
        return dump.Run();
    }
    if (replay.IsChosen()) {
        return replay.Run();
    }
    return play.Run();
}
