/*
 * Turns the text of a replay file into a ReplayRecording, or into a message saying what is wrong
 * with it. Load unpacks the file and hands the text to Parse, which cuts it into lines and passes
 * them to one Reader that fills the recording in place. The Reader takes header lines until
 * "start" and body lines after it. Body lines lean on those before them: a duration holds for
 * later frames, events gather until the next frame line claims them, and entry lines attach to the
 * latest checkpoint. The first problem found ends the parse, so a half-filled recording is not
 * returned.
 */
#include "app/replay/ReplayRecording.h"

#include <array>

#include <zlib.h>

#include <fmt/format.h>

#include "app/replay/PlayChoiceNames.h"
#include "app/replay/ReplayText.h"
#include "app/replay/SavedValueJson.h"
#include "engine/input/Input.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdSettingsError.h"

namespace horde {

namespace {

/// The longest frame a recording may hold, in seconds: longer than any real frame.
constexpr float longestFrame = 3600.0f;
/// The widest and tallest window a recording may name, in pixels.
constexpr int largestSide = 16384;
/// The most text a recording may unpack to (a damaged or hostile file could unpack without end).
constexpr std::size_t largestText = std::size_t{1} << 30;

using Words = std::vector<std::string>;

// Folds two failures into one empty result: a word that is not there and a word that does not
// parse. Callers can therefore ask for an index before they have checked the number of words, and
// test the count afterwards to refuse extra words.
template <typename Number>
std::optional<Number> NumberIn(const Words& words, std::size_t index, int base = 10) {
    return index < words.size() ? ReplayText::ParseNumber<Number>(words[index], base) : std::nullopt;
}

// Only the exact words "0" and "1" count; "true" or "01" gives an empty result. Callers must test
// the optional itself before its value, since a good "0" holds false.
std::optional<bool> FlagIn(const Words& words, std::size_t index) {
    if (index >= words.size() || (words[index] != "0" && words[index] != "1")) {
        return std::nullopt;
    }
    return words[index] == "1";
}

/// Reads a recording line by line; each method reads one kind of line and returns a problem, or ""
/// when the line was good.
class Reader {
public:
    // Keeps a reference and writes into it as lines are read, so the recording must outlive the
    // reader.
    explicit Reader(ReplayRecording& into) : recording(into) {}

    std::string First(const Words& words) const;
    std::string Header(const Words& words, std::string_view rest);
    std::string Body(const Words& words);
    /// After the last line: what is missing.
    std::string Finish() const;
    bool Started() const { return started; }
    bool Ended() const { return ended; }

private:
    std::string Play(const Words& words);
    std::string Ads(std::string_view rest);
    std::string Window(const Words& words);
    std::string Saved(std::string_view rest);
    std::string Event(const Words& words);
    std::string Ui(const Words& words);
    std::string FramesRan(const Words& words);
    std::string AdReports(const Words& words);
    std::string Checkpoint(const Words& words);
    std::string Entry(const Words& words);
    std::string End(const Words& words);
    std::string Add(ReplayEvent event);

