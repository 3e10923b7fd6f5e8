#pragma once

#include "json/Json.h"

#include <cstdint>
#include <string>

// One gem pack of the gem shop: its shop ID on the server, the platform store's product ID, the
// paid and free gems it gives and an optional purchase bonus (dates in unix seconds). A plain
// value, copied with its list.
class GemData {
public:
    // Reads "id", "product_key", "payment_gem", "free_gem" and, when present and not null,
    // "bonus_info" ("start_date", "end_date", "text", "end_text", "once_flag", "received").
    explicit GemData(const json11::Json& json);
    virtual ~GemData() = default;
    GemData(const GemData&) = default;
    GemData(GemData&&) = default;
    GemData& operator=(const GemData&) = default;
    GemData& operator=(GemData&&) = default;

    virtual int32_t getID() const { return mID; }
    virtual std::string getProductID() const { return mProductID; }
    virtual int32_t getPaymentGem() const { return mPaymentGem; }
    virtual int32_t getFreeGem() const { return mFreeGem; }
    virtual bool getHasBonus() const { return mHasBonus; }
    virtual void setHasBonus(bool hasBonus) { mHasBonus = hasBonus; }
    virtual int32_t getStartDate() const { return mStartDate; }
    virtual void setStartDate(int32_t startDate) { mStartDate = startDate; }
    virtual int32_t getEndDate() const { return mEndDate; }
    virtual void setEndDate(int32_t endDate) { mEndDate = endDate; }
    virtual std::string getText() const { return mText; }
    virtual void setText(const std::string& text) { mText = text; }
    virtual std::string getEndText() const { return mEndText; }
    virtual void setEndText(const std::string& endText) { mEndText = endText; }
    virtual bool getOnceFlag() const { return mOnceFlag; }
    virtual void setOnceFlag(bool onceFlag) { mOnceFlag = onceFlag; }
    virtual bool getReceived() const { return mReceived; }
    virtual void setReceived(bool received) { mReceived = received; }

    // The paid gems: what the payment limit is compared with.
    int32_t getPrice() const { return mPaymentGem; }
    // Paid plus free gems.
    int32_t getGem() const;
    // {"bonus_info" (null without a bonus), "free_gem", "id", "payment_gem", "product_key"}.
    json11::Json getJsonData() const;

private:
    int32_t mID = 0;
    std::string mProductID;
    int32_t mPaymentGem = 0;
    int32_t mFreeGem = 0;
    bool mHasBonus = false;
    int32_t mStartDate = 0;
    int32_t mEndDate = 0;
    std::string mText;
    std::string mEndText;
    bool mOnceFlag = false;
    bool mReceived = false;
};
