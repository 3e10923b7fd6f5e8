/*
 * Enters the picture book from the Chara top menu and checks its fetch, its grid and the page of a
 * single entry. Entering sends "get_library_list"; the answer is stored in the user data, sets
 * IsReadBookData and lets the grid be built, while a refused answer leads back to the top menu. An
 * entry's flag decides what it allows: 0 refuses to open, 1 opens with name and stars hidden, 2
 * shows both. The last test needs no scene and checks the title layout by its numbers alone.
 */
#include <gtest/gtest.h>

#include "CharaTabTest.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "menu/team/MenuCharaTitleDecoration.h"
#include "menu/team/MenuState_Chara_PictureBook_CharaDetails.h"

namespace menu_scene_test {
namespace {

namespace decoration = MenuCharaTitleDecoration;

// The book of the tests: 1 obtained (Alpha, rarity 1), 2 seen (Beta, rarity 2), 3 not met,
// 4 and 5 obtained, 6 seen; 7 is the last entry, which the grid leaves out.
const std::map<int, int> kBook = {{1, 2}, {2, 1}, {3, 0}, {4, 2}, {5, 2}, {6, 1}, {7, 0}};

class MenuState_Chara_PictureBookTest : public CharaTabTest {
protected:
    void SetUp() override {
        CharaTabTest::SetUp();
        openCharaMenu();
    }
    // Opens the book from the Chara top menu, as its last button does, and answers the fetch.
    void enterBook(const json11::Json& answer = libraryAnswer(kBook)) {
        // The answer is queued before the tap, because the fetch goes out as soon as the book is
        // entered.
        server->answer("get_library_list", answer);
        // The book's button is the last one and lies under the footer until the list is scrolled.
        scrollToEnd();
        runFrames(1);
        ASSERT_TRUE(tapText("キャラ図鑑", content()));
        finishChange();
        // The grid is laid out only after the entrance, so a few more frames are run before a test
        // looks for cells.
        runFrames(3);
    }
    // The entry of a chara ID: the grid lists them in chara ID order.
    engine::Node* cellOf(int charaID) const { return cell(charaID - 1); }
    // Gives null without a title bar, so a caller sees a missing text and not a crash.
    engine::Node* titleText(const char* name) const {
        return titleBar() != nullptr ? titleBar()->getChildByName(name) : nullptr;
    }
    int stars() const { return frameCount("mui020503_01.png"); }
    // Counts the title bar's direct children that show the frame; sprites nested deeper are not
    // seen. It needs a title bar to be present.
    int frameCount(const std::string& frame) const {
        int count = 0;
        for (engine::Node* child : titleBar()->getChildren())
            count += frameNameOf(child, {frame}) == frame ? 1 : 0;
        return count;
    }
};

TEST_F(MenuState_Chara_PictureBookTest, EachEntryFetchesTheBookOnceAndShowsItsCounts) {
    enterBook();
    ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook);
    ASSERT_EQ(requestsNamed("get_library_list"), 1);
    // The request carries no data at all, not even an empty object.
    EXPECT_TRUE(server->lastReceived().data().is_null());
    EXPECT_TRUE(menu->getIsReadBookData());
    EXPECT_EQ(UserData::getInstance().getPictureBookData(), kBook);
    EXPECT_NE(findNodeByText("キャラ図鑑", titleBar()), nullptr);
    // The book has seven entries and the grid shows six, tags 0 to 5, as it leaves out the last.
    EXPECT_EQ(cellTags(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Flag 2 counts as obtained: 1, 4 and 5 make 3. Flags 1 and 2 both count as unlocked: with 2
    // and 6 that makes 5. Characters 3 and 7 have flag 0 and count in neither.
    EXPECT_NE(findNodeByText("入手数 3 / 図鑑解放数 5"), nullptr);

    // An entry and back builds the grid from the stored book.
    ASSERT_TRUE(tapVisible(cellOf(1), "an obtained character"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook_CharaDetails);
    pressBack();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook);
    // Still one request: coming back from an entry's page must not fetch again.
    EXPECT_EQ(requestsNamed("get_library_list"), 1);
    EXPECT_EQ(cellTags().size(), 6u);

    // Coming again from the top menu fetches again.
    pressBack();
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara);
    enterBook();
    EXPECT_EQ(requestsNamed("get_library_list"), 2);
}

TEST_F(MenuState_Chara_PictureBookTest, TheGridWaitsForTheAnswerBehindTheIndicator) {
    // No answer is queued here, so the request stays open and the waiting state can be looked at.
    scrollToEnd();
    runFrames(1);
    ASSERT_TRUE(tapText("キャラ図鑑", content()));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook);
    EXPECT_TRUE(menu->getIndicatorCount() > 0);
    EXPECT_NE(titleBar(), nullptr);
    // The title bar already stands, but there is no scroll view before the answer.
    EXPECT_EQ(view(), nullptr);

