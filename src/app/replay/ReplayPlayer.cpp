/*
 * Drives a world from a recording and checks that it stays in step. For each frame the caller runs
 * BeforeStep, steps the world when told Frame, then runs AfterStep, which moves the position in
 * the frame runs that both methods read. Checkpoints hold only changes, so AfterStep accumulates
 * them in recordedState and compares a single hash. The detailed listing in Report is built only
 * when that hash differs. Ad report counts are compared as well, but a mismatch there is only
 * noted and added to a later divergence report.
 */
#include "app/replay/ReplayPlayer.h"

#include <fmt/format.h>

#include "app/replay/StateDigest.h"
#include "app/window/KitContent.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiDriver.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

namespace {

/// Entries listed in a divergence report at most; the rest are counted.
constexpr int mostListed = 25;

// A running total; callers subtract an earlier reading to get one frame's reports. A world without
// the ad system counts as 0.
std::uint64_t AdReportsDelivered(World& world) {
    AdSimulation* ads = world.FindSystem<AdSimulation>();
    return ads ? ads->MainThread().Delivered() : 0;
}

// Which fields of the event matter depends on the action: `down` is the toggle's state, `number`
// the slider's value, `position` the pointer of a drag.
void ApplyUi(World& world, const ReplayEvent& event) {
    UiDriver ui(world);
    switch (event.action) {
        case UiAction::Click:
            ui.Click(event.text);
            break;
        case UiAction::Tap:
            ui.Tap(event.text);
            break;
        case UiAction::SetToggle:
            ui.SetToggle(event.text, event.down);
            break;
        case UiAction::Slide:
            ui.Slide(event.text, event.number);
            break;
        case UiAction::Type:
            ui.Type(event.text, event.typed);
            break;
        case UiAction::BeginDrag:
            ui.BeginDrag(event.text, event.position);
            break;
        case UiAction::DragTo:
            ui.DragTo(event.text, event.position);
            break;
        case UiAction::EndDrag:
            ui.EndDrag(event.text, event.position);
            break;
    }
}

}  // namespace

// Keeps a reference, so the recording must outlive the player.
ReplayPlayer::ReplayPlayer(const ReplayRecording& played) : recording(played) {}

ReplayPlayer::Next ReplayPlayer::BeforeStep(World& world, const Say& say) {
    if (framesPlayed == 0) {
        // Takes the baseline before the first frame, so reports delivered earlier are not charged
        // to it.
        adReportsSeen = AdReportsDelivered(world);
    }
    // Events recorded after the last frame still have to reach the game. They are applied on each
    // call made here, so the caller should stop at the Stop or End it gets.
    if (AtEnd()) {
        const auto stop =
            Apply(world, recording.trailingEvents, static_cast<std::uint32_t>(recording.events.size()), say);
        return stop ? Next{Next::What::Stop, 0.0f, *stop} : Next{};
    }
    const ReplayRecording::FrameRun& run = recording.frameRuns[runIndex];
    // A run's events precede its first frame only. In a run of three frames they are applied once,
    // and the second and third frames just get the duration.
    if (frameInRun == 0) {
        if (const auto stop = Apply(world, run.firstEvent, run.firstEvent + run.eventCount, say)) {
            return {Next::What::Stop, 0.0f, *stop};
        }
    }
    return {Next::What::Frame, run.seconds, {}};
}

// Applies events in recorded order. A Stop returns at once, so events after it in the range are
// not applied.
std::optional<std::string> ReplayPlayer::Apply(World& world, std::uint32_t first, std::uint32_t last,
                                               const Say& say) const {
    Input& input = world.input;
    for (std::uint32_t i = first; i < last; ++i) {
        const ReplayEvent& event = recording.events[i];
        switch (event.kind) {
            case ReplayEvent::Kind::Key:
                event.down ? input.Press(event.key) : input.Release(event.key);
                break;
            case ReplayEvent::Kind::MouseButton:
                event.down ? input.PressMouse(event.button) : input.ReleaseMouse(event.button);
                break;
            case ReplayEvent::Kind::PadButton:
                event.down ? input.PressGamepad(event.pad) : input.ReleaseGamepad(event.pad);
                break;
            case ReplayEvent::Kind::AdScreen:
                KitContent::ActOnAd(world, event.adAction);
                break;
            case ReplayEvent::Kind::Axis:
                input.SetAxis(event.text, event.number);
                break;
            case ReplayEvent::Kind::Pointer:
                input.SetMousePosition(event.position);
                break;
            case ReplayEvent::Kind::AxesCleared:
                input.ReleaseAll();
                break;
            case ReplayEvent::Kind::Ui:
                ApplyUi(world, event);
                break;
            case ReplayEvent::Kind::Say:
                say(event.text);
                break;
            case ReplayEvent::Kind::Stop:
                return event.text;
        }
    }
    return std::nullopt;
}

