#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace horde {

/// An RGBA picture of what was drawn, rows from the top.
struct Screenshot {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> pixels;

    /// Reads the current framebuffer back (before the swap).
    static Screenshot Capture(glm::ivec2 size);
    /// Writes a PNG; false with `error` naming the file when it cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace horde
