#pragma once

#include <optional>
#include <string>
#include <vector>

namespace horde {

/// Starts programs of their own and learns when they end, so a caller can hand work to the desktop
/// without waiting for it. The shipped one is PosixProcessSpawner; tests pass a fake.
class ProcessSpawner {
public:
    /// What Spawn gives back: the child's id, or the reason it could not be started.
    struct Started {
        int pid = -1;
        std::string error;
    };

    virtual ~ProcessSpawner() = default;

    /// Runs `arguments[0]`, looked up on PATH, with `arguments` as its argument vector: no shell reads
    /// them. Returns without waiting for the program.
    virtual Started Spawn(const std::vector<std::string>& arguments) = 0;

    /// The exit code of child `pid` once it has ended (reaping it), 128 + the signal when one ended
    /// it; nothing while it still runs.
    virtual std::optional<int> Reap(int pid) = 0;
};

}  // namespace horde
