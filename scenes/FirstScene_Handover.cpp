/*
 * Closes the boot without showing anything. beforeFunc() asks at once to leave, and the real work
 * waits in destroy(), which turns the scene's pack list into names for the downloader and the game
 * manager and then replaces the scene.
 */
#include "scenes/FirstScene_Handover.h"

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "platform/AssetDownloader.h"
#include "scenes/TitleScene.h"

FirstScene_Handover* FirstScene_Handover::create(FirstScene* scene) {
    auto* localScene = new FirstScene_Handover();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool FirstScene_Handover::init(FirstScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    // The title scene follows at once: no fade for a screen that shows nothing.
    setAnimated(false);
    return true;
}

void FirstScene_Handover::beforeFunc() {
    getScene()->changeLocalScene(QueueFlag::Leave, 0);
}

void FirstScene_Handover::destroy(QueueFlag) {
    std::vector<std::string> names;
    for (const FirstScene::AssetBundle& bundle : getScene()->getAssetBundle())
        names.push_back(bundle.name);
    // Comes before TitleScene::createScene(), so the pack files are already loaded when the title
    // scene is built.
    AssetDownloader::getInstance().loadPackFiles(names);
    GameManager::getInstance().setFileKeyList(names);
    engine::Director::getInstance()->replaceScene(TitleScene::createScene());
}