    answerPending(libraryAnswer(kBook));
    EXPECT_FALSE(menu->getIndicatorCount() > 0);
    EXPECT_EQ(cellTags().size(), 6u);
}

// The answer comes while the book still enters; its grid is laid out once the entrance is over,
// so that the entrance's slide does not carry it off the screen: three cells a row, the first
// in the middle of the screen's left third.
TEST_F(MenuState_Chara_PictureBookTest, AGridAnsweredDuringTheEntranceStandsOnTheScreen) {
    enterBook();
    for (int charaID : {1, 2, 3}) {
        const engine::Node* entry = cellOf(charaID);
        ASSERT_NE(entry, nullptr) << charaID;
        const engine::Size size = entry->getContentSize();
        // The expected middles are 140, 312 and 484 for characters 1, 2 and 3, one cell width of
        // 172 apart.
        EXPECT_FLOAT_EQ(entry->convertToWorldSpace(engine::Vec2(size.width / 2, 0)).x,
                        140.0f + 172.0f * static_cast<float>(charaID - 1))
            << charaID;
    }
}

TEST_F(MenuState_Chara_PictureBookTest, ARefusedFetchGoesBackAndAsksAgainNextTime) {
    // The answer carries the whole book beside code 16, so the empty book below shows that the
    // code is what counts.
    enterBook(libraryAnswer(kBook, 16));
    // enterBook already finished the way in; this finishes the way back that the refusal starts.
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara);
    EXPECT_FALSE(menu->getIsReadBookData());
    EXPECT_FALSE(menu->getIndicatorCount() > 0);
    EXPECT_TRUE(UserData::getInstance().getPictureBookData().empty());

    enterBook();
    EXPECT_EQ(requestsNamed("get_library_list"), 2);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PictureBook);
    EXPECT_TRUE(menu->getIsReadBookData());
}

TEST_F(MenuState_Chara_PictureBookTest, ACharacterNotYetMetRefusesTapAndLongPress) {
    enterBook();
    const int refusals = soundCount("mn_m03");
    ASSERT_TRUE(tapVisible(cellOf(3), "a character not yet met"));
    EXPECT_EQ(soundCount("mn_m03"), refusals + 1);

    // The finger stays down for a second, giving a long press time to come due, and is then lifted
    // on the same cell, so neither way may open the page.
    touchBegan(centreOf(cellOf(3)));
    runSeconds(1);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    touchEnded(centreOf(cellOf(3)));
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PictureBook);
    EXPECT_EQ(soundCount("mn_m00"), 1) << "only the top menu's tap";
}

