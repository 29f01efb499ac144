#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace horde::test {

/// What a run of the horde executable left: its exit code and both streams.
struct HordeRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    /// The lines of `err`.
    std::vector<std::string> ErrLines() const;
};

/// The horde executable of this build.
std::filesystem::path HordeExecutable();

/// Runs `executable` (the build's horde by default) with `arguments` in `workingDirectory` (the
/// current one by default), without HORDE_CONTENT_DIR, and waits for it.
HordeRun RunHorde(const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingDirectory = {},
                  const std::filesystem::path& executable = {});

}  // namespace horde::test
