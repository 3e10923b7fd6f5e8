/*
 * Builds gifts from JSON, refreshes them in place and writes them back under the same keys. The ID
 * is set only by init, and the other fields go through upadateInfo, so first reading and later
 * refresh share one path.
 */
#include "data/GiftData.h"

#include "engine/Clock.h"

#include <array>

GiftData* GiftData::create(json11::Json json) {
    GiftData* gift = new GiftData();
    return engine::finishCreate(gift, gift->init(json));
}

bool GiftData::init(json11::Json json) {
    mID = json["id"].int_value();
    upadateInfo(json);
    return true;
}

// A key missing from the object resets its field to 0, false or the empty text; the old value is
// not kept. Callers need to pass a full gift object.
void GiftData::upadateInfo(json11::Json json) {
    mType = json["type"].int_value();
    mRead = json["read"].bool_value();
    mProtect = json["protect"].bool_value();
    mTime = json["time"].int_value();
    mTitle = json["title"].string_value();
    mMessage = json["message"].string_value();
    mCount = json["count"].int_value();
}

json11::Json GiftData::getJsonData() const {
    return json11::Json::object{{"count", mCount},     {"id", mID},     {"message", mMessage},
                                {"protect", mProtect}, {"read", mRead}, {"time", mTime},
                                {"title", mTitle},     {"type", mType}};
}

std::string GiftData::getTimeString() const {
    struct Unit {
        int64_t seconds;
        const char* text;
    };
    // Must stay ordered from the largest unit to the smallest, since the first one that fits wins.
    // With 7199 seconds left, months and days do not fit, hours do, and 7199 / 3600 gives
    // "1時間後まで".
    static constexpr std::array<Unit, 5> kUnits{{{2592000, "ヶ月後まで"},
                                                 {86400, "日後まで"},
                                                 {3600, "時間後まで"},
                                                 {60, "分後まで"},
                                                 {1, "秒後まで"}}};
    // 64-bit, so that no deadline or clock value can overflow the difference.
    const int64_t remaining = static_cast<int64_t>(mTime) - static_cast<int64_t>(engine::Clock::now());
    for (const Unit& unit : kUnits) {
        if (remaining >= unit.seconds)
            return std::to_string(remaining / unit.seconds) + unit.text;
    }
    // Reached when less than one second remains, so a deadline equal to now already counts as
    // passed.
    return "受け取り及び表示期限を過ぎました";
}
