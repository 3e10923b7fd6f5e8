/*
 * Tests the login bonus sheets that come up when the home screen is entered after a login. A case
 * writes greeting rows, hands over sheets as a server answer and only then enters the home screen,
 * whose arrival queue shows the sheets one after another over a dimming curtain. Taps move a sheet
 * through its steps: finish the pop-in, finish the window's own timeline, close. Cases watch the
 * window's action flag, scales, sounds and the nodes left on the menu, and the last two build
 * single cells without any scene change.
 */
#include <gtest/gtest.h>

#include "HomeScreenTest.h"
#include "app/GameManager.h"
#include "data/CharaNameList.h"
#include "data/LoginBonusInfo.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/home/LoginItemSprite.h"
#include "menu/home/LoginItemWindow.h"
#include "support/TestFrames.h"
#include "ui/BrowserWindow.h"
#include "ui/GoldFrameWindow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace home_test {
namespace {

using Json = json11::Json;

// Ten columns; both places that write greeting rows must fill them in this order, with tabs even
// for the fields left empty.
constexpr const char* kSerifHeader =
    "id\tsheet_id\tnumber\tchara_id\ttext\tday_bonus_text1\tday_bonus_text2\tbackground_image_"
    "path\tanchor\tstamp_image_path\n";

// A sheet of gem cells counting 10, 20, ...; type 2 shows today's reward beside it.
Json sheetJson(int id, int type, int position, int cells, const Json::array& next = {}) {
    // Cell k is day k + 1, so the second cell of a sheet carries 20 gems.
    Json::array data;
    for (int k = 0; k < cells; ++k)
        data.push_back(Json::object{{"number", k + 1}, {"type", 2}, {"count", 10 * (k + 1)}});
    return Json::object{{"id", id},
                        {"type", type},
                        {"position", position},
                        {"sheet_data", data},
                        {"next_data", next}};
}

class LoginBonusPresentationTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Without automatic answers an unanswered keep_alive could hold up a scene change in the
        // middle of a presentation.
        answerKeepAlives();
        // A background narrower than the scene, so the pop-in ends at 1.25.
        testing_support::addTestSpriteFrame("bg_narrow.png", {600, 1000}, {600, 1000});
        testing_support::addTestSpriteFrame("mui000401_01.png", {18, 26}, {18, 26});
    }
    // One greeting row per day of each sheet: (sheet ID, days, background, text).
    struct SerifSheet {
        int id;
        int days;
        std::string background;
        std::string text;
    };
    // Row numbers run on across the sheets, so no two rows share an ID. An empty list leaves a
    // table with just its header.
    void writeSerif(const std::vector<SerifSheet>& sheets) {
        std::string file = kSerifHeader;
        int row = 1;
        for (const SerifSheet& sheet : sheets) {
            // Writing fewer days than a sheet has cells is how a case gets a day without a
            // greeting.
            for (int day = 1; day <= sheet.days; ++day)
                file += std::to_string(row++) + "\t" + std::to_string(sheet.id) + "\t" +
                        std::to_string(day) + "\t0\t" + sheet.text + "\t\t\t" + sheet.background +
                        "\t1\tstamp_" + std::to_string(day) + ".png\n";
        }
        writeMaster("login_serif.tsv", file);
    }
    // Goes through the game manager like a server answer. It must come before enterHome, since the
    // sheets are shown during the arrival.
    static void giveSheets(const Json::array& sheets, int loginDay = 5) {
        GameManager::getInstance().updateData(okAnswer(
            {{"login_bonus_info", Json::object{{"data", sheets}, {"login_day", loginDay}}}}));
    }

    // Characters 101 "Alpha" (picture 123), 102 "Beta" and 4 "Gamma", each up to level 60.
    void writeCharacters() {
        // The picture number differs from the character ID, and the name is looked up through a
        // third one, so mixing up the IDs would show.
        writeMaster("chara_data.tsv",
                    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                    "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                    "lSkillID\n"
                    "101\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
                    "102\t124\t2\t2\t1\t10\t4\t20\t60\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n"
                    "4\t125\t3\t2\t1\t10\t4\t20\t60\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n");
        writeMaster("chara_name.tsv",
                    "charaNameID\tcharaName\tcharaText\tcharaText2\n"
                    "1\tAlpha\ta\tb\n2\tBeta\ta\tb\n3\tGamma\ta\tb\n");
        CharaNameList::getInstance().load();
    }

    // Both nodes are direct children of the menu and are gone once the last sheet has closed, so
    // null here means that the presentation is over.
    engine::Node* holder() const { return menu->getChildByName("loginBonusNode"); }
    engine::Node* curtain() const { return menu->getChildByName("loginBonusDisabler"); }
    // The background that shows now; null when none.
    engine::Sprite* shownSheet() const {
        // Backgrounds have no name of their own, whereas the touch prompt beside them has one. The
        // visible nameless child is therefore the sheet on show, and sheets still waiting are
        // passed over.
        engine::Node* node = holder();
        if (node == nullptr)
            return nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (child->getName().empty() && child->isVisible())
                return dynamic_cast<engine::Sprite*>(child);
        }
        return nullptr;
    }
    // Null in two cases: no sheet is on show, or the sheet on show has no window because it has no
    // cells.
    LoginItemWindow* shownWindowOfSheet() const {
        engine::Sprite* sheet = shownSheet();
        return sheet != nullptr ? dynamic_cast<LoginItemWindow*>(
                                      sheet->getChildByName(MenuState_Home::kStampWindowName))
                                : nullptr;
    }
    // Taps where the prompt stands, as the player would.
    bool tapSheet() {
        // The prompt goes away once closing begins; from then on the tap falls on the sheet
        // itself.
        if (holder() != nullptr && holder()->getChildByName("touchScreenSprite") != nullptr)
            return tapNamed("touchScreenSprite");
        return tapVisible(shownSheet(), "the shown sheet");
    }
    // Three taps: finish the pop-in, finish the window, close; then the sheet shrinks away.
    void closeShownSheet() {
        // Needs a sheet on show. The three taps work for a sheet that is already finished as well,
        // since taps on a closing sheet have no further effect than their sound.
        ASSERT_NE(shownSheet(), nullptr);
        // Lets the pop-in get under way, so that the first tap has something to finish.
        runSeconds(0.5f);
        ASSERT_TRUE(tapSheet());
        ASSERT_TRUE(tapSheet());
        ASSERT_TRUE(tapSheet());
        // Covers the shrinking, after which the next sheet or the next window of the queue is up.
        runSeconds(1);
    }
};