    // Filled in step with the lines: after a problem it may hold part of a line's effect, which is
    // why Parse returns the message instead of it.
    ReplayRecording& recording;
    // One flag for each header line that "start" insists on. The window, saved and
    // checkpoint-every lines have none because they may be left out.
    bool sawContent = false, sawSeed = false, sawPlay = false, sawAds = false;
    bool started = false, ended = false;
    // False until the first "d" line, so that a frame is not given the initial 0 seconds below as
    // if it had been recorded.
    bool durationKnown = false;
    // The duration from the latest "d" line, copied into each run of frames until another "d"
    // replaces it.
    float seconds = 0.0f;
    // Index in recording.events of the first event that no run of frames has claimed yet. When it
    // equals events.size(), no event has been read since the last run.
    std::uint32_t eventStart = 0;

public:
    // Counted up by Parse for each line, blank ones included, so it matches what a text editor
    // shows. Events and checkpoints keep a copy, and problem messages print it.
    int line = 0;
};

// Checks the magic word before the version, so a file of another kind is not reported as a replay
// of a wrong version. The version must match exactly: older and newer formats are both refused.
std::string Reader::First(const Words& words) const {
    if (words.empty() || words[0] != ReplayRecording::magic) {
        return fmt::format("not a Horde replay: it does not begin with \"{}\"", ReplayRecording::magic);
    }
    const auto version = NumberIn<int>(words, 1);
    if (!version || words.size() != 2) {
        return "the first line names the format version: \"horde-replay 1\"";
    }
    if (*version != ReplayRecording::formatVersion) {
        return fmt::format(
            "this replay has format version {}, and this build plays version {} only; record the session "
            "again with this build",
            *version, ReplayRecording::formatVersion);
    }
    return {};
}

// `words` holds the split line and `rest` the raw text after its first space. For the ads and
// saved lines `words` has only the keyword, so those two must work from `rest`.
std::string Reader::Header(const Words& words, std::string_view rest) {
    const std::string& keyword = words[0];
    if (keyword == "content") {
        const auto hash = NumberIn<std::uint64_t>(words, 1, 16);
        if (!hash || words.size() != 2) {
            return "\"content\" takes the content hash, 16 hexadecimal digits";
        }
        recording.contentHash = *hash;
        sawContent = true;
        return {};
    }
    if (keyword == "seed") {
        const auto seed = NumberIn<std::uint64_t>(words, 1);
        if (!seed || words.size() != 2) {
            return "\"seed\" takes a whole number";
        }
        recording.options.seed = *seed;
        sawSeed = true;
        return {};
    }
    if (keyword == "play") {
        return Play(words);
    }
    if (keyword == "ads") {
        return Ads(rest);
    }
    if (keyword == "window") {
        return Window(words);
    }
    if (keyword == "checkpoint-every") {
        const auto every = NumberIn<int>(words, 1);
        if (!every || *every < 1 || words.size() != 2) {
            return "\"checkpoint-every\" takes a number of frames, 1 or more";
        }
        return {};  // for readers of the file: the player goes by the checkpoints' own frames
    }
    if (keyword == "saved") {
        return Saved(rest);
    }
    if (keyword == "start") {
        // The required lines may come in whatever order, as only their presence is checked, and
        // only here. Once `started` is set, Parse sends lines to Body, so header keywords are no
        // longer understood.
        if (!sawContent || !sawSeed || !sawPlay || !sawAds) {
            return "the header needs content, seed, play and ads lines before \"start\"";
        }
        started = true;
        return {};
    }
    return fmt::format("unknown header line \"{}\"", keyword);
}

// Reads choices in pairs and stores each value before testing it. The fallbacks given to value_or
// only keep the assignment valid, since a bad value makes the whole line fail right after. A
// choice left out keeps what the options already held, and one given twice keeps the last value.
std::string Reader::Play(const Words& words) {
    PlayOptions& options = recording.options;
    // The keyword itself makes the count odd: "play level 3 frames 600" has 5 words, and the loop
    // reads pairs at 1 and 3. An even count means a choice without its value.
    if (words.size() % 2 != 1) {
        return "\"play\" takes pairs of a choice and its value";
    }
    for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
        const std::string& choice = words[i];
        const std::string& value = words[i + 1];
        bool good = true;
        if (choice == "campaign") {
            good = value == "0" || value == "1";
            options.campaign = value == "1";
        } else if (choice == "start") {
            good = value == "splash" || value == "match";
            options.startAtSplash = value == "splash";
        } else if (choice == "mode") {
            const auto mode = PlayChoiceNames::ValueOf(PlayChoiceNames::modes, value);
            good = mode.has_value();
            options.mode = mode.value_or(BattleType::Story);
        } else if (choice == "level" || choice == "bosses" || choice == "frames" || choice == "matches") {
            const auto number = ReplayText::ParseNumber<int>(value);
            good = number && *number >= 0;
            // Picks the field for the four choices that share the same check. The last branch
            // stands for "matches", so a choice added to the condition above needs its own branch
            // here, or it would overwrite the matches count.
            int& target = choice == "level"    ? options.level
                          : choice == "bosses" ? options.bosses
                          : choice == "frames" ? options.frames
                                               : options.matches;
            target = number.value_or(0);
        } else if (choice == "frame-seconds") {
            const auto duration = ReplayText::ParseNumber<float>(value);
            // Zero is refused here, although a "d" line in the body accepts a frame of 0 seconds.
            good = duration && *duration > 0.0f && *duration <= longestFrame;
            options.frameSeconds = duration.value_or(PlayOptions::defaultFrameSeconds);
        } else if (choice == "press") {
            const auto press = PlayChoiceNames::ValueOf(PlayChoiceNames::presses, value);
            good = press.has_value();
            options.press = press.value_or(EndScreenButton::None);
        } else if (choice == "driver") {
            const auto autopilot = PlayChoiceNames::ValueOf(PlayChoiceNames::autopilots, value);
            // "script" is a valid driver but not an autopilot name, so it passes the check and
            // leaves the autopilot at Fight.
            good = autopilot.has_value() || value == "script";
            options.autopilot = autopilot.value_or(AutopilotMode::Fight);
        } else if (choice == "script") {
            options.script = value;
        } else {
            return fmt::format("\"play\" has no choice \"{}\"", choice);
        }
        if (!good) {
            return fmt::format("\"play\": \"{}\" is not a usable {}", value, choice);
        }
    }
    sawPlay = true;
    return {};
}

std::string Reader::Ads(std::string_view rest) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    Json settings = Json::parse(rest, nullptr, false);
    if (settings.is_discarded()) {
        return "\"ads\" takes the ad network settings as JSON on one line";
    }
    try {
        // Called only for its checks: the result is dropped, and settings it rejects surface as
        // AdSettingsError. The recording keeps the JSON itself, moved in only after it has passed.
        AdNetworkSettings::FromJson(settings, "the recorded ad settings");
    } catch (const AdSettingsError& error) {
        return error.what();
    }
    recording.adSettings = std::move(settings);
    sawAds = true;
    return {};
}

