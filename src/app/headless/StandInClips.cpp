/*
 * Fills an audio clip library from one constant table of names and lengths in seconds, and lends
 * the same table out for reading, so what is added and what is listed agree.
 */
#include "app/headless/StandInClips.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"

namespace horde {

namespace {

// The kits' default clip names, and those the match scene gives its sources and lists.
constexpr std::array<StandInClips::ClipLength, 14> clipLengths{{
    {"weapon_fire", 0.2f},
    {"weapon_reload", 1.0f},
    {"weapon_empty", 0.2f},
    {"weapon_draw", 0.3f},
    {"player_death", 1.5f},
    {"player_drown", 2.0f},
    {"explosion", 1.5f},
    {"victory", 2.5f},
    {"kill_splat", 0.6f},
    {"kill_crunch", 0.8f},
    {"ambient_wind", 6.0f},
    {"ambient_groans", 4.0f},
    {"bullet_whiz", 1.0f},
    {"pickup", 0.4f},
}};

}  // namespace

std::span<const StandInClips::ClipLength> StandInClips::Lengths() {
    // The span points into a constant that lives as long as the program, so a caller may keep it.
    return clipLengths;
}

void StandInClips::AddTo(AudioClipLibrary& clips) {
    for (const ClipLength& clip : clipLengths) {
        // The table holds views of literals; the clip is handed a string made from one.
        clips.Add(AudioClip(std::string(clip.name), clip.seconds));
    }
}

}  // namespace horde
