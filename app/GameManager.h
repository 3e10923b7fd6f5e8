#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "framework/Singleton.h"
#include "json/Json.h"
#include "net/APIClient.h"

class MenuScene;
class SceneBase;
enum class MenuState : int32_t;
namespace vlt {
class Task;
}

// The game's central service. It owns the API client and sends every server request through
// one first-in, first-out queue of which only the front is ever in flight; whoever completes the
// front calls nextRequest() exactly once. apiHelper() is the one road a screen takes to the
// server, and the keep-alive sends "keep_alive" at the server's interval while the home screen
// wants it. It also carries values that outlive single screens. Main thread only, but for the
// certificate path, which an Android thread writes.
class GameManager final : public vlt::Singleton<GameManager> {
public:
    // One queued request.
    struct RequestParam {
        std::string apiName;
        json11::Json data;
    };

    // A screen's answer handler, called with the polling task and the answer for every result
    // code without a system-wide meaning. It completes the request (nextRequest() and removing
    // the task) or shows a retry window, whose ok resends the front to the same task.
    using APIHandler = std::function<void(vlt::Task* task, const json11::Json& response)>;

    // The keep-alive task's tag on the menu scene.
    static constexpr int KEEP_ALIVE_TASK_TAG = 14;

    // Builds the API client with its enciphered envelope switched off: requests and answers
    // travel as plain JSON text.
    GameManager();

    virtual int32_t getSelectedAreaID() const { return mSelectedAreaID; }
    virtual void setSelectedAreaID(int32_t id) { mSelectedAreaID = id; }
    virtual int32_t getSelectedStageID() const { return mSelectedStageID; }
    virtual void setSelectedStageID(int32_t id) { mSelectedStageID = id; }
    virtual int32_t getBattleCoin() const { return mBattleCoin; }
    virtual void setBattleCoin(int32_t coin) { mBattleCoin = coin; }
    virtual int32_t getBattleExp() const { return mBattleExp; }
    virtual void setBattleExp(int32_t exp) { mBattleExp = exp; }
    virtual int32_t getBattleGem() const { return mBattleGem; }
    virtual void setBattleGem(int32_t gem) { mBattleGem = gem; }
    virtual int32_t getBattleFriendPoint() const { return mBattleFriendPoint; }
    virtual void setBattleFriendPoint(int32_t point) { mBattleFriendPoint = point; }
    virtual bool getBattleResultRankUp() const { return mBattleResultRankUp; }
    virtual void setBattleResultRankUp(bool rankUp) { mBattleResultRankUp = rankUp; }
    virtual int32_t getBattleResultBeforeRank() const { return mBattleResultBeforeRank; }
    virtual void setBattleResultBeforeRank(int32_t rank) { mBattleResultBeforeRank = rank; }
    virtual int32_t getBattleResultAfterRank() const { return mBattleResultAfterRank; }
    virtual void setBattleResultAfterRank(int32_t rank) { mBattleResultAfterRank = rank; }
    virtual int32_t getGameOverStep() const { return mGameOverStep; }
    virtual void setGameOverStep(int32_t step) { mGameOverStep = step; }
    // The path is written on an Android thread and read on a billing thread; both sides lock,
    // and the getter hands out a copy.
    virtual std::string getPemFilePath() const;
    virtual void setPemFilePath(const std::string& path);
    virtual bool getIsRepair() const { return mIsRepair; }
    virtual void setIsRepair(bool repair) { mIsRepair = repair; }
    virtual std::vector<std::string> getFileKeyList() const { return mFileKeyList; }
    virtual void setFileKeyList(const std::vector<std::string>& list) { mFileKeyList = list; }
    // The one-button touch lock: true while some button holds it.
    virtual bool getActiveButtonEnabled() const { return mActiveButtonEnabled; }
    virtual void setActiveButtonEnabled(bool enabled) { mActiveButtonEnabled = enabled; }

    // Scroll memory of the list screens, by menu screen, for as long as one menu scene lives:
    // the content offset a screen was left at, and the container position and content offset
    // its scroll bar was set up with. Each getter answers nothing for a screen without a value.
    void setScrollPosition(MenuState state, const engine::Vec2& offset);
    std::optional<engine::Vec2> getScrollPosition(MenuState state) const;
    void setFirstContainerPos(MenuState state, const engine::Vec2& position);
    std::optional<engine::Vec2> getFirstContainerPos(MenuState state) const;
    void setFirstOffset(MenuState state, const engine::Vec2& offset);
    std::optional<engine::Vec2> getFirstOffset(MenuState state) const;
    // Empties all three maps; a new menu scene does so.
    void clearScrollMaps();

