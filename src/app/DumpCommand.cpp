/*
 * Builds one scene or template from the content directory and prints its dump to stdout, with
 * problems going to stderr. The constructor binds the parser to two string members, so Run is
 * meant for after parsing. Run finds the content, mounts a loader in a temporary World and picks a
 * branch from the name. Both branches check the name against the loader's list before loading, and
 * return 0 after printing or 1 on failure.
 */
#include "app/DumpCommand.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/ContentDirectory.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneDumper.h"
#include "engine/scene/SceneFileLoader.h"

namespace horde {

namespace {

void PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        fmt::print(stderr, "{}\n", problem);
    }
}

/// Only names of files that are there are used, so the name never becomes a path of its own.
bool IsListed(const std::vector<std::string>& names, const std::string& name, std::string_view kind,
              const std::filesystem::path& directory) {
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        return true;
    }
    fmt::print(stderr, "no {} \"{}\" in {}; there are: {}\n", kind, name, directory.string(),
               fmt::join(names, ", "));
    return false;
}

}  // namespace

DumpCommand::DumpCommand(CLI::App& parent)
    : command(parent.add_subcommand("dump", "Print a scene's object tree with components and field values")) {
    ContentDirectory::AddOption(*command, contentOption);
    command->add_option("SCENE", name, "Scene name (a file of content/scenes without .json), or @Template")
        ->required();
}

int DumpCommand::Run() const {
    std::string error;
    const auto content = ContentDirectory::Find(contentOption, error);
    if (!content) {
        return CommandLine::ReportUsageError("dump", error);
    }
    AppTypes::Register();
    World world;
    SceneFileLoader& loader = SceneFileLoader::Mount(world, *content);
    // The first character alone decides: "@Crate" goes to DumpTemplate, "Crate" to DumpScene. Both
    // must finish printing before they return, because the World ends with this function.
    return name.starts_with('@') ? DumpTemplate(loader) : DumpScene(world, loader);
}

int DumpCommand::DumpScene(World& world, SceneFileLoader& loader) const {
    if (!IsListed(loader.SceneNames(), name, "scene", loader.ContentDirectory() / "scenes")) {
        return 1;
    }
    // BuildScene fills this local scene, which is gone before the caller's World is.
    Scene staging(world, name, Scene::Kind::Regular);
    std::vector<std::string> problems;
    if (!loader.BuildScene(name, staging, problems)) {
        PrintProblems(problems);
        return 1;
    }
    fmt::print("{}", SceneDumper::Dump(staging));
    return 0;
}

int DumpCommand::DumpTemplate(SceneFileLoader& loader) const {
    // Drops the marker, so "@Crate" is looked up as "Crate". A lone "@" gives an empty name, which
    // still has to pass the list check.
    const std::string templateName = name.substr(1);
    if (!IsListed(loader.TemplateNames(), templateName, "template",
                  loader.ContentDirectory() / "templates")) {
        return 1;
    }
    std::vector<std::string> problems;
    std::string error;
    // A null root is the failure signal; details can arrive in both the problem list and the
    // single error, so both are printed.
    const GameObject* root = loader.FindTemplate(templateName, problems, error);
    if (root == nullptr) {
        PrintProblems(problems);
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    fmt::print("{}", SceneDumper::DumpTemplate(*root));
    return 0;
}

}  // namespace horde
