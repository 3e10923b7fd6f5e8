/*
 * Tests the team name window against a real user record rather than stubs. SetUp fills the
 * UserData singleton from JSON, the window is created with a team number only, and the tests read
 * its labels back through the public child tags. The name label sits inside the name plate, while
 * the HP and cost labels are direct children of the window. Taps are sent in world coordinates
 * converted from a node's own space, so they hit the node wherever it is placed or however it is
 * scaled.
 */
#include "ui/MenuTeamNameWindow.h"

#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "support/AndroidUiTest.h"
#include "ui/ColorButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;

// The cast is unchecked, so the caller has to pass a node that exists and really is a Label.
std::string textOf(engine::Node* label) {
    return static_cast<engine::Label*>(label)->getString();
}

class MenuTeamNameWindowTest : public AndroidUiTest {
protected:
    void SetUp() override {
        AndroidUiTest::SetUp();
        // Box: 5 is chara 1 (1200 HP, cost 10), 9 and 11 chara 2 (800 HP, cost 5), 12 chara 3.
        user.updatePlayerCharaList(parse(
            R"({"result": {"chara_info": {"data": [{"id": 5, "chara_id": 1}, {"id": 9, "chara_id": 2},
                {"id": 11, "chara_id": 2}, {"id": 12, "chara_id": 3}]}}})"));
        // The characters are in the box before the team below refers to them by box id.
        user.loadCharaData();
        // Leader in the middle, two members, the friend helper's cell at the right end.
        user.updateTeamList(parse(R"({"result": {"team_info": {"data": [{"team_id": 1,
            "team_name": "Alpha", "id": [9, -1, -1, -1, 5, -1, -1, -1, 11], "leader_pos": 4,
            "friend_pos": 2}]}}})"));
        // The right-hand part of the cost text, as in "20/60".
        user.setMaxCost(60);
    }

    // The error text is dropped. json11 answers malformed text with a null value, so a typo in a
    // fixture shows up as missing data in a later expectation, not as a parse failure here.
    static json11::Json parse(const std::string& text) {
        std::string error;
        return json11::Json::parse(text, error);
    }

    // Makes the window for team 1, so changes to the team have to be made before this call if the
    // window is to show them.
    MenuTeamNameWindow* addPlate(const MenuTeamNameWindow::Callback& callback) {
        MenuTeamNameWindow* plate = MenuTeamNameWindow::create(1, callback);
        plate->setPosition(320, 480);
        layer->addChild(plate);
        return plate;
    }

    UserData& user = UserData::getInstance();
};

TEST_F(MenuTeamNameWindowTest, ShowsTheNameAndTheTotalsOfLeaderAndMembers) {
    TeamData* team = user.getTeam(1);
    ASSERT_NE(team, nullptr);
    // A character in the friend cell and an empty record in a member cell count nothing.
    team->setChara(CellPosition(2), user.getChara(3, CharaOwnerType::Player));
    // The record left cell 6 at -1, so it is turned into a member cell first; otherwise the empty
    // record would not test a member.
    team->setType(CellPosition(6), TeamData::Type::Member);
    team->setChara(CellPosition(6), CharaData::create(0));

    MenuTeamNameWindow* plate = addPlate(nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getContentSize(), engine::Size(544, 72));
    engine::Node* namePlate = plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag);
    ASSERT_NE(namePlate, nullptr);
    EXPECT_EQ(textOf(namePlate->getChildByTag(MenuTeamNameWindow::kNameLabelTag)), "Alpha");
    // Box ids 5, 9 and 11 give 1200 + 800 + 800 = 2800 HP and a cost of 10 + 5 + 5 = 20.
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kHPLabelTag)), "2800");
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kCostLabelTag)), "20/60");
    // The name is not stretched with its plate.
    engine::Node* name = namePlate->getChildByTag(MenuTeamNameWindow::kNameLabelTag);
    // A child is drawn with its parent's scale on top of its own, so the label has to carry the
    // inverse: a plate stretched by 2 needs a label at 0.5.
    EXPECT_FLOAT_EQ(namePlate->getScaleX() * name->getScaleX(), 1);
    EXPECT_EQ(name->getDisplayedColor(), engine::Color3B::BLACK);
}

TEST_F(MenuTeamNameWindowTest, SettersChangeOnlyTheirOwnText) {
    MenuTeamNameWindow* plate = addPlate(nullptr);
    plate->setTeamName("Beta");
    engine::Node* namePlate = plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag);
    EXPECT_EQ(textOf(namePlate->getChildByTag(MenuTeamNameWindow::kNameLabelTag)), "Beta");
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kHPLabelTag)), "2800");
    // HP and cost are taken as ready text and shown unchanged; nothing is recalculated from the
    // team.
    plate->setTeamHP("100");
    plate->setTeamCost("1/2");
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kHPLabelTag)), "100");
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kCostLabelTag)), "1/2");
}

TEST_F(MenuTeamNameWindowTest, TappingTheNamePlateRunsTheCallbackThroughTheLock) {
    MenuTeamNameWindow* tapped = nullptr;
    MenuTeamNameWindow* plate = addPlate([&](MenuTeamNameWindow* sender) { tapped = sender; });
    engine::Node* namePlate = plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag);
    const Vec2 onName = namePlate->convertToWorldSpace(Vec2(200, 20));
    // Going by the result, true is the locked state: the tap is dropped, and it gets through once
    // the flag is false.
    GameManager::getInstance().setActiveButtonEnabled(true);
    tap(onName);
    EXPECT_EQ(tapped, nullptr);
    GameManager::getInstance().setActiveButtonEnabled(false);
    tap(onName);
    EXPECT_EQ(tapped, plate);
    // Cleared so that a second call of the callback would be noticed.
    tapped = nullptr;
    tap(plate->convertToWorldSpace(Vec2(400, 36)));
    EXPECT_EQ(tapped, nullptr);
}

TEST_F(MenuTeamNameWindowTest, PlateWithoutCallbackSwallowsTapsOnTheName) {
    int below = 0;
    // A screen-sized button under the window counts the taps that get past it.
    vlt::ColorButton* under =
        vlt::ColorButton::create(engine::Size(640, 960), engine::Color3B::BLACK, 0);
    under->setClickCallback([&](engine::Ref*) { ++below; });
    layer->addChild(under);
    MenuTeamNameWindow* plate = addPlate(nullptr);
    plate->setGlobalZOrder(1);
    engine::Node* namePlate = plate->getChildByTag(MenuTeamNameWindow::kNamePlateTag);
    // The children of the name plate get the window's global order one by one, so that they too
    // rank above the button.
    for (engine::Node* child : namePlate->getChildren())
        child->setGlobalZOrder(1);
    tap(namePlate->convertToWorldSpace(Vec2(120, 20)));
    EXPECT_EQ(below, 0);
    // This point is far from the window, so the button must react. It proves that the zero above
    // came from the name plate and not from a button that never works.
    tap(Vec2(10, 10));
    EXPECT_EQ(below, 1);
}

// Only team 1 exists in the record. For 99 the window is still created, with zero totals, while
// the limit of 60 comes from the user and stays.
TEST_F(MenuTeamNameWindowTest, UnknownTeamShowsAnEmptyPlate) {
    MenuTeamNameWindow* plate = MenuTeamNameWindow::create(99, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kHPLabelTag)), "0");
    EXPECT_EQ(textOf(plate->getChildByTag(MenuTeamNameWindow::kCostLabelTag)), "0/60");
}

}  // namespace
