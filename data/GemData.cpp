/*
 * Reads a gem pack from a JSON object and writes it back under the same keys, so what getJsonData
 * gives can be passed to the constructor again.
 */
#include "data/GemData.h"

#include "data/Int32Arithmetic.h"

GemData::GemData(const json11::Json& json)
    : mID(json["id"].int_value()),
      mProductID(json["product_key"].string_value()),
      mPaymentGem(json["payment_gem"].int_value()),
      mFreeGem(json["free_gem"].int_value()) {
    const json11::Json& bonus = json["bonus_info"];
    // An absent key reads as null as well, so either way the bonus fields keep their defaults.
    if (bonus.is_null())
        return;
    mHasBonus = true;
    mStartDate = bonus["start_date"].int_value();
    mEndDate = bonus["end_date"].int_value();
    mText = bonus["text"].string_value();
    mEndText = bonus["end_text"].string_value();
    mOnceFlag = bonus["once_flag"].bool_value();
    mReceived = bonus["received"].bool_value();
}

int32_t GemData::getGem() const {
    // Wraps instead of overflowing: 2147483647 paid and 1 free gem give -2147483648.
    return Int32Arithmetic::add(mPaymentGem, mFreeGem);
}

json11::Json GemData::getJsonData() const {
    // Starts as JSON null, which the constructor reads back as no bonus. Once setHasBonus(false)
    // was called, the remaining bonus fields are not written.
    json11::Json bonus;
    if (mHasBonus) {
        bonus = json11::Json::object{{"end_date", mEndDate},   {"end_text", mEndText},
                                     {"once_flag", mOnceFlag}, {"received", mReceived},
                                     {"start_date", mStartDate}, {"text", mText}};
    }
    return json11::Json::object{{"bonus_info", bonus},
                                {"free_gem", mFreeGem},
                                {"id", mID},
                                {"payment_gem", mPaymentGem},
                                {"product_key", mProductID}};
}
