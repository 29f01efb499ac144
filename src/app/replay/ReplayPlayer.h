#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/replay/ReplayRecording.h"

namespace horde {

class World;

/// Plays a recording back into a world in place of the autopilot or a script: before each frame it
/// feeds the world's Input and UI driver what reached the game before that frame in the recorded
/// session, and hands over the frame's duration; after each frame it counts the ad reports that
/// reached the game, and at each checkpoint compares the game state with the recording's. At the
/// first checkpoint that differs it reports the frame and every state entry that differs.
class ReplayPlayer {
public:
    /// What the frame loop does next.
    struct Next {
        enum class What { Frame, Stop, End } what = What::End;
        float seconds = 0.0f;
        /// The driver's last line, for Stop.
        std::string line;
    };
    using Say = std::function<void(std::string_view line)>;

    explicit ReplayPlayer(const ReplayRecording& recording);

    /// Feeds what preceded the next frame (the driver's transcript lines go to `say`).
    Next BeforeStep(World& world, const Say& say);
    /// After the frame: the report of a divergence, or nothing while the replay holds.
    std::optional<std::string> AfterStep(World& world);

    int FramesPlayed() const { return framesPlayed; }
    int CheckpointsPassed() const { return static_cast<int>(nextCheckpoint); }
    /// Whether every recorded frame has been played.
    bool AtEnd() const { return runIndex >= recording.frameRuns.size(); }
    /// A divergence report for a run that stopped, or went on, where the recorded one did not.
    std::string EndedApart(std::string_view how) const;

private:
    /// Applies events [first, last); the line of a Stop among them, if any.
    std::optional<std::string> Apply(World& world, std::uint32_t first, std::uint32_t last,
                                     const Say& say) const;
    std::string Report(World& world, const ReplayRecording::Checkpoint& checkpoint) const;
    std::string AdNote() const;

    const ReplayRecording& recording;
    std::size_t runIndex = 0;
    std::uint32_t frameInRun = 0;
    int framesPlayed = 0;
    std::size_t nextCheckpoint = 0;
    std::uint64_t adReportsSeen = 0;
    /// The recording's entries at the last checkpoint passed: id -> hash.
    std::map<std::uint32_t, std::uint32_t> recordedState;
    struct AdMismatch {
        int frame = 0;
        std::uint32_t recorded = 0;
        std::uint64_t replayed = 0;
    };
    std::optional<AdMismatch> firstAdMismatch;
};

}  // namespace horde
