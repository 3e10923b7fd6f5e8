/*
 * Drives the mission details screen from the player's side: a test loads missions, opens the list,
 * taps a cell and checks the nodes drawn, the requests sent and the player's data. The fake server
 * is shared by all steps, so the answer to get_mission_list is prepared before any step that opens
 * the open list, going back to it included. Requests that are to be held and then succeed or fail
 * are settled with answerPending instead. State numbers in the checks are 4 for the open list and
 * 6 for the details opened from it.
 */
#include <gtest/gtest.h>

#include "GiftMissionScreenTest.h"
#include "app/GameManager.h"
#include "data/MissionData.h"
#include "data/UserData.h"
#include "menu/chara_view/MenuCharaSprite.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using Json = json11::Json;

class MenuState_Home_Mission_DetailsTest : public GiftMissionScreenTest {
protected:
    // Opens open mission position from the open list, as the player does.
    void openMission(int position) {
        // The list asks for get_mission_list as it opens, so its answer has to be ready before the
        // push. The ASSERT lines below leave only this helper when they fail; the calling test
        // goes on with its next line.
        server->answer("get_mission_list", success());
        push(MenuState::Home_Mission);
        ASSERT_NE(cell(position), nullptr);
        tapNode(cell(position));
        finishChange();
        ASSERT_EQ(currentNumber(), 6);
    }
    // Goes straight to the received details by setting the selected index first, without passing
    // through a list, so no server answer is needed. The position counts within the received
    // missions, not the open ones.
    void openReceivedMission(int position) {
        menu->setSelectedItemIndex(position);
        push(MenuState::Home_Mission_Details_Achieved);
    }
    // The details holder: the contents node's one child beside the title bar.
    engine::Node* holder() const {
        for (engine::Node* child : contents()->getChildren()) {
            if (child->getTag() != MenuScene::kTitleBarTag)
                return child;
        }
        // Marks the test as failed but does not stop it. Returning the contents node keeps callers
        // that use the result at once from working on a null pointer.
        ADD_FAILURE() << "no details holder";
        return contents();
    }
    engine::Node* receiveButton() const { return findNode("報酬を受け取る", contents()); }
    // Keeps the order in which the player's data holds the missions, so a comparison checks the
    // sorting as well as which missions are there.
    std::vector<int> openIDs() const {
        std::vector<int> ids;
        const UserData& user = UserData::getInstance();
        for (int i = 0; i < user.getMission1Count(); ++i)
            ids.push_back(user.getMission1(i)->getID());
        return ids;
    }
    // The same for the second mission list, which holds the received ones.
    std::vector<int> receivedIDs() const {
        std::vector<int> ids;
        const UserData& user = UserData::getInstance();
        for (int i = 0; i < user.getMission2Count(); ++i)
            ids.push_back(user.getMission2(i)->getID());
        return ids;
    }
};

