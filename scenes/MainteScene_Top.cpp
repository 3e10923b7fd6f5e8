/*
 * Queues the ordinary maintenance text as a notice window in beforeFunc() and opens the title from
 * destroy(), which is reached through the window's title button.
 */
#include "scenes/MainteScene_Top.h"

MainteScene_Top* MainteScene_Top::create(MainteScene* scene) {
    auto* localScene = new MainteScene_Top();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool MainteScene_Top::init(MainteScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    setAnimated(false);
    return true;
}

void MainteScene_Top::beforeFunc() {
    openNoticeWindow(
        "ただいまメンテナンス中です<br><br>"
        "恐れ入りますが、メンテナンス終了後に<br>アプリを再起動してください。");
}

void MainteScene_Top::destroy(QueueFlag) {
    openTitle();
}
