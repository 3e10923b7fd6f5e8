/*
 * Builds the player's route over the 3 by 3 board and handles what surrounds it: ending the touch,
 * marking an enemy as target, and adding or removing cursors. addRoute records a cell, spends the
 * cursor that led to it, and uses canRouteStep to light up the cells that can follow. touch_end
 * then judges the finished mRouteList and picks the next state. Both also move mTutorialStep, so
 * the step changes in one have to agree with the tests in the other.
 */
#include "battle/BattleScene.h"

#include "app/SoundManager.h"
#include "battle/AttackRules.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/BattleNodes.h"
#include "battle/Enemy.h"
#include "data/ChainSkillData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ss/Player.h"
#include "framework/Math.h"
#include "ui/LayoutPoints.h"

namespace {

vlt::Math& battleRandom() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

constexpr float kMagicSquareLevel = 126;
constexpr float kManualTargetLevel = 13;
constexpr float kCursorBreakLevel = 126;

}  // namespace

// Appends the cell without asking canRouteStep, so the caller must have checked the step. With
// touched false it stops after the list and the magic square flag and leaves cursors, items and
// pictures alone.
void BattleScene::addRoute(CellPosition cell, bool touched) {
    mRouteList.push_back(cell);
    // Counts steps, not cells: the first cell gives 0 and the sixth gives 5.
    const int32_t chain = static_cast<int32_t>(mRouteList.size()) - 1;

    // Tested after the push so that the new cell can be the one that closes the square. The flag
    // limits the count and the effect to the first closing until it is cleared.
    if (!mMagicSquareFlag && AttackRules::closesMagicSquare(mRouteList)) {
        mMagicSquareFlag = true;
        // A replayed route was counted when it was traced; the snapshot holds that count.
        if (touched) {
            ++mTotalMagicSquareCount;
            ss::Player* square = ss::Player::create();
            square->setData("effects2");
            square->setGlobalZOrder(kMagicSquareLevel);
            square->setTag(kMagicSquareTag);
            const float y =
                BattleNodes::worldPosition(mPanel.getChara(CellPosition(1, 1))->getCharaSprite()).y;
            square->setPosition(engine::Vec2(PointM(360, 0).x, y));
            addChild(square);
            square->play("ef020901", 0, 0);
        }
    }
    if (!touched)
        return;

    // The first cell moves step 1 to 2 and the second moves 2 to 3. touch_end builds on this: a
    // release while the step is still 2 means the route never got past its first cell.
    if (mTutorialFlag) {
        if (mTutorialStep == 1) {
            removeTutorialBalloon();
            mTutorialStep = 2;
            createAndAddTutorialBalloon("hlp0008.png");
        } else if (mTutorialStep == 2) {
            removeTutorialBalloon();
            mTutorialStep = 3;
        } else if (mTutorialStep == 7 && chain == 1) {
            removeTutorialBalloon();
        } else if (mTutorialStep == 7 && chain == 6) {
            mTutorialStep = 8;
            createAndAddTutorialBalloon("hlp0010.png");
        }
    }

    BattleChara* current = mPanel.getChara(cell);
    // The first cell has no predecessor, so no cursor is spent and no item is used for it.
    if (mRouteList.size() >= 2) {
        const CellPosition prev = mRouteList[mRouteList.size() - 2];
        BattleChara* from = mPanel.getChara(prev);
        // The destination comes first and the origin second, as in canRouteStep. Swapping them
        // would ask for the opposite direction.
        const BattleChara::Direction d = BattleChara::getMoveDirection(cell, prev);
        from->getCharaSprite()->stopAllActions();
        from->getCharaSprite()->setScale(1.0f);
        if (BattleChara::CursorData* cursor = from->getCursorData(d)) {
            // Leaving a cell wears down the cursor that was followed. LASTING_TWICE becomes
            // LASTING_ONCE, then NORMAL, and the third pass removes it; the other types are gone
            // after one pass.
            switch (cursor->getCursorType()) {
                case BattleChara::LASTING_TWICE:
                    cursor->setCursorType(BattleChara::LASTING_ONCE);
                    break;
                case BattleChara::LASTING_ONCE:
                    cursor->setCursorType(BattleChara::NORMAL);
                    break;
                default:
                    cursor->setExists(false);
                    break;
            }
            from->updateCursorSprite();
            // The default case above clears the existence but not the type, so a critical cursor
            // can still be recognised after it is spent. The flag is set for the cell being left,
            // not for the one entered.
            if (cursor->getCursorType() == BattleChara::CRITICAL) {
                mCriticalFlag[prev.x][prev.y] = true;
                BattleEffect::createAndAddTouchCriticalEffext(this, from);
                SoundManager::getInstance().playEffect("bt_m08");
            } else {
                SoundManager::getInstance().playEffect("bt_m07");
            }
        }
        BattleEffect::stopCursorFadeAnimation(&mPanel);
        BattleEffect::createAndAddMoveEffect(this, current, d);
        mPanel.useItem(cell, prev);
        BattleEffect::createAndAddTouchChainEffect(this, &mPanel, chain);
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                BattleChara* chara = mPanel.getChara(CellPosition(x, y));
                // A skill that needs more steps gets its icon refreshed with the present chain.
                // The icon is lit, with its effect, on the one step where the chain equals the
                // character's count; later steps leave it as it is.
                if (!chara->chainSkillAvailable(chain)) {
                    chara->updateChainSkillIcon(false, chain);
                } else if (chara->getChainCount() == chain) {
                    chara->updateChainSkillIcon(true, 0);
                    BattleEffect::createAndAddChainSkillOKEffect(this, chara);
                }
            }
        }
        // Chain is at least 1 here, so this happens at 5, 10 and so on, which is the sixth and
        // eleventh cell. It runs before the neighbours are examined below, so that a cursor added
        // to the current cell can already open a step.
        if (!mTutorialFlag && chain % 5 == 0)
            reviveCursor(nullptr, REVIVE_CURSOR_FLY_IN, false);
    }

    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (CellPosition(x, y) == cell)
                continue;
            BattleChara* chara = mPanel.getChara(CellPosition(x, y));
            engine::Node* picture = chara->getCharaSprite();
            // An unfinished tint from the step before would otherwise go on darkening a cell that
            // is now set to white.
            picture->stopAllActions();
            // Touchable and bright always go together here: a cell the route can enter next is
            // white, slightly enlarged and touchable, and the others fade to grey and refuse the
            // touch.
            if (canRouteStep(cell, CellPosition(x, y))) {
                picture->setColor(engine::Color3B::WHITE);
                picture->setScale(1.08f);
                chara->setTouchable(true);
                BattleEffect::playTsunTsunAnimation(chara);
            } else {
                picture->runAction(engine::TintTo::create(1.0f / 6, 127, 127, 127));
                picture->setScale(1.0f);
                chara->setTouchable(false);
            }
        }
    }
    engine::Node* picture = current->getCharaSprite();
    picture->stopAllActions();
    picture->setColor(engine::Color3B::WHITE);
    // The route cannot step onto the cell it is on. The cell can become touchable again after a
    // later step, so a route may visit it more than once.
    current->setTouchable(false);
    picture->runAction(engine::Sequence::create(
        engine::EaseQuinticActionOut::create(engine::ScaleTo::create(0.13333334f, 1.2f)),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.13333334f, 0.9f)), nullptr));
    BattleEffect::playCursorFadeAnimation(&mPanel, cell);
    BattleEffect::removeBigCursorEffect(this);
    // The first cell comes before the state is Touch (the touch enters it next): a starter
    // without cursors then makes a one-cell route that the release ends.
    if (current->getCursorCount() == 0 && mState == State::Touch)
        touch_end();
    else
        BattleEffect::createAndAddBigCursorEffect(this, current);
}

