/*
 * Drives the character details pages in a running menu scene: a test opens a page over the box,
 * reads the title bar and the lock picture, touches the lock, and plays the server's answers. The
 * lock pages share one flow, in which a touch flips the box character's flag and sends it at once,
 * but they differ in the waiting: the team page queues further toggles, while the box page and
 * page 51 put a cover over the menu until the answer comes. Tests that loop over pages keep one
 * scene throughout, so the state a case leaves behind reaches the next one, and most go back to
 * the box in between.
 */
#include <gtest/gtest.h>

#include "CharaPagesTest.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/team/MenuCharaDetailsFamily.h"
#include "menu/team/MenuCharaProtectLock.h"
#include "menu/team/MenuCharaTitleDecoration.h"

#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

namespace lock = MenuCharaProtectLock;
namespace decoration = MenuCharaTitleDecoration;

constexpr MenuState kTeamDetails = MenuState::Chara_TeamEdit_CharaDetails;
constexpr MenuState kBoxDetails = MenuState::Chara_Box_CharaDetails;
constexpr MenuState kBoxDetailsPlain = MenuState::Chara_Common_CharaDetails;
constexpr MenuState kByCharaID = MenuState::Chara_Common_CharaDetailsByCharaID;
constexpr MenuState kWithLevel = MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel;
constexpr MenuState kWithLock = MenuState::Chara_Common_CharaDetailsByCharaID_WithLock;

class CharaDetailsWithLockTest : public CharaPagesTest {
protected:
    // Opens page for the box position; the chara-ID pages for chara ID 103 at level 5, and
    // page 51 with the lock of the box character at position.
    void openDetails(MenuState page, int position) {
        // The three selections are set whatever the page, so that one helper serves them all, and
        // before openPage, because the page is entered inside that call.
        menu->setSelectedCharaID(103);
        menu->setSelectedCharaLv(5);
        menu->setSelectedDetailsCharaIndex(position);
        openPage(page, position);
    }
    // Built for comparison with a whole request body, so an extra field or a second character
    // fails the test as surely as a wrong flag. The ID is the unique ID, which is the box position
    // plus one.
    static json11::Json bodyFor(int uniqueID, bool locked) {
        return json11::Json::object{{"chara_info", json11::Json::array{json11::Json::object{
                                                       {"id", uniqueID}, {"protect", locked}}}}};
    }
    int protectRequests() const { return requestsNamed(lock::kApiName); }
    std::string titleText(const char* name) const {
        // An absent title bar and an absent label both read "(none)", so the expectation fails
        // with a readable text instead of a crash.
        engine::Node* node = titleBar() != nullptr ? titleBar()->getChildByName(name) : nullptr;
        return node != nullptr ? textOf(node) : "(none)";
    }
    int stars() const {
        // Stars are separate children of the title bar, so the count of children showing the star
        // frame is the rarity on show. Unlike titleText, this needs a title bar to be there.
        int count = 0;
        for (engine::Node* child : titleBar()->getChildren())
            count += frameNameOf(child, {decoration::kStarFrame}) == decoration::kStarFrame;
        return count;
    }
    // Works because openPage pushed the page on top of the box. The assertion ends just this
    // helper, not the calling test, which goes on after a failure.
    void backToBox() {
        pressBack();
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Chara_Box);
    }
};

