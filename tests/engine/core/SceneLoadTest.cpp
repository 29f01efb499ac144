/*
 * Follows a scene change from request to replacement, including which thread does the work and
 * what remains after a failure. The fixture starts in a scene whose component can ask for another
 * one during its update, while the tests themselves can ask between frames. The two differ: a
 * request made inside a frame leaves the built scene waiting for the next step, whereas one made
 * between frames is built and swapped within a single step. Builders and recorders share one
 * journal, which shows where building falls among the hooks.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleRecorder.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace horde::test {
namespace {

using Journal = std::vector<std::string>;

/// Asks for a scene load from its first update, as a button handler would.
class LoadRequester : public Component {
public:
    static void Reflect(Reflector&) {}
    void OnUpdate() override {
        if (!scene.empty()) {
            journal->push_back("request " + scene);
            // The exchange empties the name before the request goes out, so one assignment by a
            // test leads to a single request and later updates stay quiet.
            gameObject().GetWorld().LoadScene(std::exchange(scene, {}));
        }
    }
    std::string scene;
    Journal* journal = nullptr;
};

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        world.RegisterScene("Old", [this](Scene& scene) {
            GameObject& object = scene.CreateObject("Old");
            object.AddComponent<LifecycleRecorder>().journal = &journal;
            // Reassigned on each build of this scene, so after a reload it points at the new
            // component and not the destroyed one. The recorder is added first, which puts
            // "Old.Update" ahead of the request in the journal.
            requester = &object.AddComponent<LoadRequester>();
            requester->journal = &journal;
            return true;
        });
        world.RegisterScene("New", [this](Scene& scene) {
            // Written by the builder itself, which separates the moment of building from the later
            // hooks of the built objects.
            journal.push_back("build New");
            scene.CreateObject("New").AddComponent<LifecycleRecorder>().journal = &journal;
            return true;
        });
        EXPECT_TRUE(world.LoadSceneNow("Old"));
        // Lets the first scene get through Create, Enable and Start, so tests begin with an empty
        // journal and a running scene.
        world.Step(0.1f);
        journal.clear();
    }

    Journal journal;  // outlives the world
    LogCapture log;
    World world;
    LoadRequester* requester = nullptr;
};

TEST_F(SceneLoadTest, TheCurrentSceneRunsOutItsFrameWhileTheNextIsBuiltAndReplacesItOnTheNext) {
    requester->scene = "New";
    world.Step(0.1f);
    // The new scene is built after the late update, and none of its objects has received a hook
    // yet.
    EXPECT_EQ(journal, (Journal{"Old.Update", "request New", "Old.LateUpdate", "build New"}));
    EXPECT_EQ(world.ActiveSceneName(), "Old");
    journal.clear();
    world.Step(0.1f);
    // The old scene is gone before the new one's first Create, and the new one gets a full frame
    // in this same step.
    EXPECT_EQ(journal, (Journal{"Old.Disable", "Old.Destroy", "New.Create", "New.Enable", "New.Start",
                                "New.Update", "New.LateUpdate"}));
    EXPECT_EQ(world.ActiveSceneName(), "New");
}

TEST_F(SceneLoadTest, ProgressRunsFromReadingToBuiltToDone) {
    EXPECT_EQ(world.LoadingSceneName(), "");
    // With no load pending, progress reads 1 and the loading name is empty, the same state as
    // after a finished load.
    EXPECT_EQ(world.SceneLoadProgress(), 1.0f);
    ASSERT_TRUE(world.LoadScene("New"));
    EXPECT_EQ(world.LoadingSceneName(), "New");
    EXPECT_EQ(world.SceneLoadProgress(), 0.0f);
    // Requested between frames: built and swapped at the start of the next one.
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "New");

    // Rebuilds the starting scene, which also refreshes the requester pointer used next.
    ASSERT_TRUE(world.LoadSceneNow("Old"));
    requester->scene = "New";
    world.Step(0.1f);
    EXPECT_EQ(world.LoadingSceneName(), "New");
    // 0.9 marks a scene that is built but not yet swapped in.
    EXPECT_FLOAT_EQ(world.SceneLoadProgress(), 0.9f);
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "New");
    EXPECT_EQ(world.LoadingSceneName(), "");
    EXPECT_EQ(world.SceneLoadProgress(), 1.0f);
}

TEST_F(SceneLoadTest, TheReadRunsOffTheMainThreadAndTheBuildOnIt) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id reader;
    std::thread::id builder;
    // The reader runs first and returns the builder to call later. Both write to locals of this
    // test by reference, which holds because the load completes within the step below.
    world.RegisterSceneReader("Read", [&]() -> World::SceneBuilder {
        reader = std::this_thread::get_id();
        return [&](Scene&) {
            builder = std::this_thread::get_id();
            return true;
        };
    });
    ASSERT_TRUE(world.LoadScene("Read"));
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "Read");
    EXPECT_NE(reader, main);
    EXPECT_EQ(builder, main);
}

TEST_F(SceneLoadTest, AFailedLoadKeepsTheCurrentSceneAndSaysWhy) {
    // One entry throws while reading and the other returns false while building; the two failures
    // must end in the same state but log different text.
    struct Case {
        const char* name;
        World::SceneReader reader;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"Unreadable", []() -> World::SceneBuilder { throw std::runtime_error("disk on fire"); },
         "scene \"Unreadable\" could not be read: disk on fire; the current scene stays"},
        {"Unbuildable",
         [] {
             return World::SceneBuilder([](Scene& scene) {
                 scene.CreateObject("Half");
                 return false;
             });
         },
         "scene \"Unbuildable\" failed to build; the current scene stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.RegisterSceneReader(c.name, c.reader);
        log.Clear();
        // The request is accepted because the name is registered; failure emerges later, during
        // the steps.
        ASSERT_TRUE(world.LoadScene(c.name));
        world.Step(0.1f);
        // A second step shows that the failed load is not retried: the message count stays at one
        // and no load remains pending.
        world.Step(0.1f);
        EXPECT_EQ(world.ActiveSceneName(), "Old");
        EXPECT_NE(world.Find("Old"), nullptr);
        EXPECT_EQ(world.Find("Half"), nullptr);
        EXPECT_EQ(world.LoadingSceneName(), "");
        EXPECT_EQ(log.Count(c.logged), 1) << ::testing::PrintToString(log.Texts());
    }
}

TEST_F(SceneLoadTest, ALaterRequestReplacesOneInFlight) {
    world.RegisterScene("Other", [this](Scene&) {
        journal.push_back("build Other");
        return true;
    });
    ASSERT_TRUE(world.LoadScene("New"));
    ASSERT_TRUE(world.LoadScene("Other"));
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "Other");
    // The first request was dropped before its builder ran, not built and then thrown away.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build New"), 0);
}

TEST_F(SceneLoadTest, LoadingNowDropsALoadInFlight) {
    requester->scene = "New";
    world.Step(0.1f);  // New is built, waiting
    journal.clear();
    ASSERT_TRUE(world.LoadSceneNow("Old"));
    // Without the drop, this step would swap in the waiting scene, as it does for an ordinary
    // request.
    world.Step(0.1f);
    EXPECT_EQ(world.ActiveSceneName(), "Old");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "New.Create"), 0) << "the built scene never ran";
}

}  // namespace
}  // namespace horde::test
