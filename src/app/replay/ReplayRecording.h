#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/headless/PlayOptions.h"
#include "app/replay/ReplayEvent.h"
#include "engine/prefs/PreferenceTable.h"
#include "engine/reflect/Json.h"

namespace horde {

/// A recorded session, read back from its file.
///
/// The file is text, one record a line, words separated by spaces; strings are double-quoted with
/// \" \\ \n and \r escaped. It begins with a header:
///
///     horde-replay 1                      the format and its version
///     content 3f2a9c0d1e5b7a68            hash of every file of the content directory (paths and bytes)
///     seed 11                             seed of the shared generator (the kits' streams derive from it)
///     play start match campaign 0 mode story level 0 bosses 1 frame-seconds 0.016666668 frames 2700 matches
///     0
///          press none driver fight script ""
///                                         the command-line choices (one line): "start splash" plays
///                                         from the splash scene through the menu
///     window 1280 720 0 "played by hand" a session played in the window: its size, 1 when full screen,
///                                         and who played (a headless session has no such line)
///     ads {"identifiers":{...},...}       the ad network settings, as JSON on one line
///     checkpoint-every 600                frames between two checkpoints
///     saved {"key":"Coins","int":100}     each saved key the session started with (zero or more), as
///                                         JSON with "int", "float" or "string"
///     start
///
/// then the session, in order, and `end FRAMES` after the last frame. Between two frames come what
/// reached the game before the next one, each as it happened:
///
///     d 0.016666668                       the frame duration from the next frame on
///     k W 1   k W 0                       a key went down, up (key names of src/engine/input/Key.h)
///     b 0 1   b 0 0                       a mouse button went down, up
///     j A 1   j A 0                       a gamepad button went down, up (names of
///                                         src/engine/input/GamepadButton.h)
///     a "Mouse X" 3.5                     an axis took a value (mouse axes fall back to 0 each frame)
///     p 512 384                           the pointer moved
///     x                                   every axis was cleared
///     u click "/Canvas/Pause"             a control action through the UI driver: click, tap,
///     u toggle "/Canvas/AutoShoot" 1        toggle, slide, type, drag-begin, drag, drag-end, with
///     u type "/Canvas/Name" "Ann"           the value it takes (a drag's are the pointer position)
///     ad close                            the player closed (close), skipped (skip) or clicked (click)
///                                         the full-screen ad shown
///     say "press NextButton"              a line the driver printed in the transcript
///     stop "could not press ..."          the run stopped with this line (a refusal, the frame limit,
///                                         the window closed...); it comes after the last frame
///     f 37                                that many frames ran (1 when no count is given)
///     r 2                                 that many ad network reports reached the game in the last frame
///
/// and after every `checkpoint-every`-th frame, and after the last, a checkpoint of the game state
/// (see StateDigest): `c FRAME HASH` with the 64-bit hash of the whole state, then the entries that
/// changed since the checkpoint before: `n ID "KEY"` names an entry the first time it appears (ids
/// count from 0), `o ID HASH` gives an entry's new 32-bit hash, `g ID COUNT` says that the entries
/// ID to ID + COUNT - 1 are gone (an object that comes back at the same path keeps its ids).
///
/// Only changes are written, so a session of ten minutes takes a few hundred kilobytes. A file of
/// another version, or recorded against other content, is refused before anything is played.
///
/// Version 1 grew the `window`, `j` and `ad` lines after its first files were written: those files
/// read as before, and a build from before them refuses a file that has them at the first such line.
class ReplayRecording {
public:
    static constexpr int formatVersion = 1;
    static constexpr std::string_view magic = "horde-replay";
    /// Bounds on what a file may ask for, so that a damaged file cannot make a reader run away.
    static constexpr int mostFrames = 1'000'000'000;
    static constexpr std::size_t mostEntries = 10'000'000;

    /// A run of `count` frames of one duration; the events precede its first frame, and the ad reports
    /// reached the game in its last.
    struct FrameRun {
        float seconds = 0.0f;
        std::uint32_t count = 1;
        std::uint32_t firstEvent = 0;
        std::uint32_t eventCount = 0;
        std::uint32_t adReports = 0;
    };
    struct Change {
        std::uint32_t id = 0;
        std::uint32_t hash = 0;
        bool gone = false;
    };
    /// How a session played in the window was shown and played.
    struct WindowSession {
        int width = 0;
        int height = 0;
        bool fullscreen = false;
        /// Who played, as the window's first transcript line says it ("autopilot", "script NAME"...).
        std::string driver;
    };
    struct Checkpoint {
        int frame = 0;
        std::uint64_t hash = 0;
        std::vector<Change> changes;
        int line = 0;
    };

    /// Reads a recording; a problem is one message "<source>:<line>: <what>".
    static std::variant<ReplayRecording, std::string> Parse(std::string_view text, std::string_view source);
    static std::variant<ReplayRecording, std::string> Load(const std::string& path);

    // The header.
    std::string source;
    std::uint64_t contentHash = 0;
    /// The choices the session was played with; its content, data directory and ad settings files
    /// are not among them (the content is checked by hash, the rest comes with the recording).
    PlayOptions options;
    Json adSettings;
    std::vector<std::pair<std::string, PreferenceTable::Entry>> savedAtStart;
    /// Set for a session played in the window.
    std::optional<WindowSession> window;

    // The session.
    std::vector<ReplayEvent> events;
    std::vector<FrameRun> frameRuns;
    int frameCount = 0;
    /// Where the events after the last frame begin: what the driver did before it stopped the run.
    std::uint32_t trailingEvents = 0;
    std::vector<Checkpoint> checkpoints;
    /// Entry keys by id.
    std::vector<std::string> entryKeys;
};

}  // namespace horde