TEST_F(CharaDetailsWithLockTest, EachPageNamesItsCharacterAndOnlyTheLockPagesOfferTheLock) {
    struct Case {
        MenuState page;
        int position;
        const char* number;
        const char* name;
        int stars;
        bool hasLock;
    };
    // Chara 102 is Beta with 4 stars; the chara-ID pages show 103, Alpha with 5.
    const Case cases[] = {
        {kTeamDetails, 1, "NO.102", "Beta", 4, true},
        {kBoxDetails, 1, "NO.102", "Beta", 4, true},
        {kBoxDetailsPlain, 1, "NO.102", "Beta", 4, false},
        {kByCharaID, 1, "NO.103", "Alpha", 5, false},
        {kWithLevel, 1, "NO.103", "Alpha", 5, false},
        {kWithLock, 1, "NO.103", "Alpha", 5, true},
    };
    // Position 1 and chara ID 103 are selected in all cases, so the number on the title tells
    // which of the two the page went by. Page 51 mixes them: it shows 103, yet its lock belongs to
    // box character 102.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        openDetails(c.page, c.position);
        EXPECT_EQ(titleText(decoration::kNumberName), c.number);
        EXPECT_EQ(titleText(decoration::kNameName), c.name);
        EXPECT_EQ(stars(), c.stars);
        EXPECT_EQ(lockPicture() != nullptr, c.hasLock);
        backToBox();
    }
}

TEST_F(CharaDetailsWithLockTest, ALockPageShowsTheLockOfItsBoxCharacter) {
    // Position 1 alone is locked, so a page that ignored the position would fail one of the two
    // openings. On page 51 the shown character is 103 both times, and just the lock changes with
    // the index.
    boxChara(1)->setLockFlag(true);
    for (MenuState page : {kTeamDetails, kBoxDetails, kWithLock}) {
        SCOPED_TRACE(static_cast<int>(page));
        openDetails(page, 1);
        EXPECT_EQ(lockShown(), "locked");
        backToBox();
        openDetails(page, 0);
        EXPECT_EQ(lockShown(), "unlocked");
        backToBox();
    }
}

TEST_F(CharaDetailsWithLockTest, ATouchOnTheLockFlipsItAndSendsItAtOnce) {
    struct Case {
        MenuState page;
        int position;
        bool covers;
    };
    // Each case flips a character of its own, from unlocked to locked; page 51 the box
    // character at the details index, not the shown chara ID.
    const Case cases[] = {{kTeamDetails, 0, false}, {kBoxDetails, 1, true}, {kWithLock, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        openDetails(c.page, c.position);
        // Both counts are taken once the page is open, so the differences below belong to the
        // touch alone.
        const int taps = soundCount("mn_m00");
        const int sent = protectRequests();
        touchLock();
        EXPECT_EQ(soundCount("mn_m00"), taps + 1);
        EXPECT_TRUE(boxChara(c.position)->getLockFlag());
        // Asserted, because the next line reads the last request received. Position 2, for
        // example, must have sent unique ID 3 with protect true.
        ASSERT_EQ(protectRequests(), sent + 1);
        EXPECT_EQ(server->lastReceived().data(), bodyFor(c.position + 1, true));
        // A toggle goes out without the busy indicator; where waiting is enforced, the cover does
        // it. The request made on leaving is the one that shows the indicator.
        EXPECT_FALSE(menu->getIndicatorCount() > 0);
        EXPECT_EQ(covered(), c.covers);
        // The picture pops, then shows the new flag.
        EXPECT_EQ(lockShown(), "unlocked");
        // Eight frames see the pop through: the new frame is on and the scale is back at 1.
        runFrames(8);
        EXPECT_EQ(lockShown(), "locked");
        EXPECT_FLOAT_EQ(lockPicture()->getScale(), 1.0f);

        // The answer takes the cover away and leaves the flag alone, since that was already
        // flipped by the touch.
        answerPending(protectAnswer(0));
        EXPECT_FALSE(covered());
        EXPECT_TRUE(boxChara(c.position)->getLockFlag());
        EXPECT_EQ(menu->getState(), c.page);
        backToBox();
        EXPECT_EQ(protectRequests(), sent + 1) << "leaving sends nothing more";
    }
}

// Fixes the touch area as a square reaching 44 units each way from the corner, edges included: an
// offset of 44 toggles and 45 does not. It is centred on the picture's corner, not on its middle.
TEST_F(CharaDetailsWithLockTest, OnlyTheSquareAroundThePicturesLowerLeftCornerTakesATouch) {
    openDetails(kBoxDetails, 0);
    // The picture's box in the title bar's space; the touch is read in view coordinates.
    const engine::Rect box = lockPicture()->getBoundingBox();
    struct Case {
        const char* name;
        float dx;
        float dy;
        bool toggles;
    };
    const Case cases[] = {
        {"the corner", 0, 0, true},
        {"the square's lower-left edge", -44, -44, true},
        {"the square's far edge", 44, 44, true},
        {"right of the square", 45, 0, false},
        {"left of the square", -45, 0, false},
        {"beyond the square in y", 0, 45, false},
        {"before the square in y", 0, -45, false},
    };
    // Follows what the flag should be across the cases, which share one character: the three hits
    // give true, false, true, and the four misses after them leave it true.
    bool locked = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds of all names are counted, so a miss has to be silent, not merely lack the lock's
        // own sound.
        const int sounds = static_cast<int>(soundsPlayed().size());
        const int sent = protectRequests();
        touchInView(engine::Vec2(box.getMinX() + c.dx, box.getMinY() + c.dy));
        if (c.toggles)
            locked = !locked;
        EXPECT_EQ(boxChara(0)->getLockFlag(), locked);
        EXPECT_EQ(protectRequests(), sent + (c.toggles ? 1 : 0));
        EXPECT_EQ(static_cast<int>(soundsPlayed().size()), sounds + (c.toggles ? 1 : 0));
        if (c.toggles) {
            // This page is covered until its answer arrives; without one here, the next hit would
            // be held back and the expected flag would run ahead of the real one.
            answerPending(protectAnswer(0));
            // The picture pops while it changes; the square follows its box.
            runFrames(8);
        }
    }
}

