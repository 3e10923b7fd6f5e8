/*
 * Exercises the title screen through its visible nodes, its windows and the requests it sends.
 * Most tests open the title, act by tap or back key, run frames, and then look at the server, the
 * banner and the current scene. An ordinary tap starts a login and marks the scene as changing,
 * while data repair asks first and logs in with the title still up. Account data and master files
 * must be written before openTitle(), because the title reads them as it starts.
 */
#include "TitleSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/TextureManager.h"
#include "data/CharaNameList.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "scenes/TutorialScene.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

// The box a node covers on the screen, from its origin to its content size.
engine::Rect worldBox(const engine::Node* node) {
    // Both corners are converted, so offsets and scales of the parents are included. A low corner
    // of (20, 900) and a high one of (120, 940) give a box 100 wide and 40 high. A rotated node
    // would not fit this reckoning.
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Searches the whole call log for a stop of this very id, so other calls logged before or after it
// do not matter.
bool musicStopped(int musicID) {
    for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
        if (call.operation == "stop" && call.id == musicID)
            return true;
    }
    return false;
}

TEST_F(TitleSceneTest, StartLoadsTheTitlePicturesStopsTheMusicAndShowsTheBanner) {
    // Music has to be playing before the title opens, or there would be nothing to stop.
    SoundManager::getInstance().playBackGroundMusic("bgm_home", true);
    // Taken at once, while the newest entry in the log still belongs to this music.
    const int musicID = engine::AudioEngine::getCallLog().back().id;
    openTitle();
    EXPECT_TRUE(musicStopped(musicID));
    EXPECT_TRUE(app->adMob().isShown());
    EXPECT_EQ(TextureManager::getInstance().getTextures().at("title.png"), 0);
    EXPECT_EQ(sceneBase<TitleScene>()->getHistory(), std::vector<int32_t>{1});
    EXPECT_NE(findNode("transferButton"), nullptr);
}

// The same ID gets another name between two titles. The second title must show the new one, so
// lists read earlier may not be kept.
TEST_F(TitleSceneTest, EveryTitleLoadsTheMasterListsAgain) {
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t剣士\n");
    openTitle();
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "剣士");
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t騎士\n");
    openTitle();
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "騎士");
}

// The name file is written although it must not be read: the empty name at the end then proves
// that loading was skipped, not that the file was missing.
TEST_F(TitleSceneTest, FailedSignatureLeavesAnEmptySceneAndLoadsNothing) {
    writeMaster("chara_name.tsv", "charaNameID\tcharaName\n11\t剣士\n");
    setSignatureValid(false);
    runScene(TitleScene::createScene());
    runSeconds(1);
    EXPECT_EQ(sceneBase<TitleScene>(), nullptr);
    // A scene is still running, but it is not a TitleScene.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(CharaNameList::getInstance().getName(11), "");
    EXPECT_FALSE(app->adMob().isShown());
}

struct AccountCase {
    const char* name;
    int userID;
    const char* contactCode;
    // What the user-ID row reads; "" when there is none (nor a data-repair button).
    const char* shownUserID;
    bool contactCodeShown;
    friend void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }
};

class TitleAccountTest : public TitleSceneTest, public testing::WithParamInterface<AccountCase> {};

// The first number row is there with or without an account. The user-ID row and the repair button
// come and go together.
TEST_P(TitleAccountTest, ScreenShowsTheStoredAccount) {
    storeAccount(GetParam().userID, GetParam().contactCode);
    openTitle();
    const std::vector<const engine::Node*> rows = numberRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(shownNumbers(rows[0]), "1.5.3");
    const bool hasAccount = *GetParam().shownUserID != '\0';
    if (hasAccount) {
        // Guards the access to rows[1] below.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(shownNumbers(rows[1]), GetParam().shownUserID);
    } else {
        EXPECT_EQ(rows.size(), 1u);
    }
    EXPECT_EQ(findNode("データ修復") != nullptr, hasAccount);
    // The contact code is checked apart from the user ID, since either can be present without the
    // other.
    EXPECT_EQ(
        findNodeByText(std::string("お問い合わせコード ") + GetParam().contactCode) != nullptr,
        GetParam().contactCodeShown);
    EXPECT_NE(findNode("transferButton"), nullptr);
}

