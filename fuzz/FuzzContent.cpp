/*
 * Keeps a scratch content folder in which one fuzz input at a time stands as a scene or template
 * file. The constructor copies the shipped templates there and holds their text in memory; Place
 * writes the input, perhaps over one of those copies, and Restore undoes that from the held text.
 * Each Place needs a Restore with the same Placed before the next input, or the file left behind
 * can change what later inputs load.
 */
#include "FuzzContent.h"

#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/reflect/Json.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

FuzzContent::FuzzContent() : directory(FuzzSupport::Scratch() / "content") {
    std::filesystem::create_directories(directory / "scenes");
    std::filesystem::create_directories(directory / "templates");
    for (const auto& entry : std::filesystem::directory_iterator(HORDE_FUZZ_CONTENT "/templates")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string name = entry.path().stem().string();
        FuzzSupport::Write(directory / "templates" / entry.path().filename(), text.str());
        shippedTemplates.emplace(name, text.str());
    }
}

FuzzContent::Placed FuzzContent::Place(std::string_view text) {
    Placed placed{Kind::Scene, "Fuzz"};
    const Json json = Json::parse(text, nullptr, false);
    // The template key is looked up last, so an input with valid names under both keys is placed
    // as a template.
    for (const auto& [key, kind] : {std::pair{"scene", Kind::Scene}, std::pair{"template", Kind::Template}}) {
        const auto it = json.is_object() ? json.find(key) : json.end();
        // The name comes from the input and becomes part of a path, so a name that IsValidName
        // refuses leaves the placement as it was.
        if (it != json.end() && it->is_string() && SceneFileLoader::IsValidName(it->get<std::string>())) {
            placed = {kind, it->get<std::string>()};
        }
    }
    const char* folder = placed.kind == Kind::Scene ? "scenes" : "templates";
    FuzzSupport::Write(directory / folder / (placed.name + ".json"), text);
    return placed;
}

void FuzzContent::Restore(const Placed& placed) {
    const char* folder = placed.kind == Kind::Scene ? "scenes" : "templates";
    const std::filesystem::path file = directory / folder / (placed.name + ".json");
    // A scene skips the lookup, since a scene that shares a template's name has to be removed, not
    // filled with the template's text.
    const auto shipped =
        placed.kind == Kind::Template ? shippedTemplates.find(placed.name) : shippedTemplates.end();
    if (shipped != shippedTemplates.end()) {
        FuzzSupport::Write(file, shipped->second);
    } else {
        std::filesystem::remove(file);
    }
}

}  // namespace horde
