/*
 * Shows captions for sounds as they play. An observer on the audio system passes each voice to
 * Heard, which looks up its caption and adds or extends a timed line. OnUpdate drops expired lines
 * and calls Show to rewrite the text when something changed. Times are unscaled, so slow motion or
 * a pause does not stretch a line.
 */
#include "game/hud/Subtitles.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Text.h"
#include "game/settings/SettingsController.h"

namespace horde {

void Subtitles::Reflect(Reflector& r) {
    r.Field("subtitleText", &Subtitles::subtitleText);
    r.Field("captions", &Subtitles::captions);
    r.Field("minimumSeconds", &Subtitles::minimumSeconds);
    r.Field("maxLines", &Subtitles::maxLines);
}

void Subtitles::OnEnable() {
    // Reserves one place more than the limit, which itself counts as at least 1.
    lines.reserve(static_cast<std::size_t>(std::max(maxLines, 1)) + 1);
    observer = AudioSystem::In(gameObject().GetWorld()).AddPlayObserver([this](const AudioVoice& voice) {
        Heard(voice);
    });
}

void Subtitles::OnDisable() {
    // FindSystem may find no audio system, in which case there is no observer to remove.
    if (AudioSystem* system = gameObject().GetWorld().FindSystem<AudioSystem>()) {
        system->RemovePlayObserver(observer);
    }
    lines.clear();
    Show();
}

void Subtitles::Heard(const AudioVoice& voice) {
    if (!SettingsController::Current().subtitles || voice.clip == nullptr) {
        return;
    }
    const std::string& clip = voice.clip->Name();
    const auto found = std::find_if(captions.begin(), captions.end(),
                                    [&clip](const SoundCaption& entry) { return entry.clip == clip; });
    if (found == captions.end()) {
        // The insert succeeds only the first time, so each clip is warned about once.
        if (uncaptioned.insert(clip).second) {
            Log::Warning("Subtitles at {}: no caption for the sound \"{}\"; add one to captions",
                         gameObject().Path(), clip);
        }
        return;
    }
    // A pitch of zero or less counts as 1. A 3-second clip at pitch 1.5 lasts 2 seconds; with
    // minimumSeconds at 2.5 its line stays for 2.5.
    const double pitch = voice.pitch > 0.0f ? voice.pitch : 1.0f;
    const double until = gameObject().GetWorld().time.unscaledTime +
                         std::max<double>(minimumSeconds, voice.clip->Length() / pitch);
    auto shown = std::find_if(lines.begin(), lines.end(),
                              [&found](const Line& line) { return line.caption == found->caption; });
    if (shown != lines.end()) {
        // A repeated caption keeps the later end time instead of adding a second line.
        shown->until = std::max(shown->until, until);
        std::rotate(shown, shown + 1, lines.end());  // the newest sound goes last
    } else {
        // When full, the front line goes, as the newest sit at the back.
        if (static_cast<int>(lines.size()) >= std::max(maxLines, 1)) {
            lines.erase(lines.begin());
        }
        lines.push_back({found->caption, until});
    }
    dirty = true;
}

void Subtitles::OnUpdate() {
    const double now = gameObject().GetWorld().time.unscaledTime;
    const auto before = lines.size();
    std::erase_if(lines, [now](const Line& line) { return line.until <= now; });
    // An unchanged list leaves the text untouched.
    if (dirty || lines.size() != before) {
        Show();
    }
}

void Subtitles::Show() {
    dirty = false;
    Text* text = subtitleText.Get();
    if (text == nullptr) {
        return;
    }
    text->text.clear();
    for (const Line& line : lines) {
        if (!text->text.empty()) {
            text->text += '\n';
        }
        text->text += line.caption;
    }
}

std::vector<std::string> Subtitles::Shown() const {
    std::vector<std::string> shown;
    for (const Line& line : lines) {
        shown.push_back(line.caption);
    }
    return shown;
}

}  // namespace horde
