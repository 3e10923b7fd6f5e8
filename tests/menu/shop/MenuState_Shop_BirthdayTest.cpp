/*
 * Drives the birthday screen's year and month picker and the one request the screen sends,
 * set_birthday. Each test starts with the screen pushed over home and with the clock in 2016,
 * which fixes the range of the year wheel. A test opens the picker, sets or drags its wheels and
 * takes them with the picker's OK; the main window's own OK then sends the pair. The request stays
 * pending until the test answers it: success leads on to the gem shop, failure to a retry window.
 */
#include <gtest/gtest.h>

#include "ShopTest.h"
#include "app/GameManager.h"
#include "engine/Clock.h"
#include "menu/MenuStateTable.h"
#include "menu/gacha_shop/MenuState_Shop_Birthday.h"
#include "ui/MyScrollView.h"

#include <set>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using json11::Json;

// No menu number leads to the screen; the tests give it one of their own.
constexpr MenuState kBirthday = static_cast<MenuState>(55);

class MenuState_Shop_BirthdayTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The create function has to be in the table before open() asks for the screen by its
        // number.
        MenuStateTable::getInstance().add(kBirthday, &MenuState_Shop_Birthday::create);
        open(MenuStateHistory::Push, kBirthday);
        ASSERT_NE(screen(), nullptr);
        // The fixture's clock stands in 2016.
        ASSERT_EQ(engine::Clock::localTime(engine::Clock::now()).tm_year + 1900, 2016);
    }
    // Null when the menu shows another screen, because the cast then fails. The pointer does not
    // own the screen, so fetch it again after a change of state.
    MenuState_Shop_Birthday* screen() const {
        return dynamic_cast<MenuState_Shop_Birthday*>(menu->getMenuState().get());
    }
    engine::Node* mainWindow() const { return findNode("birthday_window", contents()); }
    // Null while the picker is closed, which the back test uses to see that it has gone.
    engine::Node* picker() const {
        return contents()->getChildByTag(MenuState_Shop_Birthday::kPickerTag);
    }
    // The wheels lie below the picker node, so call this only after openPicker() has succeeded.
    MyScrollView* wheel(const std::string& name) const {
        return dynamic_cast<MyScrollView*>(findNode(name, picker()));
    }
    bool openPicker() { return tapNamed("picker_opener", mainWindow()); }
    // Opens the picker, turns the wheels to year and month and takes them.
    void choose(int year, int month) {
        // A failed assertion here ends only this helper; the test that called it runs on.
        ASSERT_TRUE(openPicker());
        // The offsets are set directly instead of dragged, so each wheel stands exactly on a row
        // and no snapping has to be awaited.
        wheel("year_wheel")
            ->setContentOffset(
                engine::Vec2(0, static_cast<float>(screen()->getWheel().yearOffset(year))));
        wheel("month_wheel")
            ->setContentOffset(
                engine::Vec2(0, static_cast<float>(BirthdayWheel::monthOffset(month))));
        ASSERT_TRUE(tapNamed("OK", picker()));
        runFrames(1);
    }
    std::string boxText(const std::string& box) const {
        return textOf(findNode(box, mainWindow())->getChildByName("value"));
    }
    std::set<int> yearLabels() const {
        std::set<int> years;
        for (engine::Node* label : wheel("year_wheel")->getContainer()->getChildren())
            years.insert(label->getTag());
        return years;
    }
    bool tapMainOk() { return tapNamed("OK", mainWindow()); }
};

TEST_F(MenuState_Shop_BirthdayTest, OkSendsOnlyAChosenYearAndMonthThenTheGemShopReplacesIt) {
    EXPECT_EQ(boxText("year_box"), "");
    EXPECT_EQ(boxText("month_box"), "");
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    // A year alone, then a month alone, are not enough.
    choose(1990, 13);
    // 13 is the month wheel's empty row, so choose(1990, 13) takes a year and no month.
    EXPECT_EQ(boxText("year_box"), "1990");
    EXPECT_EQ(boxText("month_box"), "");
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    // 2017, one past the clock's year, is the year wheel's empty row, so only the month is taken.
    choose(2017, 5);
    EXPECT_EQ(boxText("year_box"), "");
    EXPECT_EQ(boxText("month_box"), "5");
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    EXPECT_EQ(requestsNamed("set_birthday"), 0);

    choose(1990, 5);
    const int taps = soundCount("mn_m00");
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    ASSERT_EQ(server->pendingCount(), 1u);
    EXPECT_EQ(server->pending().apiName, "set_birthday");
    EXPECT_EQ(server->pending().data(), Json(Json::object{{"year", 1990}, {"month", 5}}));
    EXPECT_GE(soundCount("mn_m00"), taps + 1);
    EXPECT_EQ(menu->getIndicatorCount(), 1);

    // Counted before the answer, since success itself starts the change to the gem shop, which
    // then asks the store for its products.
    const size_t asked = app->purchase().productRequests().size();
    answerPending(Json::object{{"result_code", 0}});
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    ASSERT_TRUE(runUntil([&] { return app->purchase().productRequests().size() > asked; },
                         "the gem shop's product request"));
    awaitStore();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Shop_Gem);
    // Home is 1 and the gem shop 56. The birthday screen's 55 is gone from the history, so going
    // back from the shop does not lead to it.
    EXPECT_EQ(history(), (std::vector<int>{1, 56}));
}