std::string Reader::Window(const Words& words) {
    const auto width = NumberIn<int>(words, 1);
    const auto height = NumberIn<int>(words, 2);
    const std::optional<bool> fullscreen = FlagIn(words, 3);
    // Takes the optional itself, so a missing or unreadable side fails the same test as one
    // outside 1 to largestSide.
    const auto fits = [](std::optional<int> side) { return side && *side >= 1 && *side <= largestSide; };
    if (!fits(width) || !fits(height) || !fullscreen || words.size() != 5) {
        return fmt::format(
            "\"window\" takes the width and height (1 to {}), 1 or 0 for full screen, and who played, "
            "quoted",
            largestSide);
    }
    // The count of 5 words tested above is what makes words[4], the player's name, present. A
    // second window line would replace this one.
    recording.window = ReplayRecording::WindowSession{*width, *height, *fullscreen, words[4]};
    return {};
}

std::string Reader::Saved(std::string_view rest) {
    const Json saved = Json::parse(rest, nullptr, false);
    // Text that is not JSON gives a discarded value, which is not an object, so the first test
    // covers it too. The order matters: the key must be known to exist before it is looked up in a
    // const object.
    if (!saved.is_object() || !saved.contains("key") || !saved["key"].is_string()) {
        return "\"saved\" takes {\"key\": KEY, and one of \"int\", \"float\" or \"string\": VALUE}";
    }
    // The key is taken out of a copy so that SavedValueJson::To sees only the value member;
    // `saved` stays whole for reading the key below.
    Json value = saved;
    value.erase("key");
    const std::optional<PreferenceTable::Entry> entry = SavedValueJson::To(value);
    if (!entry) {
        return "\"saved\" takes {\"key\": KEY, and one of \"int\", \"float\" or \"string\": VALUE}";
    }
    recording.savedAtStart.emplace_back(saved["key"].get<std::string>(), *entry);
    return {};
}

// Sorts body lines by keyword. Lines that set a duration, count frames or describe state are
// handled by name; whatever is left goes to Event, which also reports unknown keywords. Blank
// lines do not reach this method, so they may still follow "end".
std::string Reader::Body(const Words& words) {
    if (ended) {
        return "nothing may follow the \"end\" line";
    }
    const std::string& keyword = words[0];
    if (keyword == "d") {
        const auto duration = NumberIn<float>(words, 1);
        if (!duration || *duration < 0.0f || *duration > longestFrame || words.size() != 2) {
            return fmt::format("\"d\" takes a frame duration from 0 to {} seconds", longestFrame);
        }
        // Applies to the frame lines that follow; runs already stored carry their own copy and do
        // not change.
        seconds = *duration;
        durationKnown = true;
        return {};
    }
    if (keyword == "f") {
        return FramesRan(words);
    }
    if (keyword == "r") {
        return AdReports(words);
    }
    if (keyword == "c") {
        return Checkpoint(words);
    }
    if (keyword == "n" || keyword == "o" || keyword == "g") {
        return Entry(words);
    }
    if (keyword == "end") {
        return End(words);
    }
    return Event(words);
}

