/*
 * Reads a text script of timed input events and feeds them to an Input as their times come. Load
 * hands a file's text to Parse, which splits each line into words and turns it into an event or a
 * problem with its line number. A single problem makes Parse return the problems instead of a
 * script. The events are sorted by time, and ApplyDue relies on that order to walk them with a
 * cursor it only moves forward, so its time should not run backwards.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace horde {

namespace {

/// Problems reported from one script at most; a file that is not a script at all (a binary file)
/// would otherwise give one line per "line" of it.
constexpr std::size_t mostProblems = 10;
// Counts bytes of the word before escaping, so 40 control bytes show as 160 characters.
constexpr std::size_t mostShownBytes = 40;

/// A word of the script as a problem quotes it: in double quotes, control and non-ASCII bytes as
/// \xNN, cut after 40 bytes.
std::string Quoted(std::string_view word) {
    std::string shown = "\"";
    for (const char c : word.substr(0, mostShownBytes)) {
        // Plain char may be signed, and a byte such as 0xe9 would then be formatted as a negative
        // number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    // The dots stand outside the closing quote, so they cannot be taken for part of the word.
    shown += word.size() > mostShownBytes ? "\"..." : "\"";
    return shown;
}

// Splits a line into words; a word in double quotes may hold spaces ("Mouse X").
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                // Distinct from an empty list, which stands for a blank line.
                return std::nullopt;
            }
            // The quotes are dropped and an empty pair still makes a word: 1.5 axis "Mouse X" 2
            // gives the four words 1.5, axis, Mouse X and 2.
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // The last word has no blank after it, so npos is brought down to the line's size. A quote
        // inside an unquoted word is an ordinary character.
        const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Accepts a word only if the number fills it: "1.5s" stops at the s and is refused, as are an
// empty word, a leading plus sign and a value out of range.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& word) {
    Number value{};
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars reads "inf" and "nan" as numbers; a NaN time would pass the test for negative
        // times and break the ordering the sort needs.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// words[0] is the time and words[1] the verb, so the caller must pass at least two words; with
// fewer, the argument count below would wrap around. A returned string is the problem to report.
std::variant<InputScript::Action, std::string> ParseAction(const std::vector<std::string>& words) {
    const std::string& verb = words[1];
    const std::size_t arguments = words.size() - 2;
    if (verb == "press" || verb == "release") {
        if (arguments != 1) {
            return Quoted(verb) + " takes one key name";
        }
        const std::optional<Key> key = KeyFromName(words[2]);
        if (!key) {
            return Quoted(words[2]) + " is not a key name";
        }
        return InputScript::KeyEvent{*key, verb == "press"};
    }
    if (verb == "mouse-press" || verb == "mouse-release") {
        // A wrong argument count becomes nullopt like a bad number, so one message covers both and
        // words[2] is read only when it exists.
        const std::optional<int> button = arguments == 1 ? ParseNumber<int>(words[2]) : std::nullopt;
        if (!button || *button < 0 || *button >= Input::mouseButtonCount) {
            return Quoted(verb) + " takes a mouse button 0, 1 or 2";
        }
        return InputScript::MouseEvent{*button, verb == "mouse-press"};
    }
    if (verb == "pad-press" || verb == "pad-release") {
        const std::optional<GamepadButton> button =
            arguments == 1 ? GamepadButtonFromName(words[2]) : std::nullopt;
        if (!button) {
            return Quoted(verb) + " takes one gamepad button name (A, Start, RightTrigger, DPadUp, ...)";
        }
        return InputScript::PadEvent{*button, verb == "pad-press"};
    }
    if (verb == "axis") {
        // An axis name with a space needs quotes: axis Mouse X 1 has three arguments and is
        // refused.
        const std::optional<float> value = arguments == 2 ? ParseNumber<float>(words[3]) : std::nullopt;
        if (!value) {
            return "\"axis\" takes an axis name and a number";
        }
        return InputScript::AxisEvent{words[2], *value};
    }
    if (verb == "click") {
        // The count is tested first, so words[2] exists when its first character is looked at.
        if (arguments != 1 || !words[2].starts_with('/')) {
            return "\"click\" takes one object path starting with '/'";
        }
        return InputScript::ClickEvent{words[2]};
    }
    return fmt::format(
        "unknown event {} (expected press, release, mouse-press, mouse-release, pad-press, pad-release, axis "
        "or click)",
        Quoted(verb));
}

}  // namespace

std::variant<InputScript, std::vector<std::string>> InputScript::Parse(std::string_view text,
                                                                       std::string_view sourceName) {
    InputScript script;
    script.source = std::string(sourceName);
    std::vector<std::string> problems;
    std::istringstream lines{std::string(text)};
    std::string line;
    int badLines = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto report = [&](const std::string& problem) {
            // The count goes on past the limit, because the closing summary needs the total.
            if (++badLines <= static_cast<int>(mostProblems)) {
                problems.push_back(fmt::format("{}:{}: {}", script.source, number, problem));
            }
        };
        if (line.find('\0') != std::string::npos) {
            report("a zero byte: this is not a text file");
            // Ends the reading altogether, where other problems only skip their line: the rest of
            // a binary file would add nothing but noise.
            break;
        }
        const std::optional<std::vector<std::string>> words = Words(line);
        if (!words) {
            report("a quote is not closed");
            continue;
        }
        // Only a first word starting with # makes a comment; after an event, # is one more
        // argument.
        if (words->empty() || words->front().starts_with('#')) {
            continue;
        }
        const std::optional<double> time = ParseNumber<double>(words->front());
        if (!time || *time < 0.0) {
            report(Quoted(words->front()) + " is not a time in seconds (0 or more)");
            continue;
        }
        if (words->size() < 2) {
            report("a time needs an event after it");
            continue;
        }
        auto action = ParseAction(*words);
        if (auto* problem = std::get_if<std::string>(&action)) {
            report(*problem);
            continue;
        }
        // The line number is kept so that a click refused at run time can still be traced to the
        // script.
        script.events.push_back({*time, std::get<Action>(std::move(action)), number});
    }
    // With 13 bad lines, ten are listed in full and this adds "3 more lines with problems".
    if (badLines > static_cast<int>(mostProblems)) {
        problems.push_back(fmt::format("{}: {} more lines with problems", script.source,
                                       badLines - static_cast<int>(mostProblems)));
    }
    if (!problems.empty()) {
        return problems;
    }
    // The lines may be written in any order of time. The sort is stable, so events at the same
    // time keep their written order, which matters for a press and a release at one instant.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::variant<InputScript, std::vector<std::string>> InputScript::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return std::vector<std::string>{path + ": cannot open the input script"};
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, yet str() still gives an empty string, which Parse
    // turns into a script without events.
    text << file.rdbuf();
    return Parse(text.str(), path);
}

void InputScript::ApplyDue(double now, Input& input, const Clicker& click) {
    // The cursor outlives the call, so an event is not applied again by the next one. After a long
    // frame several fall due together: with now at 1.02, a press at 1.00 and its release at 1.01
    // land in the same frame, as two edges without a hold.
    for (; next < events.size() && events[next].time <= now; ++next) {
        const Event& event = events[next];
        if (const auto* key = std::get_if<KeyEvent>(&event.action)) {
            key->down ? input.Press(key->key) : input.Release(key->key);
        } else if (const auto* mouse = std::get_if<MouseEvent>(&event.action)) {
            mouse->down ? input.PressMouse(mouse->button) : input.ReleaseMouse(mouse->button);
        } else if (const auto* pad = std::get_if<PadEvent>(&event.action)) {
            pad->down ? input.PressGamepad(pad->button) : input.ReleaseGamepad(pad->button);
        } else if (const auto* axis = std::get_if<AxisEvent>(&event.action)) {
            input.SetAxis(axis->axis, axis->value);
        } else if (const auto* press = std::get_if<ClickEvent>(&event.action)) {
            // A returned string is the reason for a refusal; it is logged and the script goes on
            // with the next event.
            if (const std::optional<std::string> refusal = click(press->path)) {
                Log::Warning("{}:{}: click refused: {}", source, event.line, *refusal);
            }
        }
    }
}

}  // namespace horde
