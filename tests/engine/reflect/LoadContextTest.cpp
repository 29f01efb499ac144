/*
 * Checks how a load context words the place of a problem: file, object, component, then the path
 * of keys and indices still open. Each table case takes its steps on a new context and records one
 * problem, whose full text is compared. A last test records several problems on one context while
 * scopes open and close between them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/LoadContext.h"

namespace horde::test {
namespace {

/// Steps taken on a context before one problem is recorded, and the line the problem must read.
struct PlaceCase {
    const char* name;
    // Has to record the problem itself, since scopes opened inside it close when it returns and
    // would be gone from the message.
    std::function<void(LoadContext&)> steps;
    std::string expected;
};

void Fail(LoadContext& context) {
    context.Fail("bad");
}

// The place a message names is spelled out only when the message is written, from the steps still
// open; these are the shapes the loaders produce.
const PlaceCase placeCases[] = {
    {"nothing", Fail, "bad"},
    {"file only",
     [](LoadContext& c) {
         c.SetFile("a.json");
         Fail(c);
     },
     "a.json: bad"},
    {"object and field",
     [](LoadContext& c) {
         c.SetFile("a.json");
         c.SetObject("/A/B");
         // With no component set, the key follows the object after a colon; with one, as in the
         // next case, a dot joins them.
         LoadContext::Scope s(c, "tag");
         Fail(c);
     },
     "a.json: /A/B: tag: bad"},
    {"component, list index and record field",
     [](LoadContext& c) {
         c.SetFile("a.json");
         c.SetObject("/P");
         c.SetComponent("Game");
         LoadContext::Scope field(c, "levels");
         // An index is written in brackets with no dot before it, while a key after it gets one:
         // levels, [2], .title.
         LoadContext::Scope index(c, std::size_t{2});
         LoadContext::Scope member(c, "title");
         Fail(c);
     },
     "a.json: /P: Game.levels[2].title: bad"},
    {"index first, then nested lists",
     [](LoadContext& c) {
         LoadContext::Scope a(c, std::size_t{0});
         LoadContext::Scope b(c, std::size_t{13});
         LoadContext::Scope d(c, "x");
         Fail(c);
     },
     "[0][13].x: bad"},
    {"closed scopes leave no trace",
     [](LoadContext& c) {
         c.SetComponent("T");
         {
             LoadContext::Scope gone(c, "old");
             LoadContext::Scope alsoGone(c, std::size_t{4});
         }
         LoadContext::Scope s(c, "now");
         Fail(c);
     },
     "T.now: bad"},
    {"a new path starts afresh",
     [](LoadContext& c) {
         c.SetFile("f");
         LoadContext::Scope outer(c, "objects");
         LoadContext::Scope index(c, std::size_t{1});
         // Hides the steps opened so far, objects[1], but keeps the file, so the message begins
         // again with the object set next.
         LoadContext::NewPath fresh(c);
         c.SetObject("/X");
         LoadContext::Scope key(c, "layer");
         Fail(c);
     },
     "f: /X: layer: bad"},
    {"the old path is back after a new one",
     [](LoadContext& c) {
         c.SetFile("f");
         LoadContext::Scope outer(c, "objects");
         LoadContext::Scope index(c, std::size_t{1});
         {
             LoadContext::NewPath fresh(c);
             LoadContext::Scope key(c, "layer");
             // A second new path inside the first. Both end with the block, innermost first, which
             // must bring back objects[1] and not the layer step between them.
             LoadContext::NewPath fresher(c);
             LoadContext::Scope deeper(c, "inner");
         }
         LoadContext::Scope next(c, "name");
         Fail(c);
     },
     "f: objects[1].name: bad"},
    {"an empty key adds nothing at the start and a dot later",
     [](LoadContext& c) {
         LoadContext::Scope empty(c, "");
         // The dot depends on whether the path has text yet: after the empty key there is none, so
         // "a" stands bare, and the second empty key then adds just the dot.
         LoadContext::Scope a(c, "a");
         LoadContext::Scope emptyAgain(c, "");
         Fail(c);
     },
     "a.: bad"},
    {"a kept object path with its component",
     [](LoadContext& c) {
         // Static, so the string outlives the context, which is still in use after these steps
         // return.
         static const std::string kept = "/Kept/Path";
         c.SetKeptObject(kept);
         c.SetComponent("T");
         Fail(c);
     },
     "/Kept/Path: T: bad"},
    {"a copied object path outlives what it was copied from",
     [](LoadContext& c) {
         {
             // Long enough to need heap storage in usual string implementations, which is freed at
             // the end of the block. A context that kept just a pointer to the text would then
             // read freed memory.
             std::string temporary = "/Copied/From/A/Path/Longer/Than/Short/Strings";
             c.SetObject(temporary);
         }
         Fail(c);
     },
     "/Copied/From/A/Path/Longer/Than/Short/Strings: bad"},
};

class LoadContextPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LoadContextPlaceTest, NamesThePlaceOfAProblem) {
    std::vector<std::string> problems;
    LoadContext context(problems);
    GetParam().steps(context);
    // Stops the test here if nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, LoadContextPlaceTest, ::testing::ValuesIn(placeCases),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "file only" becomes file_only. A case name with other
                             // punctuation would need it replaced here too.
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = (c == ' ' || c == ',') ? '_' : c;
                             }
                             return name;
                         });

// Problems recorded one after another each name their own place.
TEST(LoadContext, EachProblemNamesThePlaceItWasFoundAt) {
    std::vector<std::string> problems;
    LoadContext context(problems);
    context.SetFile("f");
    {
        LoadContext::Scope a(context, "a");
        context.Fail("one");
        // Opened after the first problem, so it shows in the second alone: "a", then "a[3]". Once
        // the block ends both steps are gone and the third names just the file.
        LoadContext::Scope b(context, std::size_t{3});
        context.Mismatch("int", Json("s"));
    }
    context.Fail("three");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "f: a: one", "f: a[3]: expected int, found the string \"s\"", "f: three"}));
}

}  // namespace
}  // namespace horde::test