// Builds one event from its line and hands it to Add. Each branch checks the number of words as
// well as the values, so a line with something extra at its end is refused instead of being partly
// read.
std::string Reader::Event(const Words& words) {
    const std::string& keyword = words[0];
    ReplayEvent event;
    if (keyword == "k") {
        // The size test comes first because words[1] does not exist on a bare "k" line; the
        // gamepad and ad branches guard theirs in the same way.
        const std::optional<Key> key = words.size() > 1 ? KeyFromName(words[1]) : std::nullopt;
        const std::optional<bool> down = FlagIn(words, 2);
        if (!key || !down || words.size() != 3) {
            return "\"k\" takes a key name and 1 (down) or 0 (up)";
        }
        event.kind = ReplayEvent::Kind::Key;
        event.key = *key;
        event.down = *down;
    } else if (keyword == "b") {
        const auto button = NumberIn<int>(words, 1);
        const std::optional<bool> down = FlagIn(words, 2);
        if (!button || *button < 0 || *button >= Input::mouseButtonCount || !down || words.size() != 3) {
            return "\"b\" takes a mouse button 0, 1 or 2 and 1 (down) or 0 (up)";
        }
        event.kind = ReplayEvent::Kind::MouseButton;
        event.button = *button;
        event.down = *down;
    } else if (keyword == "j") {
        const std::optional<GamepadButton> pad =
            words.size() > 1 ? GamepadButtonFromName(words[1]) : std::nullopt;
        const std::optional<bool> down = FlagIn(words, 2);
        if (!pad || !down || words.size() != 3) {
            return "\"j\" takes a gamepad button name and 1 (down) or 0 (up)";
        }
        event.kind = ReplayEvent::Kind::PadButton;
        event.pad = *pad;
        event.down = *down;
    } else if (keyword == "ad") {
        const std::optional<OverlayAction> action =
            words.size() > 1 ? PlayChoiceNames::ValueOf(PlayChoiceNames::adActions, words[1]) : std::nullopt;
        if (!action || words.size() != 2) {
            return "\"ad\" takes close, skip or click";
        }
        event.kind = ReplayEvent::Kind::AdScreen;
        event.adAction = *action;
    } else if (keyword == "a") {
        const auto value = NumberIn<float>(words, 2);
        if (!value || words.size() != 3) {
            return "\"a\" takes a quoted axis name and a number";
        }
        event.kind = ReplayEvent::Kind::Axis;
        event.text = words[1];
        event.number = *value;
    } else if (keyword == "p") {
        const auto x = NumberIn<float>(words, 1);
        const auto y = NumberIn<float>(words, 2);
        if (!x || !y || words.size() != 3) {
            return "\"p\" takes the pointer's x and y";
        }
        event.kind = ReplayEvent::Kind::Pointer;
        event.position = {*x, *y};
    } else if (keyword == "x") {
        if (words.size() != 1) {
            return "\"x\" takes nothing";
        }
        event.kind = ReplayEvent::Kind::AxesCleared;
    } else if (keyword == "u") {
        // Returns at once because Ui builds and adds its own event; going on to the Add below
        // would store a second, empty one.
        return Ui(words);
    } else if (keyword == "say" || keyword == "stop") {
        if (words.size() != 2) {
            return fmt::format("\"{}\" takes one quoted line", keyword);
        }
        event.kind = keyword == "say" ? ReplayEvent::Kind::Say : ReplayEvent::Kind::Stop;
        event.text = words[1];
    } else {
        return fmt::format("unknown line \"{}\"", keyword);
    }
    return Add(std::move(event));
}