bool BattleScene::canRouteStep(CellPosition from, CellPosition to) const {
    BattleChara* chara = mPanel.getChara(from);
    const BattleChara::Direction d = BattleChara::getMoveDirection(to, from);
    // The order of the tests matters: NOT_ADJACENT has to be ruled out before d is used as a
    // direction, and the board's edge before the cursor data is read.
    return chara != nullptr && d != BattleChara::NOT_ADJACENT && !chara->checkCorner(d) &&
           chara->getCursorData(d)->getExists();
}

// Reached from addRoute when the route runs into a cell without cursors. The touch effects are
// removed first because the branches below all leave for another state.
void BattleScene::touch_end() {
    BattleEffect::stopCursorFadeAnimation(&mPanel);
    BattleEffect::removeBigCursorEffect(this);
    BattleEffect::removeTouchChainEffect(this);

    // The player let go after one cell, so the lesson goes back to step 1 with its first balloon.
    if (mTutorialFlag && mTutorialStep == 2) {
        removeTutorialBalloon();
        mTutorialStep = 1;
        createAndAddTutorialBalloon("hlp0007.png");
        setState(State::Ready);
        return;
    }
    if (mTutorialFlag && (mTutorialStep == 7 || mTutorialStep == 8)) {
        // This lesson accepts a route just when it ends on the Leader and a chain skill is
        // available. Anything else returns to step 7 and starts the turn again.
        const bool leaderFinish =
            !mRouteList.empty() &&
            mPanel.getChara(mRouteList.back())->getType() == TeamData::Type::Leader &&
            getChainSkillData() != nullptr;
        if (!leaderFinish) {
            removeTutorialBalloon();
            mTutorialStep = 7;
            setState(State::Start);
            return;
        }
    }
    // One cell makes no attack. Depending on mStockSkillTapFlag the touch then counts as a tap
    // that opens the stock skill menu, though not during the tutorial.
    if (mRouteList.size() <= 1) {
        setState(mStockSkillTapFlag && !mTutorialFlag ? State::StockSkillMenu : State::Ready);
        return;
    }
    if (mTutorialFlag && mTutorialStep == 8)
        removeTutorialBalloon();
    setState(State::PlayerAttack);
}

