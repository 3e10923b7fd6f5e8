/*
 * Plays the evolution result screen from its first effect to the way back: evolution effect,
 * flash, the evolved character's effect, fade-out, details. openResult prepares the box and the
 * menu's evolution IDs and then pushes the screen over the base list. The tests move the sequence
 * on with endAnimations where it waits for an effect to end and with runSeconds where it runs on
 * time. The node helpers search the live tree at each call, so their answers change as the
 * sequence goes on.
 */
#include <gtest/gtest.h>

#include "EvolutionTest.h"
#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "menu/MenuStateTable.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/growth/MenuState_Chara_Evolution_Result.h"

#include <string>

namespace menu_scene_test {
namespace {

using Result = MenuState_Chara_Evolution_Result;

class EvolutionResultTest : public EvolutionTest {
protected:
    void SetUp() override {
        EvolutionTest::SetUp();
        MenuStateTable::getInstance().add(MenuState::Chara_Evolution_Result, &Result::create);
    }
    // The blackboard and the box as a successful evolution of 201 leaves them, then the result
    // over the base list and the confirmation.
    void openResult(int evoCharaID = 201) {
        // Record 90 is already the evolved 204 here, while the menu is given 201, the ID from
        // before the evolution, which is the key of the recipe.
        giveBox({{2, 203, false, 1}, {90, 204, false, 1}});
        open(MenuState::Chara_Evolution);
        menu->setEvoCharaID(evoCharaID);
        menu->setEvoUniqueID(90);
        change(MenuStateHistory::Push, MenuState::Chara_Evolution_Result);
        ASSERT_EQ(menu->getState(), MenuState::Chara_Evolution_Result);
    }
    Result* screen() const { return dynamic_cast<Result*>(menu->getMenuState().get()); }
    engine::Node* root() const {
        // Null when the screen has built no backdrop, as happens without a recipe.
        engine::Node* backdrop = findTagged(Result::kBackdropTag);
        return backdrop != nullptr ? backdrop->getParent() : nullptr;
    }
    // Looks exactly two levels below the contents: a tag on a direct child or deeper down is not
    // found.
    engine::Node* findTagged(int tag) const {
        for (engine::Node* child : contents()->getChildren()) {
            if (engine::Node* found = child->getChildByTag(tag))
                return found;
        }
        return nullptr;
    }
    ss::Player* effect() const {
        return root() != nullptr
                   ? dynamic_cast<ss::Player*>(root()->getChildByTag(Result::kEffectTag))
                   : nullptr;
    }
    MenuCharaDetailsWindow* details() const {
        return findNodeOfType<MenuCharaDetailsWindow>(root());
    }
    bool doorsShown() const {
        for (int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
            // A door that does not exist counts as shown; only an existing, hidden one makes the
            // answer false.
            engine::Node* door = menu->getChildByTag(tag);
            if (door != nullptr && !door->isVisible())
                return false;
        }
        return true;
    }
    void tapMiddle() {
        const float height = GameManager::getInstance().getSize().height;
        touchBegan(engine::Vec2(360, height / 2));
        touchEnded(engine::Vec2(360, height / 2));
        runFrames(1);
    }
};

TEST_F(EvolutionResultTest, RarityChoosesTheEffect) {
    struct Case {
        int rarity;
        std::string animation;
        bool visible;
    };
    // Rarities 1 and 7 lie just outside the range 2 to 6 and get the lowest effect's name, but
    // hidden.
    const Case cases[] = {{1, "mef0203", false}, {2, "mef0203", true}, {3, "mef0203", true},
                          {4, "mef0202", true},  {5, "mef0202", true}, {6, "mef0201", true},
                          {7, "mef0203", false}};
    for (const Case& c : cases) {
        const Result::RarityEffect effect = Result::rarityEffect(c.rarity);
        EXPECT_EQ(effect.animation, c.animation) << c.rarity;
        EXPECT_EQ(effect.visible, c.visible) << c.rarity;
    }
}

TEST_F(EvolutionResultTest, SequenceEndsInTheNewCharactersDetails) {
    // Dropped first, so that finding the data afterwards proves that opening the screen loads it.
    ss::ResourceManager::getInstance()->removeData("m_effects.ssbp");
    openResult();
    EXPECT_TRUE(ss::ResourceManager::getInstance()->isDataKeyExists("m_effects"));
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(effect()->getPlayAnimeName(), "mef0103");
    EXPECT_EQ(soundCount("mn_m07"), 1);
    EXPECT_FALSE(doorsShown());
    ASSERT_NE(details(), nullptr);
    // The details exist from the start and are only hidden until the sequence is over.
    EXPECT_FALSE(details()->isVisible());

    // The evolution effect's end hides its player, and the flash a second later.
    EXPECT_EQ(endAnimations(root()), 1);
    EXPECT_FALSE(effect()->isVisible());
    // Long enough for the flash to end and the next effect to start; the same tagged player is
    // then visible again with another animation.
    runSeconds(4.1f);
    // The evolved character (rarity 4) comes in with its effect.
    EXPECT_EQ(effect()->getPlayAnimeName(), "mef0202");
    EXPECT_TRUE(effect()->isVisible());
    EXPECT_FALSE(screen()->isTapEnabled());
    // A tap during the sequence must change nothing; the same tap leaves the screen once the
    // details are up.
    tapMiddle();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution_Result);

    // The rarity effect's end fades the whole screen out, until the details come.
    EXPECT_EQ(endAnimations(root()), 1);
    runSeconds(1.0f);
    // The fade takes the root and everything on it to nothing; the root is opaque again when the
    // details appear.
    EXPECT_EQ(root()->getOpacity(), 0);
    runSeconds(3.2f);
    EXPECT_EQ(root()->getOpacity(), 255);
    EXPECT_TRUE(details()->isVisible());
    EXPECT_TRUE(doorsShown());
    EXPECT_TRUE(screen()->isTapEnabled());
    tapMiddle();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution);
}

TEST_F(EvolutionResultTest, BackLeavesAtOnceWithTheDoorsShown) {
    openResult();
    // One second in, the evolution effect has not been ended and the doors are still hidden.
    runSeconds(1.0f);
    pressBack();
    // Checked before finishChange: the doors have to be back at the key press, not when the change
    // is done.
    EXPECT_TRUE(doorsShown());
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution);
    EXPECT_EQ(soundCount("mn_m01"), 1);
}

TEST_F(EvolutionResultTest, WithoutARecipeOnlyTheTitleShows) {
    // 203 is only a material in the fixture's recipe, never a base, so the lookup finds nothing to
    // evolve into.
    openResult(203);
    EXPECT_EQ(root(), nullptr);
    EXPECT_NE(findNodeByText("進化", contents()), nullptr);
    pressBack();
    finishChange();
    EXPECT_EQ(menu->getState(), MenuState::Chara_Evolution);
}

}  // namespace
}  // namespace menu_scene_test
