#include "battle/BattleScene.h"

#include "app/SoundManager.h"
#include "battle/BattleChara.h"

#include <cstdio>

// FIXME: stand-ins for the route, the party attack, stock skills, the end of the battle and the
// resume snapshot's saving and restoring, until they are built: a route grows by the touched cells
// and ends as a one-cell tap or an attack; the other states do nothing; nothing is stored or
// restored.

void BattleScene::addRoute(CellPosition cell, bool) {
    mRouteList.push_back(cell);
}

void BattleScene::touch_end() {
    if (mRouteList.size() >= 2)
        setState(State::PlayerAttack);
    else if (mStockSkillTapFlag && !mTutorialFlag)
        setState(State::StockSkillMenu);
    else
        setState(State::Ready);
}

void BattleScene::setManualTarget(const engine::Vec2&) {}

void BattleScene::setManualTarget(int index) {
    mManualTarget = index;
}

void BattleScene::playerAttack_init() {}

void BattleScene::stockSkillMenu_init() {}

void BattleScene::stockSkill_init() {}

void BattleScene::stageClear_init() {}

void BattleScene::gameOver_init() {}

void BattleScene::reviveCursor(const std::function<void()>& callback, ReviceCursorType, bool) {
    if (callback)
        callback();
}

void BattleScene::removeCursor(bool) {}

void BattleScene::quickEnemyTurn(int32_t) {}

void BattleScene::save(int32_t) {}

void BattleScene::restoreResume() {
    char music[16];
    std::snprintf(music, sizeof music, "bg_s%02d",
                  static_cast<int>(mStageData->getBackgroundMusicID()));
    SoundManager::getInstance().playBackGroundMusic(music, true);
    setState(State::Move);
}
