/*
 * Gives the fuzz targets their process-wide setup, a scratch folder and a file writer. Prepare and
 * Scratch work inside static initialisers, so the setup happens once however many inputs follow.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "app/AppTypes.h"
#include "engine/log/Log.h"

namespace horde {

namespace {

class DiscardingLogSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace

void FuzzSupport::Prepare() {
    static const bool prepared = [] {
        AppTypes::Register();
        // Static, so that the sink lives on after this initialiser returns.
        static DiscardingLogSink quiet;
        Log::Attach(quiet);
        return true;
    }();
    (void)prepared;
}

const std::filesystem::path& FuzzSupport::Scratch() {
    static const std::filesystem::path scratch = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("horde-fuzz-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an earlier run may already have this name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    // Registered after scratch is built, so at exit the handler runs before the path is destroyed.
    // An abort skips it and leaves the folder.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }) == 0;
    (void)removedAtExit;
    return scratch;
}

void FuzzSupport::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace horde
