/*
 * Starts one battle effect at a time on a built item board, steps simulated time by frames or
 * seconds, and checks the nodes the effect put into the scene or under a chara's own sprites.
 * Nodes are found by tag, by child order or as the last child of the scene, so the order in which
 * effects add children matters here. The fixture supplies the shared scene and panel. Tests that
 * loop over cases reuse both, so an effect has to be gone, replaced or emptied before the next
 * case measures it.
 */
#include "battle/BattleEffect.h"

#include "ItemBoardTest.h"
#include "battle/Panel.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "ui/LayoutPoints.h"

#include "framework/SpriteUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Node;
using engine::Vec2;
using Direction = BattleChara::Direction;

class BattleEffectTest : public ItemBoardTest {
protected:
    // The base set-up comes first, then the pictures are registered by name, then the board is
    // built. A new effect picture that a test looks up with shows() or digitsOf() belongs in this
    // list, unless the base already adds it.
    void SetUp() override {
        ItemBoardTest::SetUp();
        for (const char* name : {"ef010201_01.png", "gf011102_01.png", "gf010505_01.png",
                                 "gf010506_01.png", "ui010202_01.png"})
            addFrame(name);
        for (int digit = 0; digit <= 9; ++digit)
            addFrame(frameName("gf011101_%02d.png", digit));
        // Ranks run from 1 to 8 with no picture for 0, which matches the chain rank test: below
        // five chains no text is made.
        for (int rank = 1; rank <= 8; ++rank)
            addFrame(frameName("gf011103_%02d.png", rank));
        buildItemBoard();
    }

    // Cells are numbered 0 to 8. Cell 4 is (1, 1) and cell 8 is (2, 2), which is how the fade and
    // leader tests pair the two notations.
    BattleChara* chara(int cell) const { return panel->getChara(CellPosition(cell)); }
    // Gives the chara exactly the cursors of these directions and types, and draws them.
    static void setCursors(BattleChara* target,
                           const std::vector<std::pair<int, BattleChara::CursorType>>& cursors) {
        // All eight directions are cleared first, so cursors left by an earlier call or by the
        // board itself do not add to the requested ones.
        for (int d = 0; d < 8; ++d)
            target->getCursorData(static_cast<Direction>(d))->setExists(false);
        for (const auto& [d, type] : cursors) {
            target->getCursorData(static_cast<Direction>(d))->setExists(true);
            target->getCursorData(static_cast<Direction>(d))->setCursorType(type);
        }
        // Drawing comes last, when the data is complete. Tests then find a drawn cursor in the
        // cursor sprite by its direction number used as tag.
        target->updateCursorSprite();
    }
    // Looks at direct children only and keeps their order, so bursts[0] is the one added first.
    // The cast skips cursors and plain sprites under the same parent. The list holds bare pointers
    // that do not keep a player alive, so read them before the burst ends.
    static std::vector<ss::Player*> players(const Node* parent) {
        std::vector<ss::Player*> found;
        for (Node* child : parent->getChildren()) {
            if (auto* player = dynamic_cast<ss::Player*>(child))
                found.push_back(player);
        }
        return found;
    }
    // Gives the world position of the chara sprite's local origin, which is compared with
    // positions of nodes placed in the scene.
    static Vec2 centre(const BattleChara* target) {
        return target->getSprite()->convertToWorldSpace(Vec2::ZERO);
    }
};

