/*
 * Pins down the rules for an event's listeners: their order, their removal by token, and what
 * happens when the list changes while a dispatch is running. Listeners append their name and the
 * received value to a shared journal, so "b1" means that b ran during Invoke(1). Removals take
 * effect at once, even for listeners still waiting in the current dispatch, while additions wait
 * for the next one.
 */
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace horde::test {
namespace {

class UiEventTest : public ::testing::Test {
protected:
    /// A listener that writes its name into the journal.
    UiListenerToken Listen(const std::string& name) {
        // The name is captured by value, because the reference may end with this call while the
        // listener stays in the event.
        return event.AddListener(
            [this, name](int value) { journal.push_back(name + std::to_string(value)); });
    }

    UiEvent<int> event;
    std::vector<std::string> journal;
};

TEST_F(UiEventTest, ListenersRunInTheOrderTheyWereAdded) {
    Listen("a");
    Listen("b");
    Listen("c");
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(UiEventTest, RemovingByTokenTakesOutOnlyThatListener) {
    Listen("a");
    const UiListenerToken b = Listen("b");
    Listen("c");
    EXPECT_TRUE(event.RemoveListener(b));
    // A token works once. The repeated removal and the default token both return false and leave a
    // and c in place.
    EXPECT_FALSE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(UiListenerToken{}));
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST_F(UiEventTest, ATokenOfAnotherEventRemovesNothingHere) {
    UiEvent<int> other;
    // Each event hands out its first token here, so a token that held only a count per event would
    // match a. The refusal shows that tokens also tell events apart.
    const UiListenerToken foreign = other.AddListener([](int) {});
    Listen("a");
    EXPECT_FALSE(event.RemoveListener(foreign));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(UiEventTest, AListenerThatRemovesItselfRunsOnceAndTheOthersStillRun) {
    Listen("a");
    // Declared ahead of the lambda, which captures it by reference and reads the token assigned
    // once AddListener has returned.
    UiListenerToken self;
    self = event.AddListener([&](int value) {
        journal.push_back("once" + std::to_string(value));
        event.RemoveListener(self);
    });
    Listen("c");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "once1", "c1", "a2", "c2"}));
}

TEST_F(UiEventTest, AListenerRemovedByAnEarlierOneIsNotCalledInTheSameDispatch) {
    UiListenerToken later;
    event.AddListener([&](int) { event.RemoveListener(later); });
    // The remover was added while later was still empty; by the time of Invoke its reference reads
    // this token.
    later = Listen("later");
    event.Invoke(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiEventTest, AListenerAddedDuringADispatchWaitsForTheNextOne) {
    bool added = false;
    event.AddListener([&](int) {
        // Without the flag, the second dispatch would add another listener.
        if (!added) {
            added = true;
            Listen("new");
        }
    });
    event.Invoke(1);
    EXPECT_TRUE(journal.empty());
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"new2"}));
}

TEST_F(UiEventTest, RemovingAllDuringADispatchStopsItThere) {
    Listen("a");
    // By now a has run. c is still waiting and is dropped, and the remover goes too, which leaves
    // a count of 0.
    event.AddListener([&](int) { event.RemoveAllListeners(); });
    Listen("c");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(UiEventTest, NestedDispatchesEachReachEveryListener) {
    Listen("a");
    event.AddListener([&](int value) {
        // The guard ends the recursion: the inner dispatch carries 2 and starts no third one.
        if (value == 1) {
            event.Invoke(2);
        }
    });
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(UiEventTest, ACopyStartsWithoutTheOriginalsListeners) {
    Listen("a");
    UiEvent<int> copy(event);
    // A listener carried over by the copy would write "a1" here.
    copy.Invoke(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace horde::test