TEST_F(LoginBonusPresentationTest, SheetsShowInArrivalOrderOverTheCurtain) {
    writeSerif({{7, 7, "bg_narrow.png", "明日は%s%s%s"}, {8, 3, "bg_narrow.png", "またね"}});
    // With this block and the friend points below, two gold-framed notices appear: one ahead of
    // the sheets and one after them.
    givePlayer({{"user_info",
                 Json::object{
                     {"contact_code", "C-1"}, {"max_chara_box_count", 2}, {"tutorial_step", -1}}}});
    // One sheet of each type, so that the two window places can be compared. The second has a
    // single day reached out of three.
    giveSheets({sheetJson(7, 1, 3, 7), sheetJson(8, 2, 1, 3)});
    GameManager::getInstance().updateData(
        okAnswer({{"friend_point_info",
                   Json::object{{"friend_user", 1}, {"guest_user", 0}, {"get_point", 5}}}}));
    ASSERT_NE(enterHome(), nullptr);

    // The curtain already dims the notice queued before the sheets.
    ASSERT_NE(dynamic_cast<GoldFrameWindow*>(shownWindow()), nullptr);
    ASSERT_NE(curtain(), nullptr);
    ASSERT_NE(holder(), nullptr);
    // The holder lies one level above the curtain, so sheets stay bright while the rest of the
    // menu is dimmed.
    EXPECT_EQ(curtain()->getLocalZOrder(), 10000);
    EXPECT_EQ(holder()->getLocalZOrder(), 10001);
    // The sheets wait until the notice in front of them is closed.
    EXPECT_EQ(shownSheet(), nullptr);
    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(2);

    LoginItemWindow* first = shownWindowOfSheet();
    ASSERT_NE(first, nullptr);
    engine::Sprite* background = shownSheet();
    const engine::Size size = background->getContentSize();
    // A sheet of type 1 has its window below the middle: on the 1000 high background that is 500 -
    // 335 = 165.
    EXPECT_FLOAT_EQ(first->getPositionY(), size.height / 2 - 335);
    closeShownSheet();
    // The curtain stays between two sheets; it must not flicker away and come back.
    ASSERT_NE(curtain(), nullptr);

    // The second sheet came up without a tap of its own. Being of type 2, its window sits above
    // the middle, at 500 + 140.8.
    LoginItemWindow* second = shownWindowOfSheet();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getPositionY(), size.height / 2 + 140.8f);
    EXPECT_NE(shownSheet()->getChildByName(LoginItemWindow::kTodayItemName), nullptr);
    closeShownSheet();

    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(holder(), nullptr);
    EXPECT_NE(dynamic_cast<GoldFrameWindow*>(shownWindow()), nullptr);
    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(2);
    EXPECT_NE(dynamic_cast<BrowserWindow*>(shownWindow()), nullptr);
    // The flag is lowered once the sheets were shown, which keeps them from appearing again on the
    // next visit.
    EXPECT_FALSE(LoginBonusInfo::getInstance().getShowFlag());
}

