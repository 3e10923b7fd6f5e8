#include "tools/game-server/GameState.h"

#include <algorithm>

#include "tools/game-server/ContentDates.h"
#include "tools/game-server/JsonHelpers.h"
#include "tools/game-server/Period.h"

namespace game_server {

using json11::Json;

namespace {

// The shop's prices, as its screens show them.
constexpr int kStaminaRecoveryGems = 100;
constexpr int kBoxExtensionGems = 100;
constexpr int kBoxExtensionSlots = 5;
constexpr int kContinueGems = 100;
constexpr int kMoneyFriendPoint = 1;
constexpr int kMaxDrawCount = 11;

}  // namespace

bool GameState::spendGems(int gems) {
    if (mFreeGem + mPaymentGem < gems)
        return false;
    const int fromFree = std::min(mFreeGem, gems);
    mFreeGem -= fromFree;
    mPaymentGem -= gems - fromFree;
    return true;
}

bool GameState::isRunning(const Json& offer) const {
    // The dates are the local times the gacha screen shows.
    return Period(ContentDates::startOf(offer), ContentDates::endOf(offer)).isOpenAt(mClock());
}

Json GameState::gachaInfo() const {
    return mGachas;
}

Json GameState::drawGacha(const Json& data, ResultCode& code) {
    const int gachaID = data["id"].int_value();
    const int count = data["count"].int_value();
    auto offer = std::find_if(mGachas.begin(), mGachas.end(),
                              [&](const Json& held) { return held["id"].int_value() == gachaID; });
    Json pool;
    for (const Json& content : mTemplates.get("gacha")["offers"].array_items()) {
        if (content["id"].int_value() == gachaID)
            pool = content["pool"];
    }
    // A draw is one character or the offer's multi-draw.
    if (offer == mGachas.end() || pool.array_items().empty() ||
        (count != 1 && count != (*offer)["ren_chara"].int_value()) || count < 1 ||
        count > kMaxDrawCount) {
        code = ResultCode::Rejected;
        return Json();
    }
    const bool limited = (*offer)["limit_max_cnt"].int_value() != 0;
    const bool inFriendPoints = (*offer)["money_type"].int_value() == kMoneyFriendPoint;
    const int price =
        count == 1 ? (*offer)["one_price"].int_value() : (*offer)["ren_price"].int_value();
    // What a draw uses up: room in the box, the offer's draws left, the price. The app checks
    // each before it sends, so a draw short of one comes from an app out of step with the
    // server (a draw whose answer was lost): it logs in again and takes the server's state.
    if (static_cast<int>(mCharas.size()) >= mCharaBoxSize ||
        (limited && (*offer)["limit_cnt"].int_value() < 1) ||
        (inFriendPoints ? mFriendPoint : mFreeGem + mPaymentGem) < price) {
        code = ResultCode::OutOfStep;
        return Json();
    }
    if (!isRunning(*offer)) {
        code = ResultCode::GachaOutsidePeriod;
        return Json();
    }
    if (inFriendPoints)
        mFriendPoint -= price;
    else
        spendGems(price);
    if (limited)
        *offer = overlay(*offer, {{"limit_cnt", (*offer)["limit_cnt"].int_value() - 1}});

    // The pool is drawn in turn, so that draws are the same on every run.
    const Json::array& charaIDs = pool.array_items();
    Json::array newFlags;
    for (int i = 0; i < count; ++i) {
        const int charaID = charaIDs[mDrawsMade++ % charaIDs.size()].int_value();
        newFlags.push_back(mLibrary.count(charaID) == 0);
        addChara(charaID, 1);
    }
    Json::object result = resultWithPlayer("draw_gacha").object_items();
    result["gacha_info"] = Json::array{*offer};
    result["new_flag"] = newFlags;
    return result;
}

Json GameState::recoverStamina(const Json&, ResultCode& code) {
    if (stamina() >= mMaxStamina || !spendGems(kStaminaRecoveryGems)) {
        code = ResultCode::Rejected;
        return Json();
    }
    mStaminaAtTime = mMaxStamina;
    mStaminaTime = mClock();
    return resultWithPlayer("recovery_stamina");
}

Json GameState::extendCharaBox(const Json&, ResultCode& code) {
    if (mCharaBoxSize + kBoxExtensionSlots > mCharaBoxLimit || !spendGems(kBoxExtensionGems)) {
        code = ResultCode::Rejected;
        return Json();
    }
    mCharaBoxSize += kBoxExtensionSlots;
    return resultWithPlayer("extension_character_box");
}

Json GameState::continueQuest(const Json&, ResultCode& code) {
    if (mQuest.startedStage() == 0 || !spendGems(kContinueGems)) {
        code = ResultCode::Rejected;
        return Json();
    }
    return resultWithPlayer("continue_quest");
}

}  // namespace game_server
