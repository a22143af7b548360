/*
 * Pins down the order and lifetime rules of CvEventManager, which calls subscribers from newest to
 * oldest by their position in a list that callbacks may change. Subscriber writes its name and the
 * value to g_calls, so a test can compare the whole sequence at once, and its onEvent hook changes
 * subscriptions in the middle of a dispatch. Subscriptions are kept outside the fixture and SetUp
 * clears only g_calls, so each test has to end with its subscribers off the bus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/tools/events/CvEventManager.h"
#include "src/tools/events/RegisterEvent.h"

using namespace Corvane::Tools::Events;

namespace {

struct Ping {
    int value = 0;
};

std::vector<std::string> g_calls;

// Records its calls; `onEvent` lets a test act from inside the callback.
class Subscriber : public ICvEventListener<Ping> {
public:
    explicit Subscriber(std::string name) : name(std::move(name)) {}
    void OnCvEvent(Ping ping) override {
        g_calls.push_back(name + ":" + std::to_string(ping.value));
        // The call is recorded first, so g_calls holds the value as delivered even when the hook
        // then changes it.
        if (onEvent) onEvent(ping);
    }
    std::string name;
    // Receives the by-value parameter of OnCvEvent by reference, so a change lasts only for that
    // one call.
    std::function<void(Ping&)> onEvent;
};

class CvEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(CvEventManagerTest, NewestSubscriberIsCalledFirstAndEachOnce) {
    Subscriber a("A"), b("B"), c("C");
    // RegisterEvent and CvEventManager work on the same subscriptions, so an event triggered on
    // the manager reaches subscribers added here.
    for (Subscriber* s : {&a, &b, &c}) RegisterEvent::CvEventStartListening<Ping>(s);
    CvEventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C:1", "B:1", "A:1"}));
    for (Subscriber* s : {&a, &b, &c}) RegisterEvent::CvEventStopListening<Ping>(s);
}

TEST_F(CvEventManagerTest, DuplicateSubscriptionIsOneEntryAndOneUnsubscribeRemovesIt) {
    Subscriber a("A");
    CvEventManager::AddListener<Ping>(&a);
    CvEventManager::AddListener<Ping>(&a);
    CvEventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:2"}));
    EXPECT_TRUE(CvEventManager::SubscriptionExists(typeid(Ping), &a));

    CvEventManager::RemoveListener<Ping>(&a);
    EXPECT_FALSE(CvEventManager::SubscriptionExists(typeid(Ping), &a));
    g_calls.clear();
    CvEventManager::TriggerEvent(Ping{3});
    EXPECT_TRUE(g_calls.empty());
    // Leaving again, or from a type nobody subscribed to, is a silent no-op.
    CvEventManager::RemoveListener<Ping>(&a);
}

TEST_F(CvEventManagerTest, PublishingATypeWithoutSubscribersDoesNothing) {
    // The type is local to this test, so no other code can have subscribed to it.
    struct NeverSubscribed {
        int x = 0;
    };
    EXPECT_NO_THROW(CvEventManager::TriggerEvent(NeverSubscribed{}));
}

TEST_F(CvEventManagerTest, SubscriberLeavingDuringItsCallbackSkipsNobody) {
    Subscriber a("A"), b("B"), c("C");
    for (Subscriber* s : {&a, &b, &c}) CvEventManager::AddListener<Ping>(s);
    // The list is A, B, C and is walked from the end. When B leaves position 1, only C, already
    // called, moves down; A stays at position 0 and comes next.
    b.onEvent = [&](Ping&) { CvEventManager::RemoveListener<Ping>(&b); };
    CvEventManager::TriggerEvent(Ping{4});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C:4", "B:4", "A:4"}));
    g_calls.clear();
    CvEventManager::TriggerEvent(Ping{5});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C:5", "A:5"}));
    for (Subscriber* s : {&a, &c}) CvEventManager::RemoveListener<Ping>(s);
}

TEST_F(CvEventManagerTest, SubscriberAddedDuringADispatchIsFirstCalledByTheNextPublish) {
    Subscriber a("A"), late("Late");
    CvEventManager::AddListener<Ping>(&a);
    // Late goes to the end of the list, at position 1, while the walk is already at A in position
    // 0. This dispatch does not reach it, and the next one starts with it.
    a.onEvent = [&](Ping&) { CvEventManager::AddListener<Ping>(&late); };
    CvEventManager::TriggerEvent(Ping{6});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:6"}));
    g_calls.clear();
    a.onEvent = nullptr;
    CvEventManager::TriggerEvent(Ping{7});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late:7", "A:7"}));
    for (Subscriber* s : {&a, &late}) CvEventManager::RemoveListener<Ping>(s);
}

TEST_F(CvEventManagerTest, EverySubscriberGetsItsOwnCopy) {
    Subscriber a("A"), b("B");
    CvEventManager::AddListener<Ping>(&a);
    CvEventManager::AddListener<Ping>(&b);
    // B is called before A, so with a shared value A would record 99 instead of 8.
    b.onEvent = [](Ping& ping) { ping.value = 99; };
    Ping published{8};
    CvEventManager::TriggerEvent(published);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B:8", "A:8"}));
    EXPECT_EQ(published.value, 8);
    for (Subscriber* s : {&a, &b}) CvEventManager::RemoveListener<Ping>(s);
}

TEST_F(CvEventManagerTest, ListShrinkingBelowTheNextPositionStopsTheDispatchWithOutOfRange) {
    Subscriber a("A"), b("B"), c("C");
    for (Subscriber* s : {&a, &b, &c}) CvEventManager::AddListener<Ping>(s);
    // C is called at position 2 and leaves itself as the only entry, at position 0. The walk goes
    // on to position 1, which is past a list of one, so the lookup throws and C is not called
    // twice.
    c.onEvent = [&](Ping&) {
        CvEventManager::RemoveListener<Ping>(&a);
        CvEventManager::RemoveListener<Ping>(&b);
    };
    EXPECT_THROW(CvEventManager::TriggerEvent(Ping{9}), std::out_of_range);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C:9"}));
    // The table stays as the callback left it.
    EXPECT_TRUE(CvEventManager::SubscriptionExists(typeid(Ping), &c));
    EXPECT_FALSE(CvEventManager::SubscriptionExists(typeid(Ping), &a));
    CvEventManager::RemoveListener<Ping>(&c);
}

TEST_F(CvEventManagerTest, LastSubscriberLeavingInsideTheDispatchEndsItCleanly) {
    Subscriber a("A");
    CvEventManager::AddListener<Ping>(&a);
    // The only entry is removed while the walk is at position 0. No further position is looked up,
    // so nothing is thrown, unlike in the test above.
    a.onEvent = [&](Ping&) { CvEventManager::RemoveListener<Ping>(&a); };
    CvEventManager::TriggerEvent(Ping{10});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:10"}));
    // A fresh list after the entry went away.
    a.onEvent = nullptr;
    CvEventManager::AddListener<Ping>(&a);
    g_calls.clear();
    CvEventManager::TriggerEvent(Ping{11});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A:11"}));
    CvEventManager::RemoveListener<Ping>(&a);
}

TEST_F(CvEventManagerTest, DestroyedSubscriberLeavesTheBus) {
    {
        // The end of the scope destroys the subscriber without a call to RemoveListener. Its
        // destruction has to take the entry off, or the event below would be sent to a dead
        // object.
        Subscriber gone("Gone");
        CvEventManager::AddListener<Ping>(&gone);
    }
    CvEventManager::TriggerEvent(Ping{12});
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