TEST_F(MenuState_Shop_BirthdayTest, OkSendsNothingWhileThePickerIsOpen) {
    // With a full pair already taken, the open picker is the only thing left to hold the request
    // back.
    choose(1990, 5);
    ASSERT_TRUE(openPicker());
    ASSERT_TRUE(screen()->isPickerOpen());
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    EXPECT_EQ(requestsNamed("set_birthday"), 0);
}

TEST_F(MenuState_Shop_BirthdayTest, TheYearWheelLabelsOnlyTheRowsAroundItsCentre) {
    ASSERT_TRUE(openPicker());
    // The empty row rests at the centre; it has no label.
    EXPECT_EQ(yearLabels(), (std::set<int>{2013, 2014, 2015, 2016}));
    MyScrollView* years = wheel("year_wheel");
    // Rows are 50 apart, so -200 is four rows from the empty row at 2017: the year 2013. The
    // labels reach four rows back to 2009 and end at 2016, because the next row is the empty one.
    years->setContentOffset(engine::Vec2(0, -200));
    EXPECT_EQ(screen()->getSelectedYear(), 2013);
    EXPECT_EQ(yearLabels(), (std::set<int>{2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016}));
    // The top of the wheel: 1916, a hundred years back, is the oldest year.
    years->setContentOffset(years->minContainerOffset());
    EXPECT_EQ(screen()->getSelectedYear(), 1916);
    // No row is older than 1916, so the labels lie only on the newer side, three rows up to 1919.
    EXPECT_EQ(yearLabels(), (std::set<int>{1916, 1917, 1918, 1919}));
}

TEST_F(MenuState_Shop_BirthdayTest, AWheelLetGoSnapsToItsChosenRow) {
    ASSERT_TRUE(openPicker());
    MyScrollView* months = wheel("month_wheel");
    const engine::Vec2 centre = centreOf(months);
    // Down by 130: the list follows, toward the early months (offset 0 is the empty row, -600
    // month 1).
    touchBegan(centre);
    // The finger covers 130, which is 2.6 rows of 50. An offset that lies on a row afterwards
    // therefore comes from the snapping and not from the drag.
    for (int step = 1; step <= 13; ++step)
        touchMoved(centre - engine::Vec2(0, 10.0f * static_cast<float>(step)));
    touchEnded(centre - engine::Vec2(0, 130));
    runSeconds(3);
    const int offset = static_cast<int>(months->getContentOffset().y);
    // This holds for the negative offsets of the wheel too: -150 % 50 is 0.
    EXPECT_EQ(offset % BirthdayWheel::kRowHeight, 0);
    EXPECT_EQ(BirthdayWheel::monthOffset(screen()->getSelectedMonth()), offset);
    EXPECT_LT(screen()->getSelectedMonth(), 13);

    // Pushed up past its end, the wheel comes back to the empty row.
    touchBegan(centre);
    for (int step = 1; step <= 30; ++step)
        touchMoved(centre + engine::Vec2(0, 30.0f * static_cast<float>(step)));
    touchEnded(centre + engine::Vec2(0, 900));
    runSeconds(3);
    EXPECT_EQ(months->getContentOffset().y, 0);
    EXPECT_EQ(screen()->getSelectedMonth(), 13);
}

TEST_F(MenuState_Shop_BirthdayTest, BackClosesThePickerFirstThenLeaves) {
    ASSERT_TRUE(openPicker());
    // Three back presses follow. Two close the picker without this sound, and the third leaves the
    // screen with it.
    const int backSounds = soundCount("mn_m01");
    pressBack();
    runFrames(1);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_FALSE(screen()->isPickerOpen());
    EXPECT_EQ(menu->getState(), kBirthday);
    // It opens again.
    ASSERT_TRUE(openPicker());
    EXPECT_NE(picker(), nullptr);
    pressBack();
    runFrames(1);
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Home);
    // Only the base back's sound.
    EXPECT_EQ(soundCount("mn_m01"), backSounds + 1);
}

TEST_F(MenuState_Shop_BirthdayTest, AFailedRequestAsksToRetryAndNoStays) {
    choose(1990, 5);
    ASSERT_TRUE(tapMainOk());
    runFrames(1);
    answerPending(Json::object{{"result_code", 7001}});
    // Answering no gives up the request but not the screen, so the player can press OK again.
    ASSERT_TRUE(tapText("いいえ", findNode("menu_retry_window")));
    runFrames(2);
    EXPECT_EQ(menu->getState(), kBirthday);
    EXPECT_EQ(menu->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

}  // namespace
}  // namespace menu_scene_test