TEST_F(MenuState_Chara_PictureBookTest, ALongPressOpensAMetEntryOnItsSeventeenthFrame) {
    enterBook();
    const int taps = soundCount("mn_m00");
    touchBegan(centreOf(cellOf(4)));
    // Sixteen frames are one short of the long press; the page opens on the next one, while the
    // finger is still down.
    runFrames(16);
    EXPECT_FALSE(menu->getChangingSceneFlag());
    runFrames(1);
    EXPECT_TRUE(menu->getChangingSceneFlag());
    EXPECT_EQ(soundCount("mn_m00"), taps + 1);
    // The selected index is the chara ID here, not the place in the grid: character 4 sits in cell
    // 3.
    EXPECT_EQ(menu->getSelectedCharaIndex(), 4);
    EXPECT_EQ(menu->getSelectedCharaOwnerType(), CharaOwnerType::Player);
    // The release after the long press opens nothing more.
    touchEnded(centreOf(cellOf(4)));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PictureBook_CharaDetails);
    EXPECT_EQ(history(), (std::vector<int>{25, 52, 53}));
}

TEST_F(MenuState_Chara_PictureBookTest, APressThatScrollsOpensNothing) {
    // Enough entries to scroll.
    std::map<int, int> book;
    // Forty entries give 39 cells, which is 13 rows of three.
    for (int id = 1; id <= 40; ++id)
        book[id] = 2;
    enterBook(libraryAnswer(book));
    // Takes the entry index, so 1 is the cell of character 2, the one the release is aimed at
    // below.
    pressAndDrag(1, 100);
    // Waiting with the finger down shows that the scroll cancels the long press too, not only the
    // tap at the release.
    runSeconds(1);
    touchEnded(centreOf(cellOf(2)));
    runSeconds(1);
    EXPECT_EQ(menu->getState(), MenuState::Chara_PictureBook);
}

TEST_F(MenuState_Chara_PictureBookTest, AnEntryShowsItsNumberAndNameAndStarsOnceObtained) {
    struct Case {
        int charaID;
        const char* name;
        int stars;
    };
    // Character 2 has rarity 2 but is only seen, so its page must show no stars and the hidden
    // name.
    const Case cases[] = {
        {1, "Alpha", 1},
        {2, MenuState_Chara_PictureBook_CharaDetails::kHiddenName, 0},
    };
    enterBook();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charaID);
        ASSERT_TRUE(tapVisible(cellOf(c.charaID), "a met character"));
        finishChange();
        ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook_CharaDetails);
        EXPECT_EQ(textOf(titleText(decoration::kNumberName)), "NO." + std::to_string(c.charaID));
        EXPECT_EQ(textOf(titleText(decoration::kNameName)), c.name);
        EXPECT_EQ(stars(), c.stars);
        // Returns to the grid, where the next case taps its cell.
        pressBack();
        finishChange();
    }
}

TEST_F(MenuState_Chara_PictureBookTest, AnEntryClearsEveryTeamsChangeFlag) {
    loadBox(2);
    loadTeam({1, 2});
    enterBook();
    // Set only once the book is open, so the clearing can come from nothing but the opening of the
    // entry's page.
    UserData::getInstance().getTeam(0)->setChangeFlag(true);
    ASSERT_TRUE(tapVisible(cellOf(1), "an obtained character"));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_PictureBook_CharaDetails);
    EXPECT_FALSE(UserData::getInstance().getTeam(0)->getChangeFlag());
}

TEST(MenuCharaTitleDecorationTest, PlacesTheTextsAtTheMiddleLineAndTheStarsFromTheRight) {
    // The middle of a height of 64 is 32; the number stands 2 above it and the name 2 below, both
    // at x 170.
    const decoration::Layout none = decoration::layoutFor(17, 0, engine::Size(512, 64));
    EXPECT_EQ(none.number, "NO.17");
    EXPECT_EQ(none.numberPosition, engine::Vec2(170, 34));
    EXPECT_EQ(none.namePosition, engine::Vec2(170, 30));
    EXPECT_TRUE(none.stars.empty());

    // Stars are listed from left to right, 18 apart, with the last at 428; no stars gives an empty
    // list.
    const decoration::Layout three = decoration::layoutFor(5, 3, engine::Size(512, 64));
    EXPECT_EQ(three.stars,
              (std::vector<engine::Vec2>{{392, 52}, {410, 52}, {428, 52}}));
}

}  // namespace
}  // namespace menu_scene_test
