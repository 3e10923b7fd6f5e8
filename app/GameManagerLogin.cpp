/*
 * Holds the two request flows that end in a scene change, login and quest start, and the handling
 * of finished purchases. Both flows build a JSON request, pass it to apiHelper() and finish in a
 * handler: a non-zero result code opens the retry window and leaves the request at the front,
 * while success applies the data, completes the request and replaces the scene. The login also
 * starts billing, whose callback later looks up the running scene by itself, since the scene that
 * logged in is gone by then.
 */
#include "app/GameManager.h"

#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "battle/BattleScene.h"
#include "data/AreaList.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/GemInfo.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"
#include "platform/Purchase.h"
#include "scenes/FirstScene.h"
#include "scenes/TutorialScene.h"

using json11::Json;

namespace {

constexpr int kEventAreaCategory = 3;
constexpr int kLastRememberedStageID = 9999;
constexpr int32_t kTutorialFinished = -1;

void clearNewFlagsOfOwnCharacters() {
    UserData& user = UserData::getInstance();
    // Only the player's own list is walked; friends and guests keep their flags.
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Player); ++i)
        user.getChara(i, CharaOwnerType::Player)->setIsNew(false);
}

void storeServerTime(int serverTime) {
    EncryptedUserDefault::getInstance().setIntegerForKey("server_time", serverTime);
    EncryptedUserDefault::getInstance().flush();
}

// A finished purchase: a once-only bonus is marked received, and a menu scene waiting for the
// result gets its indicator back and, after a success in the gem shop, a fresh gem shop.
void onPurchaseResult(Purchase::ResultCode code, const std::string& productID) {
    // Comes before the screen checks below, so the bonus is recorded even when the player has left
    // the menu. A product without gem data is skipped.
    if (code == Purchase::SUCCESS) {
        GemData* gem = GemInfo::getInstance().getData(productID);
        if (gem != nullptr && gem->getHasBonus() && gem->getOnceFlag()) {
            gem->setReceived(true);
            GemInfo::getInstance().saveData();
        }
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The menu scene is looked for as the running scene's second child, so fewer than two children
    // means there is none; at(1) would throw on a shorter vector.
    if (running == nullptr || running->getChildrenCount() < 2)
        return;
    auto* menu = dynamic_cast<MenuScene*>(running->getChildren().at(1));
    // The cast gives null for other scenes. Without the purchasing flag the menu is not waiting,
    // and its indicator may belong to another request.
    if (menu == nullptr || !menu->getPurchasingFlag())
        return;
    menu->removeIndicator();
    menu->setPurchasingFlag(false);
    if (code == Purchase::SUCCESS &&
        dynamic_cast<MenuState_Shop_Gem*>(menu->getMenuState().get()) != nullptr)
        menu->changeState(MenuStateHistory::Replace, MenuState::Shop_Gem);
}

// The helper chosen on the quest screens: a friend's or a guest's character, or null when the
// selection does not name one.
const FriendData* selectedHelper(const MenuScene* menuScene) {
    const CharaOwnerType owner = menuScene->getSelectedCharaOwnerType();
    const int index = menuScene->getSelectedCharaIndex();
    const UserData& user = UserData::getInstance();
    // Valid indices run from 0 to the count less one: with three friends, 2 is accepted and 3 is
    // logged and refused. The player's own list never supplies a helper.
    if (owner == CharaOwnerType::Player || index < 0 || index >= user.getCharaCount(owner)) {
        engine::log("GameManager: no helper at %d of list %d", index, static_cast<int>(owner));
        return nullptr;
    }
    // Also null when the entry is not a FriendData, so callers must test the result either way.
    return dynamic_cast<const FriendData*>(user.getChara(index, owner));
}

}  // namespace