TEST_F(CharaDetailsWithLockTest, TheCoverHoldsBackAnotherToggleUntilTheAnswer) {
    openDetails(kBoxDetails, 0);
    touchLock();
    // Lets the pop finish first, so that the cover is what stops the second touch.
    runFrames(8);
    touchLock();
    EXPECT_TRUE(boxChara(0)->getLockFlag());
    // The second touch is dropped, not stored: the count stays at 1 and the flag stays true. It is
    // the third touch, after the answer, that unlocks and makes the second request.
    EXPECT_EQ(protectRequests(), 1);
    answerPending(protectAnswer(0));
    touchLock();
    EXPECT_FALSE(boxChara(0)->getLockFlag());
    EXPECT_EQ(protectRequests(), 2);
    EXPECT_FALSE(protectSent(1));
}

TEST_F(CharaDetailsWithLockTest, QuickTogglesOnTheTeamPageQueueOneRequestEachInOrder) {
    openDetails(kTeamDetails, 0);
    // No frames and no answer come between the touches. The flag goes to true and back to false at
    // once, while the second request has to wait for the first one's answer.
    touchLock();
    touchLock();
    EXPECT_FALSE(boxChara(0)->getLockFlag());
    // Only the queue's front is out.
    EXPECT_EQ(protectRequests(), 1);
    answerPending(protectAnswer(0));
    ASSERT_EQ(protectRequests(), 2);
    // Each request carries the flag of its own touch, true and then false. Two requests with the
    // final flag would fail here.
    EXPECT_TRUE(protectSent(0));
    EXPECT_FALSE(protectSent(1));
    answerPending(protectAnswer(0));
    // A few frames give a surplus request or an error window time to appear before their absence
    // is checked.
    runFrames(3);
    EXPECT_EQ(server->pendingCount(), 0u);
    EXPECT_EQ(protectRequests(), 2);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_FALSE(boxChara(0)->getLockFlag());
}