// The two cursor kinds start hidden in different ways, the normal one at scale 0 and the critical
// one at opacity 0. The callback has to come once for the whole chara, between frames 20 and 26,
// and not once per cursor.
TEST_F(BattleEffectTest, CursorsGrowInAndTheCallbackRunsOnce) {
    BattleChara* target = chara(4);
    setCursors(target, {{2, BattleChara::NORMAL}, {5, BattleChara::CRITICAL}});
    int called = 0;
    BattleEffect::createAndAddCursorAppearanceEffect(target, [&called] { ++called; });
    Node* holder = target->getCursorSprite();
    EXPECT_EQ(holder->getChildByTag(2)->getScale(), 0);
    EXPECT_EQ(holder->getChildByTag(5)->getOpacity(), 0);
    const std::vector<ss::Player*> bursts = players(holder);
    // The size has to hold before bursts[0] is read, so a wrong count stops the test here.
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPlayAnimeName(), "ef020701");
    EXPECT_EQ(bursts[0]->getPosition(), holder->getChildByTag(2)->getPosition());
    EXPECT_FLOAT_EQ(bursts[0]->getGlobalZOrder(), 32);
    runFrames(20);
    EXPECT_EQ(called, 0);
    runFrames(6);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(holder->getChildByTag(5)->getOpacity(), 255);
    // Another second gives a late callback from the second cursor time to show up as a count of 2.
    runSeconds(1);
    EXPECT_EQ(called, 1);

    // Without cursors nothing shows and the callback never runs.
    setCursors(chara(0), {});
    BattleEffect::createAndAddCursorAppearanceEffect(chara(0), [&called] { ++called; });
    EXPECT_TRUE(players(chara(0)->getCursorSprite()).empty());
    runSeconds(1);
    // The counter still holds the 1 from the first half, so an unchanged 1 means that the chara
    // without cursors added no call.
    EXPECT_EQ(called, 1);
}

TEST_F(BattleEffectTest, CriticalCursorsBurstAndTheFirstBurstCallsBack) {
    BattleChara* target = chara(4);
    // Five cursors of four types are set, yet only directions 1 and 6 are critical, so exactly two
    // bursts are expected, in direction order.
    setCursors(target, {{0, BattleChara::NORMAL},
                        {1, BattleChara::CRITICAL},
                        {2, BattleChara::LASTING_ONCE},
                        {3, BattleChara::LASTING_TWICE},
                        {6, BattleChara::CRITICAL}});
    int called = 0;
    BattleEffect::createAndAddCriticalCursorAppearanceEffect(target, [&called] { ++called; });
    const std::vector<ss::Player*> bursts = players(target->getCursorSprite());
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPosition(), target->getCursorSprite()->getChildByTag(1)->getPosition());
    EXPECT_EQ(bursts[1]->getPosition(), target->getCursorSprite()->getChildByTag(6)->getPosition());
    EXPECT_EQ(bursts[0]->getPlayAnimeName(), "ef020702");
    // The second burst is ended first on purpose. The count stays 0, which ties the callback to
    // the first burst and not to whichever ends first or to the last one left.
    bursts[1]->endAnimationNow();
    EXPECT_EQ(called, 0);
    bursts[0]->endAnimationNow();
    EXPECT_EQ(called, 1);
    // Ended players are looked for only after a frame has run, as removal need not happen inside
    // the call that ends them.
    runFrames(1);
    EXPECT_TRUE(players(target->getCursorSprite()).empty());
}

TEST_F(BattleEffectTest, BigCursorsShootAlongEachCursorUntilRemoved) {
    BattleChara* target = chara(4);
    setCursors(target, {{0, BattleChara::NORMAL}, {6, BattleChara::CRITICAL}});
    BattleEffect::createAndAddBigCursorEffect(scene, target);
    Node* container = scene->getChildByTag(BattleEffect::kBigCursorTag);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getPosition(), centre(target));
    ASSERT_EQ(container->getChildrenCount(), 2u);
    // Right is 0 degrees and down 90, each turned a quarter more.
    EXPECT_FLOAT_EQ(container->getChildren().at(0)->getRotation(), 90);
    // The second cursor is direction 6, down: 90 + 90 = 180. The first is direction 0, right: 0 +
    // 90 = 90.
    EXPECT_FLOAT_EQ(container->getChildren().at(1)->getRotation(), 180);
    auto* arrow =
        dynamic_cast<engine::Sprite*>(container->getChildren().at(0)->getChildren().at(0));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    // 153 of 255 is 60 percent opacity.
    EXPECT_EQ(arrow->getOpacity(), 153);
    runFrames(12);
    // The arrow moves along the y axis of its turned parent, so the same height applies to every
    // direction; the parent's rotation alone decides where it goes on screen.
    EXPECT_NEAR(arrow->getPositionY(), 150.8f, 0.01f);
    // Arrows shoot out again and again.
    runSeconds(5.2f);
    // After more than five seconds one action is still running, so the shooting repeats without
    // piling up new actions on the arrow.
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    BattleEffect::removeBigCursorEffect(scene);
    EXPECT_EQ(scene->getChildByTag(BattleEffect::kBigCursorTag), nullptr);
    // Removing a second time finds no container and has to pass without effect.
    BattleEffect::removeBigCursorEffect(scene);
}

