/*
 * Checks how a scene base swaps one numbered sub-screen for another behind a curtain. A change
 * runs the old sub-screen's afterFunc, afterLoad and destroy, makes the new one, runs its
 * beforeLoad and initScene, fades the curtain out and ends with beforeFunc. The sub-screens record
 * these hooks in a shared journal, which the tests compare with the order they expect. A queue
 * flag decides what happens to the history of numbers, and a flag on the base turns further
 * requests away while a change runs. Later tests cover the back key, touches, the content root and
 * the state a new scene base resets.
 */
#include "SceneBaseTest.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace scene_base_test {
namespace {

using engine::Vec2;
using Lines = std::vector<std::string>;

class SceneBaseChangeTest : public SceneBaseTest {
protected:
    // Shows sub-screens 1, 2 and 3 in turn, then forgets what their hooks did.
    void showThree() {
        for (int32_t number : {1, 2, 3})
            change(QueueFlag::Push, number);
        ASSERT_EQ(base->getHistory(), (std::vector<int32_t>{1, 2, 3}));
        // The journal is emptied so that a test sees the hooks of its own change and not those of
        // the three pushes.
        journal.clear();
    }
};

TEST_F(SceneBaseChangeTest, FirstChangeStartsOpaqueRunsOnlyTheNewHooksAndFadesOut) {
    base->changeLocalScene(QueueFlag::Reset, 1);
    ASSERT_NE(curtain(), nullptr);
    // With no old sub-screen to fade out, the curtain begins at 255 instead of rising to it.
    EXPECT_EQ(curtain()->getOpacity(), 255);
    EXPECT_TRUE(base->getChangingSceneFlag());

    // The loading hooks are spread over frames, so the test polls for three entries and gives up
    // after ten frames.
    runUntil([this] { return journal.size() >= 3; }, "three hooks", 10 * kFrameTime);
    ASSERT_EQ(journal, (Lines{"1 made", "1 beforeLoad", "1 initScene"}));
    EXPECT_EQ(curtain()->getOpacity(), 255);
    // Half of the third of a second that a fade takes, so the opacity must lie strictly between
    // its two ends.
    runSeconds(1.0f / 6);
    EXPECT_LT(curtain()->getOpacity(), 255);
    EXPECT_GT(curtain()->getOpacity(), 0);
    EXPECT_TRUE(base->getChangingSceneFlag());

    finishChange();
    EXPECT_EQ(journal, (Lines{"1 made", "1 beforeLoad", "1 initScene", "1 beforeFunc"}));
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(base->getLocalSceneNumber(), 1);
    EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{1}));
}

TEST_F(SceneBaseChangeTest, OldSubScreenIsTornDownBeforeTheNewOneIsMade) {
    change(QueueFlag::Push, 1);
    journal.clear();
    change(QueueFlag::Push, 2);
    // The number after a teardown hook is the integer value of the flag that caused the change,
    // here 0 for Push. The hooks that build a sub-screen are logged without it.
    EXPECT_EQ(journal, (Lines{"1 afterFunc 0", "1 afterLoad 0", "1 destroy 0", "2 made",
                              "2 beforeLoad", "2 initScene", "2 beforeFunc"}));
}

TEST_F(SceneBaseChangeTest, AnimatedChangeFadesToBlackAndBackInAThirdOfASecondEach) {
    change(QueueFlag::Push, 1);
    journal.clear();
    base->changeLocalScene(QueueFlag::Push, 2);
    runFrames(1);
    // The afterFunc hook runs as the fade begins, but afterLoad waits until the curtain is fully
    // black, so the player does not see the screen come apart.
    EXPECT_EQ(journal, (Lines{"1 afterFunc 0"}));
    EXPECT_LT(curtain()->getOpacity(), 255);
    // The extra 0.05 seconds cover the rounding of the fade to whole frames.
    runSeconds(1.0f / 3 + 0.05f);
    EXPECT_EQ(curtain()->getOpacity(), 255);
    runUntilJournalEndsWith("2 initScene");
    // Black is held through loading. The fade back starts after initScene, which is why the next
    // half-way check is timed from here.
    EXPECT_EQ(curtain()->getOpacity(), 255);
    runSeconds(1.0f / 6);
    EXPECT_LT(curtain()->getOpacity(), 255);
    EXPECT_GT(curtain()->getOpacity(), 0);
    runSeconds(1.0f / 6 + 0.05f);
    EXPECT_EQ(journal.back(), "2 beforeFunc");
}