TEST_F(CharaDetailsWithLockTest, ARefusedToggleShowsTheErrorAndKeepsTheFlippedLock) {
    struct Case {
        MenuState page;
        int position;
        bool dims;
        bool covers;
    };
    // A refused flip stays in place, so each case takes another character to start from unlocked.
    const Case cases[] = {
        {kTeamDetails, 0, true, false}, {kBoxDetails, 1, false, true}, {kWithLock, 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        openDetails(c.page, c.position);
        touchLock();
        // The refusal comes as result code 16, and the frames after it let the window open.
        answerPending(protectAnswer(16));
        runFrames(10);
        EXPECT_EQ(shownWindowTexts(),
                  (std::vector<std::string>{"Could not change the lock.", "OK"}));
        EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"OK"});
        // One of the two blocks the page behind the window: the team page, which has no cover,
        // uses the menu's disabler, and the other two keep the cover they already had.
        EXPECT_EQ(menu->getDisablerCount() > 0, c.dims);
        EXPECT_EQ(covered(), c.covers);
        // Nothing is rolled back on a refusal: both the data and the picture keep the flipped
        // state, before and after the window is closed.
        EXPECT_TRUE(boxChara(c.position)->getLockFlag());
        EXPECT_EQ(lockShown(), "locked");

        // OK is the sole button, so there is no retry here, unlike a refusal on leaving. Closing
        // the window also lifts the disabler or the cover.
        ASSERT_TRUE(tapWindowButton("OK"));
        EXPECT_EQ(shownWindow(), nullptr);
        EXPECT_EQ(menu->getDisablerCount(), 0);
        EXPECT_FALSE(covered());
        EXPECT_TRUE(boxChara(c.position)->getLockFlag());
        backToBox();
    }
}

TEST_F(CharaDetailsWithLockTest, TheNextQueuedRequestGoesOutAfterARefusal) {
    openDetails(kTeamDetails, 0);
    touchLock();
    touchLock();
    // The first of two queued requests is refused. The window's button is left untapped, so the
    // second request does not depend on the player closing the error.
    answerPending(protectAnswer(16));
    runFrames(2);
    EXPECT_EQ(protectRequests(), 2);
    EXPECT_FALSE(protectSent(1));
}

TEST_F(CharaDetailsWithLockTest, AnAnswerAfterThePageWasLeftIsStillHandled) {
    openDetails(kBoxDetails, 0);
    touchLock();
    // The cover keeps the page's back button from the finger, not the back key.
    backToBox();
    // The cover belongs to the menu scene rather than to the page, so it outlives the page and is
    // lifted by the late answer.
    EXPECT_TRUE(covered());
    answerPending(protectAnswer(0));
    EXPECT_FALSE(covered());
    EXPECT_TRUE(boxChara(0)->getLockFlag());
}

TEST_F(CharaDetailsWithLockTest, LeavingSendsTheLockOnlyWhenATeamIsMarked) {
    for (MenuState page : {kTeamDetails, kBoxDetails}) {
        SCOPED_TRACE(static_cast<int>(page));
        // Taken anew for each page, since a round makes two requests: it is 0 for the team page
        // and 2 for the box page.
        const int sent = protectRequests();
        openDetails(page, 1);
        backToBox();
        EXPECT_EQ(protectRequests(), sent);

        // Nothing on the page marks a team; a mark made behind its back is sent on leaving,
        // with the lock as it stands, and the change waits for the server.
        openDetails(page, 1);
        // Set directly, not by touch, so that no request goes out yet. The mark below has to
        // follow openDetails, because entering the page clears marks.
        boxChara(1)->setLockFlag(true);
        UserData::getInstance().getTeam(0)->setChangeFlag(true);
        pressBack();
        runUntil([this, sent] { return protectRequests() == sent + 1; }, "the leaving request");
        EXPECT_EQ(server->lastReceived().data(), bodyFor(2, true));
        EXPECT_TRUE(menu->getIndicatorCount() > 0);
        answerPending(protectAnswer(16));
        // A refusal keeps the player on the page. The retry sends the request again, which makes
        // the second one of this round, and acceptance then lets the change go through.
        EXPECT_EQ(menu->getState(), page);
        ASSERT_TRUE(retry());
        EXPECT_EQ(protectRequests(), sent + 2);
        answerPending(protectAnswer(0));
        finishChange();
        EXPECT_EQ(menu->getState(), MenuState::Chara_Box);
        EXPECT_FALSE(menu->getIndicatorCount() > 0);
        // Puts the lock back so that the next page starts from an unlocked character.
        boxChara(1)->setLockFlag(false);
    }
}

