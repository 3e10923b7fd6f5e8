/*
 * Enters the home screen with chosen player data and follows the windows that come up one after
 * another. A test first gives its data through server-like answers or a written guide table, then
 * calls enterHome and presses the windows away with pressShown. The outcome is read from the saved
 * settings, the show flags in memory, the screen history and the count of keep-alives sent. The
 * popups are queued on arrival, so their data has to be given before enterHome.
 */
#include <gtest/gtest.h>

#include "HomeScreenTest.h"
#include "app/GameManager.h"
#include "data/FriendPointInfo.h"
#include "data/LoginBonusInfo.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "ui/AlertWindow.h"
#include "ui/BrowserWindow.h"
#include "ui/GoldFrameWindow.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuTutorialWindow.h"
#include "ui/WindowQueue.h"

#include <algorithm>
#include <string>
#include <vector>

namespace home_test {
namespace {

using Json = json11::Json;

// The rows of writeGuides have to keep this column order, with once_display fifth.
constexpr const char* kGuideHeader =
    "guide_id\tcleared_stage_id\tnot_clear_stage_id\timage_id\tonce_display\tstart_date\tend_"
    "date\n";
// Local times in the fixture's zone (Asia/Tokyo).
constexpr time_t kDecember31At2350 = 1483195800;
// Only twenty minutes after the time above, yet on the next local day; the December 1 pair below
// lies 23 hours 40 minutes apart within one day.
constexpr time_t kJanuary1At0010 = 1483197000;
constexpr time_t kDecember1At0010 = 1480518600;
constexpr time_t kDecember1At2350 = 1480603800;

// Compares whole texts; a test that looks for part of a text searches with find instead.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class HomeArrivalTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        answerKeepAlives();
    }
    // Guides of these IDs in this order, each matching now at any progress; image ID = guide ID.
    void writeGuides(const std::vector<std::pair<int, bool>>& guidesAndOnce) {
        // The guide {3, false} becomes the row 3, 0, 999, 3, 0 and the two dates. It matches while
        // the clock stands between the start of 2016 and the start of 2030, so a time set by a
        // test has to lie in that span.
        std::string file = kGuideHeader;
        for (const auto& [id, once] : guidesAndOnce)
            file += std::to_string(id) + "\t0\t999\t" + std::to_string(id) + "\t" +
                    (once ? "1" : "0") + "\t2016-01-01 00:00:00\t2030-01-01 00:00:00\n";
        writeMaster("guide.tsv", file);
    }
    void giveContactCode(const std::string& code) {
        givePlayer({{"user_info", Json::object{{"contact_code", code},
                                               {"max_chara_box_count", 2},
                                               {"tutorial_step", -1}}}});
    }
    // Goes through updateData as a server answer would, which makes the next arrival queue the
    // helper report.
    static void giveFriendPoints(int friends, int guests, int points) {
        GameManager::getInstance().updateData(
            okAnswer({{"friend_point_info", Json::object{{"friend_user", friends},
                                                         {"guest_user", guests},
                                                         {"get_point", points}}}}));
    }
    // The block's presence is what makes the bonus fresh. Its data array is empty, so no sheet
    // shows, but the notices still do.
    static void giveFreshLoginBonus() {
        GameManager::getInstance().updateData(
            okAnswer({{"login_bonus_info", Json::object{{"data", Json::array{}}}}}));
    }
    // Reads the saved text, not the values UserData holds in memory. A missing key reads as false
    // or 0, so an expected false also holds when nothing was written.
    static Json storedSettings() {
        std::string error;
        return Json::parse(stored("local_json"), error);
    }
    // Presses the shown window's only button; fails when another window type or text shows.
    template <class Window>
    void pressShown(const std::string& button) {
        // A failed assertion leaves this helper only; the calling test goes on with its next line.
        ASSERT_NE(dynamic_cast<Window*>(shownWindow()), nullptr) << shownWindowName();
        ASSERT_TRUE(tapWindowButton(button));
        // These frames let the pressed window go and the next queued one show before the test
        // looks again.
        runFrames(2);
    }
};

