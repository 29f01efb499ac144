/*
 * Finds the scene and template files of a content directory and builds scenes and template objects
 * from them. Mount comes first: it sets the world and directory and registers a reader for each
 * scene, which parses the file and returns a builder that fills the scene. Parsed scene files are
 * cached by path, and a scene built without problems can be kept as a blueprint tied to its parse,
 * so that building an unchanged file again is a copy. Templates are loaded on request into the
 * world's template store, and one load may start another. Faults are collected as text in the
 * caller's list.
 */
#include "engine/scene/SceneFileLoader.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/scene/SceneFileWriter.h"

namespace horde {

namespace {

constexpr const char* SCENES_DIRECTORY = "scenes";
constexpr const char* TEMPLATES_DIRECTORY = "templates";
constexpr const char* FILE_EXTENSION = ".json";
constexpr std::size_t maxNameLength = 100;

/// Checks the keys of a file's top object: `nameKey` must equal `name`, `bodyKey` must be there.
bool CheckTopObject(const Json& file, std::string_view display, std::string_view nameKey,
                    std::string_view name, std::string_view bodyKey, std::vector<std::string>& problems) {
    // Without an object there are no keys to look up, so this returns at once. The checks after it
    // all run, so one pass reports every wrong key.
    if (!file.is_object()) {
        problems.push_back(fmt::format("{}: expected an object {{\"{}\": \"{}\", \"{}\": ...}}, found {}",
                                       display, nameKey, name, bodyKey, DescribeJson(file)));
        return false;
    }
    bool good = true;
    for (const auto& [key, value] : file.items()) {
        if (key != nameKey && key != bodyKey) {
            problems.push_back(fmt::format("{}: {}: unknown key; the file has \"{}\" and \"{}\"", display,
                                           key, nameKey, bodyKey));
            good = false;
        }
    }
    const auto named = file.find(nameKey);
    // For scenes/Level1.json the name in the file must be exactly "Level1". The string is only
    // taken by reference once is_string has held.
    if (named == file.end() || !named->is_string() || named->get_ref<const std::string&>() != name) {
        problems.push_back(fmt::format("{}: {}: expected \"{}\", the name of the file, found {}", display,
                                       nameKey, name,
                                       named == file.end() ? "nothing" : DescribeJson(*named)));
        good = false;
    }
    if (!file.contains(bodyKey)) {
        problems.push_back(fmt::format("{}: {}: missing", display, bodyKey));
        good = false;
    }
    return good;
}

/// Pops the innermost template being loaded when the load is over, however it ends.
class LoadingTemplate {
public:
    // Holds a reference to the list, which must outlive this object.
    LoadingTemplate(std::vector<std::string>& chain, std::string name) : loading(chain) {
        loading.push_back(std::move(name));
    }
    ~LoadingTemplate() { loading.pop_back(); }
    // A copy would pop the list a second time when destroyed.
    LoadingTemplate(const LoadingTemplate&) = delete;
    LoadingTemplate& operator=(const LoadingTemplate&) = delete;

private:
    std::vector<std::string>& loading;
};

}  // namespace

SceneFileLoader& SceneFileLoader::Mount(World& world, std::filesystem::path contentDirectory) {
    SceneFileLoader& loader = world.GetSystem<SceneFileLoader>();
    loader.world = &world;
    loader.contentDirectory = std::move(contentDirectory);
    // The names are taken once, at mounting; a scene file added later gets no reader from this
    // loop.
    for (const std::string& name : loader.SceneNames()) {
        // Loading has two steps. The outer function reads and parses, touching the shared cache
        // only under parsedMutex; the function it returns builds the scene and changes
        // `blueprints` without a lock, so two builds must not run at once. Both refer to the
        // loader, which must outlive them.
        world.RegisterSceneReader(name, [&loader, name]() -> World::SceneBuilder {
            // Shared because the builder runs after this function has returned and adds to the
            // same list.
            auto problems = std::make_shared<std::vector<std::string>>();
            std::shared_ptr<const Json> file = loader.ReadSceneFile(name, *problems);
            // Capturing `file` keeps the parse alive until the build, even if the cache replaces
            // its entry meanwhile.
            return [&loader, name, problems, file](Scene& scene) {
                // When the file could not be read, the reason is already in the list, so the
                // builder logs it and returns false.
                if (file) {
                    loader.BuildScene(name, *file, scene, *problems);
                }
                for (const std::string& problem : *problems) {
                    Log::Error("{}", problem);
                }
                return problems->empty();
            };
        });
    }
    return loader;
}

// An accepted name is a single path component: "../x" fails on its first character and "a/b" on
// the slash, while "Boss v2.1" passes.
bool SceneFileLoader::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength || name.front() == '.') {
        return false;
    }
    // The spelled-out ranges accept ASCII only, whatever the locale.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ' ';
    });
}

