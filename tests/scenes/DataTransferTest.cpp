/*
 * Plays the account transfer on the title screen, from the first tap to the last window, against a
 * scripted server, and checks the windows shown, the request sent and the values stored. The
 * helpers openTransfer, enterUserID, enterCode, reachConfirm and send each start with the one
 * before and go a step further, so a test picks the one that stops where its own checks begin.
 * SetUp stores an account and a battle version before the title opens; those values tell a
 * transfer that replaced the account from one that left it alone.
 */
#include "TitleSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/Log.h"
#include "scenes/DataTransferFlow.h"
#include "ui/TextFieldWrapper.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;
using Flow = DataTransferFlow;

// Windows are reported in this order by visibleFlowWindows(), and expectFlowEnded() looks for
// exactly these names, so a window added to the flow has to be listed here to be noticed by
// either.
const char* const kFlowWindows[] = {Flow::kFirstWindow,  Flow::kSecondWindow, Flow::kThirdWindow,
                                    Flow::kFourthWindow, Flow::kFifthWindow,  Flow::kErrorWindow,
                                    Flow::kSuccessWindow};

// The title screen of a device with an account, on which the player moves another account in.
class DataTransferTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        // The account has to be stored before openTitle(), because the title keeps showing the
        // account it was built with.
        storeAccount(111222333, "OLD-CODE");
        // Any value other than 0 would do: a finished transfer sets it to 0, while a refused one
        // must leave 10400 in place.
        EncryptedUserDefault::getInstance().setIntegerForKey("battle_resume_data_version", 10400);
        openTitle();
    }

    // Looks among the direct children of the root and gives null once a window is removed, which
    // is how the tests tell a closed window from a hidden one.
    engine::Node* flowWindow(const char* name) const { return root()->getChildByName(name); }
    // The flow's windows that are present and visible.
    Texts visibleFlowWindows() const {
        Texts shown;
        for (const char* name : kFlowWindows) {
            const engine::Node* window = flowWindow(name);
            // Present but hidden windows are left out, so comparing the result with a single name
            // also proves that no second window of the flow shows at the same time.
            if (window != nullptr && window->isVisible())
                shown.push_back(name);
        }
        return shown;
    }
    bool hasBlocker() const { return root()->getChildByTag(Flow::kBlockerTag) != nullptr; }
    TextFieldWrapper* fieldIn(const char* name) const {
        return findNodeOfType<TextFieldWrapper>(flowWindow(name));
    }
    // Taps the window's field, types text on the keyboard and closes it with the return key.
    void type(const char* name, const std::string& text) {
        TextFieldWrapper* field = fieldIn(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(tapVisible(field, name));
        field->getImpl()->typeText(text);
        field->getImpl()->pressReturn();
    }
    // The search for the button is limited to one window because labels repeat across the flow:
    // the first and fourth windows both have はい, the second and third both have 確定する.
    bool tapIn(const char* name, const std::string& button) {
        return tapNamed(button, flowWindow(name));
    }

    // A fatal assertion in this and the following void helpers leaves the helper, not the test
    // that called it. The tests therefore check the visible window or the request again
    // afterwards.
    void openTransfer() {
        ASSERT_TRUE(tapNamed("transferButton"));
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kFirstWindow});
    }
    // Stops right after the confirming tap without checking what follows, because callers use both
    // outcomes: the error window for a refused ID and the third window for an accepted one.
    void enterUserID(const std::string& userID) {
        openTransfer();
        ASSERT_TRUE(tapIn(Flow::kFirstWindow, "はい"));
        type(Flow::kSecondWindow, userID);
        ASSERT_TRUE(tapIn(Flow::kSecondWindow, "確定する"));
    }
    // Needs an ID that is accepted, since the third window must be open before the code is typed.
    // As with the ID, the outcome of the code itself is left to the caller.
    void enterCode(const std::string& userID, const std::string& code) {
        enterUserID(userID);
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kThirdWindow});
        type(Flow::kThirdWindow, code);
        ASSERT_TRUE(tapIn(Flow::kThirdWindow, "確定する"));
    }
    // Both texts must be acceptable here; a refused one would leave the error window up and fail
    // the check for the fourth window.
    void reachConfirm(const std::string& userID, const std::string& code) {
        enterCode(userID, code);
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kFourthWindow});
        ASSERT_TRUE(tapIn(Flow::kFourthWindow, "はい"));
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kFifthWindow});
    }
    // Sends the transfer and returns what reached the server.
    Json send(const std::string& userID, const std::string& code) {
        reachConfirm(userID, code);
        if (!tapIn(Flow::kFifthWindow, "移行する"))
            return Json();
        // The request reaches the server while a frame runs, so the list of received names is read
        // after one frame and not right after the tap.
        runFrames(1);
        // The whole list is compared, so a login sent along with the transfer also counts as
        // failure.
        if (server->receivedNames() != Texts{"input_takeover"})
            return Json();
        return server->lastReceived().data();
    }
    // The account data is the same whatever the code. A refusal thus carries a complete new
    // account too, and the tests can show that the result code decides whether 444555666 replaces
    // 111222333.
    static Json transferAnswer(int code) {
        return Json::object{
            {"result_code", code},
            {"result", Json::object{{"user_info", Json::object{{"user_id", 444555666},
                                                               {"contact_code", "NEW-CODE"},
                                                               {"concealed_code", "hidden"},
                                                               {"tutorial_step", -1}}}}}};
    }
    // The flow has ended: no window of it, no blocker, no request waiting.
    void expectFlowEnded() const {
        EXPECT_EQ(visibleFlowWindows(), Texts{});
        for (const char* name : kFlowWindows)
            EXPECT_EQ(flowWindow(name), nullptr) << name;
        EXPECT_FALSE(hasBlocker());
        EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
        EXPECT_EQ(sceneBase<TitleScene>()->getIndicatorCount(), 0);
    }
    // With -1 as the default, a missing value differs from a stored 0. An expected 0 for the
    // battle version therefore means that 0 was written, not that the entry is absent.
    static int storedInteger(const char* name) {
        return EncryptedUserDefault::getInstance().getIntegerForKey(name, -1);
    }
};