TEST_F(BattleEffectTest, TheHeldCellBlinksWhileTheOthersDimUntilStopped) {
    BattleEffect::playCursorFadeAnimation(panel.get(), CellPosition(1, 1));
    // The wait lets the dimming finish. The other eight cells then rest at 127, half of 255
    // rounded down, while the held one keeps a single running action.
    runSeconds(3.1f);
    for (int cell = 0; cell < 9; ++cell) {
        Node* holder = chara(cell)->getCursorSprite();
        if (cell == 4) {
            EXPECT_EQ(holder->getNumberOfRunningActions(), 1u);
        } else {
            EXPECT_EQ(holder->getOpacity(), 127) << cell;
        }
    }
    // Opacity goes up and down on the held cell.
    std::set<int> seen;
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        seen.insert(chara(4)->getCursorSprite()->getOpacity() / 64);
    }
    EXPECT_GE(seen.size(), 3u);
    // The state is checked with no frame in between, so stopping has to end the blinking and
    // restore full opacity at once on all nine cells.
    BattleEffect::stopCursorFadeAnimation(panel.get());
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_EQ(chara(cell)->getCursorSprite()->getOpacity(), 255) << cell;
        EXPECT_EQ(chara(cell)->getCursorSprite()->getNumberOfRunningActions(), 0u) << cell;
    }
}

// The starting scale depends on chain % 5. Zero counts as a multiple, so 0 starts at 1.3 like 5,
// 10 and 15, while the neighbours 4 and 6 start at 0.8.
TEST_F(BattleEffectTest, TheChainCounterStartsLargeOnMultiplesOfFiveAndEasesToOne) {
    const struct {
        int chain;
        float scale;
    } cases[] = {{0, 1.3f}, {5, 1.3f}, {10, 1.3f}, {15, 1.3f}, {4, 0.8f}, {6, 0.8f}};
    const Vec2 base = centre(chara(1)) + Vec2(0, 110);
    for (const auto& c : cases) {
        // The effect is made twice for the same chain, and the second counter has to replace the
        // first.
        BattleEffect::createAndAddTouchChainEffect(scene, panel.get(), c.chain);
        BattleEffect::createAndAddTouchChainEffect(scene, panel.get(), c.chain);
        // Counters are counted by hand because getChildByTag gives back one match and would not
        // reveal a duplicate.
        int counters = 0;
        for (Node* child : scene->getChildren())
            counters += child->getTag() == BattleEffect::kTouchChainTag ? 1 : 0;
        EXPECT_EQ(counters, 1) << c.chain;
        Node* counter = scene->getChildByTag(BattleEffect::kTouchChainTag);
        EXPECT_FLOAT_EQ(counter->getScale(), c.scale) << c.chain;
        // The counter starts 20 below its resting point and reaches it, together with scale 1,
        // after 12 frames.
        EXPECT_EQ(counter->getPosition(), base + Vec2(0, -20)) << c.chain;
        // Child 0 holds the digits and child 1 the label. For 15 the digit pictures 01 and 05 read
        // back as "15".
        EXPECT_EQ(digitsOf(counter->getChildren().at(0), "gf011101_%02d.png"),
                  std::to_string(c.chain));
        EXPECT_TRUE(shows(counter->getChildren().at(1), "gf011102_01.png"));
        runFrames(12);
        EXPECT_FLOAT_EQ(counter->getScale(), 1.0f) << c.chain;
        EXPECT_EQ(counter->getPosition(), base) << c.chain;
    }
    BattleEffect::removeTouchChainEffect(scene);
    // Removal takes time: the counter is still in the scene after 55 frames and gone after 61.
    // Code that looks it up by tag during that span still finds it.
    runFrames(55);
    EXPECT_NE(scene->getChildByTag(BattleEffect::kTouchChainTag), nullptr);
    runFrames(6);
    EXPECT_EQ(scene->getChildByTag(BattleEffect::kTouchChainTag), nullptr);
    // Removing when none is shown does nothing.
    BattleEffect::removeTouchChainEffect(scene);
    // Time runs on past the length of a removal, so anything scheduled by the call on an empty
    // scene would come due here.
    runSeconds(1.1f);
}