TEST_F(SceneBaseChangeTest, BeforeFuncRunsWithTheFlagClearBeforeTheCurtainGoes) {
    // Both variables start at the opposite of what is expected, so the test also fails if the hook
    // does not run.
    bool changingInBeforeFunc = true;
    bool curtainInBeforeFunc = false;
    base->scripts[1].onBeforeFunc = [&] {
        changingInBeforeFunc = base->getChangingSceneFlag();
        curtainInBeforeFunc = curtain() != nullptr && curtain()->getOpacity() == 0;
    };
    change(QueueFlag::Push, 1);
    EXPECT_FALSE(changingInBeforeFunc);
    EXPECT_TRUE(curtainInBeforeFunc);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(SceneBaseChangeTest, BeforeFuncMayStartTheNextChange) {
    // This works because the changing flag is already clear when beforeFunc runs; a request made
    // while it is set would be dropped.
    base->scripts[1].onBeforeFunc = [&] { base->changeLocalScene(QueueFlag::Replace, 2); };
    base->changeLocalScene(QueueFlag::Push, 1);
    runUntil([this] { return base->getLocalSceneNumber() == 2; }, "sub-screen 2");
    finishChange();
    // Push makes the history {1}, and Replace then puts 2 in place of its last entry, which leaves
    // {2}.
    EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{2}));
    EXPECT_EQ(journal.back(), "2 beforeFunc");
    EXPECT_EQ(curtain(), nullptr);
}

// One history operation, applied to the entries 1, 2 and 3. A number of 0 names no sub-screen:
// Back then steps back by one entry and Reset returns to the oldest.
struct HistoryCase {
    std::string name;
    QueueFlag flag;
    int32_t number;
    std::vector<int32_t> history;
    int32_t shown;
};

void PrintTo(const HistoryCase& historyCase, std::ostream* out) {
    *out << historyCase.name;
}

class SceneBaseHistoryTest : public SceneBaseChangeTest,
                             public testing::WithParamInterface<HistoryCase> {};

TEST_P(SceneBaseHistoryTest, FromOneTwoThree) {
    const HistoryCase& c = GetParam();
    showThree();
    change(c.flag, c.number);
    EXPECT_EQ(base->getHistory(), c.history);
    EXPECT_EQ(base->getLocalSceneNumber(), c.shown);
    // The sub-screen on top, 3, is the one torn down, and it is told which kind of change removes
    // it.
    EXPECT_EQ(journal.front(), "3 afterFunc " + std::to_string(static_cast<int>(c.flag)));
    EXPECT_EQ(journal.back(), std::to_string(c.shown) + " beforeFunc");
}

