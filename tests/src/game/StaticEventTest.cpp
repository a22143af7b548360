/*
 * Checks that a static event calls its subscribers in the order they were added, drops one by
 * object and method together, and forgets those whose world is gone. Each listener method writes
 * its object's name and its own letter to a shared list, which the test clears before each round
 * and then compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "src/game/StaticEvent.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

class Listener : public Component {
public:
    void A() { g_calls.push_back(GetGameObject().Name() + ".A"); }
    void B() { g_calls.push_back(GetGameObject().Name() + ".B"); }
};

}  // namespace

TEST(StaticEventTest, RaisesInOrderRemovesByHandlerAndSkipsTheDestroyed) {
    StaticEvent event;
    // Raising with no subscriber must do nothing.
    event.Raise();
    g_calls.clear();
    auto world = std::make_unique<World>();
    Listener* one = GameObject::Create("one")->AddComponent<Listener>();
    Listener* two = GameObject::Create("two")->AddComponent<Listener>();
    event.Add(one, &Listener::A);
    event.Add(two, &Listener::A);
    event.Add(one, &Listener::B);
    event.Raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one.A", "two.A", "one.B"}));

    g_calls.clear();
    event.Remove(one, &Listener::A);
    // "two" was added with A and not with B, so this removes nothing and two.A is still called
    // below.
    event.Remove(two, &Listener::B);
    event.Raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"two.A", "one.B"}));

    // A world torn down without its disable calls leaves no dangling subscriber behind.
    world.reset();
    g_calls.clear();
    event.Raise();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(event.Count(), 0);
}
