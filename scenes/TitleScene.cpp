/*
 * Prepares the title in stages: signature check, master lists, then pictures, whose completion
 * callback makes the content root and requests the title screen. setLocalScene() clears the root
 * and builds that screen.
 */
#include "scenes/TitleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/Scene.h"
#include "platform/MyAdMob.h"
#include "scenes/StartupMasterLists.h"
#include "scenes/TitleScene_Title.h"

engine::Scene* TitleScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleScene* layer = create())
        scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create() {
    auto* scene = new TitleScene();
    return engine::finishCreate(scene, scene->init());
}

bool TitleScene::init() {
    if (!SceneBase::init())
        return false;
    // Stands before the lists so that a failed signature stops the start with nothing loaded.
    if (!GameManager::getInstance().verifyDataSignature())
        return false;
    StartupMasterLists::load();
    addRequiredTexture("title.png", kTextureGroup);
    addRequiredPlist("title.plist", kTextureGroup);
    // The sub-screen draws frames from title.plist, so it may only be requested once loading is
    // done.
    loadTextures([this] {
        createAndAddContentRoot();
        changeLocalScene(QueueFlag::Reset, kTitleScene);
    });
    SoundManager::getInstance().stopBackGroundMusic();
    MyAdMob::getInstance().show();
    return true;
}

void TitleScene::setLocalScene(int32_t number) {
    SceneBase::setLocalScene(number);
    if (engine::Node* root = getContentRoot())
        root->removeAllChildren();
    // Leaving with number 0 ends here, with the root already emptied.
    if (number != kTitleScene)
        return;
    if (TitleScene_Title* title = TitleScene_Title::create(this))
        mLocalScene = title;
}
