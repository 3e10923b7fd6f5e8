/*
 * Spreads one server answer over the data holders and manages their lifecycle. updateData() checks
 * each known block under "result" and passes the whole answer to the holder concerned, so a
 * missing block leaves its holder as it was. Around it stand the bulk operations: initData()
 * empties memory, loadData() fills it from the store, and clearAllData() empties both. The login
 * chains them in that sense: clear if needed, empty, load, then lay the answer on top.
 */
#include "app/GameManager.h"

#include <algorithm>

#include "data/CharaOwnerType.h"
#include "data/FriendPointInfo.h"
#include "data/GachaInfo.h"
#include "data/GemInfo.h"
#include "data/LoginBonusInfo.h"
#include "data/UserData.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/RSA.h"

using json11::Json;

namespace {

// A block counts when its key is there and its value is not null (an empty object counts).
bool isPresent(const Json& block) {
    return !block.is_null();
}

}  // namespace

// Lookups can be chained without checks: in json11 a missing key yields a null value, which reads
// as 0, false or an empty string.
void GameManager::updateData(const Json& response) {
    const Json& result = response["result"];
    // Without a "result" nothing at all runs, not even the gacha check further down.
    if (result.is_null())
        return;
    UserData& user = UserData::getInstance();
    bool charaListsChanged = false;

    // At least one second, so that a missing or zero value cannot make the keep-alive fire on
    // every step: 0 becomes 1, 30 stays 30.
    if (isPresent(result["info"]))
        mKeepAliveSecond = std::max(1, result["info"]["keep_alive_second"].int_value());
    if (isPresent(result["user_info"]))
        user.updateUserData(response);
    // The three character blocks only set a flag. One answer may carry all of them, and
    // loadCharaData() at the end then runs once, after the last list has changed.
    if (isPresent(result["chara_info"])) {
        user.updatePlayerCharaList(response);
        charaListsChanged = true;
    }
    if (isPresent(result["friend_info"])) {
        user.updateFriendCharaList(response);
        charaListsChanged = true;
    }
    if (isPresent(result["guest_info"])) {
        user.setGuestCharaList(response);
        charaListsChanged = true;
    }
    if (isPresent(result["team_info"]))
        user.updateTeamList(response);
    if (isPresent(result["gift_info"]))
        user.updateGiftList(response);
    if (isPresent(result["mission_info"]))
        user.updateMissionList(response);
    if (isPresent(result["gem_info"]))
        GemInfo::getInstance().updateData(response);
    if (isPresent(result["event"]))
        user.updateNormalEventData(response);
    if (isPresent(result["menu_campaign"]))
        user.updateCampaignData(response);
    if (isPresent(result["exchange_info"]))
        user.updateExchangeData(response);
    if (isPresent(result["library_info"]))
        user.updatePictureBookData(response);
    if (isPresent(result["login_bonus_info"])) {
        LoginBonusInfo::getInstance().updateData(response);
        // The day count is kept twice, in the user data and under its own key in the encrypted
        // store, and flushed at once.
        const int days = result["login_bonus_info"]["login_day_continuity"].int_value();
        user.setLoginDayContinuity(days);
        EncryptedUserDefault::getInstance().setIntegerForKey("login_day_continuity", days);
        EncryptedUserDefault::getInstance().flush();
    }
    if (isPresent(result["friend_point_info"]))
        FriendPointInfo::getInstance().updateData(response);
    if (isPresent(result["gacha_info"]))
        GachaInfo::getInstance().updateData(response);
    // Always, with the server's clock: offers may have ended without a new block.
    GachaInfo::getInstance().checkFinishedAndRemove(response["server_time"].int_value());
    if (isPresent(result["quest_result"]))
        updateBattleResultData(response);
    if (charaListsChanged)
        user.loadCharaData();
}

// Fields the answer lacks become 0 or false, so nothing from an earlier quest shows through.
void GameManager::updateBattleResultData(const Json& response) {
    const Json& questResult = response["result"]["quest_result"];
    setBattleCoin(questResult["total_money"].int_value());
    setBattleExp(questResult["total_exp"].int_value());
    setBattleGem(questResult["gem"].int_value());
    setBattleFriendPoint(questResult["friend_point"].int_value());
    // The answer replaces the list, so it is emptied first; a missing "chara" array leaves it
    // empty. The rarity list is a separate record and is not touched.
    mBattleMonsterCharaIDList.clear();
    for (const Json& chara : questResult["chara"].array_items())
        mBattleMonsterCharaIDList.push_back(chara["chara_id"].int_value());
    setBattleResultRankUp(questResult["is_rank_up"].bool_value());
    setBattleResultBeforeRank(questResult["before_rank"].int_value());
    setBattleResultAfterRank(questResult["now_rank"].int_value());
}

void GameManager::initData() {
    UserData& user = UserData::getInstance();
    user.initCharaList(CharaOwnerType::Player);
    user.initCharaList(CharaOwnerType::Friend);
    user.initTeamList();
    user.initGiftList();
    user.initMissionList();
    GemInfo::getInstance().initData();
    GachaInfo::getInstance().initData();
    user.initNormalEventData();
    user.initCampaignData();
    user.initGuideConditions();
    user.initExchangeData();
    user.initPictureBookData();
    user.initCharaList(CharaOwnerType::Guest);
    user.initLocalData();
    LoginBonusInfo::getInstance().initData();
    FriendPointInfo::getInstance().initData();
}

// Meant to run on emptied holders and before updateData(), so that stored values stand wherever
// the answer brings no block. The login bonus and friend point holders are not loaded here.
void GameManager::loadData() {
    UserData& user = UserData::getInstance();
    user.loadPlayerCharaList();
    user.loadFriendCharaList();
    user.loadTeamList();
    user.loadGiftList();
    user.loadMissionList();
    GemInfo::getInstance().loadData();
    GachaInfo::getInstance().loadData();
    user.loadNormalEventData();
    user.loadEpisodeInfo();
    user.loadCampaignData();
    user.loadGuideConditions();
    user.loadExchangeData();
    user.loadPictureBookData();
    user.loadShowFlags();
    user.loadLocalData();
}

void GameManager::clearAllData() {
    // Must come before the saves, which write whatever memory holds; the other way round, the old
    // data would be stored again. The guide conditions and the local data are emptied too but have
    // no save call below.
    initData();
    UserData& user = UserData::getInstance();
    // The episode progress is not reset: it is stored again as it stands, so progress that the
    // next answer does not resend survives.
    user.savePlayerCharaList();
    user.saveFriendCharaList();
    user.saveTeamList();
    user.saveGiftList();
    user.saveMissionList();
    GachaInfo::getInstance().saveData();
    user.saveNormalEventData();
    user.saveEpisodeInfo();
    user.saveCampaignData();
    user.saveExchangeData();
    user.savePictureBookData();
    // These three holders get an empty object in place of an answer instead of a save call.
    const Json empty = Json::object{};
    LoginBonusInfo::getInstance().updateData(empty);
    GemInfo::getInstance().updateData(empty);
    FriendPointInfo::getInstance().updateData(empty);
}

bool GameManager::verifyDataSignature() {
    RSA rsa;
    return rsa.verifySignature("data.hw", "data.sig", "rsa_cert.der");
}
