/*
 * Tests the menu's standard button, top button and badge through taps, frames and the properties
 * they expose. The parameterised test taps one button under different scene and button states and
 * compares the callback count and the sounds with the expected outcome. The remaining tests cover
 * looks, missing callbacks and the badge's fades. Widgets that are tapped or must animate are put
 * under a running scene, while those checked only for their properties are not.
 */
#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/UiTest.h"
#include "ui/MenuBadge.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuTopButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using Sounds = std::vector<std::string>;

// One row of the click table: the first four flags set up the scene and the button, the last two
// members give the expected outcome. changing has an effect only when sceneBase is true.
struct ClickCase {
    std::string name;
    bool sceneBase;
    bool changing;
    bool enabled;
    bool colourResetToWhite;
    bool expectCallback;
    Sounds expectedSounds;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages.
void PrintTo(const ClickCase& clickCase, std::ostream* out) {
    *out << clickCase.name;
}

class MenuStandardButtonTest : public testing_support::UiTest,
                               public testing::WithParamInterface<ClickCase> {
protected:
    // Runs a scene whose layer is a scene base (or a plain layer) and returns that layer.
    engine::Node* runSceneWithLayer(bool sceneBase, bool changing) {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* sceneLayer = nullptr;
        if (sceneBase) {
            SceneBase* base = SceneBase::create();
            // A change of sub-screen on a bare scene base runs for a few frames; the test taps
            // within the first.
            if (changing)
                base->changeLocalScene(QueueFlag::Push, 1);
            sceneLayer = base;
        } else {
            sceneLayer = engine::Layer::create();
        }
        scene->addChild(sceneLayer);
        runScene(scene);
        return sceneLayer;
    }
};

TEST_P(MenuStandardButtonTest, ClickOutcome) {
    const ClickCase& c = GetParam();
    engine::Node* sceneLayer = runSceneWithLayer(c.sceneBase, c.changing);
    int calls = 0;
    MenuStandardButton* button = MenuStandardButton::create("ok", [&] { ++calls; });
    button->setPosition(320, 480);
    // Above the change's curtain, so that the button itself decides what a tap does.
    button->setGlobalZOrder(1001);
    sceneLayer->addChild(button);
    // Confirms the setup before the tap. The && also guards the cast, which would be invalid on
    // the plain layer of the case without a scene base.
    ASSERT_EQ(c.changing,
              c.sceneBase && static_cast<SceneBase*>(sceneLayer)->getChangingSceneFlag());
    // The colour is reset after disabling, so that the button is disabled yet looks enabled. In
    // that case the tap must give neither the callback nor the disabled sound.
    button->setEnabled(c.enabled);
    if (c.colourResetToWhite)
        button->setColor(engine::Color3B::WHITE);
    // Clearing here leaves only the tap's own sounds to compare.
    clearSounds();
    tapNode(button);
    EXPECT_EQ(calls, c.expectCallback ? 1 : 0);
    EXPECT_EQ(soundsPlayed(), c.expectedSounds);
    // The game manager's flag must read false after the tap in every case, whether or not the
    // callback ran.
    EXPECT_FALSE(GameManager::getInstance().getActiveButtonEnabled());
}

// A disabled button normally answers with its own sound, but during a scene change both enabled
// and disabled ones stay silent. An enabled button outside a scene base does nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStandardButtonTest,
    testing::Values(ClickCase{"Enabled", true, false, true, false, true, {"mn_m00.ogg"}},
                    ClickCase{"Disabled", true, false, false, false, false, {"mn_m03.ogg"}},
                    ClickCase{"DisabledButWhite", true, false, false, true, false, {}},
                    ClickCase{"SceneChanging", true, true, true, false, false, {}},
                    ClickCase{"DisabledSceneChanging", true, true, false, false, false, {}},
                    ClickCase{"NotASceneBase", false, false, true, false, false, {}}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

class MenuWidgetsTest : public testing_support::UiTest {};

TEST_F(MenuWidgetsTest, StandardButtonLooksAndSizes) {
    MenuStandardButton* standard = MenuStandardButton::create("決定", nullptr);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->getContentSize(), Size(168, 64));
    EXPECT_EQ(standard->getName(), "決定");
    auto* label = dynamic_cast<engine::Label*>(standard->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "決定");
    EXPECT_FLOAT_EQ(label->getFontSize(), 22);
    EXPECT_EQ(label->getPosition(), Vec2(84, 32));
    // A zoom scale of zero means the button does not grow while pressed.
    EXPECT_FLOAT_EQ(standard->getZoomScale(), 0);
    // Disabling dims the label from 255 to 127, about half, but the widget itself stays enabled.
    // Presses therefore still reach the button, which can answer them with the disabled sound.
    standard->setEnabled(false);
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B(127, 127, 127));
    EXPECT_TRUE(standard->isEnabled()) << "the engine widget still takes presses";