void GameManager::sendLoginAPI(SceneBase* scene, bool repair,
                               const std::function<void()>& continuation) {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    const Json request = Json::object{
        {"device_type", PlatformInfo::getDeviceType()},
        {"system_info", Json::object{{"device_model", PlatformInfo::getDeviceModel()},
                                     {"device_name", PlatformInfo::getDeviceName()},
                                     {"device_unique_identifier", getUniqueID()},
                                     {"device_id", PlatformInfo::getDeviceID()}}},
        {"contact_code", store.getStringForKey("contact_code", "")},
        {"concealed_code", store.getStringForKey("concealed_code", "")},
    };
    // Sets the server time back to 0 in the client and in the store before the request goes out.
    // The repair flag is read again when the answer arrives.
    if (repair) {
        mAPIClient.SetServerTime(0);
        storeServerTime(0);
        mIsRepair = true;
    }
    apiHelper(scene, "login", request,
              [this, scene, continuation](vlt::Task* task, const Json& response) {
                  // The request stays at the front and the task stays on the scene, so a retry
                  // comes back to this same handler.
                  if (response["result_code"].int_value() != 0) {
                      scene->createAndAddRetryWindow();
                      return;
                  }
                  const Json& info = response["result"]["info"];
                  const bool isNewUser = info["is_new_user"].bool_value();
                  // A new user is never cleared. A known user is cleared when the server asks for
                  // it or in repair mode: is_new_user false, cache_clear false and mIsRepair true
                  // still gives true.
                  const bool clear = !isNewUser && (info["cache_clear"].bool_value() || mIsRepair);
                  if (clear)
                      clearAllData();
                  // Set before nextRequest(), which may send the next queued request at once.
                  mAPIClient.SetSessionID(info["session_id"].string_value());
                  scene->removeIndicator();
                  nextRequest();
                  // Runs before the holders are refilled below, so it does not see this answer's
                  // data yet.
                  if (continuation)
                      continuation();

                  // Order matters: empty the holders, load the stored state, then lay the answer
                  // over it. A block the answer leaves out, such as "gift_info", keeps its stored
                  // value, which after a clear is the empty list.
                  initData();
                  UserData::getInstance().loadLocalData();
                  const int serverTime = response["server_time"].int_value();
                  mAPIClient.SetServerTime(serverTime);
                  storeServerTime(serverTime);
                  loadData();
                  updateData(response);

                  engine::Scene* next = nullptr;
                  if (dynamic_cast<FirstScene*>(scene) != nullptr) {
                      // A repair login on the boot scene (its launch request was out of step)
                      // comes before the asset packs, the signature test and the master lists:
                      // the boot goes on from its launch request on the base URL in force, and
                      // the title scene follows as usual.
                      next = FirstScene::createScene(FirstScene::Flag::AssetsUpdated);
                  } else if (isNewUser) {
                      next = TutorialScene::createScene(0);
                  } else {
                      if (clear)
                          clearNewFlagsOfOwnCharacters();
                      // Read after updateData(), so it reflects this answer. The step itself is
                      // not passed on: anything but -1 opens the tutorial with 1, while a new user
                      // gets 0.
                      next = UserData::getInstance().getTutorialStep() == kTutorialFinished
                                 ? MenuScene::createScene(MenuScene::Flag::FromLogin)
                                 : TutorialScene::createScene(1);
                  }
                  engine::Director::getInstance()->replaceScene(next);

                  startBilling();
                  // Kept last, because removing the task may destroy it together with this handler
                  // and its captures.
                  task->removeFromParent();
              });
}

void GameManager::startBilling() {
    // The callback is in place before the service starts, so a result reported right away finds
    // it.
    Purchase::getInstance().setPurchaseProductCallback(onPurchaseResult);
    Purchase::getInstance().start();
}

void GameManager::startQuest(MenuScene* menuScene) {
    // Read before the request is built; without a helper both assistant IDs go out as 0 and the
    // quest still starts.
    const FriendData* helper = selectedHelper(menuScene);
    const Json request = Json::object{
        {"area_data_id", getSelectedAreaID()},
        {"stage_data_id", getSelectedStageID()},
        {"using_team", UserData::getInstance().getSelectedBattleTeamIndex()},
        {"assistant_user_id", helper != nullptr ? helper->getUserID() : 0},
        {"assistant_user_chara_data_id", helper != nullptr ? helper->getCharaID() : 0},
    };
    apiHelper(
        menuScene, "start_quest", request, [this, menuScene](vlt::Task*, const Json& response) {
            if (response["result_code"].int_value() != 0) {
                menuScene->createAndAddRetryWindow();
                return;
            }
            updateData(response);
            UserData& user = UserData::getInstance();
            const int32_t stageID = getSelectedStageID();
            // Stage 9999 is still remembered as the last stage, 10000 is not.
            if (stageID <= kLastRememberedStageID)
                user.setInt("last_stage_id", stageID);

            const int32_t areaID = menuScene->getSelectedAreaID();
            // An area without a row counts as an ordinary one.
            const AreaData* area = AreaList::getInstance().getData(areaID);
            if (area != nullptr && area->getCategory() == kEventAreaCategory) {
                // The event-stage map is keyed by area ID.
                if (user.getEventStageData().count(areaID) != 0)
                    user.copyEventSelectedStage(areaID, stageID);
                // Saved for event areas even when the map has no entry for the area and nothing
                // was copied.
                user.saveNormalEventData();
            }
            clearNewFlagsOfOwnCharacters();
            user.saveLocalData();
            menuScene->removeIndicator();
            // The queue is completed before the scene is replaced, because the polling task
            // belongs to the menu scene and goes with it. That is also why the task is not removed
            // here, unlike in the login.
            nextRequest();
            engine::Director::getInstance()->replaceScene(BattleScene::createScene(response, 0));
        });
}
