/*
 * Drives the battle from state to state. setState records the new state, saves the battle at two
 * of the changes, and runs the method that sets the state up. Some of these set-up methods hand on
 * a callback that calls setState again, as reviving and the tutorial windows do, so control
 * returns here once they are finished.
 */
#include "battle/BattleScene.h"

#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/Enemy.h"
#include "engine/ActionInterval.h"
#include "framework/LocalizeString.h"

namespace {

// One explanation window of the tutorial battle: the step that opens it, its texts and
// picture, the step after it and the balloon it leaves ("" none).
struct TutorialLesson {
    int32_t step;
    const char* title;
    const char* message;
    const char* picture;
    int32_t nextStep;
    const char* balloon;
};

// Steps 0, 4 and 6 open a window and lead to 1, 5 and 7. addRoute and touch_end test for steps 1
// and 7 by number, so renumbering has to cover them as well.
constexpr TutorialLesson kTutorialLessons[] = {
    {0, "battle/tutorial/1/title", "battle/tutorial/1/message", "hlp0001.png", 1, "hlp0007.png"},
    {4, "battle/tutorial/2/title", "battle/tutorial/2/message", "hlp0002.png", 5, ""},
    {6, "battle/tutorial/3/title", "battle/tutorial/3/message", "hlp0003.png", 7, "hlp0009.png"},
};

}  // namespace

void BattleScene::setState(State state) {
    const State previous = mState;
    // Set before the set-up method runs, so that a setState call made inside it is not overwritten
    // when control comes back.
    mState = state;
    switch (state) {
        case State::Move:
            move_init();
            break;
        case State::FirstAttack:
            firstAttack_init();
            break;
        case State::Start:
            start_init();
            break;
        case State::Ready:
            // Coming back from the menu or from a touch that made no attack is still the same
            // turn, so it does not save again. The save comes before ready_init and so records the
            // battle as that method finds it.
            if (!mTutorialFlag && previous != State::None && previous != State::StockSkillMenu &&
                previous != State::Touch)
                save(1);
            ready_init();
            break;
        case State::StockSkillMenu:
            stockSkillMenu_init();
            break;
        case State::StockSkill:
            stockSkill_init();
            break;
        case State::Touch:
            touch_init();
            break;
        case State::PlayerAttack:
            // Saved before the attack changes anything, with the route already complete in
            // mRouteList, so that a resume can replay the same attack.
            if (!mTutorialFlag)
                save(2);
            playerAttack_init();
            break;
        case State::EnemyAttack:
            enemyAttack_init();
            break;
        case State::StageClear:
            stageClear_init();
            break;
        case State::GameOver:
            gameOver_init();
            break;
        case State::Revive:
            revive_init();
            break;
        case State::TutorialExplanation:
            tutorialExplanation_init();
            break;
        default:
            break;
    }
}

void BattleScene::endTurn() {
    mPanel.updateStatusChange();
    ++mBattleTurn;
    for (Enemy* enemy : mEnemyList)
        enemy->updateStatusChange();
}

void BattleScene::touch_init() {
    BattleEffect::removeLeaderEffect(this);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            BattleEffect::removeStockSkillSignEffect(mPanel.getChara(CellPosition(x, y)));
            // Flags of the last route must not carry over. The first cell is added before this
            // state is entered, but addRoute sets a flag from the second cell on, so none of the
            // new route is lost.
            mCriticalFlag[x][y] = false;
        }
    }
}

void BattleScene::revive_init() {
    if (engine::Node* heart = mPanel.getHeartSprite())
        heart->setVisible(true);
    for (int index = 0; index < 9; ++index) {
        BattleChara* chara = mPanel.getChara(CellPosition(index));
        // The characters stay hidden until cureHP calls back; the callback then shows them upright
        // and in their places before the turn starts.
        chara->getSprite()->setVisible(false);
        chara->getCharaSprite()->setColor(engine::Color3B::WHITE);
    }
    mPanel.cureHP(mPanel.getMaxHP(), Panel::CURE_GAUGE, [this] {
        for (int index = 0; index < 9; ++index) {
            BattleChara* chara = mPanel.getChara(CellPosition(index));
            engine::Node* node = chara->getSprite();
            node->setVisible(true);
            node->setRotation(0);
            node->setPosition(chara->getLocalPosition());
        }
        setState(State::Start);
    });
    // Rewound before it is resumed, so the music plays from its beginning.
    SoundManager::getInstance().rewindBackGroundMusic();
    SoundManager::getInstance().resumeBackGroundMusic();
}

void BattleScene::showRouteStarters() {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const CellPosition cell(x, y);
            engine::Node* picture = mPanel.getChara(cell)->getCharaSprite();
            // Stops earlier tints and pulses first, as they would go on changing the colour and
            // scale set here.
            picture->stopAllActions();
            picture->setScale(1.0f);
            if (canStartRoute(cell))
                picture->setColor(engine::Color3B::WHITE);
            else
                picture->runAction(engine::TintTo::create(0.1f, 127, 127, 127));
        }
    }
}

void BattleScene::tutorialExplanation_init() {
    showRouteStarters();
    // A step that is not in the table opens no window, and then nothing here leads on to Ready.
    // This state is therefore meant to be entered at step 0, 4 or 6.
    for (const TutorialLesson& lesson : kTutorialLessons) {
        if (lesson.step != mTutorialStep)
            continue;
        vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
        createAndAddTutorialWindow(texts->get(lesson.title), texts->get(lesson.message),
                                   lesson.picture, [this, lesson] {
                                       mTutorialStep = lesson.nextStep;
                                       if (*lesson.balloon != '\0')
                                           createAndAddTutorialBalloon(lesson.balloon);
                                       setState(State::Ready);
                                   });
        return;
    }
}