// The windows have to come as contact code, repair, helper report, notices, guide 3 and guide 1.
// The sheets step shows no window because the bonus has no sheets.
TEST_F(HomeArrivalTest, FreshLoginShowsEveryPopupInOrderThenTheGacha) {
    giveContactCode("C-77");
    GameManager::getInstance().setIsRepair(true);
    giveFriendPoints(2, 3, 50);
    giveFreshLoginBonus();
    writeGuides({{3, false}, {1, false}, {5, false}});
    ASSERT_NE(enterHome(), nullptr);

    const std::vector<std::string> notice = shownWindowTexts();
    EXPECT_TRUE(contains(notice, "お問い合わせコード設定のお知らせ"));
    EXPECT_TRUE(contains(notice, "C-77"));
    // The notice is confirmed by its button and not by being shown, so the flag is still false
    // here.
    EXPECT_FALSE(UserData::getInstance().getBool("contact_code", false));
    pressShown<GoldFrameWindow>("OK");
    EXPECT_TRUE(storedSettings()["contact_code"].bool_value());

    EXPECT_TRUE(contains(shownWindowTexts(), "データ修復"));
    EXPECT_TRUE(contains(shownWindowTexts(), "セーブデータの修復に成功しました"));
    pressShown<AlertWindow>("OK");

    EXPECT_TRUE(contains(shownWindowTexts(), "助っ人履歴"));
    pressShown<GoldFrameWindow>("OK");

    EXPECT_TRUE(contains(shownWindowTexts(), "お知らせ"));
    pressShown<BrowserWindow>("閉じる");

    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"閉じる"});
    pressShown<MenuTutorialWindow>("閉じる");
    EXPECT_EQ(shownWindowButtons(), std::vector<std::string>{"ガチャに行く"});
    // Taken before the last press as the base for the check on the gacha screen: a keep-alive
    // still running would add to it during the three intervals.
    const int sent = keepAlivesSent();
    pressShown<MenuTutorialWindow>("ガチャに行く");
    finishChange();
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 60}));
    // Guide 5 waits for a later arrival; the keep-alive stays off over the gacha screen.
    EXPECT_EQ(shownWindow(), nullptr);
    runSeconds(3 * kKeepAliveSeconds);
    EXPECT_EQ(keepAlivesSent(), sent);
    const Json settings = storedSettings();
    EXPECT_TRUE(settings["guide_show_3"].bool_value());
    EXPECT_TRUE(settings["guide_show_1"].bool_value());
    EXPECT_FALSE(settings["guide_show_5"].bool_value());
}

TEST_F(HomeArrivalTest, UsualArrivalShowsNothingAndRecordsTheVisit) {
    // The clock runs on during the arrival, so the recorded visit is checked against a time taken
    // before and one taken after.
    const int before = static_cast<int>(engine::Clock::now());
    ASSERT_NE(enterHome(), nullptr);
    EXPECT_EQ(shownWindow(), nullptr);
    const int visit = storedSettings()["last_login_timestamp"].int_value();
    EXPECT_GE(visit, before);
    EXPECT_LE(visit, static_cast<int>(engine::Clock::now()));
    // The keep-alive is on: one more after the interval.
    const int sent = keepAlivesSent();
    // One second over the interval is enough for one send and too short for a second.
    runSeconds(kKeepAliveSeconds + 1);
    EXPECT_EQ(keepAlivesSent(), sent + 1);
}

TEST_F(HomeArrivalTest, FreshLoginBonusWithoutSheetsStillShowsTheNotices) {
    giveFreshLoginBonus();
    ASSERT_NE(enterHome(), nullptr);
    ASSERT_NE(dynamic_cast<BrowserWindow*>(shownWindow()), nullptr);
    // The flag is taken down although there was no sheet to show; left up, it would bring the
    // notices back on the next arrival.
    EXPECT_FALSE(LoginBonusInfo::getInstance().getShowFlag());
    pressShown<BrowserWindow>("閉じる");
    EXPECT_EQ(shownWindow(), nullptr);
}

