/*
 * Drives the tutorial's terms page, starting from the partner choice. Agreeing must send step 2
 * and lead to the welcome text, a failed answer must offer a retry, leaving must restore the
 * partner choice, and the two document buttons must open a browser window. The tests reach the
 * page through openTerms, which also gets step 1 answered. A request stays pending until
 * answerPending, so a test can look at the screen between the sending and the answer.
 */
#include "TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/WebPageSettings.h"
#include "engine/ui/WebView.h"
#include "scenes/TutorialScene_Welcome.h"
#include "ui/BrowserWindow.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

class TutorialTermsTest : public TutorialSceneTest {
protected:
    // The site base is set before the scene runs, as the addresses expected in PageCase are built
    // on it.
    void SetUp() override {
        TutorialSceneTest::SetUp();
        WebPageSettings::getInstance().setMakerSiteBase("https://maker.test");
        openTutorial(1, 1);
    }
    // Chooses the page on the partner choice and opens the terms page.
    void termsAfterChoosing(int page) {
        // The partner choice opens on page 0, so that page needs no tap; the agree test with
        // parameter 0 relies on this and expects partner 1.
        if (page != 0)
            choosePage(page);
        // The loaded player data carries step 1, yet the stored send_tutorial_step still reads 0,
        // so openTerms answers a step 1 request here. Later request counts include it.
        openTerms();
    }
    static engine::ui::WebView* shownWebView() {
        return findNodeOfType<engine::ui::WebView>(shownWindow());
    }
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class TutorialAgreeTest : public TutorialTermsTest, public testing::WithParamInterface<int> {};

TEST_P(TutorialAgreeTest, AgreeSendsStepTwoWithThePartnerAndOpensTheWelcome) {
    termsAfterChoosing(GetParam());
    ASSERT_TRUE(tapNamed(text("tutorial/terms/agree"), root()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 2"));
    // Pages count from 0 and the server's select_character from 1: page 2 must be sent as 3.
    EXPECT_EQ(server->pending().data(),
              (Json::object{{"tutorial_step", 2}, {"select_character", GetParam() + 1}}));
    EXPECT_EQ(scene()->getIndicatorCount(), 1);
    // A second agree while the change runs starts nothing.
    tapNode(findNode(text("tutorial/terms/agree"), root()));
    // The answer is still held back, so even after a second the terms page must be the current
    // one.
    runSeconds(1);
    EXPECT_NE(localScene<TutorialScene_Terms>(), nullptr);

    answerPending(success());
    ASSERT_TRUE(runUntilShown<TutorialScene_Welcome>("the welcome text"));
    EXPECT_EQ(scene()->getHistory(), std::vector<int32_t>{4});
    EXPECT_EQ(storedTutorialStep(), 2);
    EXPECT_EQ(scene()->getIndicatorCount(), 0);
    // Step 1 from the partner choice and a single step 2; the second tap on agree would have made
    // it three.
    EXPECT_EQ(sent("send_tutorial").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Pages, TutorialAgreeTest, testing::Values(0, 1, 2));

TEST_F(TutorialTermsTest, FailedStepTwoOffersTheRetryAndStays) {
    openTerms();
    ASSERT_TRUE(tapNamed(text("tutorial/terms/agree"), root()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 2"));
    answerPending(failure(81));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    // Step 1 was stored on the way here. The refused step 2 must not overwrite it.
    EXPECT_EQ(storedTutorialStep(), 1);
    ASSERT_TRUE(tapWindowButton(0));
    runFrames(1);
    // The failed request is no longer pending, so a pending one equal to the newest send_tutorial
    // shows that the button sent the step again.
    EXPECT_EQ(sent("send_tutorial").back(), server->pending().data());
    answerPending(success());
    EXPECT_TRUE(runUntilShown<TutorialScene_Welcome>("the welcome text"));
}

enum class Leave { Disagree, BackButton, BackKey };

struct LeaveCase {
    const char* name;
    Leave how;
    // Whether this way of leaving plays mn_m01.ogg; the disagree button must not.
    bool backSound;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialTermsLeaveTest : public TutorialTermsTest,
                               public testing::WithParamInterface<LeaveCase> {};

TEST_P(TutorialTermsLeaveTest, LeavingBackSendsNothingAndKeepsThePartner) {
    termsAfterChoosing(2);
    // Both counts are taken after the partner choice, so its step 1 request and its tap sounds
    // stay out of the comparisons below.
    const size_t requests = server->received().size();
    const size_t sounds = soundsPlayed().size();
    switch (GetParam().how) {
        case Leave::Disagree:
            ASSERT_TRUE(tapNamed(text("tutorial/terms/degree"), root()));
            break;
        case Leave::BackButton:
            ASSERT_TRUE(
                tapVisible(scene()->getTitleWindow()->getChildren().at(0)->getChildren().at(0),
                           "the back button"));
            break;
        case Leave::BackKey:
            pressBack();
            break;
    }
    ASSERT_TRUE(runUntilShown<TutorialScene_PartnerSelect>("the partner choice"));
    const Texts played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin() + static_cast<long>(sounds), played.end(), "mn_m01.ogg"),
              GetParam().backSound ? 1 : 0);
    EXPECT_EQ(server->received().size(), requests);
    EXPECT_EQ(scene()->getHistory(), std::vector<int32_t>{2});
    EXPECT_EQ(scene()->getSelectedCharaIndex(), 2);
    // The strip must rest at page 2's place again, not at the first page, although the partner
    // choice was left and shown anew.
    EXPECT_EQ(charaLayer()->getPositionX(), -640);
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialTermsLeaveTest,
                         testing::Values(LeaveCase{"Disagree", Leave::Disagree, false},
                                         LeaveCase{"BackButton", Leave::BackButton, true},
                                         LeaveCase{"BackKey", Leave::BackKey, true}),
                         [](const testing::TestParamInfo<LeaveCase>& info) {
                             // Becomes part of the test's name, so it has to be unique and made of
                             // letters, digits or underscores.
                             return std::string(info.param.name);
                         });

struct PageCase {
    const char* name;
    // A key of the text table, not the label itself; the test looks the label up before tapping
    // it.
    const char* buttonKey;
    const char* url;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialTermsPageTest : public TutorialTermsTest,
                              public testing::WithParamInterface<PageCase> {};

TEST_P(TutorialTermsPageTest, PageOpensInABrowserWindowThatTheBackKeyLeavesAlone) {
    openTerms();
    ASSERT_TRUE(tapNamed(text(GetParam().buttonKey), root()));
    EXPECT_EQ(soundsPlayed().back(), "mn_m00.ogg");
    // Waits for touchability rather than mere presence, because the window's close button is
    // tapped further down.
    ASSERT_TRUE(runUntil([] { return WindowQueue::getInstance().isCurrentWindowTouchable(); },
                         "the browser window"));
    ASSERT_NE(dynamic_cast<BrowserWindow*>(shownWindow()), nullptr);
    EXPECT_EQ(shownWindow()->getParent(), scene());
    EXPECT_TRUE(shownWindow()->getDisablerFlag());
    EXPECT_EQ(shownWindowButtons(), Texts{"閉じる"});
    ASSERT_NE(shownWebView(), nullptr);
    EXPECT_EQ(shownWebView()->getURL(), GetParam().url);

    pressBack();
    runSeconds(1);
    EXPECT_NE(localScene<TutorialScene_Terms>(), nullptr);
    EXPECT_NE(shownWindow(), nullptr);
    ASSERT_TRUE(tapWindowButton("閉じる"));
    runFrames(1);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_NE(localScene<TutorialScene_Terms>(), nullptr);
    // Only the partner choice's step 1 went out.
    EXPECT_EQ(sent("send_tutorial").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TutorialTermsPageTest,
    testing::Values(PageCase{"Terms", "terms", "https://maker.test/sp/reg/license/index.html"},
                    PageCase{"PrivacyPolicy", "privacy_policy",
                             "https://maker.test/sp/reg/policy/index.html"}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
