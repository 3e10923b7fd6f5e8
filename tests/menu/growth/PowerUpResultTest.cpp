/*
 * Checks the screen that follows a finished power-up: box changes, circling icons, sounds, banner,
 * marks and the ways out. openResult() lays the request's outcome on the menu and then enters the
 * screen, which removes the materials, raises the base's exp and stores the box at once, while the
 * animation runs on for seconds. Tests therefore read the data straight after opening and step the
 * clock for what is drawn. circlePlace() and removalOrder() are static and are tested without
 * opening the screen.
 */
#include <gtest/gtest.h>

#include "GrowthTest.h"
#include "app/GameManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ss/ResourceManager.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaStatusWindowBase.h"
#include "menu/chara_view/MenuCharaStockSkillWindow.h"
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using Result = MenuState_Chara_PowerUp_Result;

class PowerUpResultTest : public GrowthTest {
protected:
    // The blackboard as a finished request leaves it, then the result screen.
    void openResult(const std::vector<int32_t>& materials, int success = 1,
                    int baseUniqueID = 11, std::vector<int32_t> previous = {}) {
        openConfirmation(materials);
        CharaData* base = baseRecord();
        // Taken from the base before the screen raises its exp, so that the marks can show the
        // difference. An empty list stands for these defaults, so a test cannot hand over an empty
        // one as such.
        if (previous.empty())
            previous = {base->getLv(), base->getHP(), base->getST(), base->getStockSkillLv(),
                        base->getExp()};
        menu->setPrevCharaData(previous);
        menu->setSuccess(success);
        menu->setUpedExp(level6Exp());
        menu->setBaseUniqueID(baseUniqueID);
        menu->setIsPowerUped(true);
        change(MenuStateHistory::Push, MenuState::Chara_PowerUp_Result);
        ASSERT_EQ(menu->getState(), MenuState::Chara_PowerUp_Result);
    }
    // The exp of level 6 for the base, which the answer gives it.
    static int level6Exp() { return baseRecord()->getRequireExp(6); }
    static CharaData* baseRecord() {
        return UserData::getInstance().getChara(kBase, CharaOwnerType::Player);
    }
    engine::Node* root() const {
        for (engine::Node* child : contents()->getChildren()) {
            if (child->getTag() != MenuScene::kTitleBarTag)
                return child;
        }
        return nullptr;
    }
    MenuCharaDetailsWindow* details() const { return findNodeOfType<MenuCharaDetailsWindow>(root()); }
    // The +N label of tag in the details' status or stock skill window; null when there is none.
    engine::Node* upLabel(int tag) const {
        MenuCharaDetailsWindow* window = details();
        if (window == nullptr)
            return nullptr;
        // The stock skill mark hangs in its own window, the level, HP and ST marks in the status
        // window. Both are cast to Node because the two branches of ?: need a common type.
        engine::Node* parent = tag == Result::kSkillUpTag
                                   ? static_cast<engine::Node*>(window->getStockSkillWindow())
                                   : static_cast<engine::Node*>(window->getStatusWindow());
        return parent != nullptr ? parent->getChildByTag(tag) : nullptr;
    }
    engine::Node* banner() const {
        const float height = GameManager::getInstance().getSize().height;
        for (engine::Node* child : root()->getChildren()) {
            // Found by its exact place, 150 above the middle; null when the grade brings no
            // banner.
            if (child->getPosition() == engine::Vec2(360, height / 2 + 150))
                return child;
        }
        return nullptr;
    }
    // The circling material icons.
    int materialIcons() const {
        int count = 0;
        for (engine::Node* child : root()->getChildren()) {
            auto* icon = dynamic_cast<MenuCharaSprite*>(child);
            // The base's icon is of the same type and is told apart by its tag.
            count += icon != nullptr && child->getTag() != Result::kBaseIconTag ? 1 : 0;
        }
        return count;
    }
    // A tap at the middle of the screen, over the details.
    void tapMiddle() {
        const float height = GameManager::getInstance().getSize().height;
        touchBegan(engine::Vec2(360, height / 2));
        touchEnded(engine::Vec2(360, height / 2));
        runFrames(1);
    }
};

TEST_F(PowerUpResultTest, CircleStartsAboveAndFollowsClockwise) {
    const engine::Vec2 centre(360, 640);
    struct Case {
        int i;
        int count;
        engine::Vec2 start;
        float mergeSeconds;
    };
    // Icon i of n starts 270 from the centre at i × 360 / n degrees, clockwise from the top: 1 of
    // 4 is at 90 degrees, so at (360 + 270, 640). 9 of 10 is at 324, 36 short of a full turn,
    // hence the minus before the sine. Each step in i merges 0.05 s later: 0.4 + 9 × 0.05 = 0.85.
    const Case cases[] = {
        {0, 1, {360, 910}, 0.4f},
        {1, 4, {630, 640}, 0.45f},
        {2, 4, {360, 370}, 0.5f},
        {9, 10, {360 - 270 * std::sin(36 * 3.141592f / 180), 640 + 270 * std::cos(36 * 3.141592f / 180)}, 0.85f},
    };
    for (const Case& c : cases) {
        const Result::CirclePlace place = Result::circlePlace(c.i, c.count, centre);
        EXPECT_NEAR(place.start.x, c.start.x, 0.01f) << c.i << "/" << c.count;
        EXPECT_NEAR(place.start.y, c.start.y, 0.01f) << c.i << "/" << c.count;
        EXPECT_NEAR((place.pause - centre).length(), 240, 0.01f);
        EXPECT_FLOAT_EQ(place.mergeSeconds, c.mergeSeconds);
    }
}

