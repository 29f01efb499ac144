/*
 * Keeps the latest frame times in a ring and shows their average and worst in a small overlay. Add
 * is meant to run once per frame; Draw computes the figures afresh from the ring.
 */
#include "frontend/ui/FrameRateReadout.h"

#include <algorithm>
#include <numeric>

#include <imgui.h>

namespace horde {

namespace {
/// Pixels; small print, to leave the game in view.
constexpr float readoutTextSize = 16.0f;
}  // namespace

void FrameRateReadout::Add(float seconds) {
    durations[next] = seconds;
    // After slot 119 comes slot 0, so the oldest time is overwritten once 120 are held.
    next = (next + 1) % window;
    count = std::min(count + 1, window);
}

// Until the ring is full, the first `count` slots are the filled ones. Times of 0.010, 0.020 and
// 0.030 average 0.020; with none it returns 0 instead of dividing by zero.
float FrameRateReadout::AverageSeconds() const {
    return count == 0 ? 0.0f
                      : std::accumulate(durations.begin(),
                                        durations.begin() + static_cast<std::ptrdiff_t>(count), 0.0f) /
                            static_cast<float>(count);
}

float FrameRateReadout::WorstSeconds() const {
    return count == 0
               ? 0.0f
               : *std::max_element(durations.begin(), durations.begin() + static_cast<std::ptrdiff_t>(count));
}

void FrameRateReadout::Draw(int meshesDrawn, int drawCalls) const {
    const float average = AverageSeconds();
    ImGui::SetNextWindowPos({8.0f, 8.0f});
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##framerate", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    // Scales relative to the loaded font: one of 32 pixels gets a factor of 0.5.
    ImGui::SetWindowFontScale(readoutTextSize / ImGui::GetFont()->FontSize);
    // An average of 0.020 s shows as 50 fps.
    ImGui::Text("%.0f fps", average > 0.0f ? 1.0f / average : 0.0f);
    ImGui::Text("%.2f ms average, %.2f ms worst", average * 1000.0f, WorstSeconds() * 1000.0f);
    ImGui::Text("%d meshes, %d draw calls", meshesDrawn, drawCalls);
    ImGui::End();
}

}  // namespace horde
