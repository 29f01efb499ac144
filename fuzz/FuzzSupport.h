#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace horde {

/// What every fuzz target needs around the code it feeds: every type registered, the engine log
/// kept quiet (a fuzzer runs an input in microseconds; printing would be most of the work), and a
/// scratch folder of the process's own.
class FuzzSupport {
public:
    /// Once per process; later calls do nothing.
    static void Prepare();
    /// An empty folder of this process under the temporary folder, made on the first call.
    static const std::filesystem::path& Scratch();
    static void Write(const std::filesystem::path& file, std::string_view bytes);
    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};

}  // namespace horde
