/*
 * Tests the quest result page: the earnings and the obtained characters slide in, taps turn the
 * cards over, and a last tap leaves. The screen's own state goes from kCovered through kRevealing
 * to kShown, and the same tap means something different in each. A tap on a revealed card or a
 * long press opens that character's details, and coming back shows everything at once. The next
 * page depends on the stage first and then on the helper in the team's cell 8. The fixture stores
 * a result without gems or rank up, so that no announcement comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultScreenTest.h"
#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/TextureCache.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/quest/MenuState_Result_Info.h"

namespace menu_scene_test {
namespace {

using json11::Json;

// The quest result screen after a quest without gems or rank up.
class MenuState_Result_InfoTest : public ResultScreenTest {
protected:
    // The ids become the cards in the given order, repeats included; an empty list gives a page
    // without cards.
    void enterWith(const std::vector<int>& charaIDs) {
        Json::array chara;
        for (int id : charaIDs)
            chara.push_back(Json::object{{"chara_id", id}});
        giveResult(
            Json::object{{"total_money", 1200}, {"total_exp", 340}, {"gem", 0}, {"chara", chara}});
        enterAfterQuest();
        ASSERT_EQ(menu->getState(), MenuState::Result_Info);
    }
    // Gives null when the menu shows another page. The menu owns the object, so ask again after
    // each page change instead of keeping the pointer.
    MenuState_Result_Info* screen() const {
        return dynamic_cast<MenuState_Result_Info*>(menu->getMenuState().get());
    }
    engine::Node* earnings() const {
        return frame()->getChildByTag(MenuState_Result_Info::kEarningsTag);
    }
    // The loaded character behind a card. Tests compare these pointers to see whether equal ids
    // share one record.
    const CharaData* recordOf(int entry) const { return screen()->getRecord(entry); }
    // Holds a press on node for that many frames, then releases it.
    void holdOn(const engine::Node* node, int frames) {
        // Ten frames count as a tap, seventeen as a long press that acts before the release.
        pressOn(node);
        runFrames(frames);
        releaseOn(node);
    }
};

TEST_F(MenuState_Result_InfoTest, PanelNamesTheQuestAndTheEarningsSlideIn) {
    enterWith({});
    EXPECT_EQ(menu->getHeaderState(), MenuScene::HeaderState::Full);
    EXPECT_EQ(menu->getFooterState(), MenuScene::FooterState::Hidden);
    const std::vector<std::string> texts = frameTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
              (std::vector<std::string>{"Lake", "Dark pond", "COIN", "1200", "EXP", "340"}));
    runSeconds(1);
    // Zero is the place where both panels come to rest.
    EXPECT_EQ(earnings()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(obtained()->getPosition(), engine::Vec2::ZERO);
    EXPECT_TRUE(obtained()->isVisible());
    // Nothing obtained: only the earnings land with a sound.
    EXPECT_EQ(soundCount("mn_m02"), 1);
}

TEST_F(MenuState_Result_InfoTest, MissingAreaStageOrPictureLeavesThosePartsOut) {
    addFrames({"mui020101_01.png", "mui040201_01.png", "mui010404_05.png"});
    const struct {
        const char* what;
        int32_t areaID;
        int32_t stageID;
        bool pictureFile;
        // The first three texts in the frame. A missing name leaves no gap: without the stage
        // record, COIN and 1200 each move up by one.
        std::vector<std::string> head;
        bool picture;
    } cases[] = {
        // First, before a placeholder of the picture is held by the texture cache.
        {"NoPictureFile", 3, 301, false, {"Lake", "Dark pond", "COIN"}, false},
        {"Everything", 3, 301, true, {"Lake", "Dark pond", "COIN"}, true},
        {"NoStageRecord", 3, 999, true, {"Lake", "COIN", "1200"}, true},
        {"NoAreaRecord", 99, 301, true, {"Dark pond", "COIN", "1200"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A placeholder stands in for the picture exactly when its file is there.
        engine::TextureCache::setPlaceholdersForMissingArt(c.pictureFile);
        // The picture goes with the area: the unknown area 99 loses its name and picture, while
        // the unknown stage 999 loses only its name.
        GameManager::getInstance().setSelectedAreaID(c.areaID);
        GameManager::getInstance().setSelectedStageID(c.stageID);
        enterWith({});
        ASSERT_NE(frame(), nullptr);
        const std::vector<std::string> texts = frameTexts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3), c.head);
        // The picture is recognised only by its place, 107 from the left edge and 101 below the
        // top.
        const engine::Vec2 picturePlace(107, frame()->getContentSize().height - 101);
        bool picture = false;
        for (const engine::Node* child : frame()->getChildren())
            picture = picture || child->getPosition() == picturePlace;
        EXPECT_EQ(picture, c.picture);
    }
}

TEST_F(MenuState_Result_InfoTest, NineEntriesFillThreeRowsAndRepeatsShareOneLoadedRecord) {
    // Character 31 stands at entries 0, 2, 5 and 8, so the first and last cards can be checked for
    // a shared record.
    enterWith({31, 32, 31, 42, 32, 31, 42, 42, 31});
    const float width = frame()->getContentSize().width;
    const float height = frame()->getContentSize().height;
    // Cards stand four to a row, and rows are 121 apart. Entry 7 closes the second row (7 / 4 = 1,
    // 7 % 4 = 3), 180 right of the middle at 388 + 121 = 509 below the top. Entry 8 opens the
    // third row, 180 left of the middle at 630.
    EXPECT_EQ(iconOf(0)->getPosition(), engine::Vec2(width / 2 - 180, height - 388));
    EXPECT_EQ(cellOf(7)->getPosition(), engine::Vec2(width / 2 + 180, height - 509));
    EXPECT_EQ(iconOf(8)->getPosition(), engine::Vec2(width / 2 - 180, height - 630));
    EXPECT_EQ(iconOf(9), nullptr);
    EXPECT_EQ(recordOf(0), recordOf(2));
    EXPECT_EQ(recordOf(0), recordOf(8));
    EXPECT_NE(recordOf(0), recordOf(1));
    EXPECT_EQ(recordOf(3)->getCost(), 30);
    EXPECT_EQ(dynamic_cast<const MenuCharaSprite*>(iconOf(0))->getType(),
              MenuCharaSprite::Type::NoStatus);
    // Before the reveal the icons are hidden and slightly enlarged; 0.825 is 1.1 times the 0.75
    // they shrink to when revealed.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(iconOf(i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(iconOf(i)->getScale(), 0.825f) << i;
    }
}

TEST_F(MenuState_Result_InfoTest, FirstTapRevealsCardByCardSecondWaitsThirdLeaves) {
    enterWith({31, 32, 42});
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kCovered);
    tapAside();  // while the panels still slide in
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kRevealing);
    // The first card turns over at once: its icon appears and its cover cell disappears, while the
    // next one waits.
    runFrames(2);
    EXPECT_TRUE(iconOf(0)->isVisible());
    EXPECT_FALSE(cellOf(0)->isVisible());
    EXPECT_FALSE(iconOf(1)->isVisible());
    EXPECT_EQ(soundCount("mn_m14"), 1);
    // A tap during the reveal is ignored: it neither speeds up the cards nor leaves, and mn_m00
    // stays at zero below.
    tapAside();
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(iconOf(0)->getScale(), 0.75f);
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kRevealing);
    EXPECT_EQ(menu->getState(), MenuState::Result_Info);

    // Just over 0.4 s after the reveal began the second card is out; the third follows within the
    // next 0.35 s. With the last card the state becomes kShown.
    runSeconds(0.2f);
    EXPECT_TRUE(iconOf(1)->isVisible());
    EXPECT_FALSE(iconOf(2)->isVisible());
    runSeconds(0.35f);
    EXPECT_TRUE(iconOf(2)->isVisible());
    EXPECT_EQ(soundCount("mn_m14"), 3);
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kShown);
    EXPECT_EQ(soundCount("mn_m00"), 0);

    tapAside();
    finishChange();
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(menu->getState(), MenuState::Result_Friend);
    EXPECT_EQ(history(), std::vector<int>{77});
}

TEST_F(MenuState_Result_InfoTest, LongPressOnACoveredCardOpensItsDetailsAShortOneIsATap) {
    enterWith({31, 42});
    runSeconds(1);
    // Ten frames are too short for a long press, so the release counts as a tap and starts the
    // reveal, even though it is on a card.
    holdOn(iconOf(1), 10);
    runFrames(2);
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kRevealing);
    EXPECT_EQ(menu->getState(), MenuState::Result_Info);
    EXPECT_FALSE(menu->getSeenBattleResult());

    // Moving the finger does not cancel it; the 17th frame opens the details.
    pressOn(iconOf(1));
    // Ten and six frames make sixteen, still one short of the long press.
    runFrames(10);
    touchMoved(engine::Vec2(360, 40));
    runFrames(6);
    EXPECT_EQ(soundCount("mn_m00"), 0);
    runFrames(1);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    touchEnded(engine::Vec2(360, 40));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), 42);
    EXPECT_TRUE(menu->getSeenBattleResult());
    // Lifting the finger after the details were opened adds no second action.
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

TEST_F(MenuState_Result_InfoTest, BackFromTheDetailsShowsEverythingAtOnce) {
    enterWith({31, 42});
    runSeconds(2);
    // With characters obtained, both panels land with a sound, unlike the single sound of an empty
    // result.
    EXPECT_EQ(soundCount("mn_m02"), 2);
    tapAside();
    runSeconds(1);
    // The icon's position is in its parent's space, so the parent converts it to the world point
    // to tap.
    tap(iconOf(0)->getParent()->convertToWorldSpace(iconOf(0)->getPosition()));
    finishChange();
    ASSERT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), 31);
    EXPECT_EQ(history(), (std::vector<int>{75, 49}));

    // Back takes its target from the history, so no state is named.
    change(MenuStateHistory::Back, MenuState::None);
    ASSERT_EQ(menu->getState(), MenuState::Result_Info);
    EXPECT_EQ(screen()->getState(), MenuState_Result_Info::kShown);
    // Three frames are far too few for the slides, so the panels must have been put in place
    // directly.
    runFrames(3);
    EXPECT_EQ(earnings()->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(obtained()->getPosition(), engine::Vec2::ZERO);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(iconOf(i)->isVisible()) << i;
        EXPECT_FALSE(cellOf(i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(iconOf(i)->getScale(), 0.75f) << i;
    }
    // Two sounds from the first visit and two from this one: the landing sounds play even without
    // the slides.
    EXPECT_EQ(soundCount("mn_m02"), 4);
}

TEST_F(MenuState_Result_InfoTest, TapOnARevealedCardOpensOnlyItsDetails) {
    enterWith({31, 42});
    tapAside();
    runSeconds(1);
    ASSERT_EQ(screen()->getState(), MenuState_Result_Info::kShown);
    // On a fully shown page a tap elsewhere would leave for the next page. A single sound and a
    // history ending in the details show that the card alone took this tap.
    tap(iconOf(1)->getParent()->convertToWorldSpace(iconOf(1)->getPosition()));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), 42);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    EXPECT_EQ(history(), (std::vector<int>{75, 49}));
}

TEST_F(MenuState_Result_InfoTest, ReleaseOfALongPressThatOpenedTheDetailsDoesNotActAgain) {
    enterWith({31, 42});
    tapAside();
    runSeconds(1);
    ASSERT_EQ(screen()->getState(), MenuState_Result_Info::kShown);
    pressOn(iconOf(0));
    // The seventeenth frame opens the details. The release on the same revealed card would count
    // as a tap on it, so it must be ignored; otherwise mn_m00 would play twice.
    runFrames(17);
    releaseOn(iconOf(0));
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Common_CharaDetailsByCharaID);
    EXPECT_EQ(menu->getSelectedCharaID(), 31);
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

// One way of leaving the page, given by the stage and by what the helper's cell holds.
struct ExitCase {
    const char* what;
    int32_t stageID;
    // "friend", "guest", "empty" (an empty record) or "none" (no friend cell).
    std::string helper;
    // The page reached, which must also be the only entry in the history.
    MenuState expected;
};

class MenuState_Result_InfoExitTest : public MenuState_Result_InfoTest,
                                      public testing::WithParamInterface<ExitCase> {};

TEST_P(MenuState_Result_InfoExitTest, TapAfterEverythingIsShownLeavesByTheStageAndHelper) {
    const ExitCase& c = GetParam();
    // The stage and the team are set before the page is entered. The "friend" case changes
    // nothing, as the fixture's team already has a friend helper.
    GameManager::getInstance().setSelectedStageID(c.stageID);
    TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    if (c.helper == "guest")
        useHelper(CharaOwnerType::Guest);
    // The cell keeps its friend type but holds an empty record, which counts as having no helper.
    if (c.helper == "empty")
        team->setChara(CellPosition(8), CharaData::create(0));
    // Here the record stays and only the cell's type changes, so no cell is marked as the
    // friend's.
    if (c.helper == "none")
        team->setType(CellPosition(8), TeamData::Type::Member);
    enterWith({});
    pressBack();
    runFrames(2);
    EXPECT_EQ(menu->getState(), MenuState::Result_Info);
    // Without cards there is nothing to reveal, so the first tap already leaves, even though the
    // page has run for only a few frames.
    tapAside();
    finishChange();
    EXPECT_EQ(menu->getState(), c.expected);
    EXPECT_EQ(history(), std::vector<int>{static_cast<int>(c.expected)});
    EXPECT_EQ(soundCount("mn_m00"), 1);
}

// The stage is decisive before the helper: 9999999 leads home although a guest is present, while
// 301 goes on to the helper's page if there is one.
INSTANTIATE_TEST_SUITE_P(
    Exits, MenuState_Result_InfoExitTest,
    testing::Values(ExitCase{"Friend", 301, "friend", MenuState::Result_Friend},
                    ExitCase{"Guest", 301, "guest", MenuState::Result_Guest},
                    ExitCase{"TutorialWhateverTheHelper", 9999999, "guest", MenuState::Home},
                    ExitCase{"EmptyRecord", 301, "empty", MenuState::Home},
                    ExitCase{"NoFriendCell", 301, "none", MenuState::Home}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace menu_scene_test