TEST_F(DataTransferTest, TransferSendsTheTextsAsTypedAndReplacesTheStoredAccount) {
    // Collects the log from before the first tap until after the login, so the search at the end
    // covers the typing, the request, the answer and the storing.
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    openTransfer();
    EXPECT_TRUE(hasBlocker());
    EXPECT_EQ(soundsPlayed(), Texts{"mn_m00.ogg"});
    ASSERT_TRUE(tapIn(Flow::kFirstWindow, "はい"));
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kSecondWindow});
    EXPECT_EQ(fieldIn(Flow::kSecondWindow)->getInputMode(),
              engine::ui::EditBox::InputMode::NUMERIC);
    // Nine characters are typed, so a check of the untrimmed length would let this through.
    type(Flow::kSecondWindow, "98765432 ");
    // Eight digits and a blank: too short once trimmed.
    ASSERT_TRUE(tapIn(Flow::kSecondWindow, "確定する"));
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kErrorWindow});
    ASSERT_TRUE(tapIn(Flow::kErrorWindow, "OK"));
    // The same eight digits with the blank in front, to show that both ends are trimmed.
    type(Flow::kSecondWindow, " 98765432");
    ASSERT_TRUE(tapIn(Flow::kSecondWindow, "確定する"));
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kErrorWindow});
    ASSERT_TRUE(tapIn(Flow::kErrorWindow, "OK"));
    type(Flow::kSecondWindow, "987654321");
    ASSERT_TRUE(tapIn(Flow::kSecondWindow, "確定する"));
    // The blanks around the code must survive into the fourth window and the request. Trimming
    // matters for the code only when deciding whether it is blank.
    type(Flow::kThirdWindow, " pass-1 ");
    ASSERT_TRUE(tapIn(Flow::kThirdWindow, "確定する"));
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kFourthWindow});
    const Texts check = textsUnder(flowWindow(Flow::kFourthWindow));
    // Guards the fixed positions below: entry 3 is the ID and entry 5 the code, and a text added
    // to the window would shift them.
    ASSERT_EQ(check.size(), 8u);
    EXPECT_EQ(check[3], "987654321");
    EXPECT_EQ(check[5], " pass-1 ");
    ASSERT_TRUE(tapIn(Flow::kFourthWindow, "はい"));
    ASSERT_TRUE(tapIn(Flow::kFifthWindow, "移行する"));
    runFrames(1);

    ASSERT_EQ(server->receivedNames(), Texts{"input_takeover"});
    // Comparing the whole body also catches extra fields. The ID goes out as a number and the code
    // as a string, with its blanks.
    EXPECT_EQ(
        server->lastReceived().data(),
        (Json::object{
            {"device_type", 2},
            {"system_info",
             Json::object{{"device_unique_identifier", GameManager::getInstance().getUniqueID()}}},
            {"input_info", Json::object{{"takeover_id", 987654321}, {"password", " pass-1 "}}}}));
    // The confirmation stays under the busy indicator until the answer.
    EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kFifthWindow});
    EXPECT_EQ(sceneBase<TitleScene>()->getIndicatorCount(), 1);

    server->answer("input_takeover", transferAnswer(0));
    ASSERT_TRUE(runUntil([this] { return flowWindow(Flow::kSuccessWindow) != nullptr; },
                         "the success window"));
    EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kSuccessWindow});
    EXPECT_TRUE(hasBlocker());
    EXPECT_EQ(sceneBase<TitleScene>()->getIndicatorCount(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    // The values are read while the success window is still open, so the account is replaced and
    // the battle version reset on the answer and don't wait for the player's OK.
    restart();
    EXPECT_EQ(storedInteger("user_id"), 444555666);
    EXPECT_EQ(stored("contact_code"), "NEW-CODE");
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 0);

    ASSERT_TRUE(tapIn(Flow::kSuccessWindow, "OK"));
    expectFlowEnded();
    // The screen still shows the account it was built with.
    EXPECT_NE(findNodeByText("お問い合わせコード OLD-CODE"), nullptr);
    // The screen groups the nine digits in threes, and this is still the old ID although 444555666
    // is already stored.
    EXPECT_EQ(shownNumbers(numberRows().at(1)), "111.222.333");

    // The next tap logs in to the account moved in.
    tap(engine::Vec2(100, 500));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the login"));
    EXPECT_EQ(server->lastReceived().apiName, "login");
    // The login takes its codes from the store, not from what the screen shows, so it carries the
    // new account without the title being built again.
    EXPECT_EQ(server->lastReceived().data()["contact_code"], Json("NEW-CODE"));
    EXPECT_EQ(server->lastReceived().data()["concealed_code"], Json("hidden"));

    engine::setLogSink(nullptr);
    // Neither the ID nor the code may appear in a log line. The code is searched without its
    // blanks so that a trimmed copy is found as well.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("987654321"), std::string::npos) << line;
        EXPECT_EQ(line.find("pass-1"), std::string::npos) << line;
    }
}

