#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/links/ProcessSpawner.h"

namespace horde {

/// Opens web addresses in the desktop's browser: the program `$BROWSER` names when it is set,
/// `xdg-open` otherwise. The program is started on its own, never through a shell, with the address
/// as one argument, and is not waited on: ReapFinished, called once a frame, collects the ended ones.
/// A program that cannot be started, or that ends with a failure, is logged with the address.
class BrowserLauncher {
public:
    /// `browserVariable` is what `$BROWSER` holds (empty when unset).
    BrowserLauncher(std::unique_ptr<ProcessSpawner> starter, std::string browserVariable);

    /// The launcher of this desktop: posix_spawn, and `$BROWSER` as the environment has it.
    static BrowserLauncher ForDesktop();

    /// The argument vector that opens `url`. `browser` follows the `$BROWSER` convention: commands
    /// separated by ':', of which the first is used, its words split at blanks (no quoting), "%s"
    /// in a word standing for the address, which is appended as a last argument when no word has
    /// "%s". Empty when `url` is no address LinkOpener passes on.
    static std::vector<std::string> Command(std::string_view url, std::string_view browser);

    /// Starts the browser on `url`; false, logged, when it cannot be started or `url` is refused.
    bool Open(std::string_view url);

    /// Reaps the started browsers that have ended, logging those that ended with a failure.
    void ReapFinished();

private:
    struct Running {
        int pid;
        std::string url;
        std::string program;
    };

    std::unique_ptr<ProcessSpawner> spawner;
    std::string browser;
    std::vector<Running> running;
};

}  // namespace horde
