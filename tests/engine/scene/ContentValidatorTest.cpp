/*
 * Runs the content validator over small folders and compares its whole list of problems. Two tests
 * fill the fixture's folder, one with good and broken files and one with entries that carry a
 * content name but are no regular files. The last passes a path directly and needs no world. The
 * validator gets just the folder, so Mount is not called.
 */
#include "ContentFixture.h"
#include "engine/scene/ContentValidator.h"

#include <algorithm>

namespace horde::test {
namespace {

// The counts take in Broken.json although it fails, but neither the badly named file nor
// notes.txt, which is not even a problem. The bad layer is listed once, under the template's own
// file; the two places that use the template each get a line pointing there. The comparison is
// exact, so the order counts too: templates before scenes.
TEST_F(ContentFixture, ValidationListsEachProblemOnceAndCountsTheFiles) {
    WriteScene("Good", R"([{"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Walker"}]}])");
    WriteScene("UsesBroken", R"([{"name": "A", "components": [{"type": "ScnHolder", "prefab": "@Broken"}]},
                                 {"name": "B", "components": [{"type": "ScnHolder", "list": ["@Broken"]}]}])");
    WriteTemplate("Walker", R"({"name": "Walker"})");
    WriteTemplate("Broken", R"({"name": "Broken", "layer": 99})");
    Write("templates/bad name!.json", "{}");
    Write("templates/notes.txt", "not content");

    const ContentValidator::Report report = ContentValidator::Validate(content);
    EXPECT_EQ(report.scenes, 2u);
    EXPECT_EQ(report.templates, 2u);
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{
                  "templates/bad name!.json: a content file is named with letters, digits, '_', '-', '.' and "
                  "spaces, so it is not loaded",
                  "templates/Broken.json: /Broken: layer: expected layer from 0 to 31, found the number 99",
                  "scenes/UsesBroken.json: /A: ScnHolder.prefab: template \"Broken\" did not load (see the "
                  "problems of templates/Broken.json)",
                  "scenes/UsesBroken.json: /B: ScnHolder.list[0]: template \"Broken\" did not load (see the "
                  "problems of templates/Broken.json)",
              }));
}

TEST_F(ContentFixture, AContentNameThatIsNoRegularFileIsAProblem) {
    WriteScene("Good", R"([{"name": "A"}])");
    std::filesystem::create_directory(content / "scenes/Folder.json");
    // A relative link target is looked up from the folder of the link, so Loop.json leads to
    // itself.
    std::filesystem::create_symlink("Loop.json", content / "templates/Loop.json");
    // Gone.txt is not created, which leaves this link without a target.
    std::filesystem::create_symlink("Gone.txt", content / "templates/Dangling.json");

    const ContentValidator::Report report = ContentValidator::Validate(content);
    std::vector<std::string> problems = report.problems;
    // Sorting keeps the test independent of the order in which the validator lists these entries.
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "scenes/Folder.json: a directory, not a file, so it is not loaded",
                  "templates/Dangling.json: a symbolic link that leads nowhere, not a file, so it is "
                  "not loaded",
                  "templates/Loop.json: a symbolic link that loops, not a file, so it is not loaded",
              }));
}

TEST(ContentValidatorTest, ADirectoryWithoutContentIsOneProblem) {
    const auto report = ContentValidator::Validate("/nonexistent/horde/content");
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"/nonexistent/horde/content: not a content directory"}));
}

}  // namespace
}  // namespace horde::test