// A sheet's position picks its row: sheet 7 at position 2 gives "day two" and sheet 8 at position
// 5 gives "day five", while "day one" stays out.
TEST_F(HomeArrivalTest, EveryArrivalLoadsTheGreetingOfEachSheetsDay) {
    writeMaster("login_serif.tsv",
                "id\tsheet_id\tnumber\tchara_id\ttext\tstamp_image_path\n"
                "1\t7\t1\t1001\tday one\tst_a\n2\t7\t2\t1001\tday two\tst_b\n"
                "3\t8\t5\t1002\tday five\tst_c\n");
    GameManager::getInstance().updateData(okAnswer(
        {{"login_bonus_info",
          Json::object{{"data", Json::array{Json::object{{"id", 7}, {"position", 2}},
                                            Json::object{{"id", 8}, {"position", 5}}}}}}}));
    LoginBonusInfo& info = LoginBonusInfo::getInstance();
    // The bonus data is given once, yet each arrival adds its two greetings again, so the list
    // holds 2 and then 4 with the first two unchanged. The size is asserted because the lines
    // after it index into the list.
    for (size_t arrival = 1; arrival <= 2; ++arrival) {
        ASSERT_NE(enterHome(), nullptr);
        const std::vector<LoginSerifData>& greetings = info.getLoginSerifData();
        ASSERT_EQ(greetings.size(), 2 * arrival);
        EXPECT_EQ(greetings[0].getText(), "day two");
        EXPECT_EQ(greetings[1].getText(), "day five");
    }
}

TEST_F(HomeArrivalTest, OnlyTheUnconfirmedContactCodeComesBackOnTheNextArrival) {
    giveContactCode("C-77");
    GameManager::getInstance().setIsRepair(true);
    giveFriendPoints(1, 0, 10);
    ASSERT_NE(enterHome(), nullptr);
    ASSERT_TRUE(contains(shownWindowTexts(), "C-77"));
    // Left before any button: the repair and helper flags were cleared when queued.
    EXPECT_FALSE(GameManager::getInstance().getIsRepair());
    EXPECT_FALSE(FriendPointInfo::getInstance().getShowFlag());

    ASSERT_NE(enterHome(), nullptr);
    ASSERT_TRUE(contains(shownWindowTexts(), "C-77"));
    pressShown<GoldFrameWindow>("OK");
    // Nothing follows the confirmed notice, which shows that the repair and helper popups queued
    // on the first arrival are gone for good.
    EXPECT_EQ(shownWindow(), nullptr);

    ASSERT_NE(enterHome(), nullptr);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(HomeArrivalTest, ContactCodeIsShownButNeverLogged) {
    std::vector<std::string> lines;
    // The sink is in place before the code is given, so lines logged while the player data is
    // taken in are covered as well as those of the arrival and the press.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    giveContactCode("C-77");
    ASSERT_NE(enterHome(), nullptr);
    ASSERT_TRUE(contains(shownWindowTexts(), "C-77"));
    pressShown<GoldFrameWindow>("OK");
    engine::setLogSink(nullptr);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("C-77") != std::string::npos;
    }));
}