void BattleScene::setManualTarget(const engine::Vec2& location) {
    int index = -1;
    for (int i = 0; i < getEnemyCount(); ++i) {
        const Enemy* enemy = getEnemy(i);
        // Enemies without HP cannot be picked. Where bounds overlap, the enemy earlier in the list
        // wins.
        if (enemy->getCurrentHP() >= 1 && enemy->getBounds().containsPoint(location)) {
            index = i;
            break;
        }
    }
    // A tap that hits no enemy passes -1, which the other overload ignores, so the present target
    // stays marked.
    setManualTarget(index);
}

void BattleScene::setManualTarget(int index) {
    if (index < 0 || index >= getEnemyCount())
        return;
    // Choosing the marked enemy again takes the mark off.
    if (index == mManualTarget) {
        removeManualTarget();
        return;
    }
    // Must come before the assignment: removeManualTarget resets mManualTarget to -1 and would
    // otherwise wipe the new index.
    removeManualTarget();
    mManualTarget = index;
    Enemy* enemy = getEnemy(index);
    const engine::Rect body = enemy->getBounds2();
    ss::Player* marker = ss::Player::create();
    marker->setData("effects2");
    marker->setGlobalZOrder(kManualTargetLevel);
    marker->setTag(kManualTargetTag);
    marker->setPosition(body.origin + engine::Vec2(body.size.width / 2, body.size.height / 2));
    addChild(marker);
    marker->play("ef020101", 0, 0);
    if (engine::Node* icon = enemy->getTribeIconSprite())
        icon->setVisible(true);
}

void BattleScene::removeManualTarget() {
    if (mManualTarget < 0)
        return;
    removeChildByTag(kManualTargetTag, true);
    mManualTarget = -1;
    // The icons of all enemies are hidden, so the old target's index need not be known here.
    for (Enemy* enemy : mEnemyList) {
        if (engine::Node* icon = enemy->getTribeIconSprite())
            icon->setVisible(false);
    }
}

