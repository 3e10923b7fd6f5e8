/*
 * Queues the emergency text as a notice window in beforeFunc() and opens the title from destroy(),
 * so the window's title button only has to request a scene change.
 */
#include "scenes/MainteScene_Emergency.h"

MainteScene_Emergency* MainteScene_Emergency::create(MainteScene* scene) {
    auto* localScene = new MainteScene_Emergency();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool MainteScene_Emergency::init(MainteScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    setAnimated(false);
    return true;
}

void MainteScene_Emergency::beforeFunc() {
    openNoticeWindow(
        "ただいま緊急メンテナンス中です<br><br>"
        "恐れ入りますが、メンテナンス終了後に<br>アプリを再起動してください。");
}

void MainteScene_Emergency::destroy(QueueFlag) {
    openTitle();
}