TEST_F(HomeArrivalTest, NoContactCodeMeansNoNotice) {
    giveContactCode("");
    ASSERT_NE(enterHome(), nullptr);
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(HomeArrivalTest, HelperReportStandsBetweenHeaderAndFooterWithTheCounts) {
    giveFriendPoints(2, 3, 50);
    ASSERT_NE(enterHome(), nullptr);
    WindowBase* window = shownWindow();
    ASSERT_NE(dynamic_cast<GoldFrameWindow*>(window), nullptr);
    const std::vector<std::string> texts = shownWindowTexts();
    EXPECT_TRUE(contains(texts, "助っ人履歴"));
    // The two counts and the points have to stand in the same text, so both parts are searched
    // within one string.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("フレンド2人とゲスト3人") != std::string::npos &&
               text.find("50ポイント獲得") != std::string::npos;
    }));
    const float height = GameManager::getInstance().getSize().height;
    // The centre of the space between the bars, measured from the bottom: with a height of 1280, a
    // header of 200 and a footer of 100 it would be 100 + 980 / 2 = 590.
    const float middle =
        menu->getFooterHeight() + (height - menu->getHeaderHeight() - menu->getFooterHeight()) / 2;
    EXPECT_FLOAT_EQ(window->getPositionX(), PointM(360, 0).x);
    EXPECT_FLOAT_EQ(window->getPositionY(), middle);
}

// The report's values are numbers. Used as a format, %s would take one for a pointer and %n would
// write through one, so such a text has to be shown unformatted.
TEST_F(HomeArrivalTest, HelperReportTextWithAnUnfitFormatIsShownAsItStands) {
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n"
                "\"menu/home/login/helped_friend_message\" = \"%s人 %n\";\n");
    // The rewritten table takes effect with this load, so it has to come before the arrival that
    // shows the text.
    vlt::LocalizeString::getInstance()->load();
    giveFriendPoints(2, 3, 50);
    ASSERT_NE(enterHome(), nullptr);
    EXPECT_TRUE(contains(shownWindowTexts(), "%s人 %n"));
    pressShown<GoldFrameWindow>("OK");
    EXPECT_EQ(shownWindow(), nullptr);
}

TEST_F(HomeArrivalTest, RepeatableGuidesComeBackOnANewLocalDay) {
    struct Case {
        const char* what;
        time_t lastVisit;
        time_t now;
        bool reset;
    } cases[] = {
        {"new year", kDecember31At2350, kJanuary1At0010, true},
        {"same day", kDecember1At0010, kDecember1At2350, false},
        {"first visit", 0, kDecember1At0010, true},
        {"clock set back", kJanuary1At0010, kDecember31At2350, false},
    };
    // Both guides start as already shown. A later local day clears the mark of guide 2 but not
    // that of guide 4, so a reset brings exactly one window. Twenty minutes across midnight are
    // enough, nearly a whole day within one date is not, and a last visit of 0 counts as a past
    // day.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeGuides({{2, false}, {4, true}});
        UserData& user = UserData::getInstance();
        user.setBool("guide_show_2", true);
        user.setBool("guide_show_4", true);
        user.setInt("last_login_timestamp", static_cast<int32_t>(c.lastVisit));
        user.saveLocalData();
        // The clock runs on from this time, which is why the visit is checked against a range
        // below and not for equality.
        engine::Clock::setNow(c.now);
        ASSERT_NE(enterHome(), nullptr);
        // The once-display guide never returns.
        EXPECT_EQ(shownWindow() != nullptr, c.reset);
        if (c.reset)
            pressShown<MenuTutorialWindow>("閉じる");
        EXPECT_EQ(shownWindow(), nullptr);
        EXPECT_TRUE(storedSettings()["guide_show_4"].bool_value());
        // The visit's time, taken on arrival.
        const int visit = storedSettings()["last_login_timestamp"].int_value();
        EXPECT_GE(visit, static_cast<int>(c.now));
        EXPECT_LE(visit, static_cast<int>(engine::Clock::now()));
    }
}

// Guide 8 can show only after the step of guide 7 has ended, so the second press proves that
// closing a window without its picture moves the queue on.
TEST_F(HomeArrivalTest, GuideWithoutItsPictureStillShowsAndEndsItsStep) {
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    writeGuides({{7, false}, {8, false}});
    ASSERT_NE(enterHome(), nullptr);
    pressShown<MenuTutorialWindow>("閉じる");
    pressShown<MenuTutorialWindow>("閉じる");
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(storedSettings()["guide_show_8"].bool_value());
}

}  // namespace
}  // namespace home_test
