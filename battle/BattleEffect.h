#pragma once

#include "battle/BattleChara.h"
#include "battle/BattleScene.h"
#include "data/CellPosition.h"
#include "data/Element.h"
#include "engine/Types.h"

#include <cstdint>
#include <functional>
#include <string>

class Enemy;
class Panel;

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The battle's factory of short visual effects: static operations only, keeping no state. Each
// builds its nodes, adds them to the parent the caller hands over (the battle layer, whose
// origin is the screen origin) or to a node of a board chara or an enemy, and starts their
// actions; from then on the scene graph owns them. A callback runs at most once. Main thread
// only.
class BattleEffect {
public:
    // Containers on the parent, found again by tag.
    static constexpr int kBigCursorTag = 4;
    static constexpr int kLeaderTag = 5;
    static constexpr int kTouchChainTag = 10;
    static constexpr int kChainSkillOKTag = 21;
    static constexpr int kReviveCursorTag = 23;

    BattleEffect() = delete;

    // Cursors and the traced route.

    // Every cursor of the chara grows in with a burst; callback (may be empty) once the cursor
    // of the lowest direction has grown. A chara without cursors never calls it.
    static void createAndAddCursorAppearanceEffect(BattleChara* chara,
                                                   const std::function<void()>& callback);
    // A burst on each critical cursor; callback when the first burst ends.
    static void createAndAddCriticalCursorAppearanceEffect(BattleChara* chara,
                                                           const std::function<void()>& callback);
    // Large arrows shoot outwards along each cursor of the held chara, without end.
    static void createAndAddBigCursorEffect(engine::Node* parent, BattleChara* chara);
    static void removeBigCursorEffect(engine::Node* parent);
    // The cursors of the cell blink without end; every other chara's cursors dim to half.
    static void playCursorFadeAnimation(Panel* panel, CellPosition cell);
    // Every cursor stops and is fully opaque again.
    static void stopCursorFadeAnimation(Panel* panel);
    // The chara pulses every 2 s, without end.
    static void playTsunTsunAnimation(BattleChara* chara);
    // A trail burst at the chara, turned towards the direction.
    static void createAndAddMoveEffect(engine::Node* parent, BattleChara* chara,
                                       BattleChara::Direction direction);
    // A burst below the chara (the name is spelled so).
    static void createAndAddTouchCriticalEffext(engine::Node* parent, BattleChara* chara);
    // A picture of a cursor of that type, in that direction of the chara, is added or used up
    // as kind says; then callback (may be empty) and the picture goes.
    static void createAndAddReviveCursorEffect(engine::Node* parent, BattleChara* chara,
                                               BattleChara::Direction direction,
                                               BattleChara::CursorType cursorType,
                                               const std::function<void()>& callback,
                                               BattleScene::ReviceCursorType kind);
    // Shows the running chain count above the board, replacing the one shown.
    static void createAndAddTouchChainEffect(engine::Node* parent, Panel* panel,
                                             int32_t chainCount);
    // Removes the chain count after 1 s.
    static void removeTouchChainEffect(engine::Node* parent);
    // A rank text for every 5 chains, up to rank 8; nothing below 5.
    static void createAndAddChainRankTextEffect(engine::Node* parent, int32_t chainCount);

    // Skills, leaders, finish and items.

    // Glowing marks on the leader cell and on friend charas, without end; once at a time.
    static void createAndAddLeaderEffect(engine::Node* parent, Panel* panel);
    static void removeLeaderEffect(engine::Node* parent);
    // Burst and label when the chara's stock skill becomes ready; callback (may be empty)
    // before the label leaves.
    static void createAndAddStockSkillOKEffect(engine::Node* parent, BattleChara* chara,
                                               const std::function<void()>& callback);
    // The element icon pulses and glows, without end. The parent is not used.
    static void createAndAddStockSkillSignEffect(engine::Node* parent, BattleChara* chara);
    // Stops the pulse, returns the icon to scale 1 and removes the glow.
    static void removeStockSkillSignEffect(BattleChara* chara);
    // A ring pulses around a chara whose chain skill is ready, and a label rises; the rings
    // gather in one container.
    static void createAndAddChainSkillOKEffect(engine::Node* parent, BattleChara* chara);
    static void removeChainSkillOKEffect(engine::Node* parent);
    // The finish burst on the route's last chara and its sound; callback (may be empty) at
    // its end.
    static void createAndAddFinishEffect(engine::Node* parent, BattleChara* chara,
                                         bool withChainSkill,
                                         const std::function<void()>& callback);
    // A copy of the chara's board node grows and fades.
    static void createAndAddReplayCharaEffect(engine::Node* parent, BattleChara* chara,
                                              int32_t chainCount);
    // The idle actions of board items, each a new action not yet running: the small cure, the
    // large cure and every other item.
    static engine::FiniteTimeAction* getCureSItemAnimation();
    static engine::FiniteTimeAction* getCureLItemAnimation();
    static engine::FiniteTimeAction* getQuickItemAnimation();

    // Enemies and damage.

    // The enemy fades in; then callback (may be empty).
    static void playEnemyAppearanceAnimation(Enemy* enemy, const std::function<void()>& callback);
    // The hit animation and sound of an attack of that element and chain skill function type
    // at position in the parent's space; function types other than 0, 2, 3 and 4 show nothing.
    static void createAndAddEnemyHitEffect(engine::Node* parent, const engine::Vec2& position,
                                           int32_t element, int32_t funcType);
    // A damage number that counts up to damage, drifts off and fades; a critical one blinks
    // white. A larger order draws above smaller ones.
    static void createAndAddEnemyDamageEffect(engine::Node* parent, const engine::Vec2& position,
                                              Element attackingElement, Element enemyElement,
                                              int32_t damage, bool critical, int32_t order);
    // The enemy shakes for 0.5 s.
    static void playShakeEnemyAnimation(Enemy* enemy);
    // The enemy flashes white four times.
    static void playEnemyFlashAnimation(Enemy* enemy);
    // A speech balloon at the top of the screen; skill names and descriptions stay 1 s, an
    // enemy's line 140/60 s.
    static void createAndAddEnemyWindow(engine::Node* parent, const std::string& text,
                                        BattleScene::EnemySkillSerifType kind);
    // The enemy lunges.
    static void playEnemyAttackAnimation(Enemy* enemy);
    // The chara shakes on its cell; the element does not change the shake.
    static void playShakeCharaAnimation(BattleChara* chara, Element element);
};