// The rank is chain / 5 in whole numbers, capped at 8: 9 gives 1, 39 gives 7, and 100 would give
// 20 but shows 8.
TEST_F(BattleEffectTest, TheChainRankShowsForEveryFiveChainsUpToEight) {
    const struct {
        int chain;
        int rank;  // 0: none
    } cases[] = {{4, 0}, {5, 1}, {9, 1}, {10, 2}, {39, 7}, {40, 8}, {100, 8}};
    for (const auto& c : cases) {
        const size_t before = scene->getChildrenCount();
        BattleEffect::createAndAddChainRankTextEffect(scene, c.chain);
        if (c.rank == 0) {
            EXPECT_EQ(scene->getChildrenCount(), before) << c.chain;
            continue;
        }
        ASSERT_EQ(scene->getChildrenCount(), before + 1) << c.chain;
        Node* text = scene->getChildren().back();
        EXPECT_TRUE(shows(text, frameName("gf011103_%02d.png", c.rank))) << c.chain;
        EXPECT_EQ(text->getPosition(), PointM(360, 610));
        // In half a second the text rises by 30, from 610 to 640, and settles at scale 1.
        runSeconds(0.5f);
        EXPECT_EQ(text->getPosition(), PointM(360, 640));
        EXPECT_FLOAT_EQ(text->getScale(), 1.0f);
        // The text leaves 50 frames later; two spare frames absorb rounding in the time steps. The
        // child count is then back to its start, so the next case begins from the same scene.
        runSeconds(50.0f / 60 + 2 * kFrameTime);
        EXPECT_EQ(scene->getChildrenCount(), before) << c.chain;
    }
}

