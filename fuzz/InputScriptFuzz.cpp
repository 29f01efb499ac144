// Input scripts: whatever the bytes, a script parses or is refused with its problems, and a parsed
// one plays its events into the input.

#include <optional>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    auto parsed = InputScript::Parse(FuzzSupport::Text(data, size), "fuzz.script");
    if (auto* script = std::get_if<InputScript>(&parsed)) {
        Input input;
        script->ApplyDue(1e9, input,
                         [](std::string_view) -> std::optional<std::string> { return std::nullopt; });
    }
    return 0;
}