// Reads "u ACTION PATH" and then what that action needs: nothing for click and tap, a flag for
// toggle, a number or "nan" for slide, a text for type, x and y for the drags. The path goes in
// `text` and typed text in `typed`, so neither overwrites the other.
std::string Reader::Ui(const Words& words) {
    const std::optional<UiAction> action =
        words.size() > 1 ? PlayChoiceNames::ValueOf(PlayChoiceNames::uiActions, words[1]) : std::nullopt;
    if (!action || words.size() < 3) {
        return "\"u\" takes a control action (click, tap, toggle, slide, type, drag-begin, drag, drag-end) "
               "and "
               "a quoted object path";
    }
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::Ui;
    event.action = *action;
    event.text = words[2];
    bool good = true;
    switch (*action) {
        case UiAction::Click:
        case UiAction::Tap:
            good = words.size() == 3;
            break;
        case UiAction::SetToggle: {
            const std::optional<bool> isOn = FlagIn(words, 3);
            good = isOn && words.size() == 4;
            event.down = isOn.value_or(false);
            break;
        }
        case UiAction::Slide: {
            // A slide of a value that is not a number is recorded as asked, and refused again.
            const auto value = words.size() == 4 && words[3] == "nan" ? std::optional<float>(std::nanf(""))
                                                                      : NumberIn<float>(words, 3);
            good = value && words.size() == 4;
            event.number = value.value_or(0.0f);
            break;
        }
        case UiAction::Type:
            good = words.size() == 4;
            // words[3] may be read only when the count was right; otherwise an empty text stands
            // in until the line is refused below.
            event.typed = good ? words[3] : "";
            break;
        case UiAction::BeginDrag:
        case UiAction::DragTo:
        case UiAction::EndDrag: {
            const auto x = NumberIn<float>(words, 3);
            const auto y = NumberIn<float>(words, 4);
            good = x && y && words.size() == 5;
            event.position = {x.value_or(0.0f), y.value_or(0.0f)};
            break;
        }
    }
    if (!good) {
        return fmt::format("\"u {}\" has the wrong values after its path", words[1]);
    }
    return Add(std::move(event));
}

// The one place where events enter the recording, so the limit and the line number hold for every
// kind.
std::string Reader::Add(ReplayEvent event) {
    if (recording.events.size() >= ReplayRecording::mostEntries) {
        return "too many events";
    }
    event.line = line;
    recording.events.push_back(std::move(event));
    return {};
}

// Closes the stretch of events read since the last run and turns it into a run of frames. A bare
// "f" means one frame.
std::string Reader::FramesRan(const Words& words) {
    const auto count = words.size() == 1 ? std::optional<int>(1) : NumberIn<int>(words, 1);
    if (!count || *count < 1 || words.size() > 2) {
        return "\"f\" takes a number of frames, 1 or more";
    }
    if (!durationKnown) {
        return "a frame comes before any frame duration (\"d\")";
    }
    // Compared by subtraction because adding a huge count to frameCount could overflow an int.
    // frameCount does not pass mostFrames, so the difference is not negative.
    if (*count > ReplayRecording::mostFrames - recording.frameCount ||
        recording.frameRuns.size() >= ReplayRecording::mostEntries) {
        return "too many frames";
    }
    // Add's limit bounds the number of events, so the cast loses nothing as long as mostEntries
    // fits in 32 bits.
    const auto eventEnd = static_cast<std::uint32_t>(recording.events.size());
    // The run stores where its events begin and how many there are. With two events and then "f
    // 3", it gets start 0 and count 2, and eventStart moves to 2; a following "f" with no events
    // gets start 2 and count 0.
    recording.frameRuns.push_back(
        {seconds, static_cast<std::uint32_t>(*count), eventStart, eventEnd - eventStart, 0});
    recording.frameCount += *count;
    eventStart = eventEnd;
    return {};
}

// Attaches ad reports to the last frame played. After "f 5" and "r 2" the recording holds a run of
// 4 frames without reports and a run of 1 frame with 2. frameCount stays the same, as no frame is
// added. A further "r" finds a run of one frame and adds to its number.
std::string Reader::AdReports(const Words& words) {
    const auto count = NumberIn<std::uint32_t>(words, 1);
    if (!count || words.size() != 2) {
        return "\"r\" takes a number of ad reports";
    }
    // An unclaimed event means something was recorded after the frame, so the reports could no
    // longer be tied to it by position. This also guards back() against an empty list.
    if (recording.frameRuns.empty() || eventStart != recording.events.size()) {
        return "\"r\" must follow the frame the reports reached";
    }
    ReplayRecording::FrameRun& run = recording.frameRuns.back();
    if (run.count > 1) {
        // The reports came in the run's last frame: it becomes a run of its own.
        --run.count;
        recording.frameRuns.push_back({run.seconds, 1, eventStart, 0, 0});
    }
    recording.frameRuns.back().adReports += *count;
    return {};
}