TEST_F(PowerUpResultTest, RemovalGoesHighestFirstAndSkipsWhatIsNotInTheBox) {
    struct Case {
        std::vector<int32_t> selection;
        std::vector<int32_t> sorted;
        std::vector<int32_t> order;
    };
    // Going from the highest index down keeps a removal from shifting the ones still to go. With a
    // box of 16, 20 and -1 are out of range and the second 2 is a repeat, so a single 2 is left in
    // the order; the selection itself is sorted in place and keeps them.
    const Case cases[] = {
        {{3, 7, 5}, {7, 5, 3}, {7, 5, 3}},
        {{2, 20, 2, -1}, {20, 2, 2, -1}, {2}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> selection = c.selection;
        EXPECT_EQ(Result::removalOrder(selection, 16), c.order);
        EXPECT_EQ(selection, c.sorted);
    }
}

TEST_F(PowerUpResultTest, MaterialsLeaveTheBoxAndTheBaseGetsItsExpAtOnce) {
    openResult({3, 7, 5});
    EXPECT_EQ(menu->getCharaMultipleSelectData(), (std::vector<int32_t>{7, 5, 3}));
    // A unique ID is the box index plus 11, so 3, 5 and 7 take 14, 16 and 18 with them. No extra
    // time is run first: the data must not wait for the animation.
    EXPECT_EQ(boxUniqueIDs(),
              (std::vector<int>{11, 12, 13, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(baseRecord()->getExp(), level6Exp());
    EXPECT_EQ(baseRecord()->getLv(), 6);
    const std::string stored = ScreenTest::stored("chara_info");
    EXPECT_EQ(stored.find("\"id\": 14"), std::string::npos);
    EXPECT_NE(stored.find("\"exp\": " + std::to_string(level6Exp())), std::string::npos);
    EXPECT_EQ(materialIcons(), 3);
}

TEST_F(PowerUpResultTest, WithoutMaterialsNothingCirclesAndTheBoxIsStillStored) {
    openResult({});
    EXPECT_EQ(boxUniqueIDs().size(), 16u);
    EXPECT_EQ(materialIcons(), 0);
    EXPECT_NE(ScreenTest::stored("chara_info").find("\"exp\": " + std::to_string(level6Exp())),
              std::string::npos);
}

TEST_F(PowerUpResultTest, GradeDecidesTheSoundsAndTheBanner) {
    addFrames({"mui020202_02.png", "mui020202_03.png"});
    struct Case {
        int success;
        std::vector<std::string> sounds;
        const char* banner;
    };
    const Case cases[] = {
        {0, {"mn_m06.ogg"}, nullptr},
        {1, {"mn_m06.ogg"}, nullptr},
        {2, {"mn_m06.ogg", "mn_m07.ogg"}, "mui020202_02.png"},
        {3, {"mn_m06.ogg", "mn_m08.ogg"}, "mui020202_03.png"},
    };
    for (const Case& c : cases) {
        openConfirmation({1});
        // The sound list grows over the cases, so each case looks at what was played after this
        // point.
        const size_t before = soundsPlayed().size();
        openResult({1}, c.success);
        const std::vector<std::string> all = soundsPlayed();
        std::vector<std::string> sounds;
        for (size_t i = before; i < all.size(); ++i) {
            if (all[i] != "mn_m00.ogg" && all[i] != "mn_m01.ogg")
                sounds.push_back(all[i]);
        }
        EXPECT_EQ(sounds, c.sounds) << c.success;
        engine::Node* shown = banner();
        if (c.banner == nullptr) {
            EXPECT_EQ(shown, nullptr) << c.success;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.success;
        EXPECT_EQ(frameNameOf(shown, {"mui020202_02.png", "mui020202_03.png"}), c.banner);
        // The screen change took part of the first 4.6 s.
        runUntil([shown] { return shown->isVisible(); }, "the banner", 5);
        // Still seen at 3.15 s and gone by 3.25 s after it appears, which pins its time on screen
        // to about 3.2 s.
        runSeconds(3.15f);
        EXPECT_TRUE(shown->isVisible()) << c.success;
        runSeconds(0.1f);
        EXPECT_FALSE(shown->isVisible()) << c.success;
    }
}

TEST_F(PowerUpResultTest, RaisedValuesGetTheirMarks) {
    openResult({1});
    for (int tag : {Result::kLevelUpTag, Result::kHPUpTag, Result::kSTUpTag}) {
        ASSERT_NE(upLabel(tag), nullptr) << tag;
        // The marks are built on entry but stay hidden until the animation has ended.
        EXPECT_FALSE(upLabel(tag)->isVisible()) << tag;
    }
    EXPECT_EQ(textOf(upLabel(Result::kLevelUpTag)), "+1");
    // A value that did not rise gets no mark at all, not a hidden one.
    EXPECT_EQ(upLabel(Result::kSkillUpTag), nullptr);
}

TEST_F(PowerUpResultTest, NoMarksWithoutTheAnswersBaseOrThePreviousValues) {
    struct Case {
        const char* what;
        int baseUniqueID;
        std::vector<int32_t> previous;
        bool expUpdated;
        // The unique ID of the material at box index 1, which goes.
        int removed;
    };
    // The cases share one box: the first removes ID 12 from index 1, so the second finds 13 there.
    // The stale ID has to come first, as its check needs a base that has not yet got the new exp.
    const Case cases[] = {
        {"a stale unique ID", 99, {}, false, 12},
        {"too few previous values", 11, {5, 100, 50}, true, 13},
    };
    for (const Case& c : cases) {
        openResult({1}, 1, c.baseUniqueID, c.previous);
        EXPECT_EQ(baseRecord()->getExp() == level6Exp(), c.expUpdated) << c.what;
        for (int tag : {Result::kLevelUpTag, Result::kHPUpTag, Result::kSTUpTag})
            EXPECT_EQ(upLabel(tag), nullptr) << c.what;
        // The materials go all the same, and the base is the one the confirmation showed.
        const std::vector<int> ids = boxUniqueIDs();
        EXPECT_EQ(ids.front(), 11) << c.what;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.removed), 0) << c.what;
        EXPECT_NE(details(), nullptr) << c.what;
    }
}

TEST_F(PowerUpResultTest, OnlyTheRaisedHPShowsThenBlinks) {
    // The new level, ST and stock skill as before; the HP 10 lower.
    openConfirmation({1});
    CharaData* base = baseRecord();
    const int exp = base->getExp();
    // The base is raised for a moment to read its values at level 6, then put back below, so that
    // the real raise happens in the screen. With the HP set 10 lower, it is the one value that
    // seems to have grown.
    base->setExp(level6Exp());
    base->updateLv();
    // Four values without the exp are enough for marks, unlike the three in the test above.
    const std::vector<int32_t> previous{base->getLv(), base->getHP() - 10, base->getST(),
                                        base->getStockSkillLv()};
    base->setExp(exp);
    base->updateLv();
    openResult({1}, 1, 11, previous);
    ASSERT_EQ(upLabel(Result::kLevelUpTag), nullptr);
    ASSERT_EQ(upLabel(Result::kSTUpTag), nullptr);
    engine::Node* hp = upLabel(Result::kHPUpTag);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(textOf(hp), "+10");
    auto* screen = dynamic_cast<Result*>(menu->getMenuState().get());
    ASSERT_NE(screen, nullptr);
    runUntil([screen] { return screen->isTapEnabled(); }, "the end of the animation", 8);
    // Hidden at the moment taps are let in, fully opaque shortly after, and partly faded 1.5 s
    // later, which shows that the blink has begun.
    EXPECT_FALSE(hp->isVisible());
    runSeconds(0.32f);
    EXPECT_TRUE(hp->isVisible());
    EXPECT_EQ(hp->getOpacity(), 255);
    runSeconds(1.5f);
    EXPECT_LT(hp->getOpacity(), 255);
}

TEST_F(PowerUpResultTest, TapsCountOnlyAfterTheAnimationAndBackWorksAtOnce) {
    openResult({1});
    auto* screen = dynamic_cast<Result*>(menu->getMenuState().get());
    ASSERT_NE(screen, nullptr);
    // Three seconds in, the animation is still running, so this tap has to be ignored.
    runSeconds(3);
    tapMiddle();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp_Result);
    runUntil([screen] { return screen->isTapEnabled(); }, "the end of the animation", 8);
    tapMiddle();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp);

    // Back is not held up by the animation, so no time is run before it. The sound count is taken
    // after the opening to leave out earlier backs.
    openResult({});
    const int backs = soundCount("mn_m01");
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_PowerUp);
    EXPECT_EQ(soundCount("mn_m01") - backs, 1);
}

TEST_F(PowerUpResultTest, EffectPackIsAddedAgainAndItsEndShowsTheFlash) {
    ss::ResourceManager::getInstance()->removeData("m_effects.ssbp");
    openResult({1});
    EXPECT_TRUE(ss::ResourceManager::getInstance()->isDataKeyExists("m_effects"));
    engine::Node* icon = root()->getChildByTag(Result::kBaseIconTag);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // Ending the one running effect by hand triggers what the screen does at its end: the base
    // icon and the glow disappear.
    EXPECT_EQ(endAnimations(root()), 1);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(root()->getChildByTag(Result::kGlowTag)->isVisible());
    // The details fade in at the reveal.
    runSeconds(4.5f);
    ASSERT_NE(details(), nullptr);
    EXPECT_TRUE(details()->isVisible());
}

}  // namespace
}  // namespace menu_scene_test