// The kind decides the motion, the starting scale and the time of the callback, while the cursor
// type decides the picture. The last case casts 7, which matches none of the kinds used above it,
// and expects the plain picture at scale 1 with the callback almost at once.
TEST_F(BattleEffectTest, ARevivedCursorAnimatesByKindThenCallsBackAndGoes) {
    const struct {
        BattleScene::ReviceCursorType kind;
        BattleChara::CursorType type;
        const char* picture;
        float startScale;
        float seconds;  // until the callback
    } cases[] = {
        {BattleScene::REVIVE_CURSOR_FLY_IN, BattleChara::NORMAL, "ui010601_01.png", 5, 70.0f / 60},
        {BattleScene::REVIVE_CURSOR_FLY_IN_AGAIN, BattleChara::LASTING_TWICE, "ui010601_03.png", 5,
         70.0f / 60},
        {BattleScene::REVIVE_CURSOR_POP_UP, BattleChara::CRITICAL, "ui010602_01.png", 0,
         48.0f / 60},
        {BattleScene::REVIVE_CURSOR_USE_UP, BattleChara::LASTING_ONCE, "ui010601_02.png", 1,
         28.0f / 60},
        {static_cast<BattleScene::ReviceCursorType>(7), BattleChara::NORMAL, "ui010601_01.png", 1,
         0},
    };
    BattleChara* target = chara(4);
    setCursors(target, {{2, BattleChara::NORMAL}});
    // Direction 2 is UP, the direction passed to the effect below, so this is the real cursor that
    // the animated picture stands in for.
    Node* realCursor = target->getCursorSprite()->getChildByTag(2);
    for (const auto& c : cases) {
        int called = 0;
        BattleEffect::createAndAddReviveCursorEffect(
            scene, target, BattleChara::UP, c.type, [&called] { ++called; }, c.kind);
        Node* container = scene->getChildByTag(BattleEffect::kReviveCursorTag);
        ASSERT_NE(container, nullptr);
        // The container outlives each case, so a single child also shows that the picture of the
        // case before has gone.
        ASSERT_EQ(container->getChildrenCount(), 1u);
        Node* picture = container->getChildren().at(0);
        EXPECT_TRUE(shows(picture, c.picture)) << c.kind;
        EXPECT_FLOAT_EQ(picture->getScale(), c.startScale) << c.kind;
        // Up is -90 here, a quarter turn back from right at 0. Unlike the big cursors, these
        // pictures get no extra quarter turn.
        EXPECT_FLOAT_EQ(picture->getRotation(), -90) << c.kind;
        EXPECT_EQ(picture->getPosition(),
                  centre(target) + BattleChara::getCursorPosition(BattleChara::UP));
        // Only a pop-up hides the real cursor while its picture grows.
        EXPECT_EQ(realCursor->isVisible(), c.kind != BattleScene::REVIVE_CURSOR_POP_UP) << c.kind;
        // Stops one frame before the callback is due, for example at frame 69 of 70 for a fly-in.
        // The three frames after it cover that frame and two spare ones.
        runSeconds(c.seconds - kFrameTime);
        EXPECT_EQ(called, 0) << c.kind;
        runFrames(3);
        EXPECT_EQ(called, 1) << c.kind;
        EXPECT_TRUE(realCursor->isVisible()) << c.kind;
        EXPECT_EQ(container->getChildrenCount(), 0u) << c.kind;
    }
    // The container stays.
    EXPECT_NE(scene->getChildByTag(BattleEffect::kReviveCursorTag), nullptr);
}

// Both bursts go straight into the scene, so their order is the order of the two calls: the trail
// first, the critical touch second.
TEST_F(BattleEffectTest, TrailAndCriticalTouchBurstsSitAtTheChara) {
    BattleChara* target = chara(3);
    BattleEffect::createAndAddMoveEffect(scene, target, BattleChara::DOWN);
    BattleEffect::createAndAddTouchCriticalEffext(scene, target);
    const std::vector<ss::Player*> bursts = players(scene);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getPlayAnimeName(), "ef020102");
    EXPECT_EQ(bursts[0]->getPosition(), centre(target));
    // The trail has no rotation for DOWN, whereas a cursor pointing down is turned by 90. The
    // second burst sits 80 below the centre.
    EXPECT_FLOAT_EQ(bursts[0]->getRotation(), 0);
    EXPECT_FLOAT_EQ(bursts[0]->getScale(), 2);
    EXPECT_EQ(bursts[1]->getPlayAnimeName(), "ef020601");
    EXPECT_EQ(bursts[1]->getPosition(), centre(target) + Vec2(0, -80));
    EXPECT_FLOAT_EQ(bursts[1]->getGlobalZOrder(), 109);
    runSeconds(1.1f);
    EXPECT_TRUE(players(scene).empty());
}