TEST_F(LoginBonusPresentationTest, TapsFinishThePopInThenTheWindowThenClose) {
    writeSerif({{7, 7, "bg_narrow.png", "明日は%s%s%s"}});
    giveSheets({sheetJson(7, 1, 3, 7)});
    ASSERT_NE(enterHome(), nullptr);
    engine::Sprite* background = shownSheet();
    ASSERT_NE(background, nullptr);
    LoginItemWindow* window = shownWindowOfSheet();
    ASSERT_NE(window, nullptr);
    // The action flag rises with the window's first frame, so it cannot be checked directly after
    // entering.
    runFrames(2);
    EXPECT_TRUE(window->getIsAction());

    // First tap: the background at full opacity and its end scale; the window goes on.
    ASSERT_TRUE(tapSheet());
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_FLOAT_EQ(background->getScale(), 1.25f);
    // The window is scaled by the background's width over the scene's width, so it fits a
    // background narrower than the screen.
    EXPECT_FLOAT_EQ(window->getScale(), 600.0f / menu->getContentSize().width);
    EXPECT_TRUE(window->getIsAction());
    // This sound belongs to the tap itself and counts taps, whether or not they move the sheet on.
    EXPECT_EQ(soundCount("mn_m08"), 1);

    // Second tap: every cell at its scale, today's stamp landed once.
    ASSERT_TRUE(tapSheet());
    EXPECT_FALSE(window->getIsAction());
    engine::Node* frame = window->getChildByName(LoginItemWindow::kFrameName);
    ASSERT_NE(frame, nullptr);
    engine::Node* cell0 = frame->getChildByName(LoginItemWindow::cellName(0));
    ASSERT_NE(cell0, nullptr);
    // Comparing with the first cell alone would pass with all cells still at scale zero, hence the
    // second check.
    for (int k = 0; k < 7; ++k) {
        engine::Node* cell = frame->getChildByName(LoginItemWindow::cellName(k));
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->getScale(), cell0->getScale()) << k;
        EXPECT_GT(cell->getScale(), 0) << k;
    }
    // Position 3 is the cell with index 2, as cells count from zero.
    engine::Node* stamp = frame->getChildByName(LoginItemWindow::cellName(2))
                              ->getChildByName(LoginItemWindow::stampName(2));
    ASSERT_NE(stamp, nullptr);
    EXPECT_TRUE(stamp->isVisible());
    EXPECT_FLOAT_EQ(stamp->getScale(), 1);
    // The skip still plays the landing sound, once, but leaves out the pop-in sounds checked on
    // the next line.
    EXPECT_EQ(soundCount("mn_m15"), 1);
    EXPECT_EQ(soundCount("mn_m02"), 0);

    // Third tap closes; taps meanwhile only sound.
    ASSERT_TRUE(tapSheet());
    EXPECT_EQ(soundCount("mn_m00"), 1);
    // Long enough for the prompt to be gone and short enough for the sheet to be still shrinking.
    runSeconds(0.2f);
    EXPECT_EQ(holder()->getChildByName("touchScreenSprite"), nullptr);
    ASSERT_TRUE(tapVisible(background, "the closing sheet"));
    // Four taps make four tap sounds, while the closing sound stays at one: the extra tap did not
    // close a second time.
    EXPECT_EQ(soundCount("mn_m08"), 4);
    EXPECT_EQ(soundCount("mn_m00"), 1);
    runSeconds(1);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(holder(), nullptr);
    // The notices page follows the sheets.
    EXPECT_NE(dynamic_cast<BrowserWindow*>(shownWindow()), nullptr);
}