TEST_F(CharaDetailsWithLockTest, EveryPageClearsTheTeamMarksAndAllButTheTeamPageTheNewMark) {
    struct Case {
        MenuState page;
        bool clearsNew;
    };
    // Page 51 names a record of its own: the box character of its lock keeps its mark.
    const Case cases[] = {{kTeamDetails, false}, {kBoxDetails, true}, {kBoxDetailsPlain, true},
                          {kByCharaID, false},   {kWithLevel, false}, {kWithLock, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // Both marks are set again in each round, as the page before may have cleared them. The
        // count is taken after that, so a page that clears the new mark must lower it by exactly
        // one.
        boxChara(1)->setIsNew(true);
        UserData::getInstance().getTeam(0)->setChangeFlag(true);
        const int newCount = UserData::getInstance().getNewCharaCount();
        openDetails(c.page, 1);
        EXPECT_FALSE(UserData::getInstance().getTeam(0)->getChangeFlag());
        EXPECT_EQ(boxChara(1)->getIsNew(), !c.clearsNew);
        EXPECT_EQ(UserData::getInstance().getNewCharaCount(), newCount - (c.clearsNew ? 1 : 0));
        backToBox();
        // Entry removed the team mark, so leaving finds nothing to send. The total stays at zero
        // over all six pages.
        EXPECT_EQ(protectRequests(), 0);
    }
}

TEST(CharaDetailsRecordTest, CharaIDPagesBuildTheirRecordAtTheirOwnLevel) {
    struct Case {
        MenuState page;
        int selected;
        int level;
    };
    // 0 stands for exp 0.
    const Case cases[] = {
        {kByCharaID, 7, 0},  {kByCharaID, 0, 0}, {kWithLevel, 7, 7}, {kWithLevel, 0, 1},
        {kWithLevel, -3, 1}, {kWithLock, 7, 7},  {kWithLock, 0, 0},  {kWithLock, -1, 0},
    };
    // Called directly, with no scene. The plain ID page ignores the selection and gives 0; the
    // level page raises anything below 1 to 1, so -3 becomes 1; page 51 takes a positive level as
    // it is and turns -1 into 0.
    for (const Case& c : cases)
        EXPECT_EQ(MenuCharaDetailsFamily::recordLevel(c.page, c.selected), c.level)
            << static_cast<int>(c.page) << " at " << c.selected;
}

// The two teams have IDs 1 and 2, so clearing marks by counting from 0 up to the number of teams
// would reach 0 and 1 and pass over team 2.
TEST_F(CharaDetailsWithLockTest, TheMarkOfTheLastOfTeamsNumberedFromOneIsClearedToo) {
    UserData& user = UserData::getInstance();
    user.initTeamList();
    json11::Json::array teams;
    for (int id : {1, 2})
        teams.push_back(json11::Json::object{{"team_id", id},
                                             {"team_name", "T"},
                                             {"id", json11::Json::array{1, 2, -1, -1, -1, -1, -1, -1, -1}},
                                             {"leader_pos", 0},
                                             {"friend_pos", -1}});
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result",
         json11::Json::object{
             {"team_info", json11::Json::object{{"using_team", 1}, {"data", teams}}}}}});
    for (MenuState page : {kTeamDetails, kBoxDetails, kBoxDetailsPlain, kByCharaID, kWithLevel,
                           kWithLock}) {
        SCOPED_TRACE(static_cast<int>(page));
        // Team 2 is not the one in use, which is team 1, so clearing just the used team's mark
        // would fail too.
        user.getTeam(2)->setChangeFlag(true);
        openDetails(page, 1);
        EXPECT_FALSE(user.getTeam(2)->getChangeFlag());
        backToBox();
        // A mark left on team 2 would also show up here, as a request on leaving.
        EXPECT_EQ(protectRequests(), 0);
    }
}

}  // namespace
}  // namespace menu_scene_test