// The wait comes before the first pulse, so the scale is still 1 after 1.9 seconds. It is 1.12 at
// 2 s + 10 frames and 1.08 half a second later. The next 1.12 is read 30/60 + 2 + 10/60, about
// 2.67 seconds, after the first, so the two-second wait is added to the pulse's own length.
TEST_F(BattleEffectTest, APokedCharaPulsesEveryTwoSeconds) {
    Node* charaNode = chara(0)->getCharaSprite();
    BattleEffect::playTsunTsunAnimation(chara(0));
    runSeconds(1.9f);
    EXPECT_FLOAT_EQ(charaNode->getScale(), 1.0f);
    runSeconds(0.1f + 10.0f / 60);
    EXPECT_NEAR(charaNode->getScale(), 1.12f, 1e-4);
    runSeconds(30.0f / 60);
    EXPECT_NEAR(charaNode->getScale(), 1.08f, 1e-4);
    runSeconds(2.0f + 10.0f / 60);
    EXPECT_NEAR(charaNode->getScale(), 1.12f, 1e-4);
}

TEST_F(BattleEffectTest, LeaderAndFriendCellsAreMarkedOnce) {
    BattleEffect::createAndAddLeaderEffect(scene, panel.get());
    BattleEffect::createAndAddLeaderEffect(scene, panel.get());
    int containers = 0;
    for (Node* child : scene->getChildren())
        containers += child->getTag() == BattleEffect::kLeaderTag ? 1 : 0;
    EXPECT_EQ(containers, 1);
    // Each marked cell adds two nodes in a row: the even one sits at the cell's centre and the odd
    // one shows the leader's or the friend's picture. A change in that order breaks the indexes
    // below.
    Node* marks = scene->getChildByTag(BattleEffect::kLeaderTag);
    // Column by column: the friend helper at (2, 2) comes after the leader at (1, 1).
    ASSERT_EQ(marks->getChildrenCount(), 4u);
    EXPECT_EQ(marks->getChildren().at(0)->getPosition(), centre(chara(4)));
    EXPECT_TRUE(shows(marks->getChildren().at(1), "gf010505_01.png"));
    EXPECT_EQ(marks->getChildren().at(2)->getPosition(), centre(chara(8)));
    EXPECT_TRUE(shows(marks->getChildren().at(3), "gf010506_01.png"));
    runSeconds(16.0f / 60);
    EXPECT_EQ(marks->getChildren().at(1)->getOpacity(), 255);
    runSeconds(10);
    // The mark at the leader's cell still has one action after ten seconds, so its animation
    // repeats until the container is removed.
    EXPECT_EQ(marks->getChildren().at(0)->getNumberOfRunningActions(), 1u);
    BattleEffect::removeLeaderEffect(scene);
    EXPECT_EQ(scene->getChildByTag(BattleEffect::kLeaderTag), nullptr);
    BattleEffect::removeLeaderEffect(scene);
}

// The second pass hands over an empty std::function. Calling one throws, so the effect has to test
// it first and still clean up its nodes in the same time.
TEST_F(BattleEffectTest, AStockSkillReadyBurstCallsBackBeforeItsLabelGoes) {
    for (bool withCallback : {true, false}) {
        BattleChara* target = chara(2);
        const size_t before = scene->getChildrenCount();
        int called = 0;
        BattleEffect::createAndAddStockSkillOKEffect(
            scene, target,
            withCallback ? std::function<void()>([&called] { ++called; })
                         : std::function<void()>());
        // Two nodes go into the scene, the ring and the label. A third goes onto the chara's
        // element icon, which is why it is missing from this count.
        ASSERT_EQ(scene->getChildrenCount(), before + 2);
        Node* icon = target->getElementIconSprite();
        ASSERT_EQ(icon->getChildrenCount(), 1u);
        EXPECT_TRUE(shows(icon->getChildren().at(0), "ui010202_01.png"));
        // The icon swells to 1.4 at frame 20 and is back to 1 at frame 40.
        runSeconds(20.0f / 60);
        EXPECT_NEAR(icon->getScale(), 1.4f, 1e-4);
        runSeconds(20.0f / 60);
        EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
        // The ring is gone; the label waits, rises and leaves.
        EXPECT_EQ(scene->getChildrenCount(), before + 1);
        // The label lives 8 + 22 + 30 + 10 = 70 frames. 40 have already run, which leaves 30, plus
        // two spare.
        runSeconds(8.0f / 60 + 22.0f / 60 + 0.5f + 10.0f / 60 - 40.0f / 60 + 2 * kFrameTime);
        EXPECT_EQ(called, withCallback ? 1 : 0);
        EXPECT_EQ(scene->getChildrenCount(), before);
        // The picture on the icon is still cleared by hand, so that the second pass on the same
        // chara again finds exactly one child.
        vlt::SpriteUtils::removeAllChildren(icon);
    }
}

