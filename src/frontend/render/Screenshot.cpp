/*
 * Reads the drawn pixels back from OpenGL into memory and saves them as a PNG. Capture turns the
 * rows over and makes the picture opaque, so WritePng can hand the bytes on unchanged.
 */
#include "frontend/render/Screenshot.h"

#include <algorithm>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "frontend/render/Gl.h"

namespace horde {

Screenshot Screenshot::Capture(glm::ivec2 size) {
    Screenshot shot;
    shot.size = size;
    const auto row = static_cast<std::size_t>(size.x) * 4;
    shot.pixels.resize(row * static_cast<std::size_t>(size.y));
    // Packs rows without padding, matching the buffer's size of exactly `row` bytes per line.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    // OpenGL's rows run from the bottom.
    for (int y = 0; y < size.y / 2; ++y) {
        // Swaps each row with its mirror. With 5 rows, 0 trades with 4 and 1 with 3; the middle
        // one stays.
        std::swap_ranges(
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            shot.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            shot.pixels.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)));
    }
    for (std::size_t alpha = 3; alpha < shot.pixels.size(); alpha += 4) {
        shot.pixels[alpha] = 255;  // the window is opaque whatever the framebuffer's alpha holds
    }
    return shot;
}

bool Screenshot::WritePng(const std::filesystem::path& file, std::string& error) const {
    // Catches a default-made screenshot too, whose size is 0.
    if (size.x <= 0 || size.y <= 0) {
        error = fmt::format("{}: nothing was drawn to write", file.string());
        return false;
    }
    // The last argument is the bytes from one row to the next; a result of 0 means failure.
    if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
        error = fmt::format("{}: cannot write the screenshot there", file.string());
        return false;
    }
    return true;
}

}  // namespace horde