struct UserIDCase {
    const char* name;
    const char* typed;
    bool accepted;
    // Read only when accepted is true; the refused cases carry a 0 that is never compared.
    int sentID;
    // GoogleTest finds this through the argument's type and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const UserIDCase& c, std::ostream* os) { *os << c.name; }
};

class UserIDEntryTest : public DataTransferTest, public testing::WithParamInterface<UserIDCase> {};

// An ID passes when nine bytes are left after trimming, whatever they are; the number sent is what
// can be read from the start of the text.
TEST_P(UserIDEntryTest, OnlyTheTrimmedLengthIsChecked) {
    enterUserID(GetParam().typed);
    if (!GetParam().accepted) {
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kErrorWindow});
        EXPECT_EQ(
            textsUnder(flowWindow(Flow::kErrorWindow)),
            (Texts{"ユーザーID入力エラー",
                   "ユーザーIDは9桁の数値です。\n正しいユーザーIDを入力しなおしてください。\n",
                   "OK"}));
        ASSERT_TRUE(tapIn(Flow::kErrorWindow, "OK"));
        EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kSecondWindow});
        // A refused ID is cleared, so the player starts again from an empty field.
        EXPECT_EQ(fieldIn(Flow::kSecondWindow)->getText(), "");
        EXPECT_TRUE(server->receivedNames().empty());
        return;
    }
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kThirdWindow});
    type(Flow::kThirdWindow, "code");
    ASSERT_TRUE(tapIn(Flow::kThirdWindow, "確定する"));
    ASSERT_TRUE(tapIn(Flow::kFourthWindow, "はい"));
    ASSERT_TRUE(tapIn(Flow::kFifthWindow, "移行する"));
    runFrames(1);
    ASSERT_EQ(server->receivedNames(), Texts{"input_takeover"});
    EXPECT_EQ(server->lastReceived().data()["input_info"]["takeover_id"], Json(GetParam().sentID));
}