    // Appends the request; sends it when it is now the only one. A lone "keep_alive" while the
    // keep-alive is off is dropped again unsent.
    void sendRequest(const std::string& apiName, const json11::Json& data);
    // Drops the front and sends the new front, if any.
    void nextRequest();
    // Sends the front again; the queue is unchanged.
    void retryRequest();
    // Drops every queued request of that name but the front, which may be in flight.
    void removeRequest(const std::string& apiName);
    // True when the client holds an unread answer and the queue is empty or its front is
    // apiName: answers carry no name, so the poller of the front takes the one ready answer.
    bool isResponseData(const std::string& apiName) const;
    // The front's API name; "" on an empty queue.
    std::string getAPIName() const;
    APIClient& getAPIClient() { return mAPIClient; }

    // Shows the scene's busy indicator, queues the request and adds to the scene a task that
    // polls for its answer, runs the scene's result-code table on it and hands it to handler
    // when the table lets it through.
    void apiHelper(SceneBase* scene, const std::string& apiName, const json11::Json& data,
                   const APIHandler& handler);

    // Switch the keep-alive of the menu scene on or off. Starting puts the keep-alive task on
    // the scene once and sends a first "keep_alive"; stopping drops queued ones.
    void startKeepAlive(SceneBase* menuScene);
    void stopKeepAlive(SceneBase* menuScene);

    // The visible screen size less the status bar.
    engine::Size getSize() const;
    // Always 0.
    float getStatusBarHeight() const { return 0; }

    // Rarities of the character drops the running battle collected; index below the count.
    void addBattleMonsterRarity(int32_t rarity) { mBattleMonsterRarityList.push_back(rarity); }
    int32_t getBattleMonsterRarity(int index) const { return mBattleMonsterRarityList.at(index); }
    int getBattleMonsterRarityCount() const {
        return static_cast<int>(mBattleMonsterRarityList.size());
    }
    // Chara IDs of the characters the last quest result gave; index below the count.
    void addBattleMonsterCharaID(int32_t id) { mBattleMonsterCharaIDList.push_back(id); }
    int32_t getBattleMonsterCharaID(int index) const { return mBattleMonsterCharaIDList.at(index); }
    int getBattleMonsterCharaIDCount() const {
        return static_cast<int>(mBattleMonsterCharaIDList.size());
    }
    // Zeroes the battle's values and empties both lists, at the start of a battle.
    void initBattleParam();

    // Hands every block of an answer's "result" to the holder that takes it.
    void updateData(const json11::Json& response);
    // Sends "login" (in data-repair mode when repair is set) and handles its answer;
    // continuation, when set, runs once the login succeeded.
    void sendLoginAPI(SceneBase* scene, bool repair, const std::function<void()>& continuation);
    // Installs the handler of finished store purchases and starts the billing service, once the
    // player has a session (after the login, or the battle resume's "get_user_info").
    void startBilling();

    // The device ID followed by the install UUID, built once per process. Both parts persist
    // in the plain key-value store under the MD5 text of "device_id" and "uiid_noenc"; the
    // install UUID also enciphered under "uiid". A missing part is taken from the enciphered
    // copy or, failing that, from the Android side, and stored.
    std::string getUniqueID();

    // Response dispatch, player-data lifecycle and quest start (GameManagerDispatch.cpp,
    // GameManagerLogin.cpp).

    // Copies "result"."quest_result" into the battle values.
    void updateBattleResultData(const json11::Json& response);
    // Empties the player-data holders, in memory only.
    void initData();
    // Reloads the player-data holders from the encrypted preference store.
    void loadData();
    // Empties the holders and overwrites their stored copies with the empty state.
    void clearAllData();
    // True when "data.hw" carries a valid signature; scenes that use master data refuse to
    // start otherwise.
    bool verifyDataSignature();
    // Sends "start_quest" for the menu scene's selection and, on success, replaces the scene
    // with the battle.
    void startQuest(MenuScene* menuScene);

private:
    void sendFront();
    void keepAliveStep(SceneBase* menuScene, float delta);

    std::vector<int32_t> mBattleMonsterRarityList;
    std::vector<int32_t> mBattleMonsterCharaIDList;
    int32_t mSelectedAreaID = 0;
    int32_t mSelectedStageID = 0;
    int32_t mBattleCoin = 0;
    int32_t mBattleExp = 0;
    int32_t mBattleGem = 0;
    int32_t mBattleFriendPoint = 0;
    bool mBattleResultRankUp = false;
    int32_t mBattleResultBeforeRank = 0;
    int32_t mBattleResultAfterRank = 0;
    int32_t mGameOverStep = 0;
    std::string mUniqueID;
    mutable std::mutex mPemFilePathMutex;
    std::string mPemFilePath;
    APIClient mAPIClient;
    std::vector<RequestParam> mRequestList;
    bool mKeepAliveFlag = false;
    float mKeepAliveTime = 0;
    int32_t mKeepAliveSecond = 0;
    bool mIsRepair = false;
    std::vector<std::string> mFileKeyList;
    bool mActiveButtonEnabled = false;
    std::map<MenuState, engine::Vec2> mScrollPositionMap;
    std::map<MenuState, engine::Vec2> mFirstContainerPosMap;
    std::map<MenuState, engine::Vec2> mFirstOffsetMap;
};
