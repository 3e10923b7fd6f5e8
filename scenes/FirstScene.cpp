/*
 * Builds the boot scene and decides which sub-screen runs in it. init() loads the text table and
 * starts the texture load, whose callback creates the content root and asks for the first
 * sub-screen according to the flag. setLocalScene() turns a sub-screen number into an object,
 * empties the shared content root for it and keeps it in mLocalScene.
 */
#include "scenes/FirstScene.h"

#include "app/GameManager.h"
#include "app/ServerSettings.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/LocalizeString.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/FirstScene_Download.h"
#include "scenes/FirstScene_Handover.h"
#include "scenes/FirstScene_ResumeBattle.h"
#include "scenes/FirstScene_Warning.h"

namespace {

constexpr const char* kApiPath = "/debug/api/";

}  // namespace

engine::Scene* FirstScene::createScene(Flag flag) {
    engine::Scene* scene = engine::Scene::create();
    if (FirstScene* layer = create(flag))
        scene->addChild(layer);
    return scene;
}

FirstScene* FirstScene::create(Flag flag) {
    auto* scene = new FirstScene();
    return engine::finishCreate(scene, scene->init(flag));
}

FirstScene::~FirstScene() = default;

bool FirstScene::init(Flag flag) {
    if (!SceneBase::init())
        return false;
    mFlag = flag;
    vlt::LocalizeString::getInstance()->load();
    loadTextures([this, flag] {
        // The sub-screens put their nodes on the content root, so it has to exist before either
        // change below is asked for.
        createAndAddContentRoot();
        if (flag == Flag::Normal) {
            const std::string baseUrl = ServerSettings::getInstance().getApiServer() + kApiPath;
            engine::log("FirstScene: the game server is %s", baseUrl.c_str());
            // Set before the first sub-screen is asked for, because the requests of the
            // sub-screens go out through this same client.
            GameManager::getInstance().getAPIClient().SetServerUrl(baseUrl);
            changeLocalScene(QueueFlag::Reset, kNoticeScene);
        } else {
            // A review server chosen by an earlier launch answer stays in force.
            changeLocalScene(QueueFlag::Reset, kDownloadScene);
        }
    });
    UserData::getInstance().loadLocalData();
    return true;
}

bool FirstScene::isBattleResumable() {
    // A device that has never stored a battle reads 0, which differs from 10400 and so leads to
    // the notice.
    return EncryptedUserDefault::getInstance().getIntegerForKey("battle_resume_data_version", 0) ==
           kResumableBattleVersion;
}

void FirstScene::setLocalScene(int32_t number) {
    SceneBase::setLocalScene(number);
    // The nodes of the sub-screen before, tagged ones included, go first, so a later lookup by tag
    // on the root cannot find an old node.
    if (engine::Node* root = getContentRoot())
        root->removeAllChildren();
    LocalSceneBase* next = nullptr;
    switch (number) {
        case kNoticeScene:
            if (isBattleResumable()) {
                next = FirstScene_ResumeBattle::create(this);
            } else {
                next = FirstScene_Warning::create(this);
            }
            break;
        case kDownloadScene:
            next = FirstScene_Download::create(this);
            break;
        case kHandoverScene:
            next = FirstScene_Handover::create(this);
            break;
        default:
            return;
    }
    if (next != nullptr)
        mLocalScene = next;
}
