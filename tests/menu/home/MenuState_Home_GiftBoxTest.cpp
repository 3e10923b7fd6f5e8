/*
 * Drives the gift list through a running menu scene and judges it from outside: by nodes under the
 * contents, window texts, sounds, state history and requests that reach the fake server. Gifts
 * must be loaded before the screen is pushed, since the cells are built from the list as it stands
 * then. In the history 1 is home, 2 this list and 3 a gift's details. Requests stay pending until
 * a test answers them, so the state between sending and answering can be checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GiftMissionScreenTest.h"
#include "app/GameManager.h"
#include "data/GiftData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyScrollView.h"
#include "ui/WindowQueue.h"

namespace menu_scene_test {
namespace {

using Json = json11::Json;

// Adds lookups for this screen to the shared fixture, which brings the scene, the clock, the
// server and the gift builder. From the cases below, the builder's arguments are ID, type, read,
// protected, seconds left and count.
class MenuState_Home_GiftBoxTest : public GiftMissionScreenTest {
protected:
    // The cell's deadline label: its last label child.
    static engine::Label* deadlineOf(const engine::Node* cell) {
        // Each label found overwrites the one before, so the title, which comes earlier, loses to
        // the deadline. Children of other kinds are skipped, and a cell with no label at all gives
        // null.
        engine::Label* last = nullptr;
        for (engine::Node* child : cell->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                last = label;
        }
        return last;
    }
    MenuStandardButton* bulkDeleteButton() const {
        // Looked up afresh on each call and null when the screen has no such button, as with an
        // empty box, so a test asserts on it before reading its colour.
        return findNode<MenuStandardButton>("一括削除", contents());
    }
};

TEST_F(MenuState_Home_GiftBoxTest, EmptyBoxShowsOnlyTheNoticeWhoseOkGoesBack) {
    loadGifts({});
    push(MenuState::Home_GiftBox);
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Sub);
    EXPECT_EQ(shownWindowTexts(), std::vector<std::string>({"メッセージはありません", "OK"}));
    // One disabler is held while the notice is up. It has to be gone again after OK, or home would
    // stay blocked.
    EXPECT_EQ(menu->getDisablerCount(), 1);
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(bulkDeleteButton(), nullptr);
    EXPECT_EQ(findNodeByText("表示数 0 / 最大数 150"), nullptr);

    ASSERT_TRUE(tapWindowButton("OK"));
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
    EXPECT_EQ(menu->getDisablerCount(), 0);
}

TEST_F(MenuState_Home_GiftBoxTest, EmptyBoxNoticeClosedWhileTheScreenStillEntersGoesBackAfterIt) {
    loadGifts({});
    menu->changeState(MenuStateHistory::Push, MenuState::Home_GiftBox);
    // The plain state change is used here because the screen must be caught halfway: the wait ends
    // as soon as the notice takes touches, while the change is still running.
    ASSERT_TRUE(runUntil([] { return WindowQueue::getInstance().isCurrentWindowTouchable(); },
                         "the notice"));
    // Without this check the test could pass with the screen already settled, and would then prove
    // nothing about closing the notice early.
    ASSERT_TRUE(menu->getChangingSceneFlag());
    ASSERT_TRUE(tapWindowButton("OK"));
    // Both conditions are needed: the history may already read home while the change that leads
    // there is still running.
    runUntil([this] { return history() == std::vector<int>{1} && !menu->getChangingSceneFlag(); },
             "the way back home");
}

TEST_F(MenuState_Home_GiftBoxTest, CellsShowTitleMarksTypeIconAndDeadline) {
    // The six gifts cover types 0 to 5, the mixes of read and protected, and a deadline in each
    // unit from seconds to months. Gift 11 gives no deadline and gets the builder's default, which
    // shows as 3 days.
    loadGifts({gift(16, 2, false, false, 3 * 86400), gift(15, 3, true, false, 5 * 3600),
               gift(14, 1, true, true, 40 * 86400), gift(13, 0, false, false, 90),
               gift(12, 5, true, false, 30), gift(11, 4, false, false)});
    push(MenuState::Home_GiftBox);
    ASSERT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    struct Expected {
        std::string title;
        engine::Color3B colour;
        std::vector<std::string> pictures;
        std::string time;
    };
    // A cell's tint tells its state: white is unread, 140 grey is read. An expired cell takes a
    // darker 127, so the two greys must not be mixed up.
    const engine::Color3B white = engine::Color3B::WHITE;
    const engine::Color3B read(140, 140, 140);
    // Pictures are listed in drawing order: new mark or protect mark first, type icon last, and no
    // icon for types 0, 4 and 5. The time uses one unit, rounded down: 90 seconds give 1 minute,
    // 40 days give 1 month.
    const Expected expected[] = {
        {"ギフト16", white, {"mui000101_13.png", "mui000201_03.png"}, "3日後まで"},
        {"ギフト15", read, {"mui000201_02.png"}, "5時間後まで"},
        {"ギフト14", read, {"mui010402_02.png", "mui010402_03.png"}, "1ヶ月後まで"},
        {"ギフト13", white, {"mui000101_13.png"}, "1分後まで"},
        {"ギフト12", read, {}, "30秒後まで"},
        {"ギフト11", white, {"mui000101_13.png"}, "3日後まで"},
    };
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE("cell " + std::to_string(index));
        engine::Node* frame = cell(index);
        EXPECT_EQ(frame->getContentSize(), engine::Size(560, 104));
        EXPECT_EQ(textsUnder(frame).front(), expected[index].title);
        EXPECT_EQ(frame->getColor(), expected[index].colour);
        EXPECT_EQ(picturesIn(frame), expected[index].pictures);
        EXPECT_EQ(textOf(deadlineOf(frame)), "受け取りおよび表示は" + expected[index].time);
    }
    // One pitch of 120 between slots.
    EXPECT_EQ(cell(0)->getPositionY() - cell(1)->getPositionY(), 120);

    // The new mark blinks between 50 and 255, 2/3 s each way.
    engine::Node* mark = cell(0)->getChildren().at(1);
    // The extremes start at the opposite ends so that the first sampled frame replaces them.
    int lowest = 255;
    int highest = 0;
    // At 60 frames a second, 80 frames last 4/3 s, one full way down and up, so both ends are met
    // wherever the blink starts.
    for (int frame = 0; frame < 80; ++frame) {
        runFrames(1);
        lowest = std::min<int>(lowest, mark->getOpacity());
        highest = std::max<int>(highest, mark->getOpacity());
    }
    // The opacity moves 205 in about 40 frames, roughly 5 a frame, so a sample can miss the true
    // end by 2 or 3. The tolerance of 4 covers that.
    EXPECT_NEAR(lowest, 50, 4);
    EXPECT_NEAR(highest, 255, 4);

    // The note closes the list: untagged, taller than a gift slot.
    engine::Node* note = findNode("alertWindow", list());
    ASSERT_NE(note, nullptr);
    // Gift cells carry their list position as tag, from 0 up. With -1 the note can't be taken for
    // a gift.
    EXPECT_EQ(note->getTag(), -1);
    EXPECT_EQ(note->getContentSize(), engine::Size(560, 184));
    EXPECT_EQ(cell(5)->getPositionY() - note->getPositionY(), 120);
    EXPECT_NE(findNodeByText("※ご注意", note), nullptr);
}

TEST_F(MenuState_Home_GiftBoxTest, CountPanelWidensAboveNineGifts) {
    // 9 and 10 are the two sides of the step: the second digit widens the panel from 270 to 296,
    // while its right edge stays put.
    for (int count : {9, 10}) {
        SCOPED_TRACE(count);
        Json::array gifts;
        for (int id = 1; id <= count; ++id)
            gifts.push_back(gift(id, 2, true, false));
        loadGifts(gifts);
        push(MenuState::Home_GiftBox);
        engine::Node* label =
            findNodeByText("表示数 " + std::to_string(count) + " / 最大数 150", contents());
        ASSERT_NE(label, nullptr);
        const engine::Node* panel = label->getParent();
        EXPECT_EQ(panel->getContentSize(), engine::Size(count > 9 ? 296 : 270, 52));
        // Bottom-right at 50 from the right edge, 13 above the bottom.
        EXPECT_EQ(panel->getBoundingBox().getMaxX(), 670);
        // The contents' origin is at the top and y falls downwards, so the bottom edge lies at
        // minus the height and 13 is added to it.
        EXPECT_EQ(panel->getBoundingBox().getMinY(), 13 - contents()->getContentSize().height);
        // Goes back home so that the next round pushes the list from the same place and builds it
        // from the new gifts.
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuState_Home_GiftBoxTest, BulkDeleteIsGreyAndOnlyRefusesWhenNothingIsRemovable) {
    // A gift can be bulk deleted when it is read and not protected. Gifts 3 and 1 are unread and
    // gift 2 is read but protected, so none qualifies.
    loadGifts({gift(3, 2, false, false), gift(2, 2, true, true), gift(1, 0, false, false)});
    push(MenuState::Home_GiftBox);
    MenuStandardButton* button = bulkDeleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getColor(), engine::Color3B(127, 127, 127));
    EXPECT_EQ(button->getContentSize(), engine::Size(140, 60));
    EXPECT_EQ(button->getPosition(), engine::Vec2(590, -38));
    // The grey button still takes the tap. It answers with the refusal sound, and neither a
    // confirmation nor a request follows.
    ASSERT_TRUE(tapVisible(button));
    runFrames(2);
    EXPECT_EQ(soundCount("mn_m03"), 1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(server->received().empty());
}

TEST_F(MenuState_Home_GiftBoxTest, DeadlinePassingWhileOpenGreysTheCellAndRefusesTheTap) {
    // Gift 2 has 3 seconds left and the test runs 4, which crosses its deadline with the list
    // open. Gift 1 keeps the default deadline.
    loadGifts({gift(2, 2, false, false, 3), gift(1, 3, true, false)});
    push(MenuState::Home_GiftBox);
    engine::Label* deadline = deadlineOf(cell(0));
    // Just the unit is checked, as the seconds shown depend on how long the screen took to open.
    EXPECT_NE(textOf(deadline).find("秒後まで"), std::string::npos);

    runSeconds(4);
    EXPECT_EQ(textOf(deadline), "受け取り及び表示期限を過ぎました");
    EXPECT_EQ(deadline->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(cell(0)->getColor(), engine::Color3B(127, 127, 127));
    // The label's running action is what keeps its text up to date. It ends with the deadline,
    // after which the text no longer changes.
    EXPECT_EQ(deadline->getNumberOfRunningActions(), 0);
    // The other cell runs on.
    EXPECT_EQ(deadlineOf(cell(1))->getNumberOfRunningActions(), 1);

    // An expired gift is refused like the grey button: same sound, and the history stays on the
    // list.
    tapNode(cell(0));
    runFrames(2);
    EXPECT_EQ(soundCount("mn_m03"), 1);
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));
}

TEST_F(MenuState_Home_GiftBoxTest, GiftExpiredWhileAwayShowsExpiredOnTheCellsFirstFrame) {
    loadGifts({gift(1, 2, false, false, 3600)});
    push(MenuState::Home_GiftBox);
    // Two hours pass at once against a deadline of one. A single frame must be enough to show it,
    // without counting through the time between.
    jumpClock(7200);
    runFrames(1);
    EXPECT_EQ(textOf(deadlineOf(cell(0))), "受け取り及び表示期限を過ぎました");
    EXPECT_EQ(cell(0)->getColor(), engine::Color3B(127, 127, 127));
}

TEST_F(MenuState_Home_GiftBoxTest, TapOpensTheGiftByPositionAndNothingElseOpensIt) {
    loadGifts({gift(3, 2, false, false), gift(2, 0, true, false), gift(1, 3, true, true)});
    push(MenuState::Home_GiftBox);

    // A touch that begins on a cell and ends beside it opens nothing; nor does the note.
    const engine::Vec2 start = centreOf(cell(0));
    touchBegan(start);
    // The cell is 560 wide, so its edge is 280 from the centre and an end point 400 to the right
    // lies clearly outside it.
    touchEnded(engine::Vec2(start.x + 400, start.y));
    tapNode(findNode("alertWindow", list()));
    runFrames(2);
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));

    tapNode(cell(1));
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 2, 3}));
    // The selection is the position in the list, not the gift's ID, which is 2 here.
    EXPECT_EQ(menu->getSelectedItemIndex(), 1);
    // A single opening sound also shows that the abandoned touch and the tap on the note made
    // none.
    EXPECT_EQ(soundCount("mn_m00"), 1);

    // Back to the list, and from it back home with the device key.
    pressBack();
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));
    pressBack();
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
}

TEST_F(MenuState_Home_GiftBoxTest, BulkDeleteSendsTheRemovableIdsAndRemovesExactlyThose) {
    // Gifts 15 and 12 are read and unprotected, hence the count of 2 in the question. Gift 14 is
    // held back by its protection, gift 13 by being unread.
    loadGifts({gift(15, 2, true, false), gift(14, 2, true, true), gift(13, 3, false, false),
               gift(12, 0, true, false)});
    push(MenuState::Home_GiftBox);
    ASSERT_TRUE(tapNamed("一括削除"));
    EXPECT_EQ(shownWindowTexts(),
              std::vector<std::string>({"一括削除の確認", "2件を削除します", "はい", "いいえ"}));
    EXPECT_EQ(menu->getDisablerCount(), 1);

    ASSERT_TRUE(tapWindowButton("いいえ"));
    EXPECT_EQ(menu->getDisablerCount(), 0);
    EXPECT_TRUE(server->received().empty());

    ASSERT_TRUE(tapNamed("一括削除"));
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_EQ(server->receivedNames(), std::vector<std::string>{"remove_gift"});
    // The IDs are fixed at this moment and in list order. What is removed later has to follow
    // them, not a new look at the flags.
    EXPECT_EQ(server->lastReceived().data().dump(), R"({"gift_ids": [15, 12]})");

    // The answer makes gift 13 removable and brings a new read gift: neither is deleted.
    Json::object touched = gift(13, 3, true, false).object_items();
    answerPending(success({{"gift_info", Json::object{{"data", Json::array{
                                                                   touched,
                                                                   gift(16, 2, true, false),
                                                               }}}}}));
    // Both changed gifts now meet the rule for removal. Picking by flags after the answer would
    // leave 14 alone; picking by the sent IDs leaves 16, 14 and 13.
    EXPECT_EQ(giftIDs(), (std::vector<int>{16, 14, 13}));
    // The stored copy is checked as well, so that the deleted gifts don't return when the list is
    // next loaded.
    EXPECT_EQ(storedGiftIDs(), (std::vector<int>{16, 14, 13}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // The old cells animate out while the list is rebuilt.
    finishChange();
    EXPECT_EQ(history(), (std::vector<int>{1, 2}));
    // Tags are numbered anew from 0, so a tap on a rebuilt cell opens the gift now at that
    // position.
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2}));
    EXPECT_NE(findNodeByText("表示数 3 / 最大数 150", contents()), nullptr);
}

TEST_F(MenuState_Home_GiftBoxTest, FailedBulkDeleteRetriesAndItsNoGoesHomeWithTheListKept) {
    loadGifts({gift(2, 2, true, false), gift(1, 2, true, false)});
    push(MenuState::Home_GiftBox);
    ASSERT_TRUE(tapNamed("一括削除"));
    ASSERT_TRUE(tapWindowButton("はい"));
    answerPending(failure());
    // In the retry window button 0 sends the same request again and button 1 gives up.
    ASSERT_TRUE(tapRetryButton(0));
    runFrames(1);
    EXPECT_EQ(server->receivedNames(), (std::vector<std::string>{"remove_gift", "remove_gift"}));
    answerPending(failure());
    ASSERT_TRUE(tapRetryButton(1));
    finishChange();
    EXPECT_EQ(history(), std::vector<int>{1});
    // Nothing is removed ahead of a successful answer, so giving up leaves both gifts in place.
    EXPECT_EQ(giftIDs(), (std::vector<int>{2, 1}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

TEST_F(MenuState_Home_GiftBoxTest, BulkDeleteBodyPatternFromTheTextTableCannotBreakTheMessage) {
    writeMaster("localize_ja.txt",
                "\"menu/home/receiving_box/bulk_delete/body\" = \"%s件\";\n"
                "\"menu/home/receiving_box/bulk_delete\" = \"一括削除\";\n");
    // The table is read again before the screen opens, so its texts come from the file just
    // written.
    vlt::LocalizeString::getInstance()->load();
    loadGifts({gift(1, 2, true, false)});
    push(MenuState::Home_GiftBox);
    ASSERT_TRUE(tapNamed("一括削除"));
    const std::vector<std::string> texts = shownWindowTexts();
    ASSERT_GE(texts.size(), 2u);
    // The count is a number and the pattern asks for a string. The pattern is shown as it stands
    // instead of being filled in.
    EXPECT_EQ(texts[1], "%s件");
}

}  // namespace
}  // namespace menu_scene_test
