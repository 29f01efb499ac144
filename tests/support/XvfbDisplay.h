#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horde::test {

/// A virtual X server for the tests that open windows: started once per test process with a display
/// number of its own choosing (so parallel tests never collide), stopped when the process exits, even
/// by a crash. The software renderer of Mesa draws into it, so what the tests read back is what a
/// window would show.
class XvfbDisplay {
public:
    /// Points DISPLAY at a running Xvfb, starting it on first use (or again, should it have gone);
    /// "" when it runs, else why not.
    static std::string Ensure() {
        if (ServerPid() > 0 && waitpid(ServerPid(), nullptr, WNOHANG) == 0) {
            return "";
        }
        return Start();
    }

private:
    static pid_t& ServerPid() {
        static pid_t pid = 0;
        return pid;
    }

    static std::string ReadAll(std::FILE* file) {
        std::string text;
        std::rewind(file);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text.push_back(static_cast<char>(c));
        }
        std::fclose(file);
        return text;
    }

    static void Stop() {
        if (ServerPid() > 0) {
            kill(ServerPid(), SIGTERM);
            waitpid(ServerPid(), nullptr, 0);
        }
    }

    static std::string Start() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return "cannot make a pipe to Xvfb";
        }
        // The server writes into a file of its own, not the test's output: a server outliving a crashed
        // test while holding ctest's pipe would keep ctest waiting for it.
        std::FILE* output = std::tmpfile();
        if (output == nullptr) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            return "cannot make a file for the output of Xvfb";
        }
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // A crash runs no atexit handler; the kernel ends the server when this process ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) {
                _exit(127);
            }
            close(pipeEnds[0]);
            dup2(fileno(output), STDOUT_FILENO);
            dup2(fileno(output), STDERR_FILENO);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            std::fclose(output);
            return "cannot start Xvfb";
        }
        if (ServerPid() == 0) {
            std::atexit(&Stop);
        }
        ServerPid() = pid;
        // Xvfb writes the number of the display it took once it accepts connections.
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number.push_back(c);
        }
        close(pipeEnds[0]);
        if (number.empty()) {
            const std::string said = ReadAll(output);
            return "Xvfb did not start (is the xvfb package installed? scripts/install-deps installs it)" +
                   (said.empty() ? std::string() : "; it said:\n" + said);
        }
        std::fclose(output);
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return "";
    }
};

}  // namespace horde::test
