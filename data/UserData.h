#pragma once

#include "data/CharaOwnerType.h"
#include "engine/Map.h"
#include "engine/Vector.h"
#include "framework/Singleton.h"
#include "json/Json.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CharaData;
class GiftData;
class MissionData;
class TeamData;

// The player's whole state as the game server last sent it: the account, currencies, rank
// limits, stamina clock and box size of the "user_info" block, and the sections (character
// lists, teams, events, episodes, campaigns, exchanges, picture book, gifts, missions, guides,
// local settings). Every section but the guest list keeps an enciphered copy in the preference
// store: its update merges the server's block and saves at once, its load rebuilds it from the
// stored text (an empty, undecipherable or unparsable text gives an empty section). The
// operations of each section live in their own UserData*.cpp file. Main thread only.
class UserData final : public vlt::Singleton<UserData> {
public:
    // An area event: which areas it concerns and how long it still ran when the server answered.
    struct AreaEvent {
        int32_t event_type = 0;  // 1 drop, 2 coin, 3 stamina
        std::vector<int32_t> area_id;
        int32_t time = 0;
        int32_t timestamp_first = 0;  // "server_time" of the response that delivered it

        // timestamp_first + time - the device's clock; ended at 0 or less.
        int64_t getRemainingSeconds() const;
        bool hasEnded() const { return getRemainingSeconds() <= 0; }
    };
    // The stages of one event area: cleared, started on this device, single-challenge.
    struct EventStage {
        std::vector<int32_t> clear_stage;
        std::vector<int32_t> selected_stage;
        std::vector<int32_t> is_one_challenge;
        int32_t strength = 0;
        int32_t time = 0;
        int32_t timestamp_first = 0;

        // timestamp_first + time - the device's clock; ended at 0 or less.
        int64_t getRemainingSeconds() const;
        bool hasEnded() const { return getRemainingSeconds() <= 0; }
    };
    // The cleared episode stages of one area.
    struct EpisodeInfo {
        std::vector<int32_t> clear_stage;
    };
    // A menu campaign of one kind (1, 2, 3: the power-up campaigns).
    struct CampaignData {
        int32_t time = 0;
        int32_t timestamp_first = 0;

        // timestamp_first + time - the device's clock; ended at 0 or less.
        int64_t getRemainingSeconds() const;
        bool hasEnded() const { return getRemainingSeconds() <= 0; }
    };
    // A timed, count-limited exchange offer with the player's use of it.
    struct ExchangeData {
        std::string title;
        std::string message;
        int32_t exchange_id = 0;
        int32_t start_time = 0;
        int32_t end_time = 0;
        int32_t exchange_now_count = 0;
        int32_t exchange_max_count = 0;
        int32_t reset_type = 0;  // 0 never, 1 daily, 2 weekly, 3 monthly
        int32_t timestamp_first = 0;

        // end_time - the device's clock; ended at 0 or less.
        int64_t getRemainingSeconds() const;
        bool hasEnded() const { return getRemainingSeconds() <= 0; }
    };
    // One line of "guide.tsv" with its showed flag (data/GuideCondition.h).
    class GuideCondition;

    UserData();
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Account and currencies.

    // Copies response["result"]["user_info"] into the state: stores the account codes (each
    // under its own key; a code the block lacks keeps its stored value), stamps the stamina clock
    // with the device time, merges the episode progress and takes the rank limits from "rank.tsv".
    void updateUserData(json11::Json response);
    int32_t getGem() const;
    // "%03d.%03d.%03d" of the user ID: 123456789 gives 123.456.789.
    std::string getUserIDString() const;
    // Stamina now: one point every 300 seconds, the first one the received recovery time after
    // receipt; between 0 and the max stamina.
    int32_t getCurrentStamina() const;
    // Seconds until the next point, 0 to 299, whether the bar is full or not.
    int32_t getStaminaRemainingRecoveryTime() const;

