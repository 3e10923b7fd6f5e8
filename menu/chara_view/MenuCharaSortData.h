#pragma once

#include "data/Element.h"
#include "data/Tribe.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How one character list is sorted and filtered: the active sort key, three custom priorities
// with their orders, the custom sort's priority flag and an on/off filter per element and tribe.
// It is kept in the player's local settings under keys ending in "_chara", or "_friend" in
// friend mode; the owning screen loads it when it builds its grid and saves it whenever its
// sort window closes. The filters hide nothing: the grid puts the entries that pass first.
class MenuCharaSortData {
public:
    // The order in which the grid applies a key.
    enum class Order : int32_t {
        Ascending = 0,
        Descending = 1,
    };
    // The sort keys; the numbers are stored.
    enum class Type : int32_t {
        None = 0,
        Level = 1,
        ElementOrder = 2,
        TribeOrder = 3,
        Cursor = 4,
        Rarity = 5,
        HP = 6,
        ST = 7,
        Cost = 8,
        Obtained = 9,
        UserRank = 10,
        Entry = 11,
        Custom = 12,
        Login = 13,
        Favorite = 14,
        CharaOrder = 15,
    };

    // One sort key with its order.
    class Priority {
    public:
        Priority(Type type, Order order) : mType(type), mOrder(order) {}

        virtual Type getType() const { return mType; }
        virtual void setType(Type type) { mType = type; }
        virtual Order getOrder() const { return mOrder; }
        virtual void setOrder(Order order) { mOrder = order; }

        bool operator==(const Priority& other) const {
            return mType == other.mType && mOrder == other.mOrder;
        }

    private:
        Type mType;
        Order mOrder;
    };

    static constexpr int kElementCount = 5;
    static constexpr int kTribeCount = 9;
    static constexpr int kPriorityCount = 3;

    // The character-list defaults with every filter on.
    MenuCharaSortData();

    // Whether the value names one of the sixteen keys.
    static bool isKnownType(Type type);
    // The order a key has when it is the active sort key by itself; Ascending for an unknown one.
    static Order getFixedOrder(Type type);
    // What the sort buttons show for a key: its text-table text or literal; "" for an unknown one.
    static std::string getLabel(Type type);

    virtual Type getType() const { return mType; }
    // Takes any value.
    virtual void setType(Type type) { mType = type; }
    virtual bool getFriendMode() const { return mFriendMode; }
    virtual void setFriendMode(bool friendMode) { mFriendMode = friendMode; }
    virtual bool getPictureBookMode() const { return mPictureBookMode; }
    virtual void setPictureBookMode(bool pictureBookMode) { mPictureBookMode = pictureBookMode; }
    virtual bool getPriorityFlag() const { return mPriorityFlag; }
    virtual void setPriorityFlag(bool priorityFlag) { mPriorityFlag = priorityFlag; }

    // Custom priority i (0 to 2), to change in place.
    Priority& getCustomData(int i);
    // The key the grid applies at step i (0 to 2): custom priority i under Custom; the active key
    // with its fixed order under any other known key; (None, Ascending) under None or an
    // unknown value.
    Priority getData(int i) const;

    // Entry in friend mode, CharaOrder otherwise.
    Type getDefaultType() const;

    // Elements 1 to 5 and tribes 1 to 9; any other value has no filter and reads as switched off.
    bool getElementFilter(Element element) const;
    void setElementFilter(Element element, bool on);
    bool getTribeFilter(Tribe tribe) const;
    void setTribeFilter(Tribe tribe, bool on);

    // The list default as active key, the priority flag off, the priorities (default,
    // Ascending), (None, Ascending), (None, Ascending).
    void resetCustomSettings();
    // In friend mode, a priority of Obtained becomes Entry, keeping its order.
    void checkCustomSettings();
    void resetFilterSettings();
    // Reads the set of the record's mode from the local settings; set the modes first.
    void loadData();
    // Writes the record into the local settings and stores them.
    void saveData();

private:
    // "_friend" in friend mode, else "_chara".
    std::string suffix() const;

    Type mType = Type::CharaOrder;
    bool mFriendMode = false;
    bool mPictureBookMode = false;
    std::vector<Priority> mCustomData;
    bool mPriorityFlag = false;
    std::array<bool, kElementCount> mElementFilter{};
    std::array<bool, kTribeCount> mTribeFilter{};
};