TEST_F(BattleEffectTest, TheStockSkillSignPulsesUntilRemoved) {
    BattleChara* target = chara(6);
    Node* icon = target->getElementIconSprite();
    // Without a sign, removing only resets the scale.
    icon->setScale(1.3f);
    BattleEffect::removeStockSkillSignEffect(target);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);

    BattleEffect::createAndAddStockSkillSignEffect(scene, target);
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    // The check falls ten seconds and ten frames in, so the pulse has to be repeating by then and
    // not just playing once.
    runSeconds(10 + 10.0f / 60);
    EXPECT_GT(icon->getScale(), 1.0f);
    EXPECT_GT(icon->getChildren().at(0)->getOpacity(), 0);
    // Removal has to stop the pulse as well as reset the scale; an action left running would set
    // the scale again on the next frame.
    BattleEffect::removeStockSkillSignEffect(target);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(icon->getChildrenCount(), 0u);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

// Both calls share one tagged container, with one ring per chara in the order of the calls, so a
// single removal clears them all.
TEST_F(BattleEffectTest, ChainSkillRingsGatherUntilRemoved) {
    BattleEffect::createAndAddChainSkillOKEffect(scene, chara(0));
    BattleEffect::createAndAddChainSkillOKEffect(scene, chara(5));
    Node* rings = scene->getChildByTag(BattleEffect::kChainSkillOKTag);
    ASSERT_NE(rings, nullptr);
    ASSERT_EQ(rings->getChildrenCount(), 2u);
    EXPECT_EQ(rings->getChildren().at(1)->getPosition(), centre(chara(5)));
    // Each pulse widens to 2.5 as it fades, then starts again opaque at scale 1.
    runFrames(39);
    EXPECT_GT(rings->getChildren().at(0)->getScale(), 2.4f);
    EXPECT_LT(rings->getChildren().at(0)->getOpacity(), 10);
    runFrames(2);
    EXPECT_LT(rings->getChildren().at(0)->getScale(), 1.2f);
    EXPECT_GT(rings->getChildren().at(0)->getOpacity(), 200);
    runSeconds(20);
    EXPECT_EQ(rings->getChildren().at(0)->getNumberOfRunningActions(), 1u);
    BattleEffect::removeChainSkillOKEffect(scene);
    EXPECT_EQ(scene->getChildByTag(BattleEffect::kChainSkillOKTag), nullptr);
    BattleEffect::removeChainSkillOKEffect(scene);
}

// With a chain skill both scales double, from 2 to 4 and from 6.5 to 13, so the growth stays at
// 3.25 times. The burst also gets one child and another sound.
TEST_F(BattleEffectTest, TheFinishBurstIsTwiceAsLargeAndBrightWithAChainSkill) {
    const struct {
        bool withChainSkill;
        float startScale;
        float endScale;
        const char* sound;
        size_t copies;
    } cases[] = {{false, 2.0f, 6.5f, "bt_m10.ogg", 0}, {true, 4.0f, 13.0f, "bt_m45.ogg", 1}};
    for (const auto& c : cases) {
        // The sounds of the case before are dropped, as the list is compared as a whole and has to
        // hold exactly one entry.
        clearSounds();
        const size_t before = scene->getChildrenCount();
        int called = 0;
        BattleEffect::createAndAddFinishEffect(scene, chara(7), c.withChainSkill,
                                               [&called] { ++called; });
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{c.sound});
        Node* burst = scene->getChildren().back();
        EXPECT_FLOAT_EQ(burst->getScale(), c.startScale);
        EXPECT_EQ(burst->getPosition(), centre(chara(7)));
        EXPECT_EQ(burst->getChildrenCount(), c.copies);
        runSeconds(0.5f);
        EXPECT_NEAR(burst->getScale(), c.endScale, 1e-3);
        EXPECT_NEAR(burst->getRotation(), 30, 1e-3);
        EXPECT_EQ(called, 0);
        // The callback comes ten frames after the growth has ended, and the burst has left the
        // scene by then too.
        runSeconds(10.0f / 60 + 2 * kFrameTime);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(scene->getChildrenCount(), before);
    }
}