// User IDs are padded to nine digits and grouped in threes, so 1234 becomes 000001234 and then
// 000.001.234. An ID of 0 shows no row, even when a contact code is stored.
INSTANTIATE_TEST_SUITE_P(
    Accounts, TitleAccountTest,
    testing::Values(AccountCase{"None", 0, "", "", false},
                    AccountCase{"NineDigits", 123456789, "C-123", "123.456.789", true},
                    AccountCase{"LeadingZeros", 1234, "C-1", "000.001.234", true},
                    AccountCase{"Seven", 7, "", "000.000.007", false},
                    AccountCase{"CodeWithoutUserID", 0, "C-9", "", true}),
    [](const testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

class TitleLayoutTest : public TitleSceneTest {
protected:
    // A banner of 120 points on the 960-point-high screen.
    void adjustSettings(host::HostSettings& hostSettings) override {
        // Gives the banner 120 of 960 points, an eighth of the height, from which the bottom
        // margins below are worked out.
        hostSettings.banner.screenHeight = 960;
        hostSettings.banner.bannerHeight = 120;
    }
};

TEST_F(TitleLayoutTest, CornersKeepTheirMarginsAndTheBottomRowsSitOnTheBanner) {
    storeAccount(123456789, "C-123");
    openTitle();
    const std::vector<const engine::Node*> rows = numberRows();
    ASSERT_EQ(rows.size(), 2u);
    const engine::Node* contactCode = findNodeByText("お問い合わせコード C-123");
    ASSERT_NE(contactCode, nullptr);
    const engine::Node* repair = findNode("データ修復");
    ASSERT_NE(repair, nullptr);
    const engine::Node* transfer = findNode("transferButton");
    ASSERT_NE(transfer, nullptr);

    // The screen is 640 × 960.
    EXPECT_EQ(worldBox(rows[0]).getMinX(), 20);
    // Heights count upwards from the bottom edge: 960 less a margin of 20 is 940, and on the right
    // 640 less 20 is 620.
    EXPECT_EQ(worldBox(rows[0]).getMaxY(), 940);
    EXPECT_EQ(worldBox(repair).getMaxX(), 620);
    EXPECT_EQ(worldBox(repair).getMaxY(), 940);
    EXPECT_EQ(repair->getContentSize().height, 76);
    EXPECT_EQ(worldBox(transfer).getMaxX(), 422);
    EXPECT_EQ(worldBox(transfer).getMaxY(), 940);
    EXPECT_EQ(worldBox(rows[1]).getMaxX(), 620);
    // The banner ends at 120. The contact code starts 20 above it, at 140, and the user-ID row
    // another 30 higher, at 170.
    EXPECT_EQ(worldBox(rows[1]).getMinY(), 170);
    EXPECT_EQ(worldBox(contactCode).getMaxX(), 620);
    EXPECT_EQ(worldBox(contactCode).getMinY(), 140);
}

struct TapCase {
    const char* name;
    // Height of the tap; x stays at 100 in every case.
    float y;
    bool logsIn;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class TitleTapTest : public TitleSceneTest, public testing::WithParamInterface<TapCase> {};

TEST_P(TitleTapTest, TapBelowTheTopBandLogsInAndEveryTapHidesTheBanner) {
    openTitle();
    tap(engine::Vec2(100, GetParam().y));
    // Expected for the tap in the band too, though that one neither logs in nor plays the login
    // sound.
    EXPECT_FALSE(app->adMob().isShown());
    // The login goes once the curtain is down.
    runSeconds(0.5f);
    // Kept as a yes or no because the expected result differs from case to case.
    const bool sentLogin = server->receivedNames() == Texts{"login"};
    EXPECT_EQ(sentLogin, GetParam().logsIn);
    EXPECT_EQ(soundsPlayed() == Texts{"mn_m08.ogg"}, GetParam().logsIn);
    EXPECT_EQ(sceneBase<TitleScene>()->getChangingSceneFlag(), GetParam().logsIn);
}

// 900 still logs in and 901 does not, so the edge itself belongs to the area below the band.
INSTANTIATE_TEST_SUITE_P(Points, TitleTapTest,
                         testing::Values(TapCase{"AtTheBandsEdge", 900, true},
                                         TapCase{"Low", 10, true},
                                         TapCase{"InTheBand", 901, false}),
                         [](const testing::TestParamInfo<TapCase>& info) {
                             return std::string(info.param.name);
                         });

// Follows an ordinary login to the next scene. The repair flag must be off here, in contrast to
// the repair test.
TEST_F(TitleSceneTest, LoginAnswerOpensTheNextSceneAndDropsTheTitlePictures) {
    openTitle();
    tap(engine::Vec2(100, 500));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the login"));
    EXPECT_FALSE(GameManager::getInstance().getIsRepair());
    server->answer("login", loginAnswer(true, 0));
    ASSERT_TRUE(runUntil([this] { return sceneBase<TutorialScene>() != nullptr; }, "the tutorial"));
    EXPECT_EQ(sceneBase<TutorialScene>()->getMode(), 0);
    // The pictures loaded by the title are released once it has been left.
    EXPECT_EQ(TextureManager::getInstance().getTextures().count("title.png"), 0u);
}

TEST_F(TitleSceneTest, BackKeyOffersToQuitAndNoStaysOnTheTitle) {
    openTitle();
    pressBack();
    // The window takes a moment to open, so the test waits until it accepts touches.
    ASSERT_TRUE(runUntil([] { return WindowQueue::getInstance().isCurrentWindowTouchable(); },
                         "the quit window"));
    EXPECT_EQ(shownWindowName(), TitleScene_Title::kQuitWindowName);
    EXPECT_EQ(shownWindowTexts(), (Texts{"アプリを終了しますか？", "はい", "いいえ"}));
    EXPECT_TRUE(shownWindow()->getDisablerFlag());
    // This window blocks what lies behind it without greying it out; the repair window has the
    // flag set.
    EXPECT_FALSE(shownWindow()->getGlayOutFlag());
    ASSERT_TRUE(tapWindowButton("いいえ"));
    runFrames(1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    EXPECT_NE(localScene<TitleScene_Title>(), nullptr);
}

// The other answer to the quit window: only this one may end the app.
TEST_F(TitleSceneTest, QuitWindowYesEndsTheApp) {
    openTitle();
    pressBack();
    ASSERT_TRUE(tapWindowButton("はい"));
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(TitleSceneTest, BackKeyClosesTheQuitWindowOnlyOnceItIsOpen) {
    openTitle();
    pressBack();
    // Still popping in: the second press leaves it.
    pressBack();
    // Time enough for the window to open fully, after which the next press of the back key counts.
    runSeconds(0.5f);
    // The window being still there shows that the second press was ignored.
    ASSERT_EQ(shownWindowName(), TitleScene_Title::kQuitWindowName);
    pressBack();
    runSeconds(0.5f);
    EXPECT_EQ(shownWindow(), nullptr);
    // Closing the window by the back key counts as a no.
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(TitleSceneTest, RepairAsksFirstAndYesLogsInWithTheRepairFlagWithoutLeaving) {
    storeAccount(123456789, "C-123");
    // Any value other than 0 would do: it lets the reset by the repair be seen.
    EncryptedUserDefault::getInstance().setIntegerForKey("server_time", 1480000000);
    openTitle();
    ASSERT_TRUE(tapNamed("データ修復"));
    ASSERT_TRUE(runUntil([] { return WindowQueue::getInstance().isCurrentWindowTouchable(); },
                         "the repair window"));
    EXPECT_EQ(shownWindowTexts(),
              (Texts{"データ修復",
                     "セーブデータの修復を行います。\n\n表示が何かおかしいと感じられた場合、\n"
                     "データ修復をお試しいただくことで\n改善する場合がございます。\n\n"
                     "※プレイデータ等は削除されません。\n※通信環境のいい場所で行ってください。\n\n"
                     "データ修復を実行しますか?",
                     "はい", "いいえ"}));
    EXPECT_TRUE(shownWindow()->getGlayOutFlag());

    // The back key leaves this window alone.
    pressBack();
    runSeconds(0.5f);
    // The title text is unchanged, so the press neither closed this window nor put the quit window
    // in its place.
    ASSERT_EQ(shownWindowTexts().front(), "データ修復");

    ASSERT_TRUE(tapWindowButton("はい"));
    runFrames(1);
    EXPECT_EQ(server->receivedNames(), Texts{"login"});
    EXPECT_TRUE(GameManager::getInstance().getIsRepair());
    restart();
    // The default of -1 tells a stored 0 from a missing key: the repair writes 0 and does not
    // erase the entry.
    EXPECT_EQ(EncryptedUserDefault::getInstance().getIntegerForKey("server_time", -1), 0);
    EXPECT_FALSE(app->adMob().isShown());
    // Two taps, the repair button and the yes, give two equal sounds; the mn_m08.ogg of an
    // ordinary login is absent.
    EXPECT_EQ(soundsPlayed(), (Texts{"mn_m00.ogg", "mn_m00.ogg"}));
    // An ordinary tap sets this flag at once. After the repair the title stays in place until the
    // login is answered.
    EXPECT_FALSE(sceneBase<TitleScene>()->getChangingSceneFlag());
    EXPECT_NE(localScene<TitleScene_Title>(), nullptr);

    // These arguments open the tutorial in mode 1, where the ordinary login test's (true, 0) gives
    // mode 0.
    server->answer("login", loginAnswer(false, 2));
    ASSERT_TRUE(runUntil([this] { return sceneBase<TutorialScene>() != nullptr; }, "the tutorial"));
    EXPECT_EQ(sceneBase<TutorialScene>()->getMode(), 1);
}

// A no has to leave everything as it was: no request, no repair flag, and the banner still
// showing.
TEST_F(TitleSceneTest, RepairNoChangesNothing) {
    storeAccount(123456789, "C-123");
    openTitle();
    ASSERT_TRUE(tapNamed("データ修復"));
    ASSERT_TRUE(tapWindowButton("いいえ"));
    runFrames(2);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(server->receivedNames().empty());
    EXPECT_TRUE(app->adMob().isShown());
    EXPECT_FALSE(GameManager::getInstance().getIsRepair());
}

}  // namespace
