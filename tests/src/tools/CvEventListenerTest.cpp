/*
 * Checks how a named event travels from ExecuteEvent or CvGameEvent::Trigger to the callbacks of
 * CvEventListener components in a world. A listener answers while it is enabled, its object exists
 * and its name matches to the letter, case included.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "src/tools/RegisterToolsComponents.h"
#include "src/tools/demo/ExecuteEvent.h"
#include "src/tools/events/CvEventListener.h"

using namespace Corvane::Tools::Events;
using Corvane::Demo::Events::Scripts::ExecuteEvent;
using namespace Engine;

namespace {

// The callback keeps a reference to `calls`, so the counter has to exist for as long as events may
// reach the listener.
CvEventListener* MakeListener(const std::string& name, int& calls) {
    auto* listener = GameObject::Create(name)->AddComponent<CvEventListener>();
    listener->eventName = name;
    listener->onCvGameEvent.push_back([&calls] { ++calls; });
    return listener;
}

TEST(CvEventListenerTest, NamedEventReachesEnabledListenersOfExactlyThatName) {
    RegisterToolsComponents();
    World world;
    int open = 0, upper = 0, other = 0;
    MakeListener("OpenDoor", open);
    MakeListener("OPENDOOR", upper);
    CvEventListener* disabled = MakeListener("OpenDoor", other);
    disabled->SetEnabled(false);

    auto* button = GameObject::Create("Button")->AddComponent<ExecuteEvent>();
    button->eventName = "OpenDoor";
    button->Execute();
    EXPECT_EQ(open, 1);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(other, 0);
}

TEST(CvEventListenerTest, ListenerWithoutCallbacksTakesMatchingEventsQuietly) {
    World world;
    auto* listener = GameObject::Create("L")->AddComponent<CvEventListener>();
    listener->eventName = "Ping";
    EXPECT_NO_THROW(CvGameEvent::Trigger("Ping"));
}

TEST(CvEventListenerTest, DestroyedListenerIsOffTheBus) {
    World world;
    HeadlessRunner runner(world, 0.02f);
    int calls = 0;
    CvEventListener* listener = MakeListener("Ping", calls);
    // Destroy takes effect at the end of a frame, so one frame is stepped before the event is
    // sent.
    Destroy(&listener->GetGameObject());
    runner.StepFrames(1);
    CvGameEvent::Trigger("Ping");
    EXPECT_EQ(calls, 0);
}

}  // namespace