// Adds one cursor to the first cell with room, searching from a start cell. A fly-in starts at the
// end of the route, or at the selected cell when there is no route; other kinds, and a fly-in with
// neither, start at a random cell.
void BattleScene::reviveCursor(const std::function<void()>& callback, ReviceCursorType kind,
                               bool playSound) {
    int32_t start = 0;
    if (kind != REVIVE_CURSOR_FLY_IN)
        start = battleRandom().rand(0, 8);
    else if (!mRouteList.empty())
        start = mRouteList.back().getIndex();
    else if (mCellSelected)
        // No route yet in this battle (or since a resume): the stock skill's user.
        start = mSelectedCell.getIndex();
    else
        start = battleRandom().rand(0, 8);

    int32_t index = -1;
    for (int32_t n = 0; n < 9; ++n) {
        // The modulo wraps the search round the board: a start of 7 tries 7, 8, 0, 1 and so on up
        // to 6, so each cell is asked once.
        const int32_t candidate = (start + n) % 9;
        if (mPanel.getChara(CellPosition(candidate))->canAddCursor()) {
            index = candidate;
            break;
        }
    }
    // With no room anywhere the callback runs at once, so a caller that waits for it still goes
    // on. Otherwise it is handed to the effect.
    if (index < 0) {
        if (callback)
            callback();
        return;
    }
    if (playSound)
        SoundManager::getInstance().playEffect("bt_m02");
    BattleChara::Direction d = mPanel.getChara(CellPosition(index))->getAnyEmptyCursorDirection();
    // In this step the lesson puts the cursor in a fixed place, whatever cell the search found.
    if (mTutorialFlag && mTutorialStep == 8) {
        index = 0;
        d = BattleChara::RIGHT;
    }
    BattleChara* chara = mPanel.getChara(CellPosition(index));
    chara->addCursor(d);
    chara->updateCursorSprite();
    BattleEffect::createAndAddReviveCursorEffect(this, chara, d, BattleChara::NORMAL, callback,
                                                 kind);
}

void BattleScene::removeCursor(bool playSound) {
    const int32_t start = battleRandom().rand(0, 8);
    BattleChara* chara = nullptr;
    for (int32_t n = 0; n < 9 && chara == nullptr; ++n) {
        BattleChara* candidate = mPanel.getChara(CellPosition((start + n) % 9));
        if (candidate->getCursorCount() > 0)
            chara = candidate;
    }
    if (chara == nullptr)
        return;
    // Direction and type are read before the cursor is removed, because the effect has to show the
    // cursor that is about to vanish.
    const BattleChara::Direction d = chara->getAnyExistsCursorDirection();
    const BattleChara::CursorType type = chara->getCursorData(d)->getCursorType();
    BattleEffect::createAndAddReviveCursorEffect(this, chara, d, type, nullptr,
                                                 REVIVE_CURSOR_USE_UP);
    chara->removeCursor(d);
    chara->updateCursorSprite();

    // Worked out now and captured by value, so the burst appears where the cursor was even if the
    // character moves in the meantime.
    const engine::Vec2 point =
        BattleNodes::worldPosition(chara->getCharaSprite()) + BattleChara::getCursorPosition(d);
    // The burst follows after a sixth of a second and the sound a sixth after that. The sequence
    // runs on the scene itself, the same object the first callback uses.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f / 6), engine::CallFunc::create([this, point] {
            ss::Player* burst =
                BattleNodes::createEffect("effects2", "ef021201", kCursorBreakLevel);
            burst->setPosition(point);
            addChild(burst);
        }),
        engine::DelayTime::create(1.0f / 6), engine::CallFunc::create([playSound] {
            if (playSound)
                SoundManager::getInstance().playEffect("bt_m49");
        }),
        nullptr));
}

void BattleScene::quickEnemyTurn(int32_t turns) {
    // HP is not tested, so an enemy at 0 HP that is still in the list gets the call too.
    for (Enemy* enemy : mEnemyList)
        enemy->quickTurn(turns);
}