std::vector<std::string> SceneFileLoader::NamesIn(const std::filesystem::path& directory) const {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a directory that is missing gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::filesystem::path& path = entry.path();
        // Other files are passed over silently. Only the last extension is removed, so
        // "Boss.v2.json" gives the name "Boss.v2".
        if (entry.is_regular_file(error) && path.extension() == FILE_EXTENSION &&
            IsValidName(path.stem().string())) {
            names.push_back(path.stem().string());
        }
    }
    // Directory iteration has no specified order; sorting gives the same list for the same files.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SceneFileLoader::SceneNames() const {
    return NamesIn(contentDirectory / SCENES_DIRECTORY);
}

std::vector<std::string> SceneFileLoader::TemplateNames() const {
    return NamesIn(contentDirectory / TEMPLATES_DIRECTORY);
}

// The name is not checked here; callers test IsValidName before they open the path.
std::filesystem::path SceneFileLoader::ScenePath(std::string_view name) const {
    return contentDirectory / SCENES_DIRECTORY / (std::string(name) + FILE_EXTENSION);
}

std::filesystem::path SceneFileLoader::TemplatePath(std::string_view name) const {
    return contentDirectory / TEMPLATES_DIRECTORY / (std::string(name) + FILE_EXTENSION);
}

std::string SceneFileLoader::DisplayName(const std::filesystem::path& path) const {
    // Works on the path text without touching the disk and uses forward slashes on every platform,
    // as in "scenes/Level1.json".
    return path.lexically_relative(contentDirectory).generic_string();
}

bool SceneFileLoader::BuildScene(std::string_view name, Scene& scene, std::vector<std::string>& problems) {
    // Owning the parse here keeps it alive while the other overload works from a plain reference
    // to it.
    const std::shared_ptr<const Json> file = ReadSceneFile(name, problems);
    return file && BuildScene(name, *file, scene, problems);
}

std::shared_ptr<const Json> SceneFileLoader::ReadSceneFile(std::string_view name,
                                                           std::vector<std::string>& problems) const {
    if (!IsValidName(name)) {
        problems.push_back(fmt::format("\"{}\" cannot name a scene file", name));
        return nullptr;
    }
    const std::filesystem::path path = ScenePath(name);
    const std::string display = DisplayName(path);
    try {
        // The top object is checked on every call, also when the parse comes from the cache, so a
        // file with a wrong key is reported again without being parsed again.
        std::shared_ptr<const Json> file = ParseSceneFile(path, display, problems);
        if (!file || !CheckTopObject(*file, display, SceneFileWriter::SCENE, name, SceneFileWriter::OBJECTS,
                                     problems)) {
            return nullptr;
        }
        return file;
    } catch (const std::exception& error) {
        problems.push_back(fmt::format("{}: reading stopped: {}", display, error.what()));
        return nullptr;
    }
}

