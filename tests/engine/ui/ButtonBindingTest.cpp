/*
 * Checks that a button can call component operations looked up by name, and that bad names are
 * reported instead of stopping the work. The fixture registers a small counting component and
 * points the content folder at the test's own files; the tests then click buttons from a loaded
 * template or built by hand, and read the counter, the fixture's click count and the captured log.
 */
#include <filesystem>

#include "UiFixture.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"

using namespace Engine;

namespace {
class ClickCounter : public Component {
public:
    void Count() { ++count; }
    void Hide(GameObject* target) {
        if (target) target->SetActive(false);
    }
    int count = 0;
};

class ButtonBindingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ComponentRegistry::Register<ClickCounter>("ClickCounter");
        // SetUp runs before every test, but a function-local static is initialised once per
        // process, so the two operations are registered a single time.
        static bool registered = [] {
            UiActions::Register<ClickCounter>("Count", &ClickCounter::Count);
            UiActions::Register<ClickCounter>("Hide", &ClickCounter::Hide);
            return true;
        }();
        (void)registered;
        ContentFolder::Set(std::filesystem::path(QM_SOURCE_DIR) / "tests/engine/ui/content");
    }

    GameObject* LoadMenu() {
        std::string error;
        // A template that fails to load records a test failure with the loader's message and
        // yields null, which the caller's ASSERT_TRUE turns into a stop.
        GameObject* model = world.Templates().Get("templates/menu.json", error);
        EXPECT_TRUE(model) << error;
        return model ? Instantiate(model) : nullptr;
    }
};
}  // namespace

TEST_F(ButtonBindingTest, BoundOperationByNameCallsTheComponentsMethod) {
    GameObject* menu = LoadMenu();
    ASSERT_TRUE(menu);
    auto* counter = menu->GetComponent<ClickCounter>();
    GameObject* banner = &menu->GetTransform().Find("Banner")->GetGameObject();
    Tap({30, 30}, {30, 30});
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(banner->ActiveSelf());

    // Each instance's bindings point into that instance.
    GameObject* second = LoadMenu();
    // Both instances lie under the same point, so the first is switched off. Its count staying at
    // 1 shows the second button does not call back into the first menu.
    menu->SetActive(false);
    Tap({30, 30}, {30, 30});
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(second->GetComponent<ClickCounter>()->count, 1);
}

TEST_F(ButtonBindingTest, UnknownOperationIsReportedAndTheRestStillRun) {
    GameObject* target = GameObject::Create("Target");
    auto* counter = target->AddComponent<ClickCounter>();
    Button* button = ButtonAt({0, 0}, {50, 50});
    // The failing call comes first on purpose: the count of 1 proves that the list goes on after
    // it.
    button->onClick.calls = {{target, "ClickCounter", "Explode", nullptr}, {target, "", "Count", nullptr}};
    LogCapture log;
    button->Click();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("Button call: 'Target' has no ClickCounter with an operation 'Explode'"));

    // A destroyed target has nothing left to call.
    DestroyImmediate(target);
    // Without this the earlier 'Explode' message would still be there and the emptiness check
    // below would fail.
    log.Clear();
    button->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ButtonBindingTest, UnknownSpriteNameRejectsTheFile) {
    std::string error;
    EXPECT_FALSE(world.Templates().Get("templates/bad_sprite.json", error));
    EXPECT_NE(error.find("no sprite recipe named 'no_such_picture'"), std::string::npos) << error;
}
