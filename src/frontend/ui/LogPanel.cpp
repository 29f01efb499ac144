/*
 * Forwards each log line to stderr and stores it, then lists the stored lines in a fixed ImGui
 * window, coloured by level.
 */
#include "frontend/ui/LogPanel.h"

#include <imgui.h>

#include "engine/log/Log.h"

namespace horde {

namespace {
/// Pixels; small print, to leave the game in view.
constexpr float readoutTextSize = 16.0f;
}  // namespace

LogPanel::LogPanel() {
    Log::Attach(*this);
}

LogPanel::~LogPanel() {
    Log::Detach(*this);
}

void LogPanel::Write(LogLevel level, std::string_view line) {
    stderrSink.Write(level, line);
    // At the 401st line the oldest goes first, so the deque never holds more than keptLines.
    if (lines.size() == keptLines) {
        lines.pop_front();
    }
    lines.push_back({level, std::string(line)});
    scrollToEnd = true;
}

void LogPanel::Draw() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0.0f, screen.y * 0.5f});
    ImGui::SetNextWindowSize({screen.x, screen.y * 0.5f});
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("Log", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(readoutTextSize / ImGui::GetFont()->FontSize);
    for (const Line& line : lines) {
        const ImVec4 color = line.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f)
                             : line.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1.0f)
                                                               : ImVec4(0.9f, 0.9f, 0.9f, 1.0f);
        // The text goes through "%s" so that a percent sign in a log line is not read as a format.
        ImGui::TextColored(color, "%s", line.text.c_str());
    }
    // Scrolls only after a new line, so the player can read back meanwhile; it must follow the
    // loop, as it aims at the cursor below the last line.
    if (scrollToEnd) {
        ImGui::SetScrollHereY(1.0f);
        scrollToEnd = false;
    }
    ImGui::End();
}

}  // namespace horde
