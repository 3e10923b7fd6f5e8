#pragma once

#include "engine/Ref.h"
#include "json/Json.h"

#include <cstdint>
#include <string>

// One entry of the gift box: an item (1 a character, 2 gems, 3 coins) to be received or a plain
// message (0 and 5), with its deadline. For an item the read flag means received. Main thread
// only.
class GiftData : public engine::Ref {
public:
    // A gift read from a gift object of the server or the store. Autoreleased; null when init
    // fails (it never does).
    static GiftData* create(json11::Json json);

    ~GiftData() override = default;

    // Reads "id", "type", "read", "protect", "time", "title", "message" and "count".
    virtual bool init(json11::Json json);
    virtual int32_t getID() const { return mID; }
    virtual int32_t getType() const { return mType; }
    virtual bool getIsRead() const { return mRead; }
    virtual void setIsRead(bool read) { mRead = read; }
    virtual bool getIsProtect() const { return mProtect; }
    virtual void setIsProtect(bool protect) { mProtect = protect; }
    virtual int32_t getTime() const { return mTime; }
    virtual std::string getTitle() const { return mTitle; }
    virtual std::string getMessage() const { return mMessage; }
    virtual int32_t getCount() const { return mCount; }

    // Overwrites every field but the ID from a gift object.
    void upadateInfo(json11::Json json);
    // {"count", "id", "message", "protect", "read", "time", "title", "type"}: the stored element.
    json11::Json getJsonData() const;
    // The deadline as the gift box shows it: the time left in whole months (30 days), days,
    // hours, minutes or seconds, rounded down, followed by its unit ("3日後まで"), or the expiry
    // text once the deadline has passed.
    std::string getTimeString() const;

protected:
    GiftData() = default;

private:
    int32_t mID = 0;
    int32_t mType = 0;
    bool mRead = false;
    bool mProtect = false;
    int32_t mTime = 0;
    std::string mTitle;
    std::string mMessage;
    int32_t mCount = 0;
};
