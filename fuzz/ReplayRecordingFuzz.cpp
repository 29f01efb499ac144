// Replay recordings: the bytes are read as the text of a recording (what Load unpacks); whatever they
// hold, the recording is read or refused with a message, and a recording that is read plays its first
// frames into an empty world (events fed, checkpoints compared, divergences reported).

#include <algorithm>
#include <string_view>
#include <variant>

#include "FuzzSupport.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecording.h"
#include "engine/core/World.h"

namespace {

/// Enough frames to pass a few checkpoints; a recording may claim a billion.
constexpr int mostFramesPlayed = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    const auto parsed = ReplayRecording::Parse(FuzzSupport::Text(data, size), "fuzz.replay");
    const auto* recording = std::get_if<ReplayRecording>(&parsed);
    if (recording == nullptr) {
        return 0;
    }
    World world;
    ReplayPlayer player(*recording);
    for (int frame = 0; frame < std::min(recording->frameCount, mostFramesPlayed); ++frame) {
        if (player.BeforeStep(world, [](std::string_view) {}).what != ReplayPlayer::Next::What::Frame ||
            player.AfterStep(world)) {
            break;
        }
    }
    player.EndedApart("fuzz");
    return 0;
}
