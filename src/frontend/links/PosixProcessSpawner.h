#pragma once

#include "frontend/links/ProcessSpawner.h"

namespace horde {

/// Spawns with posix_spawnp, which reports a program that cannot be run (not found, not executable)
/// as the spawn's error; reaps with a waitpid that does not block.
class PosixProcessSpawner final : public ProcessSpawner {
public:
    Started Spawn(const std::vector<std::string>& arguments) override;
    std::optional<int> Reap(int pid) override;
};

}  // namespace horde
