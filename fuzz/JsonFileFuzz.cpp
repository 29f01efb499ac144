// Scene and template file text: the quick reader (simdjson) and the careful one (nlohmann's parser)
// must make the same tree of every text, or refuse it alike; a disagreement stops the run.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/reflect/Json.h"
#include "engine/scene/JsonFile.h"

namespace {

using horde::Json;

/// The value as text with the kind of every number spelled out (0, -0 and 0.0 differ).
std::string TypedText(const Json& value) {
    std::string text;
    switch (value.type()) {
        case Json::value_t::object:
            text = "{";
            for (const auto& [key, member] : value.items()) {
                text += Json(key).dump() + ":" + TypedText(member) + ",";
            }
            return text + "}";
        case Json::value_t::array:
            text = "[";
            for (const Json& element : value) {
                text += TypedText(element) + ",";
            }
            return text + "]";
        case Json::value_t::number_integer:
            return "i" + value.dump();
        case Json::value_t::number_unsigned:
            return "u" + value.dump();
        case Json::value_t::number_float:
            return "f" + value.dump();
        default:
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

[[noreturn]] void Disagree(const char* what, const std::string& detail) {
    std::fprintf(stderr, "JsonFileFuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = horde::FuzzSupport::Text(data, size);
    std::vector<std::string> problems;
    const std::optional<Json> read = horde::JsonFile::Parse(text, "x.json", problems);
    const Json careful = Json::parse(text.begin(), text.end(), nullptr, false);
    if (careful.is_discarded()) {
        if (read) {
            Disagree("read a text nlohmann refuses", TypedText(*read));
        }
        return 0;
    }
    if (!read) {
        // Only the checks before parsing refuse what nlohmann takes.
        const std::string& problem = problems.front();
        if (problem.find("appears twice in one object") == std::string::npos &&
            problem.find("nested more than") == std::string::npos) {
            Disagree("refused a text nlohmann reads", problem);
        }
        return 0;
    }
    if (TypedText(*read) != TypedText(careful)) {
        Disagree("trees differ", TypedText(*read) + "\n" + TypedText(careful));
    }
    return 0;
}