// Back with 1 drops 3 and 2, while Back with 0 drops just 3 and shows 2. Replace with 5 swaps the
// last entry, giving {1, 2, 5}. A flag outside the known values still shows the requested
// sub-screen but leaves the history alone, so 6 is on screen while the history ends in 3.
INSTANTIATE_TEST_SUITE_P(
    Operations, SceneBaseHistoryTest,
    testing::Values(HistoryCase{"BackToOne", QueueFlag::Back, 1, {1}, 1},
                    HistoryCase{"BackToTwo", QueueFlag::Back, 2, {1, 2}, 2},
                    HistoryCase{"BackOne", QueueFlag::Back, 0, {1, 2}, 2},
                    HistoryCase{"Replace", QueueFlag::Replace, 5, {1, 2, 5}, 5},
                    HistoryCase{"ResetToOldest", QueueFlag::Reset, 0, {1}, 1},
                    HistoryCase{"ResetToNumber", QueueFlag::Reset, 7, {7}, 7},
                    HistoryCase{"Push", QueueFlag::Push, 4, {1, 2, 3, 4}, 4},
                    HistoryCase{"UnknownFlag", static_cast<QueueFlag>(9), 6, {1, 2, 3}, 6}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

// A request the history cannot satisfy. The numbers in shown are pushed first and are also the
// history expected afterwards, since a dropped change must leave it untouched.
struct BrokenLimitCase {
    std::string name;
    std::vector<int32_t> shown;
    QueueFlag flag;
    int32_t number;
};

void PrintTo(const BrokenLimitCase& limitCase, std::ostream* out) {
    *out << limitCase.name;
}

class SceneBaseHistoryLimitTest : public SceneBaseChangeTest,
                                  public testing::WithParamInterface<BrokenLimitCase> {};

TEST_P(SceneBaseHistoryLimitTest, ChangeIsDroppedAndLogged) {
    const BrokenLimitCase& c = GetParam();
    for (int32_t number : c.shown)
        change(QueueFlag::Push, number);
    journal.clear();
    base->changeLocalScene(c.flag, c.number);
    // The request is refused before the flag is set or a curtain is made, so the base stays ready
    // for the next change.
    EXPECT_FALSE(base->getChangingSceneFlag());
    EXPECT_EQ(curtain(), nullptr);
    // Waits well beyond the length of a change, in case a hook were to run late.
    runSeconds(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(base->getHistory(), c.shown);
    EXPECT_FALSE(logLines().empty());
}

// Back needs an entry below the top one. With {1, 2}, the number 2 is the top itself and 5 is not
// in the history, so both are refused. Back by one needs two entries, and Reset to the oldest and
// Replace need at least one.
INSTANTIATE_TEST_SUITE_P(
    Limits, SceneBaseHistoryLimitTest,
    testing::Values(BrokenLimitCase{"BackOneWithOneEntry", {1}, QueueFlag::Back, 0},
                    BrokenLimitCase{"BackToNumberNotBelowTop", {1, 2}, QueueFlag::Back, 2},
                    BrokenLimitCase{"BackToMissingNumber", {1, 2}, QueueFlag::Back, 5},
                    BrokenLimitCase{"ResetToOldestOfNothing", {}, QueueFlag::Reset, 0},
                    BrokenLimitCase{"ReplaceOnNothing", {}, QueueFlag::Replace, 3}),
    [](const testing::TestParamInfo<BrokenLimitCase>& info) { return info.param.name; });

TEST_F(SceneBaseChangeTest, SecondRequestDuringAChangeIsDropped) {
    change(QueueFlag::Push, 1);
    base->changeLocalScene(QueueFlag::Push, 2);
    base->changeLocalScene(QueueFlag::Reset, 3);
    // The third request comes a few frames in, so the test covers both a change that has just been
    // asked for and one already under way.
    runFrames(5);
    base->changeLocalScene(QueueFlag::Replace, 4);
    finishChange();
    runSeconds(1);
    EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(base->getLocalSceneNumber(), 2);
}

TEST_F(SceneBaseChangeTest, LeaveStopsAfterDestroyWithTheFlagSetAndTheCurtainKept) {
    change(QueueFlag::Push, 1);
    journal.clear();
    base->changeLocalScene(QueueFlag::Leave, 2);
    runSeconds(2);
    // Leave ends after the teardown and makes no sub-screen 2. The flag and the black curtain
    // stay, which keeps further changes out, and the history and the current number still name 1.
    EXPECT_EQ(journal, (Lines{"1 afterFunc 4", "1 afterLoad 4", "1 destroy 4"}));
    EXPECT_TRUE(base->getChangingSceneFlag());
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(curtain()->getOpacity(), 255);
    EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{1}));
    EXPECT_EQ(base->getLocalSceneNumber(), 1);
}

TEST_F(SceneBaseChangeTest, LeaveWithoutASubScreenIsAnOrdinaryChangeKeepingTheHistory) {
    change(QueueFlag::Leave, 2);
    EXPECT_EQ(journal, (Lines{"2 made", "2 beforeLoad", "2 initScene", "2 beforeFunc"}));
    // The history stays empty although 2 is shown, so after Leave the current number and the last
    // entry need not agree.
    EXPECT_TRUE(base->getHistory().empty());
    EXPECT_EQ(base->getLocalSceneNumber(), 2);
}

TEST_F(SceneBaseChangeTest, HeldHooksHoldTheChangeUntilTheirContinuation) {
    // The script holds back the hook's continuation, so the change stops there until the test
    // calls it.
    base->scripts[1].holdAfterLoad = true;
    base->scripts[2].beforeLoad = SubScreenScript::BeforeLoad::Hold;
    change(QueueFlag::Push, 1);
    RecordingSubScreen* first = current();
    journal.clear();

    base->changeLocalScene(QueueFlag::Push, 2);
    // Two seconds are far longer than both fades, so a change that did not wait would have
    // finished by now.
    runSeconds(2);
    EXPECT_EQ(journal, (Lines{"1 afterFunc 0", "1 afterLoad 0"}));
    first->heldAfterLoad();
    // Calling the continuation runs destroy at once, without waiting for another frame.
    EXPECT_EQ(journal.back(), "1 destroy 0");
    runSeconds(2);
    EXPECT_EQ(journal.back(), "2 beforeLoad");
    EXPECT_TRUE(base->getChangingSceneFlag());

    // Passing false lets the change go on, and sub-screen 2 is shown as usual.
    current()->heldBeforeLoad(false);
    finishChange();
    EXPECT_EQ(journal.back(), "2 beforeFunc");
}

TEST_F(SceneBaseChangeTest, GoBackFromBeforeLoadReturnsToThePreviousEntry) {
    change(QueueFlag::Push, 1);
    base->scripts[2].beforeLoad = SubScreenScript::BeforeLoad::GoBack;
    journal.clear();
    base->changeLocalScene(QueueFlag::Push, 2);
    // The journal was emptied and the change logs nothing before its first frame.
    runUntilJournalEndsWith("2 beforeLoad");
    EXPECT_EQ(curtain()->getOpacity(), 255);
    // The change back starts by itself, with no call from the test.
    runFrames(2);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_LT(curtain()->getOpacity(), 255) << "the change back fades in a curtain of its own";
    finishChange();
    // Sub-screen 2 is made but does not reach initScene. It still gets the full teardown, with
    // flag 1 for Back, before 1 is made anew.
    EXPECT_EQ(journal, (Lines{"1 afterFunc 0", "1 afterLoad 0", "1 destroy 0", "2 made",
                              "2 beforeLoad", "2 afterFunc 1", "2 afterLoad 1", "2 destroy 1",
                              "1 made", "1 beforeLoad", "1 initScene", "1 beforeFunc"}));
    // Push had made the history {1, 2}, and going back removes 2 again.
    EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{1}));
    EXPECT_EQ(base->getLocalSceneNumber(), 1);
    EXPECT_EQ(curtain(), nullptr);
}

