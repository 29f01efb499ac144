#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace horde {

/// A content folder in the fuzz scratch folder, holding copies of the shipped templates, where an
/// input is placed as the scene or template file it says it is ({"scene": "X"} as scenes/X.json,
/// {"template": "X"} as templates/X.json, anything else as scenes/Fuzz.json), so that inputs may
/// use the shipped templates and be templates themselves. Restore puts the copies back.
class FuzzContent {
public:
    enum class Kind { Scene, Template };
    struct Placed {
        Kind kind = Kind::Scene;
        std::string name;
    };

    FuzzContent();
    const std::filesystem::path& Directory() const { return directory; }
    Placed Place(std::string_view text);
    void Restore(const Placed& placed);

private:
    std::filesystem::path directory;
    std::map<std::string, std::string, std::less<>> shippedTemplates;
};

}  // namespace horde
