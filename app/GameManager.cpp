/*
 * Runs the request queue, the keep-alive and the small values that screens share. A request enters
 * through sendRequest(), goes out once it is the front, and its answer is picked up by a task
 * polling isResponseData() each step; the queue then moves on only when someone calls
 * nextRequest(). The keep-alive uses the same queue, with its own polling task on the menu scene
 * instead of apiHelper(). Screens and the keep-alive therefore wait for each other's answers.
 */
#include "app/GameManager.h"

#include <algorithm>

#include "app/PlainStoreEntry.h"
#include "app/SceneBase.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Task.h"
#include "menu/MenuState.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"

namespace {

// Looks up without inserting, as operator[] would, so the const getters can use it and a missing
// state stays missing.
std::optional<engine::Vec2> find(const std::map<MenuState, engine::Vec2>& map, MenuState state) {
    const auto found = map.find(state);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

}  // namespace

GameManager::GameManager() { mAPIClient.SetEncrypted(false); }

std::string GameManager::getPemFilePath() const {
    // The returned copy is made before the lock is released, so a writer cannot change the string
    // halfway through.
    std::lock_guard<std::mutex> lock(mPemFilePathMutex);
    return mPemFilePath;
}

void GameManager::setPemFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mPemFilePathMutex);
    mPemFilePath = path;
}

// Tries the cached value, the plain entry, the encrypted entry and then the platform, in that
// order. The encrypted store must have its key by then.
std::string GameManager::getUniqueID() {
    if (!mUniqueID.empty())
        return mUniqueID;
    const PlainStoreEntry plainUuid("uiid_noenc");
    std::string uuid = plainUuid.read();
    if (uuid.empty()) {
        uuid = EncryptedUserDefault::getInstance().getStringForKey("uiid", "");
        // Restores the plain copy, so the next launch finds it at the first lookup.
        if (!uuid.empty())
            plainUuid.writeAndFlush(uuid);
    }
    if (uuid.empty()) {
        uuid = PlatformInfo::getUUID();
        plainUuid.writeAndFlush(uuid);
        EncryptedUserDefault::getInstance().setStringForKey("uiid", uuid);
        EncryptedUserDefault::getInstance().flush();
    }
    mUniqueID = PlainStoreEntry::readOrCreateDeviceID() + uuid;
    return mUniqueID;
}

// Needs a non-empty queue, since front() on an empty vector is undefined; each caller checks this
// first.
void GameManager::sendFront() {
    const RequestParam& front = mRequestList.front();
    mAPIClient.SendRequestData(front.apiName, front.data);
}

void GameManager::sendRequest(const std::string& apiName, const json11::Json& data) {
    mRequestList.push_back(RequestParam{apiName, data});
    // A size above 1 means an earlier request still awaits completion. With "login" in front, a
    // second request only waits here, and the nextRequest() that completes "login" sends it.
    if (mRequestList.size() != 1)
        return;
    if (apiName == "keep_alive" && !mKeepAliveFlag) {
        nextRequest();
        return;
    }
    sendFront();
}

void GameManager::nextRequest() {
    // A call on an empty queue does nothing. A second call for one answer does harm: with A and B
    // queued, the first sends B and the second drops B while its answer is still due.
    if (mRequestList.empty())
        return;
    mRequestList.erase(mRequestList.begin());
    if (!mRequestList.empty())
        sendFront();
}

void GameManager::retryRequest() {
    if (!mRequestList.empty())
        sendFront();
}

