#include "battle/BattleScene.h"

#include "app/SoundManager.h"

#include <cstdio>

// FIXME: stand-ins for the end of the battle and the resume snapshot's saving and restoring,
// until they are built: the end states do nothing; nothing is stored or restored.

void BattleScene::stageClear_init() {}

void BattleScene::gameOver_init() {}

void BattleScene::save(int32_t) {}

void BattleScene::restoreResume() {
    char music[16];
    std::snprintf(music, sizeof music, "bg_s%02d",
                  static_cast<int>(mStageData->getBackgroundMusicID()));
    SoundManager::getInstance().playBackGroundMusic(music, true);
    setState(State::Move);
}