TEST_F(LoginBonusPresentationTest, WindowThatFinishedByItselfClosesAtOnce) {
    writeSerif({{7, 2, "bg_narrow.png", "明日は%s%s%s"}});
    giveSheets({sheetJson(7, 1, 1, 2)});
    ASSERT_NE(enterHome(), nullptr);
    LoginItemWindow* window = shownWindowOfSheet();
    ASSERT_NE(window, nullptr);
    // Longer than the timeline of a two-cell sheet, so everything ends without a tap.
    runSeconds(5);
    EXPECT_FALSE(window->getIsAction());
    EXPECT_EQ(soundCount("mn_m15"), 1);
    // Cells and the balloon popped in by themselves.
    EXPECT_EQ(soundCount("mn_m02"), 2);
    // The balloon hangs on the background next to the window and not inside it.
    engine::Node* balloon = shownSheet()->getChildByName(LoginItemWindow::kSerifName);
    ASSERT_NE(balloon, nullptr);
    EXPECT_FLOAT_EQ(balloon->getScale(), 0.75f);
    const std::vector<std::string> texts = textsUnder(balloon);
    // The greeting speaks of tomorrow. Position 1 makes the second cell tomorrow's, and its 20
    // gems fill the three places with the kind, the number and the counter word.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "明日はジェム20個"), texts.end());
    // One tap is enough here, as neither the pop-in nor the window has anything left to finish.
    ASSERT_TRUE(tapSheet());
    EXPECT_EQ(soundCount("mn_m00"), 1);
    runSeconds(1);
    EXPECT_EQ(holder(), nullptr);
}

TEST_F(LoginBonusPresentationTest, TimelineRaisesTheFlagOnTheFirstFrameAndLandsTodaysStamp) {
    writeSerif({{7, 7, "bg_narrow.png", "x"}});
    giveSheets({sheetJson(7, 1, 3, 7)});
    // Only the window, without the presentation around it.
    LoginBonusInfo::getInstance().setShowFlag(false);
    // The flag was put down after the sheets were given and before this entry; in the other order
    // the presentation would start and add a window of its own.
    ASSERT_NE(enterHome(), nullptr);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("bg_narrow.png");
    menu->addChild(background);
    // Sheet 7 is found by its ID in the data given above, so the data must stay in place although
    // it is not being shown.
    LoginItemWindow* window = LoginItemWindow::create(background, 7);
    ASSERT_NE(window, nullptr);
    background->addChild(window);
    // Creating and attaching the window starts nothing yet; the flag goes up when the first frame
    // runs.
    EXPECT_FALSE(window->getIsAction());
    runFrames(1);
    EXPECT_TRUE(window->getIsAction());

    engine::Node* frame = window->getChildByName(LoginItemWindow::kFrameName);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize().width, 570);
    EXPECT_EQ(frame->getContentSize().height, 325);
    // Stamps on the days reached; only today's falls.
    for (int k = 0; k < 7; ++k) {
        engine::Node* cell = frame->getChildByName(LoginItemWindow::cellName(k));
        ASSERT_NE(cell, nullptr);
        // A gem cell has two children, picture and digits, so a third one is the stamp. Position 3
        // puts stamps on the indexes 0, 1 and 2.
        EXPECT_EQ(cell->getChildrenCount() > 2, k <= 2) << k;
    }
    engine::Node* stamp = frame->getChildByName(LoginItemWindow::cellName(2))
                              ->getChildByName(LoginItemWindow::stampName(2));
    ASSERT_NE(stamp, nullptr);
    // Today's stamp waits unseen at four times its size and shrinks to 1 as it falls.
    EXPECT_FALSE(stamp->isVisible());
    EXPECT_FLOAT_EQ(stamp->getScale(), 4);
    // Together with the half second below this brackets the landing: later than 1.55 seconds and
    // no later than about 2.05.
    runSeconds(1.55f);
    EXPECT_FALSE(stamp->isVisible());
    runSeconds(0.5f);
    EXPECT_TRUE(stamp->isVisible());
    EXPECT_FLOAT_EQ(stamp->getScale(), 1);
    EXPECT_EQ(soundCount("mn_m15"), 1);
    // A plain sheet's flag falls with the stamp, before the balloon.
    EXPECT_FALSE(window->getIsAction());
    // One pop-in sound for each of the seven cells.
    EXPECT_EQ(soundCount("mn_m02"), 7);
    // A skip now brings no second landing sound.
    window->skipAllAction(background);
    // The skip finds the stamp already landed and must not land it again.
    EXPECT_EQ(soundCount("mn_m15"), 1);
}