std::string Reader::Checkpoint(const Words& words) {
    const auto frame = NumberIn<int>(words, 1);
    const auto hash = NumberIn<std::uint64_t>(words, 2, 16);
    if (!frame || !hash || words.size() != 3) {
        return "\"c\" takes a frame number and a state hash of 16 hexadecimal digits";
    }
    // Both sides count frames from the start of the session: after two "f 60" lines only "c 120"
    // is accepted. A mismatch shows that frame lines were lost or added.
    if (*frame != recording.frameCount) {
        return fmt::format("a checkpoint of frame {} comes after frame {}", *frame, recording.frameCount);
    }
    if (recording.checkpoints.size() >= ReplayRecording::mostEntries) {
        return "too many checkpoints";
    }
    // Starts with an empty list of changes, which the "o" and "g" lines after it fill through
    // Entry.
    recording.checkpoints.push_back({*frame, *hash, {}, line});
    return {};
}

// "n" gives a key its number, "o" records a new hash for a numbered entry, and "g" marks a range
// of entries as gone. Names last for the whole recording, while changes belong to the latest
// checkpoint.
std::string Reader::Entry(const Words& words) {
    if (recording.checkpoints.empty()) {
        return fmt::format("\"{}\" belongs to a checkpoint, and none came before", words[0]);
    }
    const auto id = NumberIn<std::uint32_t>(words, 1);
    if (!id) {
        return fmt::format("\"{}\" takes an entry number first", words[0]);
    }
    if (words[0] == "n") {
        // Numbers must come in order without gaps, since an entry's number is its index in
        // entryKeys. With 10 keys named, only "n 10" is accepted.
        if (words.size() != 3 || *id != recording.entryKeys.size()) {
            return fmt::format("\"n\" takes the next entry number ({}) and a quoted key",
                               recording.entryKeys.size());
        }
        if (recording.entryKeys.size() >= ReplayRecording::mostEntries) {
            return "too many entries";
        }
        recording.entryKeys.push_back(words[2]);
        return {};
    }
    // Must stay ahead of the range test for "g" below, which subtracts the id from the number of
    // keys and would wrap around if the id were larger.
    if (*id >= recording.entryKeys.size()) {
        return fmt::format("entry {} was never named with \"n\"", *id);
    }
    std::vector<ReplayRecording::Change>& changes = recording.checkpoints.back().changes;
    if (changes.size() >= ReplayRecording::mostEntries) {
        return "too many changes in one checkpoint";
    }
    if (words[0] == "g") {
        const auto count = NumberIn<std::uint32_t>(words, 2);
        // With 10 keys named, "g 7 3" marks 7, 8 and 9, while "g 7 4" is refused because 4 is more
        // than 10 - 7. Subtracting avoids the 32-bit overflow that id + count could hit with a
        // large count. A count of 0 passes and adds nothing.
        if (!count || words.size() != 3 || *count > recording.entryKeys.size() - *id) {
            return "\"g\" takes the first entry number and a count of named entries";
        }
        for (std::uint32_t gone = *id; gone < *id + *count; ++gone) {
            // Tested again for each entry because one short line can add a great many changes.
            if (changes.size() >= ReplayRecording::mostEntries) {
                return "too many changes in one checkpoint";
            }
            changes.push_back({gone, 0, true});
        }
        return {};
    }
    const auto hash = NumberIn<std::uint32_t>(words, 2, 16);
    if (!hash || words.size() != 3) {
        return "\"o\" takes an entry number and a hash of 8 hexadecimal digits";
    }
    changes.push_back({*id, *hash, false});
    return {};
}