// A sub-screen that asks to go back when the history holds nothing before it is shown as a
// plain change shows it, with a log line, instead of being left current half made.
TEST_F(SceneBaseChangeTest, GoBackWithNothingToGoBackToShowsTheSubScreen) {
    base->scripts[2].beforeLoad = SubScreenScript::BeforeLoad::GoBack;
    const struct {
        const char* name;
        std::vector<int32_t> shownBefore;
        Lines teardown;
    } cases[] = {
        {"FirstChange", {}, {}},
        {"ResetFromALongerHistory", {1, 3}, {"3 afterFunc 2", "3 afterLoad 2", "3 destroy 2"}},
    };
    // The cases run one after the other on the same base. The second therefore starts from the {2}
    // left by the first, becomes {2, 1, 3} through its pushes, and Reset cuts it down to {2}.
    for (const auto& c : cases) {
        for (int32_t number : c.shownBefore)
            change(QueueFlag::Push, number);
        journal.clear();
        // Remembers how many lines the log already had, so that the search below cannot be
        // satisfied by a line from an earlier case.
        const size_t logged = logLines().size();
        base->changeLocalScene(QueueFlag::Reset, 2);
        finishChange();
        Lines expected = c.teardown;
        for (const char* line : {"2 made", "2 beforeLoad", "2 initScene", "2 beforeFunc"})
            expected.push_back(line);
        EXPECT_EQ(journal, expected) << c.name;
        EXPECT_EQ(base->getHistory(), (std::vector<int32_t>{2})) << c.name;
        EXPECT_EQ(base->getLocalSceneNumber(), 2) << c.name;
        EXPECT_FALSE(base->getChangingSceneFlag()) << c.name;
        EXPECT_EQ(curtain(), nullptr) << c.name;
        const Lines lines = logLines();
        EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(logged), lines.end(),
                                [](const std::string& line) {
                                    return line.find("asked to go back on a one-entry history") !=
                                           std::string::npos;
                                }))
            << c.name;
    }
}