TEST_F(LoginBonusPresentationTest, SheetOfTypeTwoWithoutBalloonKeepsTheFlagUntilASkip) {
    writeSerif({{7, 3, "bg_narrow.png", ""}});
    giveSheets({sheetJson(7, 2, 2, 3)});
    ASSERT_NE(enterHome(), nullptr);
    LoginItemWindow* window = shownWindowOfSheet();
    ASSERT_NE(window, nullptr);
    // As long as the wait that let a plain sheet finish by itself, so the difference below comes
    // from the sheet and not from the time.
    runSeconds(5);
    EXPECT_EQ(shownSheet()->getChildByName(LoginItemWindow::kSerifName), nullptr);
    engine::Node* reward = shownSheet()->getChildByName(LoginItemWindow::kTodayItemName);
    ASSERT_NE(reward, nullptr);
    EXPECT_FLOAT_EQ(reward->getScale(), 0.75f);
    // Time alone does not lower the flag here, so the player has to tap before the sheet can
    // close.
    EXPECT_TRUE(window->getIsAction());
    ASSERT_TRUE(tapSheet());
    ASSERT_TRUE(tapSheet());
    EXPECT_FALSE(window->getIsAction());
    // The stamp had landed during the wait, and the skip added no second sound.
    EXPECT_EQ(soundCount("mn_m15"), 1);
    ASSERT_TRUE(tapSheet());
    runSeconds(1);
    EXPECT_EQ(holder(), nullptr);
}

TEST_F(LoginBonusPresentationTest, SheetWithoutGreetingOrWindowIsHandledAndTheCurtainGoes) {
    // The last field is the number of sheets the player has to tap away, which can be smaller than
    // the number given. With sheets 7, 8 and 9, sheet 8 stands at day 3 but has greetings for two
    // days, so 2 are shown.
    struct Case {
        const char* what;
        std::vector<SerifSheet> serif;
        Json::array sheets;
        int shown;
    } cases[] = {
        {"no greetings at all", {}, {sheetJson(7, 1, 1, 3)}, 0},
        {"no sheets", {{7, 3, "bg_narrow.png", "x"}}, {}, 0},
        // The second sheet has no row for its day: the third still gets its own greeting.
        {"a sheet without its day's row",
         {{7, 3, "bg_narrow.png", "x"}, {8, 2, "bg_narrow.png", "x"}, {9, 3, "bg_narrow.png", "x"}},
         {sheetJson(7, 1, 1, 3), sheetJson(8, 1, 3, 3), sheetJson(9, 1, 2, 3)},
         2},
        // No cells: no window, and taps still close the sheet.
        {"a sheet without cells", {{7, 3, "bg_narrow.png", "x"}}, {sheetJson(7, 1, 1, 0)}, 1},
        {"a missing background", {{7, 3, "no_such.png", "x"}}, {sheetJson(7, 1, 1, 3)}, 1},
    };
    // Otherwise a placeholder would stand in for no_such.png and the case would not meet a missing
    // picture.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSerif(c.serif);
        giveSheets(c.sheets);
        ASSERT_NE(enterHome(), nullptr);
        // Asserting the curtain before each sheet shows that a skipped sheet in between does not
        // end the presentation early.
        for (int i = 0; i < c.shown; ++i) {
            ASSERT_NE(curtain(), nullptr);
            closeShownSheet();
        }
        // Checked for the cases with nothing to show as well: the curtain must not stay behind and
        // block the menu.
        EXPECT_EQ(curtain(), nullptr);
        EXPECT_EQ(holder(), nullptr);
        ASSERT_NE(dynamic_cast<BrowserWindow*>(shownWindow()), nullptr);
        // Closes the notices page so that the next case starts without an open window.
        ASSERT_TRUE(tapWindowButton("閉じる"));
        runFrames(2);
    }
}

