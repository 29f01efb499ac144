#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/SoundCaption.h"

namespace horde {

class Reflector;
class Text;
struct AudioVoice;

/// Captions for the game's sounds, while the player has subtitles on: each sound that starts puts
/// its caption on `subtitleText` for as long as it plays (at least `minimumSeconds` of real time).
/// A caption already shown is kept up instead of repeated, and the newest `maxLines` show, newest
/// last.
///
/// Designer notes: give every clip the scene plays a caption; a sound without one is named in the
/// log once.
class Subtitles final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The captions on screen now, oldest first.
    std::vector<std::string> Shown() const;

    Ref<Text> subtitleText;
    std::vector<SoundCaption> captions;
    float minimumSeconds = 2.0f;
    int maxLines = 3;

private:
    struct Line {
        std::string caption;
        double until = 0.0;
    };

    void Heard(const AudioVoice& voice);
    void Show();

    std::vector<Line> lines;
    std::set<std::string, std::less<>> uncaptioned;
    int observer = 0;
    bool dirty = false;
};

}  // namespace horde
