/*
 * Checks what a player sees of a friend and of a chara's description. The elapsed-time wording is
 * tested alone first, then inside a friend panel built from a JSON record whose timestamp is set
 * relative to the current clock. The panel tests compare children by order and position and switch
 * the optional pieces on and off. The last test covers the comment window, whose description lines
 * can be shown or masked.
 */
#include "CharaViewTest.h"
#include "data/FriendData.h"
#include "data/GuestData.h"
#include "engine/Clock.h"
#include "menu/chara_view/MenuCharaCommentWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuFriendWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Pieces = std::vector<std::string>;

using MenuFriendWindowTest = CharaViewTest;

// The cases sit on both sides of each limit: 3600 seconds, 86400 seconds and 2678400 seconds,
// which is 31 days. Counts are whole units rounded down, so 86399 / 3600 gives 23 hours and
// 2678399 / 86400 gives 30 days. A negative time has its own text.
TEST_F(MenuFriendWindowTest, LastPlayTextByElapsedTime) {
    const struct {
        int64_t elapsed;
        const char* text;
    } cases[] = {
        {-1, "none"},         {0, "within an hour"}, {3599, "within an hour"},
        {3600, "1 hours"},    {86399, "23 hours"},   {86400, "1 days"},
        {2678399, "30 days"}, {2678400, "a month"},  {100000000, "a month"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuFriendWindow::lastPlayTimeText(c.elapsed), c.text) << c.elapsed;
}

TEST_F(MenuFriendWindowTest, LastPlayTextsAreCheckedFormats) {
    // A text-table entry that asks for a text where a count is passed keeps its conversion.
    files.write("localize_ja.txt",
                "\"menu/sprite/friend_timestamp_before_hour\" = \"%s hours\";\n");
    // The table must be loaded after the file is written, or the altered entry would not be in
    // use.
    vlt::LocalizeString::getInstance()->load();
    // 7200 seconds lands in the hours range and would normally give a count of 2. The mismatched
    // entry must come out unchanged, since formatting an integer as %s would read it as a pointer.
    EXPECT_EQ(MenuFriendWindow::lastPlayTimeText(7200), "%s hours");
}

class MenuFriendPanelTest : public CharaViewTest {
protected:
    // A friend whose leader is chara 101 at its maximum level, last seen two hours ago.
    static FriendData* rival(bool favourite) {
        // Two hours back leaves almost an hour of slack before the text would turn to 3 hours, so
        // a slow run does not matter. The cast picks json11's int constructor, as a 64-bit value
        // would be ambiguous.
        FriendData* data = FriendData::create(json11::Json::object{
            {"chara_id", 101},
            {"chara_lv", 50},
            {"user_name", "Rival"},
            {"user_rank", 120},
            {"last_update_date", static_cast<int>(engine::Clock::now()) - 7200},
            {"is_protect", favourite},
        });
        loadMaster(data);
        return data;
    }
};

TEST_F(MenuFriendPanelTest, WithFriendInfo) {
    MenuFriendWindow* panel = MenuFriendWindow::create(rival(true), true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(560, 168));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(describeChildren(panel), (Pieces{"node", "mui000101_03.png", "'last play: 2 hours'",
                                               "mui000201_07.png", "#120", "mui050102_01.png"}));

    // The icon is described merely as "node" in the list above, so its real type is checked by the
    // cast.
    auto* icon = dynamic_cast<MenuCharaSprite*>(panel->getChildren().at(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getType(), MenuCharaSprite::Type::LevelAlways);
    // With a left-middle anchor, 84 is half of the panel's 168, which centres the icon vertically.
    EXPECT_EQ(icon->getPosition(), Vec2(12, 84));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(describeChildren(childShowing(icon, "ui011601_01.png")), Pieces{"#5"});

    const engine::Node* plate = panel->getChildren().at(1);
    EXPECT_EQ(plate->getContentSize(), engine::Size(212, 66));
    EXPECT_EQ(plate->getPosition(), Vec2(179, 70));
    EXPECT_EQ(describeChildren(plate), (Pieces{"'Rival'", "mui010202_01.png"}));
    auto* name = dynamic_cast<const engine::Label*>(plate->getChildren().at(0));
    EXPECT_TRUE(name->isSystemFont());
    EXPECT_EQ(name->getSystemFontName(), "Helvetica");
    EXPECT_EQ(name->getColor(), engine::Color3B::BLACK);
    // The centre of the 212 by 66 plate.
    EXPECT_EQ(name->getPosition(), Vec2(106, 33));
    EXPECT_EQ(plate->getChildren().at(1)->getPosition(), Vec2(17, 66));

    EXPECT_EQ(panel->getChildren().at(2)->getPosition(), Vec2(179, 43));
    EXPECT_EQ(panel->getChildren().at(4)->getPosition(), Vec2(434, 78));
    // The rank is centred on x 434 and stands on y 78, so more digits spread evenly to both sides.
    EXPECT_EQ(panel->getChildren().at(4)->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(panel->getChildren().at(5)->getPosition(), Vec2(518, 60));
}

TEST_F(MenuFriendPanelTest, WithoutFriendInfoOrFavourite) {
    MenuFriendWindow* panel = MenuFriendWindow::create(rival(false), false);
    ASSERT_NE(panel, nullptr);
    // With both flags off, three pieces go: the last play label, the last picture on the panel and
    // the picture on the name plate. The rank therefore moves from index 4 to 3.
    EXPECT_EQ(describeChildren(panel),
              (Pieces{"node", "mui000101_03.png", "mui000201_07.png", "#120"}));
    EXPECT_EQ(describeChildren(panel->getChildren().at(1)), Pieces{"'Rival'"});
}

TEST_F(MenuFriendPanelTest, OwnerInTheFutureReadsAsNoTime) {
    FriendData* data = rival(false);
    // Replaces the time set by rival before the panel is built. Elapsed time is then about -60
    // seconds, which takes the negative branch.
    data->setLastPlayTimestamp(static_cast<int>(engine::Clock::now()) + 60);
    MenuFriendWindow* panel = MenuFriendWindow::create(data, true);
    EXPECT_EQ(describe(panel->getChildren().at(2)), "'last play: none'");
}

TEST_F(MenuFriendPanelTest, MissingPanelFrameOrRecordGivesNoPanel) {
    EXPECT_EQ(MenuFriendWindow::create(nullptr, true), nullptr);
    // This picture is not among the children listed in the tests above, yet without it no panel is
    // made.
    removeFrame("mui050101_01.png");
    EXPECT_EQ(MenuFriendWindow::create(rival(true), true), nullptr);
}

using MenuCharaCommentWindowTest = CharaViewTest;

TEST_F(MenuCharaCommentWindowTest, ShowsOrHidesTheDescriptions) {
    // The mask is one fixed text, so it gives away neither the wording nor the length of the real
    // line.
    const std::string hidden = "'？？？？？？？？？？？？？？？？？？？？'";
    const struct {
        const char* name;
        int charaID, mode;
        Pieces lines;
        std::vector<engine::Color3B> colours;
    } cases[] = {
        {"Shown", 101, 0, {"'first line'", "'second line'"}, {{255, 255, 255}, {90, 255, 255}}},
        {"Hidden", 101, 1, {hidden, hidden}, {{255, 255, 255}, {90, 255, 255}}},
        {"HiddenSecondEmpty", 102, 1, {hidden}, {{255, 255, 255}}},
        {"UnknownModeShows", 102, 2, {"'only first'"}, {{255, 255, 255}}},
        {"OneByteAddsNothing", 103, 1, {}, {}},
    };
    // Only mode 1 masks; the unknown mode 2 behaves like 0. A line that would not be shown is not
    // masked either, so chara 102 gets a single mask and chara 103 none, though the window and its
    // frame still exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCharaCommentWindow* window = MenuCharaCommentWindow::create(chara(c.charaID), c.mode);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getContentSize(), engine::Size(600, 215));
        // The labels are children of this tagged frame, not of the window itself.
        const engine::Node* frame = window->getChildByTag(MenuCharaCommentWindow::kFrameTag);
        ASSERT_NE(frame, nullptr);
        // The frame's top left corner lies on the window's origin, so its 215 of height runs
        // downwards from there.
        EXPECT_EQ(frame->getAnchorPoint(), Vec2(0, 1));
        EXPECT_EQ(frame->getPosition(), Vec2::ZERO);
        EXPECT_EQ(frame->getContentSize(), engine::Size(600, 215));
        EXPECT_EQ(describeChildren(frame), c.lines);
        for (size_t i = 0; i < c.colours.size(); ++i) {
            auto* label = dynamic_cast<const engine::Label*>(frame->getChildren().at(i));
            EXPECT_EQ(label->getColor(), c.colours[i]);
            // The first line is at y 140 and the second 72 lower, at 68.
            EXPECT_EQ(label->getPosition(), Vec2(60, c.colours.size() == 2 && i == 1 ? 68 : 140));
            EXPECT_EQ(label->getMaxLineWidth(), 480);
            EXPECT_EQ(label->getLineHeight(), 30);
            EXPECT_TRUE(label->isShadowEnabled());
            EXPECT_EQ(label->getShadowOffset(), engine::Size(2, -2));
        }
    }
}

}  // namespace
