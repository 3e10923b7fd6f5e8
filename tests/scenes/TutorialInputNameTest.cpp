/*
 * Checks the name entry of the tutorial, from typing through the request to the next screen. The
 * tests open the tutorial in mode 0, type into the field, confirm, and then play the server's part
 * by answering, refusing or failing the pending create_user request. Along the way they compare
 * the alert windows, the indicator count and the number of polling tasks, which must return to
 * zero once a request is finished.
 */
#include "TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/SceneBase.h"
#include "scenes/TutorialScene_InputName.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

class TutorialInputNameTest : public TutorialSceneTest {
protected:
    void SetUp() override {
        TutorialSceneTest::SetUp();
        // Mode 0 leads to the name entry. If it does not, the assertion below fails in SetUp and
        // the test body is not run.
        openTutorial(0);
        ASSERT_NE(localScene<TutorialScene_InputName>(), nullptr);
    }
    bool confirm() { return tapNamed(text("decision"), root()); }
    // Tests whether a child of that name exists on the scene, not whether it is visible.
    bool blockerShown() const { return scene()->getChildByName(SceneBase::kDisablerName); }
};

class TutorialEmptyNameTest : public TutorialInputNameTest,
                              public testing::WithParamInterface<const char*> {};

TEST_P(TutorialEmptyNameTest, BlankNameIsNotSentAndTheFieldWorksAgainAfterOk) {
    typeName(GetParam());
    ASSERT_TRUE(confirm());
    // Thirty frames leave time for a request to go out, so that the empty list below means
    // something.
    runFrames(30);
    EXPECT_TRUE(server->receivedNames().empty());
    EXPECT_EQ(shownWindowTexts(), (Texts{"名前が空です", "OK"}));
    EXPECT_FALSE(nameField()->isTouchEnabled());
    EXPECT_TRUE(blockerShown());

    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(nameField()->isTouchEnabled());
    EXPECT_FALSE(blockerShown());
    typeName("Hero");
    ASSERT_TRUE(confirm());
    runFrames(1);
    // The blank text is still in the field and is sent untrimmed in front of the new one: "   "
    // and then "Hero" gives "   Hero".
    EXPECT_EQ(sent("create_user"),
              (std::vector<Json>{Json::object{{"name", std::string(GetParam()) + "Hero"}}}));
}

// Nothing at all, spaces, a tab, a mix with line ends, and a lone newline all count as blank.
INSTANTIATE_TEST_SUITE_P(Names, TutorialEmptyNameTest,
                         testing::Values("", "   ", "\t", " \r\n ", "\n"));

TEST_F(TutorialInputNameTest, NameIsSentAsTypedAndTheAnswerOpensThePartnerChoice) {
    typeName("  Hero ");
    ASSERT_TRUE(confirm());
    runFrames(1);
    EXPECT_EQ(sent("create_user"), (std::vector<Json>{Json::object{{"name", "  Hero "}}}));
    EXPECT_FALSE(nameField()->getImpl()->isKeyboardOpen());
    // While the answer is pending there is one indicator and one polling task; both must be gone
    // after the change of screen.
    EXPECT_EQ(scene()->getIndicatorCount(), 1);
    EXPECT_EQ(tasksOnScene(), 1);

    answerPending(
        Json::object{{"result_code", 0},
                     {"result", Json::object{{"user_info", Json::object{{"name", "  Hero "}}}}}});
    ASSERT_TRUE(runUntilShown<TutorialScene_PartnerSelect>("the partner choice"));
    // The history holds just the partner choice, so it has replaced the name entry and was not
    // pushed on top of it.
    EXPECT_EQ(scene()->getHistory(), std::vector<int32_t>{2});
    EXPECT_EQ(scene()->getIndicatorCount(), 0);
    EXPECT_EQ(tasksOnScene(), 0);
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
}

TEST_F(TutorialInputNameTest, FieldTakesAtMostTenCharacters) {
    // Twelve characters are typed and the first ten stay. The limit counts characters, not bytes:
    // ten kana take 30 bytes in UTF-8.
    typeName("あいうえおかきくけこさし");
    EXPECT_EQ(nameField()->getText(), "あいうえおかきくけこ");
}

class TutorialRefusedNameTest : public TutorialInputNameTest,
                                public testing::WithParamInterface<int> {};

TEST_P(TutorialRefusedNameTest, RefusedNameStaysInTheFieldForAnotherTry) {
    typeName("Bad");
    ASSERT_TRUE(confirm());
    runFrames(1);
    answerPending(failure(GetParam()));
    runFrames(30);
    EXPECT_EQ(shownWindowTexts(), (Texts{"その名前は使えません", "OK"}));
    // The queue moved on while the alert shows over the indicator.
    EXPECT_EQ(GameManager::getInstance().getAPIName(), "");
    EXPECT_EQ(scene()->getIndicatorCount(), 1);

    ASSERT_TRUE(tapWindowButton("OK"));
    runFrames(1);
    // The indicator and the polling task go away when the alert is closed, not when the refusal
    // arrives.
    EXPECT_EQ(scene()->getIndicatorCount(), 0);
    EXPECT_EQ(tasksOnScene(), 0);
    EXPECT_NE(localScene<TutorialScene_InputName>(), nullptr);
    EXPECT_EQ(nameField()->getText(), "Bad");

    // Nothing is typed again: the second request goes out with the text left in the field.
    ASSERT_TRUE(confirm());
    runFrames(1);
    EXPECT_EQ(sent("create_user").size(), 2u);
    answerPending(success());
    EXPECT_TRUE(runUntilShown<TutorialScene_PartnerSelect>("the partner choice"));
}

// Each of these result codes must lead to the same alert.
INSTANTIATE_TEST_SUITE_P(Codes, TutorialRefusedNameTest, testing::Values(26, 41, 42, 81));

TEST_F(TutorialInputNameTest, FailedTransferIsResentToTheSamePollingTask) {
    typeName("Hero");
    ASSERT_TRUE(confirm());
    runFrames(1);
    server->failTransfer("create_user");
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    // The first button resends the request, so two have been received in all, while the count of
    // polling tasks stays at one.
    ASSERT_TRUE(tapWindowButton(0));
    runFrames(1);
    EXPECT_EQ(sent("create_user").size(), 2u);
    EXPECT_EQ(tasksOnScene(), 1);
    answerPending(success());
    ASSERT_TRUE(runUntilShown<TutorialScene_PartnerSelect>("the partner choice"));
    EXPECT_EQ(tasksOnScene(), 0);
    EXPECT_EQ(scene()->getIndicatorCount(), 0);
}

}  // namespace