    MenuStandardButton* sized = MenuStandardButton::create("受け取る", Size(140, 60), nullptr);
    EXPECT_EQ(sized->getContentSize(), Size(140, 60));
}

TEST_F(MenuWidgetsTest, StandardButtonWithoutCallbackIsSilent) {
    SceneBase* base = SceneBase::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(base);
    runScene(scene);
    MenuStandardButton* button = MenuStandardButton::create("ok", nullptr);
    button->setPosition(320, 480);
    base->addChild(button);
    tapNode(button);
    // The second tap covers the disabled state; the single check below speaks for both taps.
    button->setEnabled(false);
    tapNode(button);
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(MenuWidgetsTest, TopButtonIsAFramedPanelCarryingItsCallback) {
    int calls = 0;
    MenuTopButton* entry = MenuTopButton::create("unused", [&] { ++calls; });
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getContentSize(), Size(544, 120));
    EXPECT_EQ(entry->getChildrenCount(), 0u);
    // The callback is fetched and called directly, so this entry needs no scene and no tap.
    entry->getClickCallback()();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(MenuTopButton::create("unused", nullptr)->getClickCallback());
}

// Length of one badge fade. The five frames run in the tests below must end before it does, so
// that they catch the badge half faded.
constexpr float kFadeSeconds = 1.0f / 6;

// Only for number badges: a mark badge has no label child, and the result of the lookup is not
// checked.
std::string badgeText(MenuBadge* badge) {
    return static_cast<engine::Label*>(badge->getChildByName("label"))->getString();
}

TEST_F(MenuWidgetsTest, NumberBadgeShowsAtOnceFadesOutAndFadesBackIn) {
    MenuBadge* badge = MenuBadge::create(0, false);
    ASSERT_NE(badge, nullptr);
    // The badge has to be in the running scene for its fades to advance with the frames.
    layer->addChild(badge);
    EXPECT_FALSE(badge->isVisible());

    badge->setValue(3);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getOpacity(), 255) << "the first showing is complete at once";
    EXPECT_EQ(badgeText(badge), "3");

    // Zero starts a fade-out instead of hiding at once: after five frames the badge is still
    // visible but paler, and it turns invisible only when the fade has ended.
    badge->setValue(0);
    runFrames(5);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_LT(badge->getOpacity(), 255);
    runSeconds(kFadeSeconds);
    EXPECT_FALSE(badge->isVisible());

    // Unlike the first showing, a return from hidden starts at opacity 0, though the badge is
    // visible and carries its new number immediately.
    badge->setValue(12);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getOpacity(), 0);
    EXPECT_EQ(badgeText(badge), "12");
    runFrames(5);
    EXPECT_GT(badge->getOpacity(), 0);
    runSeconds(kFadeSeconds);
    EXPECT_EQ(badge->getOpacity(), 255);
    // Five digits are shown in full, with no cap or shortening.
    badge->setValue(12345);
    EXPECT_EQ(badgeText(badge), "12345");
}

TEST_F(MenuWidgetsTest, ValueSetDuringTheFadeOutOnlyChangesTheNumber) {
    MenuBadge* badge = MenuBadge::create(4, false);
    layer->addChild(badge);
    badge->setValue(0);
    runFrames(3);
    // The new value arrives mid-fade. The label changes to 7 but the fade is not cancelled, so the
    // badge ends up hidden although its value is not zero.
    badge->setValue(7);
    EXPECT_EQ(badgeText(badge), "7");
    runSeconds(kFadeSeconds);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(MenuWidgetsTest, MarkBadgeHasNoNumber) {
    MenuBadge* mark = MenuBadge::create(5, true);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getChildByName("label"), nullptr);
    EXPECT_EQ(mark->getContentSize(), Size(40, 40));
    // A new value on a mark must not create a label, so the child count stays at zero.
    mark->setValue(9);
    EXPECT_EQ(mark->getChildrenCount(), 0u);
    // The same value as a number badge gives a wider picture, 48 against 40.
    EXPECT_EQ(MenuBadge::create(5, false)->getContentSize(), Size(48, 40));
}

}  // namespace