// Call only after BeforeStep has returned Frame: the current run is indexed without a check.
std::optional<std::string> ReplayPlayer::AfterStep(World& world) {
    const ReplayRecording::FrameRun& run = recording.frameRuns[runIndex];
    ++framesPlayed;
    const std::uint64_t delivered = AdReportsDelivered(world);
    // A run's ad reports belong to its last frame, because the recorder closes the run before
    // writing them. For a run of 3 frames with 2 reports, 0, 0 and 2 are expected.
    const std::uint32_t expected = frameInRun + 1 == run.count ? run.adReports : 0;
    // Only the first mismatch is kept, being the one nearest the cause; the replay goes on.
    if (delivered - adReportsSeen != expected && !firstAdMismatch) {
        firstAdMismatch = AdMismatch{framesPlayed, expected, delivered - adReportsSeen};
    }
    adReportsSeen = delivered;
    if (++frameInRun == run.count) {
        ++runIndex;
        frameInRun = 0;
    }
    // Checkpoints are met in frame order, so testing the next one is enough.
    if (nextCheckpoint >= recording.checkpoints.size() ||
        recording.checkpoints[nextCheckpoint].frame != framesPlayed) {
        return std::nullopt;
    }
    const ReplayRecording::Checkpoint& checkpoint = recording.checkpoints[nextCheckpoint++];
    // Applied even when the state turns out to match, since later checkpoints list only what
    // changed after this one.
    for (const ReplayRecording::Change& change : checkpoint.changes) {
        if (change.gone) {
            recordedState.erase(change.id);
        } else {
            recordedState[change.id] = change.hash;
        }
    }
    // Walking without a visitor yields just the hash, which keeps a matching checkpoint cheap.
    if (StateDigest::Walk(world, nullptr) == checkpoint.hash) {
        return std::nullopt;
    }
    return Report(world, checkpoint);
}

std::string ReplayPlayer::Report(World& world, const ReplayRecording::Checkpoint& checkpoint) const {
    // Ids exist only in the recording, so entries are matched by key. The views point into the
    // recording's key table.
    std::map<std::string_view, std::uint32_t> recorded;
    for (const auto& [id, hash] : recordedState) {
        recorded.emplace(recording.entryKeys[id], hash);
    }
    const std::vector<StateEntry> now = StateDigest::Take(world);
    std::vector<std::string> lines;
    int differing = 0;
    // Counts each difference but stores only the first ones. With 30 differences, 25 are listed
    // and the report ends with "and 5 more".
    const auto note = [&](std::string line) {
        if (++differing <= mostListed) {
            lines.push_back(std::move(line));
        }
    };
    for (const StateEntry& entry : now) {
        const auto found = recorded.find(entry.key);
        if (found == recorded.end()) {
            note(fmt::format("  {}: only in the replay, {}", entry.key, entry.value));
        } else {
            if (found->second != entry.hash) {
                note(fmt::format("  {}: differs, the replay has {}", entry.key, entry.value));
            }
            // Removing matched keys leaves in the map just the entries that the replay lacks,
            // which the next loop lists.
            recorded.erase(found);
        }
    }
    for (const auto& [key, hash] : recorded) {
        note(fmt::format("  {}: only in the recording", key));
    }
    std::string report = fmt::format(
        "{}:{}: the replay diverged: the game state after frame {} differs from the recording's "
        "({} of its entries differ)\n",
        recording.source, checkpoint.line, checkpoint.frame, differing);
    for (const std::string& line : lines) {
        report += line + "\n";
    }
    if (differing > mostListed) {
        report += fmt::format("  and {} more\n", differing - mostListed);
    }
    return report + AdNote();
}

// Empty when the counts agreed so far, so callers can append it unconditionally.
std::string ReplayPlayer::AdNote() const {
    if (!firstAdMismatch) {
        return {};
    }
    return fmt::format(
        "  the ad reports differed first in frame {}: {} reached the game in the recording, {} in "
        "the replay\n",
        firstAdMismatch->frame, firstAdMismatch->recorded, firstAdMismatch->replayed);
}

std::string ReplayPlayer::EndedApart(std::string_view how) const {
    return fmt::format(
        "{}: the replay diverged: {} after frame {}; the recorded session played {} frames\n{}",
        recording.source, how, framesPlayed, recording.frameCount, AdNote());
}

}  // namespace horde