    virtual int32_t getUserID() const { return mUserID; }
    virtual std::string getContactCode() const { return mContactCode; }
    virtual std::string getConcealedCode() const { return mConcealedCode; }
    virtual std::string getUserName() const { return mUserName; }
    virtual void setUserName(const std::string& userName) { mUserName = userName; }
    virtual int32_t getUserRank() const { return mUserRank; }
    virtual int32_t getUserExp() const { return mUserExp; }
    virtual int32_t getFreeGem() const { return mFreeGem; }
    virtual int32_t getPaymentGem() const { return mPaymentGem; }
    virtual int32_t getCoin() const { return mCoin; }
    virtual void setCoin(int32_t coin) { mCoin = coin; }
    virtual int32_t getFriendPoint() const { return mFriendPoint; }
    virtual void setFriendPoint(int32_t friendPoint) { mFriendPoint = friendPoint; }
    virtual int32_t getLoginDayContinuity() const { return mLoginDayContinuity; }
    virtual void setLoginDayContinuity(int32_t days) { mLoginDayContinuity = days; }
    virtual int32_t getCharaBoxSize() const { return mCharaBoxSize; }
    virtual void setCharaBoxSize(int32_t size) { mCharaBoxSize = size; }
    virtual int32_t getLimitCharaBox() const { return mLimitCharaBox; }
    virtual void setLimitCharaBox(int32_t limit) { mLimitCharaBox = limit; }
    virtual int32_t getMaxCost() const { return mMaxCost; }
    virtual void setMaxCost(int32_t maxCost) { mMaxCost = maxCost; }
    virtual int32_t getMaxFriend() const { return mMaxFriend; }
    virtual void setMaxFriend(int32_t maxFriend) { mMaxFriend = maxFriend; }
    virtual bool getBirthdayFlag() const { return mBirthdayFlag; }
    virtual int32_t getTutorialStep() const { return mTutorialStep; }
    virtual int32_t getNowMoney() const { return mNowMoney; }
    virtual int32_t getStaminaFirst() const { return mStaminaFirst; }
    virtual void setStaminaFirst(int32_t stamina) { mStaminaFirst = stamina; }
    virtual int32_t getMaxStamina() const { return mMaxStamina; }
    virtual void setMaxStamina(int32_t stamina) { mMaxStamina = stamina; }
    virtual int32_t getStaminaRemainingRecoveryTimeFirst() const { return mRecoveryTimeFirst; }
    virtual void setStaminaRemainingRecoveryTimeFirst(int32_t seconds) {
        mRecoveryTimeFirst = seconds;
    }
    virtual int32_t getStaminaTimestampFirst() const { return mStaminaTimestampFirst; }
    virtual void setStaminaTimestampFirst(int32_t timestamp) { mStaminaTimestampFirst = timestamp; }
    virtual int32_t getClearedStage() const { return mClearedStage; }
    virtual void setClearedStage(int32_t stageID) { mClearedStage = stageID; }
    virtual int32_t getCumExp() const { return mCumExp; }
    virtual void setCumExp(int32_t exp) { mCumExp = exp; }
    virtual int32_t getFirstLoginTime() const { return mFirstLoginTime; }
    virtual void setFirstLoginTime(int32_t time) { mFirstLoginTime = time; }
    virtual int32_t getSelectedTeamIndex() const { return mSelectedTeamIndex; }
    virtual void setSelectedTeamIndex(int32_t teamID) { mSelectedTeamIndex = teamID; }
    virtual int32_t getSelectedBattleTeamIndex() const { return mSelectedBattleTeamIndex; }
    virtual void setSelectedBattleTeamIndex(int32_t teamID) { mSelectedBattleTeamIndex = teamID; }
    virtual bool getGachaLastAnimateFlag() const { return mGachaLastAnimateFlag; }
    virtual void setGachaLastAnimateFlag(bool flag) { mGachaLastAnimateFlag = flag; }

    // Character lists: the box (stored under "chara_info"), the friends' leaders ("friend_info")
    // and the guest helpers (not stored). Every record's index is its list position; the box and
    // the friend list find a record by unique ID through their maps (the later record wins).

    void initCharaList(CharaOwnerType owner);
    // Appends the record (the list retains it) and sets its index to its position.
    void addChara(CharaData* chara, CharaOwnerType owner);
    int32_t getCharaCount(CharaOwnerType owner) const;
    // The record at a position below the count.
    CharaData* getChara(int position, CharaOwnerType owner) const;
    // Box and friend list only: removes the record, renumbers the later ones and rebuilds the map.
    void removeChara(int position, CharaOwnerType owner);
    // A copy of the unique-ID map (unique ID to position) of the box or the friend list.
    std::map<int32_t, int32_t> getUniqueIDMap(CharaOwnerType owner) const;
    int32_t getNewCharaCount() const;
    // Friends whose friendship is accepted, and requests waiting for an answer.
    int32_t getFriendCount() const;
    int32_t getPendingCount() const;
    bool hasFriend() const { return getFriendCount() > 0; }
    void loadPlayerCharaList();
    // Updates known unique IDs in place, appends new ones with the new flag set, then saves.
    void updatePlayerCharaList(json11::Json response);
    void savePlayerCharaList();
    void loadFriendCharaList();
    // Replaces known friends (keeping their accompanied flag unless their last update time
    // grew), adds new ones, removes the ones marked "deleted", then saves.
    void updateFriendCharaList(json11::Json response);
    // Keeps the last friend of every user ID, then stores the list.
    void saveFriendCharaList();
    // Replaces the guest list with the block's guests; nothing is stored.
    void setGuestCharaList(json11::Json response);
    // Fills the master columns of every listed record from one read of "chara_data.tsv".
    void loadCharaData();

