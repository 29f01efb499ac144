#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/reflect/Json.h"

namespace horde {

class GameObject;
class Scene;
class World;

/// Scene and template files of a content directory, for one world:
///   <content>/scenes/<Name>.json     { "scene": "<Name>", "objects": [ ... ] }
///   <content>/templates/<Name>.json  { "template": "<Name>", "object": { ... } }
/// Mounting registers every scene file with the world under its file name; when the world loads it,
/// the file is read and parsed on the world's loading thread and built from that on the main thread.
/// Templates load on first use ("@Zombie" in a file, or LoadTemplate) into the world's template store, where
/// they stay. A file with any problem is not kept at all: the scene load fails and the current scene stays,
/// or the template is not added. A scene file's parse is kept between its loads (a restart) until the
/// file changes on disk, and so is a blueprint of what it built: a later build from the same parse
/// copies the blueprint (components cloned, references pointed into the copy), which is several times
/// cheaper than reading every object, component and field of the file again.
class SceneFileLoader final : public WorldSystem {
public:
    /// The world's loader, reading from `contentDirectory`; registers the scenes found there.
    static SceneFileLoader& Mount(World& world, std::filesystem::path contentDirectory);

    const std::filesystem::path& ContentDirectory() const { return contentDirectory; }
    /// Names of the scene files, sorted.
    std::vector<std::string> SceneNames() const;
    /// Names of the template files, sorted.
    std::vector<std::string> TemplateNames() const;
    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path TemplatePath(std::string_view name) const;

    /// Builds scene file `name` into `scene`, which is not loaded (no hook runs). Problems are appended;
    /// false when there was any, and then `scene` may hold a partial build that the caller throws away.
    bool BuildScene(std::string_view name, Scene& scene, std::vector<std::string>& problems);
    /// The first half of BuildScene: reads, parses and checks the top of scene file `name`, or takes the
    /// parse kept from an earlier load while the file's time and size are unchanged. It touches no
    /// object, so it may run off the main thread. Null, with problems appended, when it fails.
    std::shared_ptr<const Json> ReadSceneFile(std::string_view name,
                                              std::vector<std::string>& problems) const;
    /// The second half: builds the objects of a file ReadSceneFile returned, by copying the blueprint
    /// kept from an earlier build of the same parse, or else by reading them.
    bool BuildScene(std::string_view name, const Json& file, Scene& scene,
                    std::vector<std::string>& problems);

    /// The template root named `name`: one already in the template store (loaded before or built in
    /// code), else one loaded now from its file. nullptr, with problems appended, when there is none.
    /// `error` says why there is none, in words that fit after the name of the field that refers to it.
    GameObject* FindTemplate(std::string_view name, std::vector<std::string>& problems, std::string& error);
    /// The same, logging the problems.
    Ref<GameObject> LoadTemplate(std::string_view name);

    /// Whether `name` may name a scene or template file: letters, digits, '_', '-', '.', ' ', not
    /// starting with '.'; so a name from a file or command line never leaves its directory.
    static bool IsValidName(std::string_view name);

    /// Templates loading inside one another deeper than this are refused.
    static constexpr std::size_t maxTemplateNesting = 32;

    /// How many times a scene file was read and parsed, for tests and benchmarks of the parse cache.
    std::size_t FilesParsed() const;
    /// How many scene builds copied a blueprint instead of reading their file, for tests and benchmarks.
    std::size_t BlueprintsCopied() const { return blueprintsCopied; }

private:
    struct ParsedFile {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const Json> json;
    };

    /// What a scene file built, kept dormant with the parse it was built from; `scene` is null when the
    /// build held a component that cannot be copied, so the file is read each time.
    struct Blueprint {
        std::shared_ptr<const Json> source;
        std::unique_ptr<Scene> scene;
    };

    bool ReadScene(std::string_view name, const Json& file, Scene& scene, std::vector<std::string>& problems);
    void KeepBlueprint(std::string_view name, const Json& file, const Scene& built);
    std::shared_ptr<const Json> KeptParse(std::string_view name, const Json& file) const;
    std::shared_ptr<const Json> ParseSceneFile(const std::filesystem::path& path, std::string_view display,
                                               std::vector<std::string>& problems) const;
    GameObject* LoadTemplateFile(const std::string& name, std::vector<std::string>& problems);
    std::string DisplayName(const std::filesystem::path& path) const;
    std::vector<std::string> NamesIn(const std::filesystem::path& directory) const;

    World* world = nullptr;
    std::filesystem::path contentDirectory;
    std::vector<std::string> loadingTemplates;  ///< the chain of templates being loaded, outermost first
    // Read by the loading thread and the main thread.
    mutable std::mutex parsedMutex;
    mutable std::map<std::string, ParsedFile, std::less<>> parsedScenes;
    mutable std::size_t filesParsed = 0;
    // Main thread only, as builds are.
    std::map<std::string, Blueprint, std::less<>> blueprints;
    std::size_t blueprintsCopied = 0;
};

}  // namespace horde
