/*
 * Tests how a running scene base shows and takes away its loading indicator, the touch blocker
 * under it and its retry windows. The tests call `base`, which the fixture has put into the
 * running scene, and then look up the indicator and the blocker by name among its children. Levels
 * are checked through the shared GZOrderManager counter: with nothing open the next free level is
 * 1001, so a test can tell from that number whether every level was given back. The retry tests
 * also put their own transport into the HTTP client, to see what was sent and whether the window
 * had gone by then.
 */
#include "SceneBaseTest.h"

#include "app/GameManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/ss/Player.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"
#include "support/FakeHttpTransport.h"
#include "ui/WindowQueue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace scene_base_test {
namespace {

using engine::Vec2;

class SceneBaseIndicatorTest : public SceneBaseTest {
protected:
    engine::Node* disabler() const { return base->getChildByName(SceneBase::kDisablerName); }
    engine::Node* indicator() const { return base->getChildByName(SceneBase::kIndicatorName); }
    // The level the next node would take; leaves the counter as it was.
    static float nextLevel() {
        // The level is read by taking it and giving it straight back, so the two calls must stay a
        // pair. Without the pop, each check would push later nodes one level up.
        const float level = GZOrderManager::getInstance().pushBack();
        GZOrderManager::getInstance().popBack();
        return level;
    }
    // Whether a label under root shows text, whole or as one of its lines.
    static bool hasText(const engine::Node* root, const std::string& text) {
        // The second condition is a prefix test: a label showing "OK" and then a line break
        // matches "OK", while one with "OK" on its second line does not.
        if (auto* label = dynamic_cast<const engine::Label*>(root)) {
            if (label->getString() == text || label->getString().rfind(text + "\n", 0) == 0)
                return true;
        }
        for (const engine::Node* child : root->getChildren()) {
            if (hasText(child, text))
                return true;
        }
        return false;
    }
};

TEST_F(SceneBaseIndicatorTest, IndicatorPlaysTheLoadingAnimationAboveItsBlocker) {
    base->createAndAddIndicator();
    auto* player = dynamic_cast<ss::Player*>(indicator());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(disabler(), nullptr);
    // The blocker takes the first level and the animation the one after it, so 1003 is the next
    // free level at the end of the test.
    EXPECT_EQ(disabler()->getGlobalZOrder(), 1001);
    EXPECT_EQ(player->getGlobalZOrder(), 1002);
    EXPECT_EQ(player->getDataName(), "nowloading");
    EXPECT_EQ(player->getPlayAnimeName(), "nl0101");
    // A loop count of 0 plays without end, as the time a load takes is not known.
    EXPECT_EQ(player->getLoop(), 0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getPosition(), Vec2(kDesignWidth / 2, kDesignHeight / 2));
    EXPECT_EQ(player->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(disabler()->getOpacity(), 0);
    EXPECT_EQ(disabler()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(nextLevel(), 1003);
}

TEST_F(SceneBaseIndicatorTest, IndicatorIsCountedAndTheLastRemovalGivesBothLevelsBack) {
    base->createAndAddIndicator();
    base->createAndAddIndicator();
    // The second request only raised the counts to 2 and took no levels, so after one removal both
    // nodes stay and the next level is still 1003.
    base->removeIndicator();
    EXPECT_NE(indicator(), nullptr);
    EXPECT_NE(disabler(), nullptr);
    EXPECT_EQ(base->getIndicatorCount(), 1);
    EXPECT_EQ(base->getDisablerCount(), 1);
    EXPECT_EQ(nextLevel(), 1003);

    // The last removal takes both nodes away and returns two levels, from 1003 back to 1001.
    base->removeIndicator();
    EXPECT_EQ(indicator(), nullptr);
    EXPECT_EQ(disabler(), nullptr);
    EXPECT_EQ(base->getIndicatorCount(), 0);
    EXPECT_EQ(base->getDisablerCount(), 0);
    EXPECT_EQ(nextLevel(), 1001);
}

// A row of blocker requests: dims holds the argument of each createAndAddDisabler call in order,
// and opacity is what the single blocker must show afterwards.
struct DimCase {
    std::string name;
    std::vector<bool> dims;
    int opacity;
};

// GoogleTest prints the parameter through this overload, so a failure shows the case name instead
// of raw bytes.
void PrintTo(const DimCase& dimCase, std::ostream* out) {
    *out << dimCase.name;
}

class SceneBaseDimTest : public SceneBaseIndicatorTest,
                         public testing::WithParamInterface<DimCase> {};

TEST_P(SceneBaseDimTest, OneBlockerDimmedOnceAnyHolderAskedUntilItGoes) {
    const DimCase& c = GetParam();
    // For {true, false} this makes two calls: the count becomes 2, one blocker exists, and its
    // opacity stays 100 because the later clear request does not lighten it.
    for (bool dim : c.dims)
        base->createAndAddDisabler(dim);
    // Children are counted by name, since getChildByName returns a single node and would hide a
    // duplicate.
    int blockers = 0;
    for (engine::Node* child : base->getChildren())
        blockers += child->getName() == SceneBase::kDisablerName ? 1 : 0;
    EXPECT_EQ(blockers, 1);
    EXPECT_EQ(disabler()->getOpacity(), c.opacity);
    EXPECT_EQ(base->getDisablerCount(), static_cast<int32_t>(c.dims.size()));
    EXPECT_EQ(nextLevel(), 1002);
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Holders, SceneBaseDimTest,
                         testing::Values(DimCase{"Clear", {false}, 0},
                                         DimCase{"Dimmed", {true}, 100},
                                         DimCase{"ClearThenDimmed", {false, true}, 100},
                                         DimCase{"DimmedThenClear", {true, false}, 100}),
                         [](const testing::TestParamInfo<DimCase>& info) {
                             return info.param.name;
                         });

TEST_F(SceneBaseIndicatorTest, RemoveIndicatorWithoutIndicatorStillReleasesTheBlocker) {
    base->createAndAddDisabler(false);
    // The blocker was requested without an indicator, yet this call lowers its count from 1 to 0
    // and so removes it.
    base->removeIndicator();
    EXPECT_EQ(disabler(), nullptr);
    EXPECT_EQ(base->getDisablerCount(), 0);
    EXPECT_EQ(nextLevel(), 1001);
}

TEST_F(SceneBaseIndicatorTest, ReleasesBeyondTheHoldersChangeNothing) {
    // Neither count may fall below 0. The request at the end shows that nothing was left over: it
    // makes a blocker at once, at the first level.
    base->removeDisabler();
    base->removeIndicator();
    EXPECT_EQ(base->getDisablerCount(), 0);
    EXPECT_EQ(base->getIndicatorCount(), 0);
    EXPECT_EQ(nextLevel(), 1001);
    base->createAndAddDisabler(false);
    EXPECT_EQ(disabler()->getGlobalZOrder(), 1001);
}

TEST_F(SceneBaseIndicatorTest, BlockerSwallowsTapsBelowButNotAWindowOpenedAfterIt) {
    int clicks = 0;
    engine::Node* below = buttonBelow(&clicks);
    base->createAndAddIndicator();
    // The blocker is fully transparent but still takes the touch, so the button hears nothing.
    tapNode(below);
    EXPECT_EQ(clicks, 0);

    base->createAndAddRetryWindow();
    // Gives the window time to open before it is looked up.
    runSeconds(0.2f);
    WindowBase* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->getGlobalZOrder(), indicator()->getGlobalZOrder());
    EXPECT_EQ(window->getParent(), base);
    tapWindowButton(0);
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);

    // With the only holder gone the same tap gets through, which proves that the blocker alone had
    // stopped the first one.
    base->removeIndicator();
    tapNode(below);
    EXPECT_EQ(clicks, 1);
}

// One button of one retry window: yesNo picks the window, button is the index to tap, and retries
// and noes are how often a request is sent again and the callback runs.
struct RetryCase {
    std::string name;
    bool yesNo;
    int button;
    std::vector<std::string> labels;
    int retries;
    int noes;
};

void PrintTo(const RetryCase& retryCase, std::ostream* out) {
    *out << retryCase.name;
}

// Notes how many windows the queue still held when each request went out.
class WindowCountingTransport : public FakeHttpTransport {
public:
    void perform(std::shared_ptr<engine::network::HttpRequest> request, const Timeouts& timeouts,
                 Completion done) override {
        // Counted before the request is passed on, so the number is that of the moment of sending.
        windowCounts.push_back(WindowQueue::getInstance().getWindowCount());
        FakeHttpTransport::perform(std::move(request), timeouts, std::move(done));
    }