    // Teams, by team ID, stored under "team_info" with the selected team ("using_team").

    void initTeamList();
    int32_t getTeamCount() const;
    // The team of that ID, or null.
    TeamData* getTeam(int teamID) const;
    // The IDs of the teams, ascending: the order in which screens show them.
    std::vector<int32_t> getTeamIDs() const;
    // The place of the team with that ID among teamIDs in showing order. An ID of no team counts
    // by its remainder of the count, as a stale selection did when the IDs ran from 0; -1 without
    // teams.
    static int32_t teamPosition(const std::vector<int32_t>& teamIDs, int32_t teamID);
    // The ID of the team steps places on (0 or more) from teamID's place, round the ring of
    // teamIDs; only with teams.
    static int32_t teamIDAfter(const std::vector<int32_t>& teamIDs, int32_t teamID,
                               int32_t steps);
    TeamData* getSelectedTeam() const;
    TeamData* getSelectedBattleTeam() const;
    void loadTeamList();
    void updateTeamList(json11::Json response);
    // Replaces the teams of object["data"] (a team renamed by the server) and saves.
    void updateTeamDataAtChangeName(json11::Json object);
    void saveTeamList();

    // Area events and event stages, stored under "event".

    void initNormalEventData();
    void loadNormalEventData();
    void updateNormalEventData(json11::Json response);
    void saveNormalEventData();
    // Appends the stage to the area's started stages (creating the record); does not save.
    void copyEventSelectedStage(int areaID, int stageID);
    std::map<int32_t, AreaEvent> getAreaEventData() const { return mAreaEventMap; }
    std::map<int32_t, EventStage> getEventStageData() const { return mEventStageMap; }

    // Cleared episode stages per area ("episode_quest_data") and menu campaigns by kind
    // ("menu_campaign").

    void initEpisodeInfo();
    void loadEpisodeInfo();
    // Takes the "episode_quest_data" array itself (null when the block has none).
    void updateEpisodeInfo(json11::Json episodes);
    void saveEpisodeInfo();
    void initCampaignData();
    void loadCampaignData();
    void updateCampaignData(json11::Json response);
    void saveCampaignData();
    std::map<int32_t, CampaignData> getCampaignData() const { return mCampaignMap; }
    // Forgets the campaign of that kind in memory; saveCampaignData stores the change.
    void eraseCampaignData(int32_t eventType) { mCampaignMap.erase(eventType); }

    // Exchange offers by exchange ID, stored under "exchange_info".

    void initExchangeData();
    void loadExchangeData();
    void updateExchangeData(json11::Json response);
    void saveExchangeData();
    std::map<int32_t, ExchangeData> getExchangeData() const { return mExchangeMap; }

    // Picture book: chara ID to 1 (seen) or 2 (obtained), stored under "library_info".

    void initPictureBookData();
    void loadPictureBookData();
    void updatePictureBookData(json11::Json response);
    void savePictureBookData();
    std::map<int32_t, int32_t> getPictureBookData() const { return mPictureBookMap; }

    // Gift box, highest gift ID first after every update, stored under "gift_info".

    void initGiftList();
    void loadGiftList();
    void updateGiftList(json11::Json response);
    void saveGiftList();
    int32_t getGiftCount() const;
    GiftData* getGift(int position) const;
    int32_t getNotReadCount() const;
    json11::Json::array getCanReceiveGiftId() const;
    void readGift();
    json11::Json::array getCanRemoveGiftId() const;
    int32_t getCanRemoveGiftCount() const;
    void updateRead(int position);
    void updateProtect(int position, bool protect);
    void removeGift(const json11::Json::array& giftIDs);
    void removeGift(int giftID);
    void addGift(GiftData* gift);

    // Missions: the open list and the received list, stored together under "Mission_info".

    void initMissionList();
    void loadMissionList();
    void updateMissionList(json11::Json response);
    void saveMissionList();
    void addMission(MissionData* mission);
    void receiveMission(int position);
    int32_t getMission1Count() const;
    int32_t getMission2Count() const;
    int32_t getMissionCountType2() const;
    MissionData* getMission1(int position) const;
    MissionData* getMission2(int position) const;

    // Guide conditions of "guide.tsv" with their showed flags kept in the local settings.

