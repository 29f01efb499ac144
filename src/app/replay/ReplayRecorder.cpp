/*
 * Writes a session as compressed text while it is played. The constructor writes the header and
 * then registers as observer of input and UI actions; each frame is bracketed by BeforeStep and
 * AfterStep. Lines gather in a buffer that goes to the file at each checkpoint and at the end.
 * Consecutive frames are only counted, and Line writes that count before any other line so that
 * the order of events is kept. Finish detaches the observers and closes the file.
 */
#include "app/replay/ReplayRecorder.h"

#include <algorithm>
#include <iterator>
#include <set>

#include <zlib.h>

#include <fmt/format.h>

#include "app/replay/PlayChoiceNames.h"
#include "app/replay/ReplayRecording.h"
#include "app/replay/ReplayText.h"
#include "app/replay/SavedValueJson.h"
#include "app/replay/StateDigest.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiActionRelay.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

namespace {

// Initial capacity only; the buffer grows past it when a checkpoint needs more.
constexpr std::size_t bufferReserve = 256 * 1024;

std::uint64_t AdReportsDelivered(World& world) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    return ads ? ads->MainThread().Delivered() : 0;
}

}  // namespace

// The world is kept by reference and used again by Finish, so it must still exist then. The "1" in
// the mode asks zlib for its fastest compression.
ReplayRecorder::ReplayRecorder(World& recorded, const std::string& filePath, const Header& header)
    : world(recorded),
      path(filePath),
      file(gzopen(filePath.c_str(), "wb1")),
      checkpointEvery(header.checkpointEvery) {
    buffer.reserve(bufferReserve);
    const PlayOptions& options = header.options;
    // A script takes precedence over the autopilot setting.
    const std::string_view driver =
        !options.script.empty() ? "script"
                                : PlayChoiceNames::NameOf(PlayChoiceNames::autopilots, options.autopilot);
    // The iterator refers to the string itself and appends at its end, so it can be mixed with
    // direct appends to the buffer, even when those reallocate it.
    auto out = std::back_inserter(buffer);
    fmt::format_to(out, "{} {}\ncontent {:016x}\nseed {}\n", ReplayRecording::magic,
                   ReplayRecording::formatVersion, header.contentHash, header.seed);
    fmt::format_to(
        out,
        "play start {} campaign {} mode {} level {} bosses {} frame-seconds {} frames {} matches {} press {} "
        "driver {} script ",
        options.startAtSplash ? "splash" : "match", options.campaign ? 1 : 0,
        PlayChoiceNames::NameOf(PlayChoiceNames::modes, options.mode), options.level, options.bosses,
        options.frameSeconds, options.frames, options.matches,
        PlayChoiceNames::NameOf(PlayChoiceNames::presses, options.press), driver);
    // Only the file name is recorded, without the directories leading to it.
    ReplayText::AppendQuoted(buffer, options.script.filename().string());
    buffer += '\n';
    if (const std::optional<ReplayRecording::WindowSession>& window = header.window) {
        fmt::format_to(out, "window {} {} {} ", window->width, window->height, window->fullscreen ? 1 : 0);
        ReplayText::AppendQuoted(buffer, window->driver);
        buffer += '\n';
    }
    fmt::format_to(out, "ads {}\ncheckpoint-every {}\n", header.adSettings.dump(), checkpointEvery);
    for (const auto& [key, entry] : header.savedAtStart) {
        Json saved{{"key", key}};
        saved.update(SavedValueJson::From(entry));
        fmt::format_to(out, "saved {}\n", saved.dump());
    }
    buffer += "start\n";
    // Reports delivered before this point belong to no recorded frame.
    adReportsSeen = AdReportsDelivered(world);
    // Observing starts after the header is in the buffer, so no event line can land inside it.
    world.input.SetObserver(this);
    world.GetSystem<UiActionRelay>().SetObserver(this);
}

// Covers a session that ended without an explicit Finish; after one, this call does nothing more.
ReplayRecorder::~ReplayRecorder() {
    Finish();
}

void ReplayRecorder::Detach() {
    world.input.SetObserver(nullptr);
    world.GetSystem<UiActionRelay>().SetObserver(nullptr);
}

void ReplayRecorder::BeforeStep(float seconds) {
    // The duration is written only when it changes. Steps of 0.02, 0.02 and 0.04 give "d 0.02", "f
    // 2", "d 0.04" and "f": the pending frames are flushed before the new duration.
    if (seconds != lastSeconds) {
        fmt::format_to(std::back_inserter(Line()), "d {}\n", seconds);
        lastSeconds = seconds;
    }
    // From here to AfterStep the input and UI callbacks write nothing: what happens inside a frame
    // comes from the frame itself, and applying it again before a frame would double it.
    inFrame = true;
}

