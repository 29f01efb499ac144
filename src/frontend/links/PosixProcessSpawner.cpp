/*
 * Hands a program to the system through posix_spawnp and later asks for its end with waitpid, the
 * pid from Spawn being the one link between the two calls.
 */
#include "frontend/links/PosixProcessSpawner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace horde {

ProcessSpawner::Started PosixProcessSpawner::Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // posix_spawnp wants `char*` but does not write to the strings; the pointers borrow from
        // `arguments`.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    Started started;
    pid_t pid = -1;
    if (const int failure = posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ)) {
        started.error = std::strerror(failure);
        return started;
    }
    started.pid = pid;
    return started;
}

std::optional<int> PosixProcessSpawner::Reap(int pid) {
    int status = 0;
    pid_t ended = 0;
    do {
        ended = waitpid(pid, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return std::nullopt;
    }
    if (ended < 0) {
        return 0;  // Reaped elsewhere already: nothing is left to wait for, and its outcome is unknown.
    }
    // A child ended by signal 9 gives 128 + 9 = 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace horde