TEST_F(BattleEffectTest, TheReplayCopyGrowsAndFadesAboveTheBoard) {
    BattleEffect::createAndAddReplayCharaEffect(scene, chara(5), 3);
    Node* copy = scene->getChildren().back();
    // The copy has tag -1, so a search of the scene for a chara's own tag does not find it.
    EXPECT_EQ(copy->getTag(), -1);
    EXPECT_EQ(copy->getPosition(), centre(chara(5)));
    const Node* frame = copy->getChildByTag(BattleChara::kCharaNodeTag)->getChildren().at(0);
    EXPECT_FLOAT_EQ(frame->getGlobalZOrder(), 38);
    runSeconds(0.5f + 2 * kFrameTime);
    // The copy may already be freed here, so its pointer is only compared and not read through.
    EXPECT_NE(scene->getChildren().back(), copy);
}

// The expected end scale is listed per item: both cures end at 1 and the quick item at 0.84 on
// both axes. Rotation has to end at 0 for all three.
TEST_F(BattleEffectTest, ItemIdleActionsEndWhereTheyStarted) {
    const struct {
        const char* name;
        engine::FiniteTimeAction* (*make)();
        float duration;
        float scaleX;
        float scaleY;
    } cases[] = {
        {"cure_s", &BattleEffect::getCureSItemAnimation, 95.0f / 60, 1.0f, 1.0f},
        {"cure_l", &BattleEffect::getCureLItemAnimation, 60.0f / 60 + 1.0f, 1.0f, 1.0f},
        {"quick", &BattleEffect::getQuickItemAnimation, 200.0f / 60, 0.84f, 0.84f},
    };
    for (const auto& c : cases) {
        // A new node starts each case at scale 1 and rotation 0, so the 0.84 of one run cannot
        // carry over into another.
        Node* node = Node::create();
        scene->addChild(node);
        engine::FiniteTimeAction* action = c.make();
        EXPECT_NEAR(action->getDuration(), c.duration, 1e-4) << c.name;
        node->runAction(action);
        runSeconds(c.duration + 2 * kFrameTime);
        EXPECT_NEAR(node->getScaleX(), c.scaleX, 1e-4) << c.name;
        EXPECT_NEAR(node->getScaleY(), c.scaleY, 1e-4) << c.name;
        EXPECT_NEAR(node->getRotation(), 0, 1e-4) << c.name;
        // Each call has to build its own action, because an action holds the state of the node it
        // runs on and cannot be shared between items.
        EXPECT_NE(c.make(), c.make()) << c.name;
    }
}

// The position is relative to the parent, so zero is the chara's rest on its cell. It has to be
// away from zero at frame 20 and exactly zero at frame 60, with no action left, or repeated hits
// would shift the chara.
TEST_F(BattleEffectTest, AHitCharaShakesOnItsCellAndComesBackToRest) {
    Node* charaNode = chara(4)->getCharaSprite();
    BattleEffect::playShakeCharaAnimation(chara(4), Element::Fire);
    runFrames(20);
    EXPECT_NE(charaNode->getPosition(), Vec2::ZERO);
    runSeconds(40.0f / 60);
    EXPECT_EQ(charaNode->getPosition(), Vec2::ZERO);
    EXPECT_EQ(charaNode->getNumberOfRunningActions(), 0u);
}

}  // namespace