TEST_F(LoginBonusPresentationTest, GreetingCharactersStandByAnchorOrFixedPlaceAndSpeak) {
    writeCharacters();
    // dx is the distance from the background's middle and y the height on it. The login days fit a
    // round of thirty: 61 is 1 into it, leaving 29 days, and 60 falls on the day itself, which
    // picks the other bonus text.
    struct Case {
        int charaID;
        const char* name;
        int anchor;
        int loginDay;
        float dx, y;
        const char* bonusLine;
    } cases[] = {
        {101, "Alpha", 8, 61, 150, 365, "あと29日でBeta"},
        {101, "Alpha", 7, 60, 150, 215, "今日はBeta"},
        // Character 4 has a place of its own whatever its anchor.
        {4, "Gamma", 8, 61, 64.8f, 500 - 248, "あと29日でBeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charaID);
        // The row holds a greeting with one place, a countdown with two for days and name, and a
        // text for the day itself with one. Which of the last two is used depends on the login
        // day.
        writeMaster("login_serif.tsv",
                    std::string(kSerifHeader) + "1\t7\t1\t" + std::to_string(c.charaID) +
                        "\t明日は%sだよ\tあと%s日で%s\t今日は%s\tbg_narrow.png\t" +
                        std::to_string(c.anchor) + "\tstamp_1.png\n");
        // With position 1 the second cell is tomorrow's reward, the character 101. That is why the
        // greeting names Alpha even when Gamma speaks.
        Json::array cells{Json::object{{"type", 2}, {"count", 5}},
                          Json::object{{"type", 1}, {"itemID", 101}, {"level", 10}}};
        GameManager::getInstance().updateData(okAnswer(
            {{"login_bonus_info",
              Json::object{
                  {"data", Json::array{Json::object{
                               {"id", 7}, {"type", 1}, {"position", 1}, {"sheet_data", cells}}}},
                  {"login_day", c.loginDay},
                  {"bonus_chara_id", 102}}}}));
        ASSERT_NE(enterHome(), nullptr);
        engine::Sprite* background = shownSheet();
        ASSERT_NE(background, nullptr);
        runSeconds(5);
        engine::Node* picture = nullptr;
        // The speaker's picture has no name, so its drawing order of 20 has to identify it among
        // the background's children.
        for (engine::Node* child : background->getChildren()) {
            if (child->getLocalZOrder() == 20 && child->getName().empty())
                picture = child;
        }
        ASSERT_NE(picture, nullptr);
        // 300 is half of the 600 wide background, so for character 4 the picture stands at 364.8.
        EXPECT_FLOAT_EQ(picture->getPositionX(), 300 + c.dx);
        EXPECT_FLOAT_EQ(picture->getPositionY(), c.y);
        EXPECT_FLOAT_EQ(picture->getScale(), 1.2f);
        const std::vector<std::string> texts =
            textsUnder(background->getChildByName(LoginItemWindow::kSerifName));
        // The speaker's name is a text of its own in the balloon, apart from the message.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.name), texts.end());
        // Greeting and bonus line share one label, joined by a line break.
        const std::string message = std::string("明日はAlphaだよ\n") + c.bonusLine;
        EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
            << ::testing::PrintToString(texts);
        // The window has finished during the five seconds, so the first tap closes and the other
        // two just sound.
        closeShownSheet();
        ASSERT_TRUE(tapWindowButton("閉じる"));
        runFrames(2);
    }
}

TEST_F(LoginBonusPresentationTest, CharacterCellShowsTheFullIconAndNoAmount) {
    // The cell's icon needs the character's row, which the fixture does not write by itself.
    writeCharacters();
    LoginSheetData sheet;
    // The sheet is filled straight from JSON, so the cell is tested apart from the stored login
    // data.
    sheet.inputData(Json::object{
        {"id", 7},
        {"sheet_data", Json::array{Json::object{{"type", 1}, {"itemID", 101}, {"level", 10}}}}});
    LoginItemSprite* cell =
        LoginItemSprite::create(&sheet, 0, 115, LoginItemSprite::DayType::Normal);
    ASSERT_NE(cell, nullptr);
    // The icon is the only child: a character cell gets no node for digits.
    ASSERT_EQ(cell->getChildrenCount(), 1u);
    auto* icon = dynamic_cast<MenuCharaSprite*>(cell->getChildren().at(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getType(), MenuCharaSprite::Type::Normal);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(icon->getPositionX(), cell->getContentSize().width / 2);
}

TEST_F(LoginBonusPresentationTest, StampCellShowsItsRewardAndAmount) {
    // A picture that is not registered below must count as missing, as the gem cell relies on it.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    testing_support::addTestSpriteFrame("logbo_frame00.png", {100, 100}, {100, 100});
    testing_support::addTestSpriteFrame("logbo_todaybonus00.png", {160, 160}, {160, 160});
    testing_support::addTestSpriteFrame("mui010404_04.png", {50, 50}, {50, 50});
    for (int d = 0; d <= 9; ++d)
        testing_support::addTestSpriteFrame("mui000401_0" + std::to_string(d) + ".png", {18, 26},
                                            {18, 26});
    LoginSheetData sheet;
    // Four cells: coins with an amount, gems with zero, a type without a reward picture, and a
    // character cell with ID 0.
    sheet.inputData(
        Json::object{{"id", 7},
                     {"sheet_data", Json::array{Json::object{{"type", 3}, {"count", 1200}},
                                                Json::object{{"type", 2}, {"count", 0}},
                                                Json::object{{"type", 4}, {"count", 5}},
                                                Json::object{{"type", 1}, {"itemID", 0}}}}});

    LoginItemSprite* coins =
        LoginItemSprite::create(&sheet, 0, 115, LoginItemSprite::DayType::Normal);
    ASSERT_NE(coins, nullptr);
    // The frame is 100 wide and 115 is asked for, so the cell is scaled to 115 / 100 = 1.15.
    EXPECT_FLOAT_EQ(coins->getScaleX(), 1.15f);
    ASSERT_EQ(coins->getChildrenCount(), 2u);
    engine::Node* icon = coins->getChildren().at(0);
    // The picture is 50 wide: 115 / 50 - 0.7 = 1.6.
    EXPECT_FLOAT_EQ(icon->getScale(), 115.0f / 50 - 0.7f);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 50);
    engine::Node* digits = coins->getChildren().at(1);
    EXPECT_EQ(digits->getChildrenCount(), 4u);
    // The amount 1200 becomes four digit sprites of 18 each, 72 in all.
    EXPECT_FLOAT_EQ(digits->getContentSize().width, 72);
    EXPECT_FLOAT_EQ(digits->getPositionY(), 0);

    LoginItemSprite* today =
        LoginItemSprite::create(&sheet, 0, 140, LoginItemSprite::DayType::Today);
    ASSERT_NE(today, nullptr);
    // Today's cell uses the other, 160 high frame and keeps scale 1, although 140 is asked for.
    EXPECT_FLOAT_EQ(today->getScale(), 1);
    // The icon sits 20 below the middle of that frame, at 60, and the digits move up from 0 to 30.
    EXPECT_FLOAT_EQ(today->getChildren().at(0)->getPositionY(), 80 - 20);
    EXPECT_FLOAT_EQ(today->getChildren().at(1)->getPositionY(), 30);

    // Gems without their picture and with 0: no icon, no digits.
    LoginItemSprite* gems =
        LoginItemSprite::create(&sheet, 1, 115, LoginItemSprite::DayType::Normal);
    ASSERT_NE(gems, nullptr);
    ASSERT_EQ(gems->getChildrenCount(), 1u);
    // The one child is the digits' node, which stays empty for an amount of zero.
    EXPECT_EQ(gems->getChildren().at(0)->getChildrenCount(), 0u);
    // The unknown type and the character with ID 0 still give a cell, just without contents.
    for (int index : {2, 3}) {
        LoginItemSprite* bare =
            LoginItemSprite::create(&sheet, index, 115, LoginItemSprite::DayType::Normal);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->getChildrenCount(), 0u) << index;
    }
    // Index 4 is one past the last of the four cells; both ends of the range give null instead of
    // a cell.
    EXPECT_EQ(LoginItemSprite::create(&sheet, 4, 115, LoginItemSprite::DayType::Normal), nullptr);
    EXPECT_EQ(LoginItemSprite::create(&sheet, -1, 115, LoginItemSprite::DayType::Today), nullptr);
}

}  // namespace
}  // namespace home_test