TEST_F(MenuState_Home_Mission_DetailsTest, ShowsTitleDescriptionAndTheRewardPictureWithoutAmount) {
    // Each case gives the reward's type and count and what may be drawn for it. Type 1 is a
    // character and shows an icon node instead of a picture; type 9 shows neither.
    struct Case {
        int itemType;
        int itemCount;
        std::vector<std::string> pictures;
        bool charaIcon;
    };
    const Case cases[] = {{2, 50, {"mui010404_03.png"}, false},
                          {3, 300, {"mui010404_04.png"}, false},
                          {1, 1, {}, true},
                          {9, 5, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        loadMissions({mission(1, 501, 1, c.itemType, c.itemCount)});
        openMission(0);
        EXPECT_NE(findNodeByText("クエストを3回クリア", holder()), nullptr);
        EXPECT_NE(findNodeByText("どのクエストでも\n3回クリアしよう", holder()), nullptr);
        EXPECT_EQ(picturesIn(holder()), c.pictures);
        // The character icon is recognised by its class, because the case for type 1 expects no
        // entry from picturesIn.
        bool icon = false;
        for (engine::Node* child : holder()->getChildren())
            icon = icon || dynamic_cast<MenuCharaSprite*>(child) != nullptr;
        EXPECT_EQ(icon, c.charaIcon);
        // Both units are tried with the case's own count, so type 2 with 50 must show neither
        // "50ジェム" nor "50コイン".
        EXPECT_EQ(findNodeByText(std::to_string(c.itemCount) + "ジェム", holder()), nullptr);
        EXPECT_EQ(findNodeByText(std::to_string(c.itemCount) + "コイン", holder()), nullptr);
        // Leaves the details before the next case loads other missions and opens the list anew.
        change(MenuStateHistory::Reset, MenuState::None);
    }
}

TEST_F(MenuState_Home_Mission_DetailsTest, ReceiveButtonOnlyOnAnAchievedOpenMission) {
    // The third argument is the mission's state: 2 is achieved and open, 1 is not yet achieved, 3
    // is already received. So 501 and 502 fill open cells 0 and 1, while 503 is entry 0 of the
    // received missions.
    loadMissions({mission(1, 501, 2, 2, 50), mission(2, 502, 1, 2, 50), mission(3, 503, 3, 2, 50)});
    openMission(0);
    EXPECT_NE(receiveButton(), nullptr);
    // The window and the button below it lie in the area under the title bar.
    const float barBottom =
        contents()->getChildByTag(MenuScene::kTitleBarTag)->getBoundingBox().getMinY();
    // A bounding box is given in the parent's coordinates, so the holder's Y is added before
    // comparing with the title bar, which sits directly in the contents.
    const engine::Rect button = receiveButton()->getBoundingBox();
    EXPECT_LT(holder()->getPositionY() + button.getMaxY(), barBottom);
    EXPECT_GT(holder()->getPositionY(), -contents()->getContentSize().height);
    // Going back opens the list again, which sends a second get_mission_list.
    server->answer("get_mission_list", success());
    change(MenuStateHistory::Back, MenuState::None);

    // Cell 1 is mission 502, open but not achieved: it may show neither the button nor the
    // received note.
    tapNode(cell(1));
    finishChange();
    EXPECT_EQ(receiveButton(), nullptr);
    EXPECT_EQ(findNodeByText("受け取り済みです", contents()), nullptr);

    // The received screen: its note, never a button.
    change(MenuStateHistory::Reset, MenuState::None);
    openReceivedMission(0);
    EXPECT_NE(findNodeByText("ガチャを引こう", contents()), nullptr);
    EXPECT_NE(findNodeByText("受け取り済みです", contents()), nullptr);
    EXPECT_EQ(receiveButton(), nullptr);
    EXPECT_EQ(picturesIn(holder()), std::vector<std::string>{"mui010404_03.png"});
}

TEST_F(MenuState_Home_Mission_DetailsTest, ReceiveSendsTheEntryMovesItToReceivedAndGoesBack) {
    loadMissions(
        {mission(70, 501, 2, 2, 50), mission(71, 502, 2, 3, 300), mission(72, 503, 1, 2, 5)});
    // Position 1 is mission 71. The request must name that ID alone, although mission 70 is
    // achieved too.
    openMission(1);
    ASSERT_TRUE(tapNamed("報酬を受け取る"));
    EXPECT_EQ(server->lastReceived().apiName, "receive_mission");
    EXPECT_EQ(server->lastReceived().data().dump(), R"({"mission_info": {"id": [71]}})");

    // The answer brings an achieved mission that sorts first: mission 71 moves down a place.
    server->answer("get_mission_list", success());
    answerPending(success(
        {{"mission_info", Json::object{{"data", Json::array{mission(60, 504, 2, 2, 10)}}}}}));
    // The answer holds only mission 60, yet 70 and 72 stay: the new entry is merged into the open
    // missions and does not replace them. Only 71 leaves, and it turns up in the received list
    // with its type changed from 2 to 3.
    EXPECT_EQ(openIDs(), (std::vector<int>{60, 70, 72}));
    EXPECT_EQ(receivedIDs(), std::vector<int>{71});
    EXPECT_EQ(UserData::getInstance().getMission2(0)->getType(), 3);
    // The move must also reach the saved data, not just the lists in memory.
    EXPECT_NE(stored("Mission_info").find("\"id\": 71"), std::string::npos);
    EXPECT_EQ(soundCount("mn_m05"), 1);
    EXPECT_EQ(shownWindow(), nullptr);

    finishChange();
    // No tap leads back here. The wait needs both conditions, since the state number alone does
    // not show that the scene change has ended.
    runUntil([this] { return !menu->getChangingSceneFlag() && currentNumber() == 4; },
             "the open list");
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));
    // The first list request comes from openMission, the last from the automatic return.
    EXPECT_EQ(
        server->receivedNames(),
        (std::vector<std::string>{"get_mission_list", "receive_mission", "get_mission_list"}));
    EXPECT_EQ(menu->getIndicatorCount(), 0);

    ASSERT_TRUE(tapNamed("受取済へ"));
    finishChange();
    // Mission 71 heads the received list. For its reward of type 3 the list cell uses
    // mui010404_02.png, where the details screen uses mui010404_04.png.
    EXPECT_EQ(textsUnder(cell(0)).front(), "フレンドを作ろう");
    EXPECT_EQ(picturesIn(cell(0)).front(), "mui010404_02.png");
}

