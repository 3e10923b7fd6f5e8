/*
 * Asks whether to continue a stored battle and carries out the choice. On yes, resume() rebuilds
 * the game data from the device, requests a session and leaves a task on the scene that polls for
 * the answer; a good answer leaves the boot, and destroy() then opens the battle. On no, discard()
 * makes the stored battle count as absent. The stored entries are read in two places: the pack
 * names in resume(), the quest in destroy().
 */
#include "scenes/FirstScene_ResumeBattle.h"

#include "app/GameManager.h"
#include "battle/BattleScene.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "platform/AssetDownloader.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"
#include "scenes/AssetPackName.h"
#include "scenes/StartupMasterLists.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

using json11::Json;

namespace {

constexpr int32_t kBootGroup = -1;
// These follow the order of the labels given to AlertWindow::create(), yes first; the two have to
// change together.
constexpr int kYesButton = 0;
constexpr int kNoButton = 1;

// A missing entry reads as empty text, which like damaged text fails to parse and comes back as a
// null Json. The error text is dropped, so callers have to cope with null.
Json parseStored(const std::string& name) {
    std::string error;
    return Json::parse(EncryptedUserDefault::getInstance().getStringForKey(name, ""), error);
}

}  // namespace

FirstScene_ResumeBattle* FirstScene_ResumeBattle::create(FirstScene* scene) {
    auto* localScene = new FirstScene_ResumeBattle();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool FirstScene_ResumeBattle::init(FirstScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    scene->addRequiredTexture("common.png", kBootGroup);
    scene->addRequiredTexture("nowloading.png", kBootGroup);
    scene->addRequiredPlist("common.plist", kBootGroup);
    setAnimated(false);
    return true;
}

void FirstScene_ResumeBattle::beforeFunc() {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "",
        "バトルの中断データがあります。再開しますか？<br>"
        "「いいえ」を選ぶと中断データは削除されます。",
        {texts->get("yes"), texts->get("no")}, level, [this](WindowBase*, int index) {
            // The choice is acted on after the window has closed, so the changes that follow do
            // not start inside its button handler.
            WindowQueue::getInstance().closeCurrentWindow([this, index] {
                if (index == kYesButton) {
                    resume();
                } else if (index == kNoButton) {
                    discard();
                }
            });
        });
    if (window == nullptr) {
        engine::log("FirstScene_ResumeBattle: the offer could not be made");
        // Gives back the level taken above, as no window will use it.
        GZOrderManager::getInstance().popBack();
        return;
    }
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, getScene(),
                                   engine::Vec2(size.width / 2, size.height / 2));
}

void FirstScene_ResumeBattle::resume() {
    GameManager& manager = GameManager::getInstance();
    // No launch answer has been taken on this path, so the names come from the stored battle. The
    // parsed document is a temporary that lasts until the end of this statement, long enough for
    // safeNames() to read from it.
    const std::vector<std::string> packs =
        AssetPackName::safeNames(parseStored("battle_resume_data1")["file_key_list"],
                                 "the stored battle's \"file_key_list\"");
    // The packs are loaded before the lists and the player data, so that whatever those read from
    // a pack is in place.
    AssetDownloader::getInstance().loadPackFiles(packs);
    manager.setFileKeyList(packs);

    StartupMasterLists::load();
    manager.initData();
    manager.loadData();
    UserData::getInstance().loadLocalData();
    UserData::getInstance().loadCharaData();

    const Json request = Json::object{
        {"device_type", PlatformInfo::getDeviceType()},
        {"system_info", Json::object{{"device_model", PlatformInfo::getDeviceModel()},
                                     {"device_name", PlatformInfo::getDeviceName()},
                                     {"device_unique_identifier", manager.getUniqueID()}}},
    };
    // The time stored on the device stands in here too, since no server has answered yet in this
    // run; without one it is 0.
    manager.getAPIClient().SetServerTime(
        EncryptedUserDefault::getInstance().getIntegerForKey("server_time", 0));
    manager.sendRequest("get_user_info", request);

    FirstScene* scene = getScene();
    // Runs each frame until an answer with code 0 has been taken. After a failure the task stays,
    // so the answer to a retry is seen here as well.
    scene->addChild(vlt::Task::create([scene](vlt::Task* task, float) {
        GameManager& manager = GameManager::getInstance();
        if (!manager.isResponseData("get_user_info"))
            return;
        const Json answer = manager.getAPIClient().GetResponseData();
        // Every failure, whatever it means elsewhere, only offers the retry: the player has no
        // session yet and the stored battle is still there.
        if (answer["result_code"].int_value() != 0) {
            scene->createAndAddRetryWindow();
            return;
        }
        // The session is set before the queue moves on and the boot is left, so later requests can
        // use it.
        manager.getAPIClient().SetSessionID(answer["result"]["info"]["session_id"].string_value());
        manager.updateData(answer);
        manager.nextRequest();
        scene->changeLocalScene(QueueFlag::Leave, 0);
        // Last on purpose: removal can destroy the task and with it this lambda and its captures.
        task->removeFromParent();
    }));
}

void FirstScene_ResumeBattle::discard() {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // 0 no longer matches the resumable version, so the next boot shows the notice. The snapshot
    // entries themselves are not erased.
    store.setIntegerForKey("battle_resume_data_version", 0);
    // Written out at once, so the refusal still holds if the application ends right after it.
    store.flush();
    getScene()->changeLocalScene(QueueFlag::Reset, 0);
}

void FirstScene_ResumeBattle::destroy(QueueFlag flag) {
    // discard() changes with Reset, and that path must not end up in the battle.
    if (flag != QueueFlag::Leave)
        return;
    GameManager::getInstance().startBilling();
    const Json quest = parseStored("battle_resume_data2");
    if (quest.is_null())
        engine::log("FirstScene_ResumeBattle: the stored quest answer is missing or unreadable; "
                    "the battle is resumed without it");
    engine::Director::getInstance()->replaceScene(BattleScene::createScene(quest, 2));
}