TEST_F(SceneBaseChangeTest, UnanimatedOldSubScreenKeepsTheCurtainClearButSwallowsTaps) {
    base->scripts[1].animated = false;
    // Holding afterLoad stops the change in the middle of the teardown, which leaves time to tap
    // while the curtain is up.
    base->scripts[1].holdAfterLoad = true;
    change(QueueFlag::Push, 1);
    int clicks = 0;
    engine::Node* below = buttonBelow(&clicks);

    base->changeLocalScene(QueueFlag::Push, 2);
    runSeconds(1);
    EXPECT_EQ(curtain()->getOpacity(), 0);
    tapNode(below);
    // The curtain blocks touches while it exists, whatever its opacity, so a fully clear one still
    // keeps taps from the button.
    EXPECT_EQ(clicks, 0);

    // Sub-screen 1 is still the current one, because its teardown has not been completed.
    current()->heldAfterLoad();
    finishChange();
    tapNode(below);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneBaseChangeTest, BackKeyReachesTheSubScreenOnlyWhenSettled) {
    change(QueueFlag::Push, 1);
    journal.clear();
    pressBack();
    EXPECT_EQ(journal, (Lines{"1 goBack"}));

    journal.clear();
    pressKey(engine::EventKeyboard::KeyCode::KEY_MENU);
    // A press without a release. The sub-screen must not hear of it, and another key must not
    // reach it either.
    engine::EventKeyboard pressedOnly(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&pressedOnly);
    EXPECT_TRUE(journal.empty());

    // An indicator on screen holds the back key off even though no change is running.
    base->createAndAddIndicator();
    pressBack();
    EXPECT_TRUE(journal.empty());
    base->removeIndicator();

    base->changeLocalScene(QueueFlag::Push, 2);
    pressBack();
    runFrames(3);
    pressBack();
    // The change has put its own hooks in the journal by now, so the test counts the goBack
    // entries instead of expecting an empty journal.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "1 goBack"), 0);
    finishChange();
    journal.clear();
    pressBack();
    EXPECT_EQ(journal, (Lines{"2 goBack"}));
}

TEST_F(SceneBaseChangeTest, BackKeyWithoutASubScreenDoesNothing) {
    pressBack();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneBaseChangeTest, TouchesReachTheCurrentSubScreen) {
    change(QueueFlag::Push, 1);
    journal.clear();
    touchBegan(Vec2(100, 100));
    touchMoved(Vec2(120, 100));
    touchEnded(Vec2(120, 100));
    // The second touch has its own id and ends by being cancelled. The sub-screen hears that as
    // touchEnded, so it needs no separate handling for a cancelled touch.
    touchBegan(Vec2(100, 100), 1);
    touchCancelled(Vec2(100, 100), 1);
    EXPECT_EQ(journal, (Lines{"1 touchBegan", "1 touchMoved", "1 touchEnded", "1 touchBegan",
                              "1 touchEnded"}));
}

TEST_F(SceneBaseChangeTest, UnclaimedTouchHearsNothingMore) {
    change(QueueFlag::Push, 1);
    // The sub-screen still hears the start of the touch, but turning it down there keeps the moves
    // and the end away.
    current()->claimTouches = false;
    journal.clear();
    touchBegan(Vec2(100, 100));
    touchMoved(Vec2(120, 100));
    touchEnded(Vec2(120, 100));
    EXPECT_EQ(journal, (Lines{"1 touchBegan"}));
}

TEST_F(SceneBaseChangeTest, TouchBegunBeforeAnySubScreenIsNotClaimed) {
    touchBegan(Vec2(100, 100));
    change(QueueFlag::Push, 1);
    journal.clear();
    // Whether a touch is claimed is settled when it begins. A sub-screen that appears while the
    // finger is down does not receive the rest of it.
    touchMoved(Vec2(120, 100));
    touchEnded(Vec2(120, 100));
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneBaseChangeTest, ContentRootIs720WideCentredAndCascadesOpacity) {
    EXPECT_EQ(base->getContentRoot(), nullptr);
    base->createAndAddContentRoot();
    engine::Node* root = base->getContentRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), base);
    EXPECT_EQ(root->getContentSize(), engine::Size(720, kDesignHeight));
    // With the anchor at the bottom left, the position is the left edge of the root. A design
    // width of 640, for instance, would put it at -40, so that 40 units stick out on either side.
    EXPECT_EQ(root->getPosition(), Vec2((kDesignWidth - 720) / 2, 0));
    EXPECT_EQ(root->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    engine::Node* child = engine::Node::create();
    root->addChild(child);
    root->setOpacity(51);
    // The child's own opacity is full, so it is drawn at 255 * 51 / 255 = 51.
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
}

TEST_F(SceneBaseChangeTest, NewSceneBaseResetsTheLevelsAndTheWindowQueue) {
    // Takes two levels and queues a window, so that both singletons hold something the new scene
    // base has to clear.
    GZOrderManager::getInstance().pushBack();
    GZOrderManager::getInstance().pushBack();
    base->createAndAddRetryWindow();
    ASSERT_EQ(WindowQueue::getInstance().getWindowCount(), 1);
    runNewSceneBase();
    EXPECT_EQ(WindowQueue::getInstance().getWindowCount(), 0);
    // After the reset the first level handed out is 1001; the two levels taken above would have
    // pushed it higher.
    EXPECT_EQ(GZOrderManager::getInstance().pushBack(), 1001);
}

}  // namespace
}  // namespace scene_base_test