TEST_F(MenuState_Home_Mission_DetailsTest, CharacterRewardNeedsRoomInTheBox) {
    // The two sides of the limit: with 99 characters one more fits and the request goes out; with
    // 100 the window appears and nothing is sent.
    for (int own : {99, 100}) {
        SCOPED_TRACE(own);
        fillBox(own);
        loadMissions({mission(80, 501, 2, 1, 1)});
        openMission(0);
        // Counted after the list has opened, so its own request is not taken for the receive.
        const size_t sent = server->received().size();
        ASSERT_TRUE(tapNamed("報酬を受け取る"));
        runFrames(1);
        const bool room = own < 100;
        EXPECT_EQ(server->received().size(), sent + (room ? 1 : 0));
        EXPECT_EQ(menu->getChildByName("box_max_window") != nullptr, !room);
        if (room) {
            server->answer("get_mission_list", success());
            answerPending(success());
        } else {
            // The full box leaves its window up, so this branch taps beside it and lets half a
            // second pass before the shared change below.
            tap(engine::Vec2(10, 10));
            runSeconds(0.5f);
        }
        finishChange();
        change(MenuStateHistory::Reset, MenuState::None);
    }
}

TEST_F(MenuState_Home_Mission_DetailsTest, FailedReceiveRetriesAndItsNoGoesBackWithTheMissionKept) {
    loadMissions({mission(90, 501, 2, 2, 50)});
    openMission(0);
    ASSERT_TRUE(tapNamed("報酬を受け取る"));
    answerPending(failure());
    // Retry button 0 sends the same request again; button 1, used after the second failure, gives
    // up and returns to the list.
    ASSERT_TRUE(tapRetryButton(0));
    runFrames(1);
    EXPECT_EQ(server->lastReceived().apiName, "receive_mission");
    answerPending(failure());
    // Giving up reopens the list, so its answer is prepared before the tap.
    server->answer("get_mission_list", success());
    ASSERT_TRUE(tapRetryButton(1));
    runUntil([this] { return !menu->getChangingSceneFlag() && currentNumber() == 4; },
             "the open list");
    EXPECT_EQ(history(), (std::vector<int>{1, 4}));
    // After two failures the mission must still be open and the received list empty: nothing moves
    // until the server has confirmed it.
    EXPECT_EQ(openIDs(), std::vector<int>{90});
    EXPECT_TRUE(receivedIDs().empty());
    EXPECT_EQ(menu->getIndicatorCount(), 0);
}

}  // namespace
}  // namespace menu_scene_test