    void initGuideConditions();
    void loadGuideConditions();
    void loadShowFlags();
    void saveShowFlags();
    // The guides in the order of the lines of "guide.tsv".
    const engine::Vector<GuideCondition*>& getGuideConditions() const { return mGuideConditions; }

    // Local settings: device-side preferences and markers, stored as one JSON object under
    // "local_json". The setters do not save; every writer calls saveLocalData after its changes.

    void initLocalData();
    // Replaces the map with the stored object, then applies the sound switches (which save).
    void loadLocalData();
    // Stores the booleans, integers and texts of the map; other values are left out.
    void saveLocalData();
    // The entry's value, or the default when the key has no entry or a null one; an entry of
    // another type reads as false, 0 or the empty text.
    bool getBool(const std::string& key, bool defaultValue) const;
    int32_t getInt(const std::string& key, int32_t defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    // A copy of the entry; null when the key is absent.
    json11::Json getJsonData(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int32_t value);
    void setString(const std::string& key, const std::string& value);

    // New-character flags of the last gacha draw, in draw order; memory only. The draw handler
    // refills the list itself.
    std::vector<bool>& getGachaNewFlag() { return mGachaNewFlag; }

    // Sections that the screens read and prune in place before calling the section's save.
    std::map<int32_t, AreaEvent> mAreaEventMap;    // by event ID
    std::map<int32_t, EventStage> mEventStageMap;  // by area ID
    std::map<int32_t, EpisodeInfo> mEpisodeMap;    // by area ID
    std::map<int32_t, CampaignData> mCampaignMap;  // by campaign kind
    std::map<int32_t, ExchangeData> mExchangeMap;  // by exchange ID

private:
    // The end rule of the countdown records: timestamp_first + time - the device's clock.
    static int64_t countdownRemaining(int32_t timestampFirst, int32_t time);

    // The parsed text stored under key; null when nothing (or nothing readable) is stored.
    static json11::Json loadSection(const std::string& key);
    // Dumps the value, stores its text under key, flushes the store and answers whether the
    // write landed.
    static bool saveSection(const std::string& key, const json11::Json& value);

    engine::Vector<CharaData*>& listOf(CharaOwnerType owner);
    const engine::Vector<CharaData*>& listOf(CharaOwnerType owner) const;
    // The unique-ID map of the box or the friend list; null for the guests.
    std::map<int32_t, int32_t>* uniqueIDMapOf(CharaOwnerType owner);
    // Sets every record's index to its position and refills the list's unique-ID map.
    void renumber(CharaOwnerType owner);
    void readRankRow();

    int32_t mUserID = 0;
    std::string mContactCode;
    std::string mConcealedCode;
    std::string mUserName;
    int32_t mUserRank = 0;
    int32_t mUserExp = 0;
    int32_t mFreeGem = 0;
    int32_t mPaymentGem = 0;
    int32_t mCoin = 0;
    int32_t mFriendPoint = 0;
    int32_t mLoginDayContinuity = 0;
    int32_t mCharaBoxSize = 0;
    int32_t mLimitCharaBox = 0;
    int32_t mMaxCost = 0;
    int32_t mMaxFriend = 0;
    bool mBirthdayFlag = false;
    int32_t mTutorialStep = 0;
    int32_t mNowMoney = 0;
    int32_t mStaminaFirst = 0;
    int32_t mMaxStamina = 0;
    int32_t mRecoveryTimeFirst = 0;
    int32_t mStaminaTimestampFirst = 0;
    int32_t mClearedStage = 0;
    int32_t mCumExp = 0;
    int32_t mFirstLoginTime = 0;
    int32_t mSelectedTeamIndex = 0;
    int32_t mSelectedBattleTeamIndex = 0;
    bool mGachaLastAnimateFlag = false;

    engine::Vector<CharaData*> mPlayerCharaList;
    engine::Vector<CharaData*> mFriendCharaList;
    engine::Vector<CharaData*> mGuestCharaList;
    std::map<int32_t, int32_t> mPlayerUniqueIDMap;
    std::map<int32_t, int32_t> mFriendUniqueIDMap;

    engine::Map<int32_t, TeamData*> mTeamMap;

    std::map<int32_t, int32_t> mPictureBookMap;
    engine::Vector<GiftData*> mGiftList;
    engine::Vector<MissionData*> mOpenMissionList;
    engine::Vector<MissionData*> mReceivedMissionList;
    engine::Vector<GuideCondition*> mGuideConditions;

    std::map<std::string, json11::Json> mLocalData;
    std::vector<bool> mGachaNewFlag;
};