void ReplayRecorder::AfterStep() {
    inFrame = false;
    ++frames;
    // Counted before the ad reports are written, so the flush in Line puts this frame ahead of its
    // "r" line. The player relies on that when it expects the reports on a run's last frame.
    ++pendingFrames;
    const std::uint64_t delivered = AdReportsDelivered(world);
    if (delivered != adReportsSeen) {
        fmt::format_to(std::back_inserter(Line()), "r {}\n", delivered - adReportsSeen);
        adReportsSeen = delivered;
    }
    // checkpointEvery must not be zero, as it is the divisor.
    if (frames % checkpointEvery == 0) {
        Checkpoint();
    }
}

// Unlike the input callbacks, this writes even during a frame. Line is called once, for its flush;
// the rest of the line goes straight to the buffer.
void ReplayRecorder::Say(std::string_view line) {
    Line() += "say ";
    ReplayText::AppendQuoted(buffer, line);
    buffer += '\n';
}

void ReplayRecorder::Stop(std::string_view line) {
    Line() += "stop ";
    ReplayText::AppendQuoted(buffer, line);
    buffer += '\n';
}

// May be called repeatedly: later calls just return the outcome of the first.
bool ReplayRecorder::Finish() {
    if (finished || file == nullptr) {
        return !writeFailed;
    }
    finished = true;
    Detach();
    // The last frames get a checkpoint of their own. With one every 100 frames and 250 played,
    // they fall at 100, 200 and 250.
    if (lastCheckpoint != frames) {
        Checkpoint();
    }
    fmt::format_to(std::back_inserter(Line()), "end {}\n", frames);
    WriteOut();
    // gzclose stands first so that it runs even after an earlier write failure; the other way
    // round, the short circuit would skip it.
    writeFailed = gzclose(file) != Z_OK || writeFailed;
    file = nullptr;
    return !writeFailed;
}

// A short write is remembered for Finish to return. The buffer is emptied either way, so the
// session goes on after a failure.
void ReplayRecorder::WriteOut() {
    if (file != nullptr && !buffer.empty() &&
        gzwrite(file, buffer.data(), static_cast<unsigned>(buffer.size())) !=
            static_cast<int>(buffer.size())) {
        writeFailed = true;
    }
    buffer.clear();
}

std::string& ReplayRecorder::Line() {
    FlushFrames();
    return buffer;
}

// One frame becomes "f", several become "f" with the count, and none writes nothing, which lets
// callers flush freely.
void ReplayRecorder::FlushFrames() {
    if (pendingFrames == 1) {
        buffer += "f\n";
    } else if (pendingFrames > 1) {
        fmt::format_to(std::back_inserter(buffer), "f {}\n", pendingFrames);
    }
    pendingFrames = 0;
}

/// Writes, for each group of the state, what changed since the last checkpoint.
class ReplayRecorder::GroupWriter final : public StateDigest::Visitor {
public:
    explicit GroupWriter(ReplayRecorder& owner) : recorder(owner) {}

    void Visit(const StateDigest::Group& group) override {
        // An object that switches between layouts (a dead enemy gains a ragdoll) keeps ids for each.
        auto [found, isNew] =
            recorder.groups.try_emplace(group.identity ^ (group.layout * 0x9E3779B97F4A7C15ull));
        GroupRecord& record = found->second;
        // Marks the group as met in this walk; Checkpoint treats present groups with an older
        // stamp as gone.
        record.stamp = recorder.stamp;
        std::string& text = recorder.buffer;
        auto out = std::back_inserter(text);
        if (!isNew && record.layout == group.layout) {
            for (std::size_t i = 0; i < group.hashes.size(); ++i) {
                // A group that was gone has had its ids withdrawn, so on its return each entry is
                // written again, changed or not, under the same ids.
                if (!record.present || record.hashes[i] != group.hashes[i]) {
                    record.hashes[i] = group.hashes[i];
                    ReplayText::AppendEntryLine(text, 'o', static_cast<std::uint32_t>(record.firstId + i),
                                                group.hashes[i]);
                }
            }
            record.present = true;
            return;
        }
        // The record was in use for another layout, so its old id range is withdrawn before the
        // new one is assigned.
        if (record.present) {
            fmt::format_to(out, "g {} {}\n", record.firstId, record.hashes.size());
        }
        record.present = true;
        record.layout = group.layout;
        // Entries take consecutive ids, so entry i is firstId + i and needs no id of its own in
        // the record. With nextId at 40 and three entries, they get 40 to 42 and nextId ends at
        // 43.
        record.firstId = recorder.nextId;
        record.hashes.assign(group.hashes.begin(), group.hashes.end());
        // Key texts are built only when a layout is first met; later checkpoints refer to the ids.
        const std::vector<std::string> keys = StateDigest::KeysOf(recorder.world, group);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            fmt::format_to(out, "n {} ", recorder.nextId++);
            ReplayText::AppendQuoted(text, keys[i]);
            text += '\n';
            ReplayText::AppendEntryLine(text, 'o', static_cast<std::uint32_t>(record.firstId + i),
                                        group.hashes[i]);
        }
    }