    std::vector<int> windowCounts;
};

class SceneBaseRetryTest : public SceneBaseIndicatorTest,
                           public testing::WithParamInterface<RetryCase> {
protected:
    void SetUp() override {
        SceneBaseIndicatorTest::SetUp();
        // Set after the base fixture's SetUp, so nothing done there can replace it.
        engine::network::HttpClient::getInstance()->setTransport(transport);
    }
    void TearDown() override {
        // The client is a singleton, so this test's transport must not stay in it for the next
        // test.
        engine::network::HttpClient::getInstance()->setTransport(nullptr);
        SceneBaseIndicatorTest::TearDown();
    }

    std::shared_ptr<WindowCountingTransport> transport =
        std::make_shared<WindowCountingTransport>();
};

TEST_P(SceneBaseRetryTest, ButtonClosesTheWindowThenActs) {
    const RetryCase& c = GetParam();
    // Gives the client a request to send again. Its first sending is cleared from the counts,
    // which then hold retries only.
    GameManager::getInstance().sendRequest("draw_gacha", json11::Json::object{});
    transport->windowCounts.clear();
    // Each action notes how many windows the queue still held when it ran.
    std::vector<int> noes;
    auto windowCount = [] { return WindowQueue::getInstance().getWindowCount(); };
    if (c.yesNo) {
        base->createAndAddRetryYesNoWindow([&] { noes.push_back(windowCount()); });
    } else {
        base->createAndAddRetryWindow();
    }
    runSeconds(0.2f);
    WindowBase* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getPosition(), Vec2(kDesignWidth / 2, kDesignHeight / 2));
    // Compared within 0.5 because the window's level need not be a whole number.
    EXPECT_NEAR(window->getGlobalZOrder(), 1001, 0.5);
    EXPECT_FALSE(window->getDisablerFlag());
    EXPECT_TRUE(hasText(window, "通信に失敗しました"));
    // Must stop the test on a mismatch, as the loop below uses the button index to read c.labels.
    ASSERT_EQ(window->getButtonCount(), static_cast<int>(c.labels.size()));
    for (int i = 0; i < window->getButtonCount(); ++i)
        EXPECT_TRUE(hasText(window->getButton(i), c.labels[static_cast<size_t>(i)]));

    EXPECT_EQ(window->getParent(), base);
    tapWindowButton(c.button);
    // A retry sends the queue's front again, once the window has gone.
    EXPECT_EQ(transport->windowCounts, std::vector<int>(static_cast<size_t>(c.retries), 0));
    EXPECT_EQ(noes, std::vector<int>(static_cast<size_t>(c.noes), 0));
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(nextLevel(), 1001);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SceneBaseRetryTest,
                         testing::Values(RetryCase{"Ok", false, 0, {"OK"}, 1, 0},
                                         RetryCase{"Yes", true, 0, {"はい", "いいえ"}, 1, 0},
                                         RetryCase{"No", true, 1, {"はい", "いいえ"}, 0, 1}),
                         [](const testing::TestParamInfo<RetryCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace scene_base_test
