/*
 * Runs the horde executable through the shell and collects what it leaves. RunHorde quotes each
 * path and argument into one command, sends both streams to temporary files, waits, then reads and
 * deletes them. It has to be called while a test is running, because the file names are built from
 * that test's names.
 */
#include "app/HordeProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace horde::test {

namespace {

// Single quotes keep the shell from interpreting anything inside. A quote in the word closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> HordeRun::ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::filesystem::path HordeExecutable() {
    // Follows the running test binary up two levels: <build>/tests/name leads to
    // <build>/src/app/horde.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/app/horde";
}

HordeRun RunHorde(const std::vector<std::string>& arguments, const std::filesystem::path& workingDirectory,
                  const std::filesystem::path& executable) {
    const std::filesystem::path program = executable.empty() ? HordeExecutable() : executable;
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is missing: build the horde target first";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart. Runs within one test reuse
    // the names in turn.
    const std::filesystem::path streams =
        std::filesystem::temp_directory_path() / (std::string("horde-run-") + info->test_suite_name() + "-" +
                                                  info->name() + "-" + std::to_string(getpid()));
    std::string command = fmt::format("cd {} && env -u HORDE_CONTENT_DIR {}",
                                      Quoted(workingDirectory.empty() ? "." : workingDirectory.string()),
                                      Quoted(program.string()));
    for (const std::string& argument : arguments) {
        command += fmt::format(" {}", Quoted(argument));
    }
    command += fmt::format(" >{} 2>{}", Quoted(streams.string() + ".out"), Quoted(streams.string() + ".err"));
    const int status = std::system(command.c_str());
    HordeRun run;
    // std::system gives a wait status, not an exit code: 512 means exit code 2. Anything but a
    // normal exit becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(streams.string() + ".out");
    run.err = ReadAll(streams.string() + ".err");
    std::filesystem::remove(streams.string() + ".out");
    std::filesystem::remove(streams.string() + ".err");
    return run;
}

}  // namespace horde::test