// Nine blanks trim to nothing and are refused. "1234 5678" has nine bytes and an inner blank that
// trimming leaves, so it passes and is read as 1234. Nine letters pass and read as 0. Three wide
// digits take three bytes each in UTF-8, which makes nine, and as they aren't ASCII digits they
// also read as 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, UserIDEntryTest,
    testing::Values(UserIDCase{"Empty", "", false, 0},
                    UserIDCase{"EightDigits", "12345678", false, 0},
                    UserIDCase{"Blanks", "         ", false, 0},
                    UserIDCase{"TenDigitsCutToNine", "1234567890", true, 123456789},
                    UserIDCase{"InnerBlankReadUpToIt", "1234 5678", true, 1234},
                    UserIDCase{"LettersSentAsZero", "abcdefghi", true, 0},
                    UserIDCase{"ThreeWideDigitsAreNineBytes", "１２３", true, 0}),
    [](const testing::TestParamInfo<UserIDCase>& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    const char* typed;
    // The password sent; null when the code is refused.
    const char* sent;
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class CodeEntryTest : public DataTransferTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(CodeEntryTest, BlankCodesAreRefusedOthersGoToTheServer) {
    // The ID is a valid one, so the outcome depends on the code alone.
    enterCode("123456789", GetParam().typed);
    if (GetParam().sent == nullptr) {
        ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kErrorWindow});
        EXPECT_EQ(
            textsUnder(flowWindow(Flow::kErrorWindow)),
            (Texts{"引き継ぎコード入力エラー",
                   "引き継ぎコードが正しくありません。\n引き継ぎコードを再度確認してください。\n",
                   "OK"}));
        ASSERT_TRUE(tapIn(Flow::kErrorWindow, "OK"));
        EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kThirdWindow});
        EXPECT_EQ(fieldIn(Flow::kThirdWindow)->getText(), "");
        return;
    }
    ASSERT_TRUE(tapIn(Flow::kFourthWindow, "はい"));
    ASSERT_TRUE(tapIn(Flow::kFifthWindow, "移行する"));
    runFrames(1);
    ASSERT_EQ(server->receivedNames(), Texts{"input_takeover"});
    EXPECT_EQ(server->lastReceived().data()["input_info"]["password"], Json(GetParam().sent));
}

