#pragma once

#include "engine/Ref.h"
#include "json/Json.h"

#include <cstdint>
#include <string>
#include <vector>

// One gacha on offer, as the server's "gacha_info" block describes it: prices, period, category,
// draw limits, multi-draw bonus and featured characters, with the server time of the response
// that last delivered it. Remaining times count from that last modification: the bonus runs
// until last modification + bonus time left, a time-limited offer until last modification +
// play limit. Main thread only.
class GachaData : public engine::Ref {
public:
    enum class Category : int32_t {
        Friend = 1,
        Rare = 2,
        Event = 3,
    };
    enum class MoneyType : int32_t {
        FriendPoint = 1,
        Gem = 2,
    };

    // An offer read from an offer object. Autoreleased; null when init fails (it never does).
    static GachaData* create(json11::Json json, int32_t lastModify);
    // The display order: a higher show value comes first.
    static bool LessHeight(const GachaData* a, const GachaData* b) { return a->mShow > b->mShow; }

    ~GachaData() override = default;

    virtual bool init(json11::Json json, int32_t lastModify);
    virtual int32_t getID() const { return mID; }
    virtual int32_t getNameID() const { return mNameID; }
    virtual MoneyType getMoneyType() const { return mMoneyType; }
    virtual int32_t getOnePrice() const { return mOnePrice; }
    virtual int32_t getRenPrice() const { return mRenPrice; }
    virtual int32_t getRenChara() const { return mRenChara; }
    virtual std::string getStartDateTime() const { return mStartDateTime; }
    virtual std::string getEndDateTime() const { return mEndDateTime; }
    virtual Category getCategory() const { return mCategory; }
    virtual int32_t getRenBonusGroupText() const { return mRenBonusGroupText; }
    virtual int32_t getBonusCount() const { return mBonusCount; }
    virtual int32_t getBonusType() const { return mBonusType; }
    virtual int32_t getBonusValue() const { return mBonusValue; }
    virtual int32_t getBonusTextID() const { return mBonusTextID; }
    virtual int32_t getBonusTimeLeft() const { return mBonusTimeLeft; }
    virtual int32_t getLimitMaxCnt() const { return mLimitMaxCnt; }
    virtual int32_t getLimitCnt() const { return mLimitCnt; }
    virtual int32_t getLimitCntType() const { return mLimitCntType; }
    virtual bool getIsDelete() const { return mIsDelete; }
    virtual std::vector<int32_t> getPickUpIDList() const { return mPickUpIDList; }
    virtual int32_t getPlayLimit() const { return mPlayLimit; }
    virtual int32_t getShow() const { return mShow; }
    virtual int32_t getLastModify() const { return mLastModify; }
    virtual bool getHasNextBonus() const { return mHasNextBonus; }
    virtual void setHasNextBonus(bool hasNextBonus) { mHasNextBonus = hasNextBonus; }
    virtual bool getHasRecevedBonus() const { return mHasRecevedBonus; }
    virtual void setHasRecevedBonus(bool hasRecevedBonus) { mHasRecevedBonus = hasRecevedBonus; }
    virtual int32_t getReceveedBonusCount() const { return mRecevedBonusCount; }
    virtual int32_t getReceveedBonusType() const { return mRecevedBonusType; }
    virtual int32_t getReceveedBonusValue() const { return mRecevedBonusValue; }
    virtual int32_t getReceveedBonusTextID() const { return mRecevedBonusTextID; }
    virtual int32_t getReceveedBonusTimeLeft() const { return mRecevedBonusTimeLeft; }

    // Reads an offer object into this offer, as init does. A received bonus is sticky: it and
    // its five values change only when the object's "has_receved_bonus" is true.
    void upadateData(json11::Json json, int32_t lastModify);
    // Marks the bonus received and keeps the bonus values as they are now.
    void setRecevedBonusData();
    // Every member under its key, the last modification under "last_modify": the stored form.
    json11::Json getJsonData() const;

protected:
    GachaData() = default;

private:
    int32_t mID = 0;
    int32_t mNameID = 0;
    MoneyType mMoneyType = MoneyType{0};
    int32_t mOnePrice = 0;
    int32_t mRenPrice = 0;
    int32_t mRenChara = 0;
    std::string mStartDateTime;
    std::string mEndDateTime;
    Category mCategory = Category{0};
    int32_t mRenBonusGroupText = 0;
    int32_t mBonusCount = 0;
    int32_t mBonusType = 0;
    int32_t mBonusValue = 0;
    int32_t mBonusTextID = 0;
    int32_t mBonusTimeLeft = 0;
    int32_t mLimitMaxCnt = 0;
    int32_t mLimitCnt = 0;
    int32_t mLimitCntType = 0;
    bool mIsDelete = false;
    std::vector<int32_t> mPickUpIDList;
    int32_t mPlayLimit = 0;
    int32_t mShow = 0;
    int32_t mLastModify = 0;
    bool mHasNextBonus = false;
    bool mHasRecevedBonus = false;
    int32_t mRecevedBonusCount = 0;
    int32_t mRecevedBonusType = 0;
    int32_t mRecevedBonusValue = 0;
    int32_t mRecevedBonusTextID = 0;
    int32_t mRecevedBonusTimeLeft = 0;
};
