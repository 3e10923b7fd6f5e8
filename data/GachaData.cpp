/*
 * Reads an offer from JSON, keeps a snapshot of its bonus and writes the members back out. init
 * only calls upadateData, so new and existing offers are read the same way, whether the object
 * comes from a response or from getJsonData. The current bonus follows each read, while the
 * received copy has its own fields.
 */
#include "data/GachaData.h"

#include "data/JsonIntegers.h"

GachaData* GachaData::create(json11::Json json, int32_t lastModify) {
    GachaData* gacha = new GachaData();
    return engine::finishCreate(gacha, gacha->init(json, lastModify));
}

bool GachaData::init(json11::Json json, int32_t lastModify) {
    upadateData(json, lastModify);
    return true;
}

// Outside the received bonus, a missing key resets its field to 0, false or empty, so json must be
// a whole offer object. Without "playlimit", for example, the offer has play limit 0, which
// GachaInfo's removal pass treats as used up.
void GachaData::upadateData(json11::Json json, int32_t lastModify) {
    mHasNextBonus = false;
    mID = json["id"].int_value();
    mNameID = json["name_id"].int_value();
    // A number without an enumerator survives the cast, and getJsonData writes it back unchanged.
    mMoneyType = static_cast<MoneyType>(json["money_type"].int_value());
    mOnePrice = json["one_price"].int_value();
    mRenPrice = json["ren_price"].int_value();
    mRenChara = json["ren_chara"].int_value();
    mStartDateTime = json["start_date_time"].string_value();
    mEndDateTime = json["end_date_time"].string_value();
    mCategory = static_cast<Category>(json["category"].int_value());
    mRenBonusGroupText = json["ren_bonus_group_text"].int_value();
    mBonusCount = json["bonus_count"].int_value();
    mBonusType = json["bonus_type"].int_value();
    mBonusValue = json["bonus_value"].int_value();
    mBonusTextID = json["bonus_text_id"].int_value();
    mBonusTimeLeft = json["bonus_time_left"].int_value();
    mLimitMaxCnt = json["limit_max_cnt"].int_value();
    mLimitCnt = json["limit_cnt"].int_value();
    mLimitCntType = json["limit_cnt_type"].int_value();
    mIsDelete = json["is_delete"].bool_value();
    mPickUpIDList = jsonIntegers(json["pickup"]);
    mPlayLimit = json["playlimit"].int_value();
    mShow = json["show"].int_value();
    // Comes from the caller, not from json: GachaInfo passes the server time for a response and
    // the stored "last_modify" for a reload.
    mLastModify = lastModify;
    mHasNextBonus = json["has_next_bonus"].bool_value();
    // Clearing the flag in an else branch would lose the snapshot of setRecevedBonusData at the
    // next response without this key.
    if (json["has_receved_bonus"].bool_value()) {
        mHasRecevedBonus = true;
        mRecevedBonusCount = json["receved_bonus_count"].int_value();
        mRecevedBonusType = json["receved_bonus_type"].int_value();
        mRecevedBonusValue = json["receved_bonus_value"].int_value();
        mRecevedBonusTextID = json["receved_bonus_text_id"].int_value();
        mRecevedBonusTimeLeft = json["receved_bonus_time_left"].int_value();
    }
}

// The values are copied because the next upadateData overwrites the current ones: with a bonus
// count of 3 received, an update to 4 without the received flag leaves mRecevedBonusCount at 3.
void GachaData::setRecevedBonusData() {
    mHasRecevedBonus = true;
    mRecevedBonusCount = mBonusCount;
    mRecevedBonusType = mBonusType;
    mRecevedBonusValue = mBonusValue;
    mRecevedBonusTextID = mBonusTextID;
    mRecevedBonusTimeLeft = mBonusTimeLeft;
}

// The keys must stay in step with upadateData, which reads this form back; a key renamed on one
// side only would come back as 0, false or empty.
json11::Json GachaData::getJsonData() const {
    return json11::Json::object{
        {"id", mID},
        {"name_id", mNameID},
        {"money_type", static_cast<int32_t>(mMoneyType)},
        {"one_price", mOnePrice},
        {"ren_price", mRenPrice},
        {"ren_chara", mRenChara},
        {"start_date_time", mStartDateTime},
        {"end_date_time", mEndDateTime},
        {"category", static_cast<int32_t>(mCategory)},
        {"ren_bonus_group_text", mRenBonusGroupText},
        {"bonus_count", mBonusCount},
        {"bonus_type", mBonusType},
        {"bonus_value", mBonusValue},
        {"bonus_text_id", mBonusTextID},
        {"bonus_time_left", mBonusTimeLeft},
        {"limit_max_cnt", mLimitMaxCnt},
        {"limit_cnt", mLimitCnt},
        {"limit_cnt_type", mLimitCntType},
        {"is_delete", mIsDelete},
        {"pickup", mPickUpIDList},
        {"playlimit", mPlayLimit},
        {"show", mShow},
        {"last_modify", mLastModify},
        {"has_next_bonus", mHasNextBonus},
        {"has_receved_bonus", mHasRecevedBonus},
        {"receved_bonus_count", mRecevedBonusCount},
        {"receved_bonus_type", mRecevedBonusType},
        {"receved_bonus_value", mRecevedBonusValue},
        {"receved_bonus_text_id", mRecevedBonusTextID},
        {"receved_bonus_time_left", mRecevedBonusTimeLeft},
    };
}