void GameManager::removeRequest(const std::string& apiName) {
    // Runs from the back so that an erase does not shift entries still to be visited. The test
    // comes before the decrement: size 4 visits 3, 2 and 1, never 0, and sizes 0 and 1 visit
    // nothing.
    for (size_t index = mRequestList.size(); index-- > 1;) {
        if (mRequestList[index].apiName == apiName)
            mRequestList.erase(mRequestList.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool GameManager::isResponseData(const std::string& apiName) const {
    return mAPIClient.IsResponseData() &&
           (mRequestList.empty() || mRequestList.front().apiName == apiName);
}

std::string GameManager::getAPIName() const {
    return mRequestList.empty() ? std::string() : mRequestList.front().apiName;
}

void GameManager::apiHelper(SceneBase* scene, const std::string& apiName,
                            const json11::Json& data, const APIHandler& handler) {
    scene->createAndAddIndicator();
    sendRequest(apiName, data);
    // The task is the scene's child, so the scene outlives it.
    vlt::Task* poller = vlt::Task::create([this, apiName, scene, handler](vlt::Task* task, float) {
        // Polls again on the next step. The task stays on the scene until the handler removes it
        // or the scene goes, so it also catches the answer to a retry.
        if (!isResponseData(apiName))
            return;
        const json11::Json response = mAPIClient.GetResponseData();
        if (scene->checkResultCode(response["result_code"].int_value()) && handler)
            handler(task, response);
    });
    scene->addChild(poller);
}

void GameManager::startKeepAlive(SceneBase* menuScene) {
    if (mKeepAliveFlag)
        return;
    // Must be set before the sendRequest() below, which would otherwise drop a lone "keep_alive"
    // unsent.
    mKeepAliveFlag = true;
    removeRequest("keep_alive");
    // The task outlives stopKeepAlive(), so a restart finds it here and leaves the sending to its
    // timer.
    if (menuScene->getChildByTag(KEEP_ALIVE_TASK_TAG) != nullptr)
        return;
    vlt::Task* task = vlt::Task::create(
        [this, menuScene](vlt::Task*, float delta) { keepAliveStep(menuScene, delta); });
    task->setTag(KEEP_ALIVE_TASK_TAG);
    menuScene->addChild(task);
    mKeepAliveTime = 0;
    sendRequest("keep_alive", json11::Json::object{});
}

// A "keep_alive" at the front stays queued. The task stays too, because keepAliveStep() must still
// take that answer and move the queue on.
void GameManager::stopKeepAlive(SceneBase*) {
    mKeepAliveFlag = false;
    removeRequest("keep_alive");
}

void GameManager::keepAliveStep(SceneBase* menuScene, float delta) {
    if (isResponseData("keep_alive")) {
        const json11::Json response = mAPIClient.GetResponseData();
        // Stopped while the request was under way: the answer is thrown away, but the queue still
        // has to move or everything behind it would wait forever.
        if (!mKeepAliveFlag) {
            nextRequest();
            return;
        }
        const int code = response["result_code"].int_value();
        if (!menuScene->checkResultCode(code)) {
            // The result-code table has dealt with the queue.
            mKeepAliveFlag = false;
            return;
        }
        // Other codes that pass the table change no data; the queue moves on all the same.
        if (code == 0) {
            updateData(response);
            const int serverTime = response["server_time"].int_value();
            mAPIClient.SetServerTime(serverTime);
            EncryptedUserDefault::getInstance().setIntegerForKey("server_time", serverTime);
            EncryptedUserDefault::getInstance().flush();
        }
        nextRequest();
        return;
    }
    // The timer stands still while a "keep_alive" is the unanswered front.
    if (getAPIName() == "keep_alive")
        return;
    // Time also adds up while the keep-alive is off, so after a restart a request may go out on
    // the very next step.
    mKeepAliveTime += delta;
    if (mKeepAliveTime >= static_cast<float>(mKeepAliveSecond) && mKeepAliveFlag) {
        // Starts from 0 again instead of subtracting the interval, so the overshoot of a long
        // frame is not carried over.
        mKeepAliveTime = 0;
        sendRequest("keep_alive", json11::Json::object{});
    }
}

engine::Size GameManager::getSize() const {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    size.height -= getStatusBarHeight();
    return size;
}

void GameManager::setScrollPosition(MenuState state, const engine::Vec2& offset) {
    mScrollPositionMap[state] = offset;
}

std::optional<engine::Vec2> GameManager::getScrollPosition(MenuState state) const {
    return find(mScrollPositionMap, state);
}

void GameManager::setFirstContainerPos(MenuState state, const engine::Vec2& position) {
    mFirstContainerPosMap[state] = position;
}

std::optional<engine::Vec2> GameManager::getFirstContainerPos(MenuState state) const {
    return find(mFirstContainerPosMap, state);
}

void GameManager::setFirstOffset(MenuState state, const engine::Vec2& offset) {
    mFirstOffsetMap[state] = offset;
}

std::optional<engine::Vec2> GameManager::getFirstOffset(MenuState state) const {
    return find(mFirstOffsetMap, state);
}

void GameManager::clearScrollMaps() {
    mScrollPositionMap.clear();
    mFirstContainerPosMap.clear();
    mFirstOffsetMap.clear();
}

// The selected area and stage and the game-over step are left as they are.
void GameManager::initBattleParam() {
    mBattleCoin = 0;
    mBattleExp = 0;
    mBattleGem = 0;
    mBattleFriendPoint = 0;
    mBattleResultBeforeRank = 0;
    mBattleResultAfterRank = 0;
    mBattleResultRankUp = false;
    mBattleMonsterRarityList.clear();
    mBattleMonsterCharaIDList.clear();
}

