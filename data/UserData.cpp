/*
 * Copies the server's "user_info" block into the player's account state and computes the values
 * that depend on time. An update first settles the account codes with the preference store, then
 * copies the plain values, stamps the stamina clock, and ends with the episode progress and the
 * rank limits. Stamina is not counted up by a timer: the amount, recovery time and device time
 * taken at receipt are kept, and the getters work out the present value from engine::Clock on each
 * call.
 */
#include "data/UserData.h"

#include "data/CharaData.h"
#include "data/GiftData.h"
#include "data/GuideCondition.h"
#include "data/Int32Arithmetic.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "data/MissionData.h"
#include "data/StoredJson.h"
#include "data/TeamData.h"
#include "data/UserIDText.h"
#include "engine/Clock.h"
#include "platform/EncryptedUserDefault.h"

#include <algorithm>

namespace {

// Both stamina getters divide by this same interval, so the point count and the countdown change
// at the same second.
constexpr int64_t kStaminaRecoverySeconds = 300;

}  // namespace

// Defined here because the header only forward-declares the record types that its containers point
// to.
UserData::UserData() = default;

UserData::~UserData() = default;

// With a first timestamp of 1000 and a time of 600, a clock of 1200 gives 400 and a clock of 1700
// gives -100. The first operand is widened before the addition, so the sum cannot overflow 32
// bits.
int64_t UserData::countdownRemaining(int32_t timestampFirst, int32_t time) {
    return static_cast<int64_t>(timestampFirst) + time - static_cast<int64_t>(engine::Clock::now());
}

int64_t UserData::AreaEvent::getRemainingSeconds() const {
    return countdownRemaining(timestamp_first, time);
}

int64_t UserData::EventStage::getRemainingSeconds() const {
    return countdownRemaining(timestamp_first, time);
}

int64_t UserData::CampaignData::getRemainingSeconds() const {
    return countdownRemaining(timestamp_first, time);
}

// The end is an absolute time here, so timestamp_first plays no part.
int64_t UserData::ExchangeData::getRemainingSeconds() const {
    return static_cast<int64_t>(end_time) - static_cast<int64_t>(engine::Clock::now());
}

void UserData::updateUserData(json11::Json response) {
    const json11::Json& info = response["result"]["user_info"];
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();

    // The account codes are the device's only way into its account: a block without one (or
    // with null) keeps the stored code; any value sent, the empty text included, replaces it.
    if (info["user_id"].is_null()) {
        mUserID = store.getIntegerForKey("user_id", mUserID);
    } else {
        mUserID = info["user_id"].int_value();
        store.setIntegerForKey("user_id", mUserID);
        store.flush();
    }
    // Answers true only when the block carried the code, so the caller can tell a code sent empty
    // from a missing one.
    const auto receiveCode = [&info, &store](const char* key, std::string& code) {
        if (info[key].is_null()) {
            code = store.getStringForKey(key, code);
            return false;
        }
        code = info[key].string_value();
        store.setStringForKey(key, code);
        store.flush();
        return true;
    };
    if (receiveCode("contact_code", mContactCode) && mContactCode.empty())
        setBool("contact_code", false);
    receiveCode("concealed_code", mConcealedCode);

    // These fields have no stored fallback: json11 reads a missing one as 0, false or the empty
    // text.
    mUserName = info["user_name"].string_value();
    mUserRank = info["user_rank"].int_value();
    mUserExp = info["user_exp"].int_value();

    mStaminaFirst = info["user_stamina"].int_value();
    mMaxStamina = info["user_max_stamina"].int_value();
    mRecoveryTimeFirst = info["recovery_time"].int_value();
    // Stamp, stamina and recovery time belong together: elapsed time is measured from this stamp
    // on the same device clock, so it starts at 0.
    mStaminaTimestampFirst = static_cast<int32_t>(engine::Clock::now());

    mCharaBoxSize = info["max_chara_box_count"].int_value();
    mFreeGem = info["free_gem"].int_value();
    mPaymentGem = info["payment_gem"].int_value();
    mCoin = info["coin"].int_value();
    mFriendPoint = info["friend_point"].int_value();
    mBirthdayFlag = info["set_birthday"].bool_value();
    mTutorialStep = info["tutorial_step"].int_value();
    mClearedStage = info["normal_quest_clear_stage"].int_value();
    mNowMoney = info["now_money"].int_value();
    mLimitCharaBox = info["limit_chara_box_count"].int_value();

    updateEpisodeInfo(info["episode_quest_data"]);
    // Must come after the rank is copied, since the row is looked up by mUserRank.
    readRankRow();
}

void UserData::readRankRow() {
    // The file is small and read anew on every update; a rank without a row keeps the limits.
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kRank);
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        if (row.getInt("rank") != mUserRank)
            continue;
        mMaxCost = row.getInt("cost");
        mCumExp = row.getInt("exp");
        mMaxFriend = row.getInt("friend");
        return;
    }
}

int32_t UserData::getGem() const {
    return Int32Arithmetic::add(mFreeGem, mPaymentGem);
}

std::string UserData::getUserIDString() const {
    return UserIDText::format(mUserID);
}

// With 10 points and 120 seconds to the next, 119 elapsed seconds give 299 / 300 = 0 new points,
// 120 give 1 and 420 give 2.
int32_t UserData::getCurrentStamina() const {
    // 64-bit sums, so that no clock or received value can overflow them; C++ division truncates
    // toward zero, as the clock's rule wants.
    const int64_t elapsed = static_cast<int64_t>(engine::Clock::now()) - mStaminaTimestampFirst;
    const int64_t stamina = mStaminaFirst + (elapsed + kStaminaRecoverySeconds - mRecoveryTimeFirst) /
                                                kStaminaRecoverySeconds;
    if (stamina > mMaxStamina)
        return mMaxStamina;
    if (stamina < 0)
        return 0;
    return static_cast<int32_t>(stamina);
}

// With a recovery time of 120, 100 elapsed seconds leave 20 and 130 leave 290. The added interval
// keeps the sum from going negative once the elapsed part exceeds the recovery time.
int32_t UserData::getStaminaRemainingRecoveryTime() const {
    const int64_t elapsed = static_cast<int64_t>(engine::Clock::now()) - mStaminaTimestampFirst;
    const int64_t remaining =
        (mRecoveryTimeFirst - elapsed % kStaminaRecoverySeconds + kStaminaRecoverySeconds) %
        kStaminaRecoverySeconds;
    return static_cast<int32_t>(std::max<int64_t>(0, remaining));
}

json11::Json UserData::loadSection(const std::string& key) {
    return StoredJson::load(key);
}

bool UserData::saveSection(const std::string& key, const json11::Json& value) {
    return StoredJson::save(key, value);
}