std::shared_ptr<const Json> SceneFileLoader::ParseSceneFile(const std::filesystem::path& path,
                                                            std::string_view display,
                                                            std::vector<std::string>& problems) const {
    // A restart loads the same scene again: its file is parsed again only when it changed on disk.
    std::error_code error;
    // Time and size are taken before the file is read. If it changes during or after the read, the
    // kept stamp no longer matches the disk and the next call parses it again.
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    const std::string key = path.string();
    if (!error) {
        // The lock covers the lookup but not the slow read below, so two threads may parse the
        // same file; the one that finishes last sets the entry.
        const std::lock_guard lock(parsedMutex);
        if (const auto it = parsedScenes.find(key);
            it != parsedScenes.end() && it->second.modified == modified && it->second.size == size) {
            return it->second.json;
        }
    }
    std::optional<Json> parsed = JsonFile::Read(path, display, problems);
    const std::lock_guard lock(parsedMutex);
    // Counts attempts, including failed ones; an answer from the cache returned earlier and is not
    // counted.
    ++filesParsed;
    if (!parsed) {
        // The entry for the earlier content goes, so the cache does not hold on to a tree the file
        // no longer gives.
        parsedScenes.erase(key);
        return nullptr;
    }
    auto json = std::make_shared<const Json>(std::move(*parsed));
    // Without a time and size there would be no way to see a later change, so the parse is handed
    // out but not kept.
    if (!error) {
        parsedScenes[key] = {modified, size, json};
    }
    return json;
}

std::size_t SceneFileLoader::FilesParsed() const {
    const std::lock_guard lock(parsedMutex);
    return filesParsed;
}

bool SceneFileLoader::BuildScene(std::string_view name, const Json& file, Scene& scene,
                                 std::vector<std::string>& problems) {
    // A blueprint counts only if it was made from this very Json object, which is compared by
    // address. On a restart with an unchanged file the cache returns the same object and the scene
    // is copied; an edited file gives a new object and is read in full. The blueprint owns its
    // source, so that address cannot be reused while the blueprint exists. If copying fails, the
    // scene is read from the file's tree.
    if (const auto kept = blueprints.find(name); kept != blueprints.end() && kept->second.scene &&
                                                 kept->second.source.get() == &file &&
                                                 world->CopyScene(*kept->second.scene, scene)) {
        ++blueprintsCopied;
        return true;
    }
    // A scene with problems returns here, so it never becomes a blueprint.
    if (!ReadScene(name, file, scene, problems)) {
        return false;
    }
    KeepBlueprint(name, file, scene);
    return true;
}

void SceneFileLoader::KeepBlueprint(std::string_view name, const Json& file, const Scene& built) {
    std::shared_ptr<const Json> source = KeptParse(name, file);
    if (!source) {
        return;  // a parse not kept (the file could not be looked at): nothing to tell it by later
    }
    Blueprint blueprint{std::move(source),
                        std::make_unique<Scene>(*world, built.GetName(), Scene::Kind::Blueprint)};
    if (!world->CopyScene(built, *blueprint.scene)) {
        // The entry is stored without its scene. It still replaces an older blueprint of that
        // name, and BuildScene sees the empty pointer and reads the file's tree.
        blueprint.scene.reset();
    }
    blueprints.insert_or_assign(std::string(name), std::move(blueprint));
}

// Turns a plain reference back into shared ownership if the cache still holds that same object.
// Gives null when the parse was never cached or has been replaced.
std::shared_ptr<const Json> SceneFileLoader::KeptParse(std::string_view name, const Json& file) const {
    const std::lock_guard lock(parsedMutex);
    const auto it = parsedScenes.find(ScenePath(name).string());
    return it != parsedScenes.end() && it->second.json.get() == &file ? it->second.json : nullptr;
}

bool SceneFileLoader::ReadScene(std::string_view name, const Json& file, Scene& scene,
                                std::vector<std::string>& problems) {
    // The list may already hold problems from earlier work, so success means that it has not
    // grown, not that it is empty.
    const std::size_t before = problems.size();
    const std::string display = DisplayName(ScenePath(name));
    try {
        SceneFileReader reader(scene, display, problems, this);
        reader.ReadRoots(file.at(SceneFileWriter::OBJECTS));
    } catch (const std::exception& error) {
        problems.push_back(fmt::format("{}: loading stopped: {}", display, error.what()));
    }
    return problems.size() == before;
}