private:
    ReplayRecorder& recorder;
};

// Writes the frame number and state hash, then the changed entries, then the id ranges that
// vanished, and sends the buffer to the file.
void ReplayRecorder::Checkpoint() {
    FlushFrames();
    lastCheckpoint = frames;
    ++stamp;
    // The hash heads the checkpoint; the walk that gives it also writes the changes after it.
    const std::size_t head = buffer.size();
    buffer += "c 0000000000000000 0000000000000000\n";
    GroupWriter writer(*this);
    const std::uint64_t hash = StateDigest::Walk(world, &writer);
    const std::string checkpoint = fmt::format("c {} {:016x}", frames, hash);
    // The replacement may be shorter than the placeholder; the string closes the gap, and the
    // newline after it stays.
    buffer.replace(head, std::string_view("c 0000000000000000 0000000000000000").size(), checkpoint);
    goneRanges.clear();
    for (auto& [identity, record] : groups) {
        if (record.present && record.stamp != stamp) {
            // The record itself stays in the map, so a group that comes back can reuse its ids.
            record.present = false;
            goneRanges.emplace_back(record.firstId, static_cast<std::uint32_t>(record.hashes.size()));
        }
    }
    // Sorting by first id makes the output independent of the map's iteration order.
    std::sort(goneRanges.begin(), goneRanges.end());
    for (const auto& [first, count] : goneRanges) {
        fmt::format_to(std::back_inserter(buffer), "g {} {}\n", first, count);
    }
    WriteOut();
}

// Like the other input callbacks, it writes only what arrives between frames, which is when the
// player feeds it back.
void ReplayRecorder::KeyChanged(Key key, bool down) {
    if (!inFrame) {
        fmt::format_to(std::back_inserter(Line()), "k {} {}\n", KeyName(key), down ? 1 : 0);
    }
}

void ReplayRecorder::MouseButtonChanged(int button, bool down) {
    if (!inFrame) {
        fmt::format_to(std::back_inserter(Line()), "b {} {}\n", button, down ? 1 : 0);
    }
}

void ReplayRecorder::GamepadButtonChanged(GamepadButton button, bool down) {
    if (!inFrame) {
        fmt::format_to(std::back_inserter(Line()), "j {} {}\n", GamepadButtonName(button), down ? 1 : 0);
    }
}

void ReplayRecorder::AdScreenAction(OverlayAction action) {
    if (!inFrame) {
        fmt::format_to(std::back_inserter(Line()), "ad {}\n",
                       PlayChoiceNames::NameOf(PlayChoiceNames::adActions, action));
    }
}

void ReplayRecorder::AxisChanged(std::string_view name, float value) {
    if (inFrame) {
        return;
    }
    Line() += "a ";
    ReplayText::AppendQuoted(buffer, name);
    fmt::format_to(std::back_inserter(buffer), " {}\n", value);
}

void ReplayRecorder::PointerMoved(glm::vec2 position) {
    if (!inFrame) {
        fmt::format_to(std::back_inserter(Line()), "p {} {}\n", position.x, position.y);
    }
}

void ReplayRecorder::AxesCleared() {
    if (!inFrame) {
        Line() += "x\n";
    }
}

void ReplayRecorder::UiActionAsked(UiAction action, std::string_view controlPath, bool isOn, float value,
                                   std::string_view text, glm::vec2 position) {
    if (inFrame) {
        return;
    }
    auto out = std::back_inserter(Line());
    fmt::format_to(out, "u {} ", PlayChoiceNames::NameOf(PlayChoiceNames::uiActions, action));
    ReplayText::AppendQuoted(buffer, controlPath);
    // The values after the path depend on the action, so a reader must know the action word before
    // it can parse the rest of the line.
    switch (action) {
        case UiAction::SetToggle:
            fmt::format_to(out, " {}", isOn ? 1 : 0);
            break;
        case UiAction::Slide:
            fmt::format_to(out, " {}", value);
            break;
        case UiAction::Type:
            buffer += ' ';
            ReplayText::AppendQuoted(buffer, text);
            break;
        case UiAction::BeginDrag:
        case UiAction::DragTo:
        case UiAction::EndDrag:
            fmt::format_to(out, " {} {}", position.x, position.y);
            break;
        case UiAction::Click:
        case UiAction::Tap:
            break;
    }
    buffer += '\n';
}

}  // namespace horde
