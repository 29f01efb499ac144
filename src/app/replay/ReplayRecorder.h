#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/headless/PlayOptions.h"
#include "app/replay/ReplayRecording.h"
#include "engine/input/InputObserver.h"
#include "engine/prefs/PreferenceTable.h"
#include "engine/reflect/Json.h"
#include "engine/ui/UiActionObserver.h"

struct gzFile_s;

namespace horde {

class World;

/// Records a session into a replay file (format: ReplayRecording.h), gzip-compressed. It watches the world's
/// Input and UI driver, so whoever feeds them (the autopilot, an input script, the window) is recorded alike;
/// the frame loop tells it of each frame:
///
///     ReplayRecorder recorder(world, file, header...);    // after the world's first scene is loaded
///     loop: feed input; recorder.BeforeStep(seconds); world.Step(seconds); recorder.AfterStep();
///     recorder.Finish();                                   // before the world goes
///
/// Only what reaches the game between frames is recorded; what game code feeds during a frame comes
/// again by itself. Lines go to a reserved buffer that is written out at each checkpoint, so frames
/// between checkpoints allocate nothing.
class ReplayRecorder final : public InputObserver, public UiActionObserver {
public:
    struct Header {
        std::uint64_t contentHash = 0;
        std::uint64_t seed = 0;
        PlayOptions options;
        Json adSettings;
        int checkpointEvery = PlayOptions::defaultCheckpointEvery;
        /// The saved keys before anything of the session ran.
        std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart;
        /// Set for a session played in the window.
        std::optional<ReplayRecording::WindowSession> window;
    };

    /// Opens `path` and writes the header; IsOpen() tells whether that worked.
    ReplayRecorder(World& world, const std::string& path, const Header& header);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool IsOpen() const { return file != nullptr; }
    const std::string& Path() const { return path; }

    /// The frame loop: before each World::Step, with its duration, and after it.
    void BeforeStep(float seconds);
    void AfterStep();
    /// A transcript line of the driver's own, and the line with which it stops the run.
    void Say(std::string_view line);
    void Stop(std::string_view line);
    /// The player closed, skipped or clicked the full-screen ad shown (in the window, outside the UI driver).
    void AdScreenAction(OverlayAction action);
    /// Writes the last checkpoint and the end, and stops watching; false when the file could not be
    /// written (a full disk).
    bool Finish();

    void KeyChanged(Key key, bool down) override;
    void MouseButtonChanged(int button, bool down) override;
    void GamepadButtonChanged(GamepadButton button, bool down) override;
    void AxisChanged(std::string_view name, float value) override;
    void PointerMoved(glm::vec2 position) override;
    void AxesCleared() override;
    void UiActionAsked(UiAction action, std::string_view path, bool isOn, float value, std::string_view text,
                       glm::vec2 position) override;

private:
    /// Starts an event line: runs of frames before it are written first.
    std::string& Line();
    void FlushFrames();
    void Checkpoint();
    void Detach();
    /// Writes the buffer out and empties it.
    void WriteOut();

    World& world;
    std::string path;
    /// The gzip stream the text goes to (zlib's gzFile).
    ::gzFile_s* file = nullptr;
    bool writeFailed = false;
    std::string buffer;
    bool inFrame = false;
    bool finished = false;
    int frames = 0;
    int checkpointEvery;
    int lastCheckpoint = -1;
    int pendingFrames = 0;
    float lastSeconds = -1.0f;
    std::uint64_t adReportsSeen = 0;
    /// What the last checkpoint wrote of each group of the state.
    struct GroupRecord {
        std::uint64_t layout = 0;
        std::uint32_t firstId = 0;
        std::vector<std::uint32_t> hashes;
        std::uint32_t stamp = 0;
        /// In the state at the last checkpoint; a group that went keeps its ids for when it comes back.
        bool present = false;
    };
    class GroupWriter;
    std::unordered_map<std::uint64_t, GroupRecord> groups;
    std::uint32_t nextId = 0;
    std::uint32_t stamp = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> goneRanges;
};

}  // namespace horde
