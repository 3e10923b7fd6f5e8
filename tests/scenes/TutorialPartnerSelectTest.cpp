/*
 * Checks the partner choice of the tutorial: a strip of three pages, moved by finger or by page
 * buttons, and the decision that leads on to the terms. The tests drive touches and frames by
 * hand, then read the strip's x position, the selected index and the info panel, which is absent
 * while the strip is moving and comes back when it rests on a page. The later tests follow the
 * decision to the server and check that step one is stored after a success and is not sent a
 * second time.
 */
#include "TutorialSceneTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/MultiLineLabel.h"
#include "scenes/TutorialScene_Terms.h"
#include "ui/WindowQueue.h"

namespace {

using json11::Json;
using Texts = std::vector<std::string>;

// A swipe's frames are this long, so that its speed comes out exact.
constexpr float kSwipeFrame = 0.125f;

class TutorialPartnerSelectTest : public TutorialSceneTest {
protected:
    void SetUp() override {
        TutorialSceneTest::SetUp();
        // Mode 1 with step 0 opens this screen directly, without the name entry before it.
        openTutorial(1, 0);
        ASSERT_NE(localScene<TutorialScene_PartnerSelect>(), nullptr);
    }
    // The strip's offset: 0 shows the first page, -320 the second and -640 the third.
    float layerX() const { return charaLayer()->getPositionX(); }
    // Moves the finger by dx over frames frames of kSwipeFrame and lifts it.
    void swipe(float dx, int frames) {
        const engine::Vec2 start(320, 500);
        touchBegan(start);
        // The frames run between touch and move, so they are the whole duration of the swipe; the
        // move and the lift follow with no frame between them. Moving -62.5 in one frame of 0.125
        // s is 500 a second to the left.
        runFrames(frames, kSwipeFrame);
        touchMoved(start + engine::Vec2(dx, 0));
        touchEnded(start + engine::Vec2(dx, 0));
    }
    void restOnPage(int page) {
        // The screen opens on page 0, so there is nothing to move for it.
        if (page != 0)
            choosePage(page);
    }
    std::string infoMessage() const {
        for (const std::string& shown : textsUnder(charaInfo())) {
            // rfind from position 0 matches a prefix only, so a text with these characters further
            // in is passed over.
            if (shown.rfind("紹介", 0) == 0)
                return shown;
        }
        return "";
    }
};

TEST_F(TutorialPartnerSelectTest, OpensOnTheKeptPageWithThePartnersLoaded) {
    bool musicLooping = false;
    // The whole log is searched, since other calls may stand before or after the music.
    for (const engine::AudioCall& call : engine::AudioEngine::getCallLog())
        musicLooping |= call.operation == "play2d" && call.file == "bg_s00.ogg" && call.loop;
    EXPECT_TRUE(musicLooping);
    const auto& charas = localScene<TutorialScene_PartnerSelect>()->getCharaList();
    ASSERT_EQ(charas.size(), 5u);
    std::vector<int> images;
    for (const CharaData* chara : charas)
        images.push_back(chara->getImageID());
    // The list has five partners, while the strip below has three pages; the second page shows the
    // second partner, 105.
    EXPECT_EQ(images, (std::vector<int>{101, 105, 109, 113, 117}));
    // Three pages, the first centred.
    ASSERT_EQ(charaLayer()->getChildrenCount(), 3u);
    auto* picture = dynamic_cast<engine::Sprite*>(charaLayer()->getChildren().at(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("ch0000105.png"));
    EXPECT_EQ(layerX(), 0);
    // By now the panel is fully faded in, which the opacity of 255 further down relies on.
    runSeconds(1);
    EXPECT_EQ(infoMessage(), "紹介0");
    auto* message = dynamic_cast<vlt::MultiLineLabel*>(findNodeByText("紹介0", charaInfo()));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getColor(), engine::Color3B(246, 97, 97));
    EXPECT_EQ(message->getDisplayedOpacity(), 255);
    EXPECT_NE(findNodeByText("台詞0", charaInfo()), nullptr);
}

// A strip offset and the page it must select. As the strip starts at 0, x is also the finger's
// travel from its start.
struct SelectionCase {
    float x;
    int selected;
};

TEST_F(TutorialPartnerSelectTest, SelectionFollowsTheStripEveryFrame) {
    const engine::Vec2 start(320, 500);
    touchBegan(start);
    EXPECT_NE(charaInfo(), nullptr) << "the panel goes only when the finger moves";
    // The selection changes halfway between pages, and the midpoint belongs to the later page:
    // -159 is still page 0, -160 is page 1, -479 is page 1 and -480 is page 2. Past either end it
    // stays on the first or last page. All moves belong to one touch, so each is measured from the
    // same start.
    for (const SelectionCase c :
         {SelectionCase{-160, 1}, SelectionCase{-159, 0}, SelectionCase{-480, 2},
          SelectionCase{-479, 1}, SelectionCase{300, 0}, SelectionCase{-1200, 2}}) {
        touchMoved(start + engine::Vec2(c.x, 0));
        runFrames(1);
        // The strip follows the finger one to one, even beyond its ends.
        EXPECT_EQ(layerX(), c.x);
        EXPECT_EQ(scene()->getSelectedCharaIndex(), c.selected) << "at x " << c.x;
        EXPECT_EQ(charaInfo(), nullptr);
        for (int page = 0; page < 3; ++page)
            EXPECT_FLOAT_EQ(pageButton(page)->getScale(), page == c.selected ? 1.0f : 0.6f);
    }
    // Centred, the selected picture is at full size; 160 or more off centre at 0.8.
    touchMoved(start + engine::Vec2(-320, 0));
    runFrames(1);
    EXPECT_FLOAT_EQ(charaLayer()->getChildren().at(1)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(charaLayer()->getChildren().at(0)->getScale(), 0.8f);
    // At -400 the second picture is 80 off centre, half of 160, so its scale is halfway between
    // 1.0 and 0.8.
    touchMoved(start + engine::Vec2(-400, 0));
    runFrames(1);
    EXPECT_FLOAT_EQ(charaLayer()->getChildren().at(1)->getScale(), 0.9f);
}

// One swipe from a resting page: a negative dx goes left, target is the page it must end on, and
// sound tells whether the release plays the page sound.
struct SwipeCase {
    const char* name;
    int startPage;
    float dx;
    int frames;
    int target;
    bool sound;
    // googletest finds this by name and prints the case's name instead of its raw bytes.
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialSwipeTest : public TutorialPartnerSelectTest,
                          public testing::WithParamInterface<SwipeCase> {};

// A slow release settles on the page selected where the strip stands: from page 2, 200 to the
// right leaves it at -440, which is page 1. A fast one moves on by speed and plays the sound. 500
// to the left is already fast, 500 to the right is still slow, and 1400 to the left (175 in 1/8 s)
// goes two pages. On the first or last page a fast swipe outwards stays there but still sounds.
TEST_P(TutorialSwipeTest, ReleasedStripGoesToItsPage) {
    const SwipeCase& c = GetParam();
    restOnPage(c.startPage);
    // Counted after reaching the start page, so that sounds made on the way there are left out.
    const size_t soundsBefore = soundsPlayed().size();
    swipe(c.dx, c.frames);
    EXPECT_EQ(soundsPlayed().size() - soundsBefore, c.sound ? 1u : 0u);
    if (c.sound) {
        EXPECT_EQ(soundsPlayed().back(), "mn_m02.ogg");
    }
    // The panel's return marks the end of the move; the position is final from then on.
    ASSERT_TRUE(runUntil([this] { return charaInfo() != nullptr; }, "the info panel", 3));
    EXPECT_EQ(layerX(), -320.0f * static_cast<float>(c.target));
    EXPECT_EQ(scene()->getSelectedCharaIndex(), c.target);
    EXPECT_EQ(infoMessage(), "紹介" + std::to_string(c.target));
}

// Speeds are the finger's leftward travel over the swipe's time (frames of 1/8 s).
INSTANTIATE_TEST_SUITE_P(Swipes, TutorialSwipeTest,
                         testing::Values(SwipeCase{"SlowPastTheMidpoint", 0, -170, 8, 1, false},
                                         SwipeCase{"SlowShortOfTheMidpoint", 0, -150, 8, 0, false},
                                         SwipeCase{"SlowOntoTheBoundary", 0, -160, 8, 1, false},
                                         SwipeCase{"SlowBackRight", 2, 200, 8, 1, false},
                                         SwipeCase{"JustFastLeft", 0, -62.5f, 1, 1, true},
                                         SwipeCase{"JustSlowRight", 1, 62.5f, 1, 1, false},
                                         SwipeCase{"FasterSkipsAPage", 0, -175, 1, 2, true},
                                         SwipeCase{"FastRight", 1, 100, 1, 0, true},
                                         SwipeCase{"FastLeftOnTheLastPage", 2, -100, 1, 2, true},
                                         SwipeCase{"FastRightOnTheFirstPage", 0, 100, 1, 0, true}),
                         [](const testing::TestParamInfo<SwipeCase>& info) {
                             // Becomes part of the test's name, so the case names must be unique
                             // and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

// No frame runs between touch and lift, so the swipe has a duration of zero and gives no speed to
// choose a page by.
TEST_F(TutorialPartnerSelectTest, TouchOfNoTimeLeavesTheStripWhereItStopped) {
    const engine::Vec2 start(320, 500);
    touchBegan(start);
    touchMoved(start + engine::Vec2(-100, 0));
    touchEnded(start + engine::Vec2(-100, 0));
    runSeconds(1);
    EXPECT_EQ(layerX(), -100);
    EXPECT_EQ(charaInfo(), nullptr);
    // -100 has not reached the midpoint at -160, so the first page is still selected.
    EXPECT_EQ(scene()->getSelectedCharaIndex(), 0);
    // The decision and the page buttons wait for the info panel.
    ASSERT_TRUE(tapVisible(pageButton(2)->getChildren().at(0), "page button 3"));
    runSeconds(1);
    EXPECT_EQ(layerX(), -100);
    ASSERT_TRUE(tapNamed(text("decision"), container()));
    runSeconds(1);
    EXPECT_NE(localScene<TutorialScene_PartnerSelect>(), nullptr);
    // The decision had no effect either: nothing was sent and the screen is the same.
    EXPECT_TRUE(server->receivedNames().empty());
}

TEST_F(TutorialPartnerSelectTest, NewTouchStopsAPageMoveWhereItIs) {
    ASSERT_TRUE(tapVisible(pageButton(2)->getChildren().at(0), "page button 3"));
    // Two pages take (640 / 100 + 10) / 30 = 0.55 s, so after 0.2 s the strip is still between its
    // ends.
    runSeconds(0.2f);
    const float stoppedAt = layerX();
    EXPECT_LT(stoppedAt, 0);
    EXPECT_GT(stoppedAt, -640);
    // The finger is neither moved nor lifted, so no release can start a new move during the next
    // second.
    touchBegan(engine::Vec2(320, 500));
    runSeconds(1);
    EXPECT_EQ(layerX(), stoppedAt);
    EXPECT_EQ(charaInfo(), nullptr);
}

TEST_F(TutorialPartnerSelectTest, PageButtonMovesInTimeByDistanceAndIgnoresTapsWhileMoving) {
    // One page takes (320 / 100 + 10) / 30 = 0.44 s.
    ASSERT_TRUE(tapVisible(pageButton(1)->getChildren().at(0), "page button 2"));
    // The first entry is the music from opening the screen, the second the button's sound. The
    // list stays the same after the next tap, which shows that the tap was ignored.
    EXPECT_EQ(soundsPlayed(), (Texts{"bg_s00.ogg", "mn_m02.ogg"}));
    EXPECT_EQ(charaInfo(), nullptr);
    ASSERT_TRUE(tapVisible(pageButton(2)->getChildren().at(0), "page button 3"));
    EXPECT_EQ(soundsPlayed(), (Texts{"bg_s00.ogg", "mn_m02.ogg"}));
    // 0.42 s ends just before the 0.44 s are over, and the 0.05 s after it pass them.
    runSeconds(0.42f);
    EXPECT_EQ(charaInfo(), nullptr);
    runSeconds(0.05f);
    ASSERT_NE(charaInfo(), nullptr);
    EXPECT_EQ(layerX(), -320);
    EXPECT_EQ(infoMessage(), "紹介1");

    // No distance: 1/3 s, and the panel is built again.
    ASSERT_TRUE(tapVisible(pageButton(1)->getChildren().at(0), "page button 2"));
    EXPECT_EQ(charaInfo(), nullptr);
    // 0.3 s falls short of 1/3 s; with the next 0.05 s it is passed.
    runSeconds(0.3f);
    EXPECT_EQ(charaInfo(), nullptr);
    runSeconds(0.05f);
    EXPECT_NE(charaInfo(), nullptr);
}

TEST_F(TutorialPartnerSelectTest, DecisionSendsStepOneOnceAndPushesTheTerms) {
    ASSERT_TRUE(tapNamed(text("decision"), container()));
    EXPECT_EQ(soundsPlayed().back(), "mn_m00.ogg");
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 1"));
    EXPECT_EQ(sent("send_tutorial"), (std::vector<Json>{Json::object{{"tutorial_step", 1}}}));
    EXPECT_EQ(scene()->getIndicatorCount(), 1);
    // With no answer for a second the screen must not move on: the change waits for the server's
    // success.
    runSeconds(1);
    EXPECT_NE(localScene<TutorialScene_PartnerSelect>(), nullptr);

    answerPending(success());
    ASSERT_TRUE(runUntilShown<TutorialScene_Terms>("the terms page"));
    EXPECT_EQ(storedTutorialStep(), 1);
    // The step is also kept in the local data, under the key that the next test sets by hand.
    EXPECT_NE(stored("local_json").find("send_tutorial_step"), std::string::npos);
    // The terms are pushed on top of the partner choice, which is why the button tapped next can
    // lead back to it.
    EXPECT_EQ(scene()->getHistory(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(scene()->getIndicatorCount(), 0);

    ASSERT_TRUE(tapNamed(text("tutorial/terms/degree"), root()));
    ASSERT_TRUE(runUntilShown<TutorialScene_PartnerSelect>("the partner choice"));
    ASSERT_TRUE(tapNamed(text("decision"), container()));
    ASSERT_TRUE(runUntilShown<TutorialScene_Terms>("the terms page"));
    // The second decision reached the terms without a request, as step one was already stored.
    EXPECT_EQ(sent("send_tutorial").size(), 1u);
}

TEST_F(TutorialPartnerSelectTest, StepOneStoredBeforeIsNotSentAgain) {
    // Takes the place of an earlier successful send.
    UserData::getInstance().setInt("send_tutorial_step", 1);
    ASSERT_TRUE(tapNamed(text("decision"), container()));
    ASSERT_TRUE(runUntilShown<TutorialScene_Terms>("the terms page"));
    EXPECT_TRUE(server->receivedNames().empty());
}

TEST_F(TutorialPartnerSelectTest, FailedStepOneOffersTheRetryAndStaysUntilAnswered) {
    ASSERT_TRUE(tapNamed(text("decision"), container()));
    ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 1"));
    answerPending(failure(81));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the retry window"));
    // A refused step is not stored, so it still counts as unsent.
    EXPECT_EQ(storedTutorialStep(), 0);
    // The first button sends the step again, while the partner choice stays until the new request
    // succeeds.
    ASSERT_TRUE(tapWindowButton(0));
    runFrames(1);
    EXPECT_EQ(sent("send_tutorial").size(), 2u);
    EXPECT_NE(localScene<TutorialScene_PartnerSelect>(), nullptr);
    answerPending(success());
    ASSERT_TRUE(runUntilShown<TutorialScene_Terms>("the terms page"));
    EXPECT_EQ(storedTutorialStep(), 1);
}

}  // namespace