// The code has no minimum beyond one character that isn't blank, and blank includes the tab. Of
// the seventeen letters typed, the last two, p and q, are dropped to leave fifteen.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodeEntryTest,
    testing::Values(CodeCase{"Empty", "", nullptr}, CodeCase{"Blanks", "  \t ", nullptr},
                    CodeCase{"OneCharacter", "x", "x"},
                    CodeCase{"CutToFifteen", "abcdefghijklmnopq", "abcdefghijklmno"}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    // Windows passed before the one cancelled.
    int stepsBefore;
    const char* window;
    const char* button;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelTest : public DataTransferTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, EveryStepCanEndTheFlowWithoutSending) {
    // Each branch uses the helper that ends on the window to be cancelled.
    switch (GetParam().stepsBefore) {
        case 0:
            openTransfer();
            break;
        case 1:
            // A valid ID would move on to the third window. An empty one is refused, and OK on the
            // error leads back to the second window, where the cancel button is.
            enterUserID("");
            ASSERT_TRUE(tapIn(Flow::kErrorWindow, "OK"));
            break;
        case 2:
            enterUserID("123456789");
            break;
        case 3:
            enterCode("123456789", "code");
            break;
        default:
            reachConfirm("123456789", "code");
            break;
    }
    // Confirms that the helper stopped on the intended window before its button is tapped.
    ASSERT_EQ(visibleFlowWindows(), Texts{GetParam().window});
    ASSERT_TRUE(tapIn(GetParam().window, GetParam().button));
    expectFlowEnded();
    EXPECT_TRUE(server->receivedNames().empty());
    // The title takes taps again.
    tap(engine::Vec2(100, 500));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the login"));
    // The list holds the login alone, so the cancelled transfer wasn't sent late either.
    EXPECT_EQ(server->receivedNames(), Texts{"login"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CancelTest,
    testing::Values(CancelCase{"Start", 0, Flow::kFirstWindow, "いいえ"},
                    CancelCase{"UserID", 1, Flow::kSecondWindow, "キャンセル"},
                    CancelCase{"Code", 2, Flow::kThirdWindow, "キャンセル"},
                    CancelCase{"Check", 3, Flow::kFourthWindow, "キャンセル"},
                    CancelCase{"Confirm", 4, Flow::kFifthWindow, "移行しない"}),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    int code;
    const char* text;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RefusalTest : public DataTransferTest, public testing::WithParamInterface<RefusalCase> {};

// These codes end the flow after one alert, unlike other failures, which offer to send the request
// again.
TEST_P(RefusalTest, AlertThenTheFlowEndsAndTheAccountStays) {
    ASSERT_NE(send("123456789", "code"), Json());
    server->answer("input_takeover", transferAnswer(GetParam().code));
    // The alert comes from the shared window queue, not from the flow's windows under the root,
    // hence the separate helpers shownWindow() and tapWindowButton().
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the alert"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"エラー", GetParam().text, "OK"}));
    EXPECT_FALSE(shownWindow()->getDisablerFlag());
    EXPECT_FALSE(shownWindow()->getGlayOutFlag());
    // The confirmation stays open beneath the alert; it is the OK tap below that ends the flow.
    EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kFifthWindow});
    ASSERT_TRUE(tapWindowButton("OK"));
    expectFlowEnded();
    restart();
    EXPECT_EQ(storedInteger("user_id"), 111222333);
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 10400);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RefusalTest,
    testing::Values(RefusalCase{"WrongIDOrCode", 81,
                                "入力されたユーザーIDまたは\n引き継ぎコードが異なっています。\n"
                                "お確かめの上、再度操作してください。"},
                    RefusalCase{"CodeExpired", 82,
                                "入力された引き継ぎコードの\n有効期限が切れています。\n"
                                "このコードでは引き継ぎ出来ません。"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(DataTransferTest, OtherFailuresOfferToResendTheSameRequest) {
    const Json sent = send("123456789", "code");
    ASSERT_NE(sent, Json());
    // Code 16 is neither success nor one of the two refusals, so it takes the general path with
    // the retry window.
    server->answer("input_takeover", transferAnswer(16));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    EXPECT_EQ(shownWindowTexts(), (Texts{"通信に失敗しました\nリトライします", "はい", "いいえ"}));
    // This answer is lined up before the tap, so the resent request is answered as soon as it
    // arrives.
    server->answer("input_takeover", transferAnswer(16));
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the second retry window"));
    const auto received = server->received();
    ASSERT_EQ(received.size(), 2u);
    // The resend must repeat the first body unchanged, with no new input from the player.
    EXPECT_EQ(received[1].data(), sent);
    EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kFifthWindow});
    ASSERT_TRUE(tapWindowButton("いいえ"));
    expectFlowEnded();
    // Declining the retry ends the flow without a third request.
    EXPECT_EQ(server->received().size(), 2u);
}

TEST_F(DataTransferTest, RetriedFailureCanStillSucceed) {
    ASSERT_NE(send("123456789", "code"), Json());
    server->answer("input_takeover", transferAnswer(16));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    // The second answer succeeds, which shows that a retried request still leads to the handling
    // of a normal success, storing included.
    server->answer("input_takeover", transferAnswer(0));
    ASSERT_TRUE(tapWindowButton("はい"));
    ASSERT_TRUE(runUntil([this] { return flowWindow(Flow::kSuccessWindow) != nullptr; },
                         "the success window"));
    EXPECT_EQ(storedInteger("user_id"), 444555666);
}

TEST_F(DataTransferTest, BlockerKeepsTheTitleTapAway) {
    openTransfer();
    tap(engine::Vec2(100, 100));
    // Without the blocker this tap would start the login, so half a second is given for a request
    // to go out before its absence is checked.
    runSeconds(0.5f);
    EXPECT_TRUE(server->receivedNames().empty());
    EXPECT_EQ(visibleFlowWindows(), Texts{Flow::kFirstWindow});
    EXPECT_FALSE(sceneBase<TitleScene>()->getChangingSceneFlag());
}

TEST_F(DataTransferTest, BackKeyClosesTheFlowAndOffersToQuit) {
    enterUserID("");
    ASSERT_EQ(visibleFlowWindows(), Texts{Flow::kErrorWindow});
    // One press does two things: the flow is gone at once, even with its error window on top, and
    // the title's quit window follows a little later.
    pressBack();
    expectFlowEnded();
    runSeconds(0.5f);
    EXPECT_EQ(shownWindowName(), TitleScene_Title::kQuitWindowName);
}

TEST_F(DataTransferTest, BackKeyOnTheSuccessWindowStillForgetsTheStoredBattle) {
    ASSERT_NE(send("123456789", "code"), Json());
    server->answer("input_takeover", transferAnswer(0));
    ASSERT_TRUE(runUntil([this] { return flowWindow(Flow::kSuccessWindow) != nullptr; },
                         "the success window"));
    // Leaves the success window without its OK button; the battle version must be 0 on this way
    // out too.
    pressBack();
    expectFlowEnded();
    restart();
    EXPECT_EQ(storedInteger("battle_resume_data_version"), 0);
}

}  // namespace