// Uses two outlets: `problems` takes the faults found inside template files, while `error` says
// why this one request failed and is set whenever null is returned.
GameObject* SceneFileLoader::FindTemplate(std::string_view name, std::vector<std::string>& problems,
                                          std::string& error) {
    if (world == nullptr) {
        error = fmt::format("template \"{}\" cannot be loaded: no content directory is mounted", name);
        return nullptr;
    }
    // The store is searched first, so a template already there is not read again. One that is
    // still loading is not in the store yet and is caught by the next check.
    for (const auto& root : world->TemplateStore().GetRoots()) {
        if (root->GetName() == name) {
            return root.get();
        }
    }
    const std::string templateName(name);
    // If A uses B and B uses A, the list is A, B when A is asked for again, and the message reads
    // "template cycle A -> B -> A".
    if (std::find(loadingTemplates.begin(), loadingTemplates.end(), templateName) != loadingTemplates.end()) {
        std::string chain;
        for (const std::string& loading : loadingTemplates) {
            chain += loading + " -> ";
        }
        error = fmt::format("template cycle {}{}: templates cannot refer to one another in a circle", chain,
                            name);
        return nullptr;
    }
    // Each nested load adds stack frames, so this bounds the recursion for long chains that are
    // not circles.
    if (loadingTemplates.size() >= maxTemplateNesting) {
        error = fmt::format("template \"{}\" is nested in more than {} other templates", name,
                            maxTemplateNesting);
        return nullptr;
    }
    // The name is tested first, so an invalid one never reaches the disk.
    if (!IsValidName(name) || !std::filesystem::is_regular_file(TemplatePath(name))) {
        error =
            fmt::format("no template named \"{}\" (there is no {})", name, DisplayName(TemplatePath(name)));
        return nullptr;
    }
    GameObject* root = LoadTemplateFile(templateName, problems);
    // The details are already in `problems`; the error only points to the file.
    if (root == nullptr) {
        error = fmt::format("template \"{}\" did not load (see the problems of {})", name,
                            DisplayName(TemplatePath(name)));
    }
    return root;
}

// For callers without a problem list: everything goes to the log, and a failure gives a Ref made
// from null.
Ref<GameObject> SceneFileLoader::LoadTemplate(std::string_view name) {
    std::vector<std::string> problems;
    std::string error;
    GameObject* root = FindTemplate(name, problems, error);
    for (const std::string& problem : problems) {
        Log::Error("{}", problem);
    }
    if (root == nullptr) {
        Log::Error("{}", error);
    }
    return Ref<GameObject>(root);
}

GameObject* SceneFileLoader::LoadTemplateFile(const std::string& name, std::vector<std::string>& problems) {
    // Entered before the file is read, so that a request for this template made during the read is
    // recognised as a cycle.
    const LoadingTemplate loading(loadingTemplates, name);
    // Nested loads add to the same list, so a fault in an inner template makes this one fail too.
    const std::size_t before = problems.size();
    const std::filesystem::path path = TemplatePath(name);
    const std::string display = DisplayName(path);
    // Staged in a scene of its own: a template with problems never reaches the store.
    Scene staging(*world, name, Scene::Kind::TemplateStore);
    try {
        const std::optional<Json> file = JsonFile::Read(path, display, problems);
        if (!file || !CheckTopObject(*file, display, SceneFileWriter::TEMPLATE, name, SceneFileWriter::OBJECT,
                                     problems)) {
            return nullptr;
        }
        SceneFileReader reader(staging, display, problems, this, name);
        GameObject* root = reader.ReadTemplateRoot(file->at(SceneFileWriter::OBJECT));
        // The store is searched by the root's name, so a template under another name would not be
        // found there.
        if (root != nullptr && root->GetName() != name) {
            problems.push_back(fmt::format("{}: /{}: the root of template \"{}\" must be named \"{}\"",
                                           display, root->GetName(), name, name));
        }
        if (root == nullptr || problems.size() != before) {
            return nullptr;
        }
        // Adopted only after every check has passed. The root has to leave `staging` here, because
        // that scene is destroyed on return while the pointer is handed to the caller.
        world->AdoptTemplate(*root);
        return root;
    } catch (const std::exception& error) {
        problems.push_back(fmt::format("{}: loading stopped: {}", display, error.what()));
        return nullptr;
    }
}

}  // namespace horde