// Checks the total against the frames actually read, so a recording with frame lines missing in
// the middle does not pass as complete.
std::string Reader::End(const Words& words) {
    const auto frames = NumberIn<int>(words, 1);
    if (!frames || words.size() != 2 || *frames != recording.frameCount) {
        return fmt::format("\"end\" takes the number of frames played, {}", recording.frameCount);
    }
    if (recording.checkpoints.empty() || recording.checkpoints.back().frame != recording.frameCount) {
        return "the last frame has no checkpoint";
    }
    // Events from this index on came after the last frame, so no run claims them. If there are
    // none, it equals the number of events.
    recording.trailingEvents = eventStart;
    ended = true;
    return {};
}

// Goes from the earliest gap to the latest, so the message names the first thing missing. The line
// number is still 0 only when the text had no characters at all.
std::string Reader::Finish() const {
    if (line == 0) {
        return "the file is empty";
    }
    if (!started) {
        return "the header has no \"start\" line";
    }
    if (!ended) {
        return "the recording has no \"end\" line: it was cut short";
    }
    return {};
}

}  // namespace

std::variant<ReplayRecording, std::string> ReplayRecording::Parse(std::string_view text,
                                                                  std::string_view sourceName) {
    ReplayRecording recording;
    recording.source = std::string(sourceName);
    Reader reader(recording);
    // Captures the reader by reference, so the message carries the line being read when it is
    // called, in the form "name:12: what".
    const auto problem = [&](std::string_view what) {
        return fmt::format("{}:{}: {}", sourceName, reader.line, what);
    };
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos when the last line has no newline, and min turns that into the end of
        // the text. `at` then becomes one past the size, which ends the loop.
        const std::size_t newline = std::min(text.find('\n', at), text.size());
        const std::string_view raw = text.substr(at, newline - at);
        at = newline + 1;
        ++reader.line;
        // Tested before the line is split or parsed, so an overlong line costs no further work.
        if (raw.size() > ReplayText::longestLine) {
            return problem(fmt::format("the line is longer than {} bytes", ReplayText::longestLine));
        }
        // JSON lines of the header are read as JSON, not as words.
        const bool json = !reader.Started() && (raw.starts_with("ads ") || raw.starts_with("saved "));
        // Only the keyword is taken from a JSON line, because its quotes and escapes follow JSON's
        // rules and not those of ReplayText::Words. A bare "ads" without a space is split as
        // words, and then fails in Ads on its empty rest.
        const std::optional<Words> words =
            json ? Words{std::string(raw.substr(0, raw.find(' ')))} : ReplayText::Words(raw);
        if (!words) {
            return problem("a quoted string is not closed, or holds an unknown escape");
        }
        if (words->empty()) {
            continue;
        }
        std::string error;
        if (reader.line == 1) {
            error = reader.First(*words);
        } else if (!reader.Started()) {
            const std::size_t space = raw.find(' ');
            error = reader.Header(*words, space == std::string_view::npos ? "" : raw.substr(space + 1));
        } else {
            error = reader.Body(*words);
        }
        if (!error.empty()) {
            return problem(error);
        }
    }
    if (const std::string missing = reader.Finish(); !missing.empty()) {
        return fmt::format("{}: {}", sourceName, missing);
    }
    return recording;
}

// Unpacks the whole file into memory and parses it from there. Each way out after a successful
// open closes the file.
std::variant<ReplayRecording, std::string> ReplayRecording::Load(const std::string& path) {
    // gzread reads a file that is not compressed as it is, so a recording unpacked by hand plays too.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        return fmt::format("{}: cannot open the replay", path);
    }
    std::string text;
    std::array<char, 64 * 1024> chunk{};
    int got = 0;
    while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        // Tested before appending, so the text held does not grow past the limit, however far a
        // small file would unpack.
        if (text.size() + static_cast<std::size_t>(got) > largestText) {
            gzclose(file);
            return fmt::format("{}: more than {} bytes of text; that is no replay of ours", path,
                               largestText);
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    int errorCode = Z_OK;
    // gzerror's text belongs to the open stream, so it is copied into a string before gzclose
    // frees it. A negative result from gzread means an error, while 0 is the normal end of the
    // file.
    const std::string error = got < 0 ? gzerror(file, &errorCode) : "";
    gzclose(file);
    if (got < 0) {
        return fmt::format("{}: the replay is damaged ({})", path, error);
    }
    return Parse(text, path);
}

}  // namespace horde
