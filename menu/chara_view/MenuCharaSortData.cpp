/*
 * Keeps the table of fixed orders and labels for the sort keys, and carries one list's sort and
 * filter choices between memory and the local settings. The constructor fills in defaults,
 * loadData replaces them with what was stored, and getData then answers which key and order apply
 * at a given step. The friend-mode flag decides both the names of the settings and the default
 * key, so it has to be set before loading, saving or resetting. loadData and saveData must agree
 * on names, numbers and filter bits.
 */
#include "menu/chara_view/MenuCharaSortData.h"

#include "data/UserData.h"
#include "framework/LocalizeString.h"

#include <cassert>

namespace {

using Order = MenuCharaSortData::Order;
using Type = MenuCharaSortData::Type;

// A new highest key moves this constant and needs its own row in kTypes: a row left out would be
// zero-filled and carry a null label.
constexpr int kLastType = static_cast<int>(Type::CharaOrder);
// Every filter on: bits 0 to 4 the elements, 5 to 13 the tribes.
constexpr int kAllFilters = 0x3FFF;

// Per key, its fixed order and its label (a text-table key, or a literal where marked).
struct TypeInfo {
    Order order;
    const char* label;
    bool literal;
};

// Indexed by the numeric value of Type, so the rows must stay in the order of the enum. Cost is 8,
// for example, and finds the ninth row.
constexpr TypeInfo kTypes[kLastType + 1] = {
    {Order::Ascending, "menu/sprite/button_text_nonsetting", false},
    {Order::Descending, "menu/sprite/button_text_level", false},
    // The element key carries the label "tribe" and the tribe key the label "type".
    {Order::Ascending, "menu/sprite/button_text_tribe", false},
    {Order::Ascending, "menu/sprite/button_text_type", false},
    {Order::Descending, "menu/sprite/button_text_cursor", false},
    {Order::Descending, "menu/sprite/button_text_rarity", false},
    {Order::Descending, "menu/sprite/button_text_hp", false},
    {Order::Descending, "menu/sprite/button_text_st", false},
    {Order::Ascending, "menu/sprite/button_text_cost", false},
    {Order::Ascending, "menu/sprite/button_text_get", false},
    {Order::Descending, "menu/sprite/button_text_rank", false},
    {Order::Ascending, "menu/sprite/button_text_entry", false},
    {Order::Ascending, "menu/sprite/button_text_custom", false},
    {Order::Descending, "ログイン", true},
    {Order::Ascending, "お気に入り", true},
    {Order::Ascending, "キャラ順", true},
};

// The stored names count from 1: index 0 with "type" gives "priority_1_type", to which the callers
// add the list's suffix.
std::string priorityKey(int i, const char* what) {
    return "priority_" + std::to_string(i + 1) + "_" + what;
}

}  // namespace

MenuCharaSortData::MenuCharaSortData() {
    resetCustomSettings();
    resetFilterSettings();
}

// Types are also cast from stored integers, so both ends are checked before a value may index
// kTypes.
bool MenuCharaSortData::isKnownType(Type type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= kLastType;
}

MenuCharaSortData::Order MenuCharaSortData::getFixedOrder(Type type) {
    return isKnownType(type) ? kTypes[static_cast<int>(type)].order : Order::Ascending;
}

std::string MenuCharaSortData::getLabel(Type type) {
    if (!isKnownType(type))
        return "";
    const TypeInfo& info = kTypes[static_cast<int>(type)];
    return info.literal ? info.label : vlt::LocalizeString::getInstance()->get(info.label);
}

MenuCharaSortData::Priority& MenuCharaSortData::getCustomData(int i) {
    assert(i >= 0 && i < kPriorityCount);
    return mCustomData.at(i);
}

MenuCharaSortData::Priority MenuCharaSortData::getData(int i) const {
    assert(i >= 0 && i < kPriorityCount);
    // Only Custom looks at i. With Level active, steps 0, 1 and 2 all give (Level, Descending).
    if (mType == Type::Custom)
        return mCustomData.at(i);
    if (mType == Type::None || !isKnownType(mType))
        return Priority(Type::None, Order::Ascending);
    return Priority(mType, getFixedOrder(mType));
}

MenuCharaSortData::Type MenuCharaSortData::getDefaultType() const {
    return mFriendMode ? Type::Entry : Type::CharaOrder;
}

bool MenuCharaSortData::getElementFilter(Element element) const {
    // The enum values start at 1 and the array at 0, so element 1 is position 0. A value of 0
    // becomes -1 and fails the range check instead of reaching the array.
    const int position = static_cast<int>(element) - 1;
    return position >= 0 && position < kElementCount && mElementFilter[position];
}

void MenuCharaSortData::setElementFilter(Element element, bool on) {
    const int position = static_cast<int>(element) - 1;
    if (position >= 0 && position < kElementCount)
        mElementFilter[position] = on;
}

bool MenuCharaSortData::getTribeFilter(Tribe tribe) const {
    const int position = static_cast<int>(tribe) - 1;
    return position >= 0 && position < kTribeCount && mTribeFilter[position];
}

void MenuCharaSortData::setTribeFilter(Tribe tribe, bool on) {
    const int position = static_cast<int>(tribe) - 1;
    if (position >= 0 && position < kTribeCount)
        mTribeFilter[position] = on;
}

// The default key depends on mFriendMode, which is still false when the constructor calls this.
// Switching the mode later does not change the keys already set; a friend list gets its own
// defaults from another reset or from loadData.
void MenuCharaSortData::resetCustomSettings() {
    setType(getDefaultType());
    setPriorityFlag(false);
    // This also gives the vector its three entries, which getCustomData, getData, loadData and
    // saveData index without growing it.
    mCustomData = {Priority(getDefaultType(), Order::Ascending),
                   Priority(Type::None, Order::Ascending), Priority(Type::None, Order::Ascending)};
}

void MenuCharaSortData::checkCustomSettings() {
    if (!mFriendMode)
        return;
    // Duplicates are not merged: if another priority is already Entry, the record holds it twice
    // afterwards.
    for (Priority& priority : mCustomData) {
        if (priority.getType() == Type::Obtained)
            priority.setType(Type::Entry);
    }
}

void MenuCharaSortData::resetFilterSettings() {
    mElementFilter.fill(true);
    mTribeFilter.fill(true);
}

std::string MenuCharaSortData::suffix() const {
    return mFriendMode ? "_friend" : "_chara";
}

void MenuCharaSortData::loadData() {
    const UserData& settings = UserData::getInstance();
    const std::string end = suffix();
    const int defaultType = static_cast<int>(getDefaultType());

    // A stored value that names no key (or Custom as a priority) would pick no label and no key:
    // it reads as the list default, or as None for priorities 2 and 3.
    const auto storedType = static_cast<Type>(settings.getInt("sort_type" + end, defaultType));
    setType(isKnownType(storedType) ? storedType : getDefaultType());
    setPriorityFlag(settings.getBool("priority_flag" + end, false));
    for (int i = 0; i < kPriorityCount; ++i) {
        const Type fallback = i == 0 ? getDefaultType() : Type::None;
        const auto type = static_cast<Type>(
            settings.getInt(priorityKey(i, "type") + end, static_cast<int>(fallback)));
        mCustomData[i].setType(isKnownType(type) && type != Type::Custom ? type : fallback);
    }
    // The flags hold true for Descending, whatever their name says.
    for (int i = 0; i < kPriorityCount; ++i) {
        const bool descending = settings.getBool(priorityKey(i, "is_ascending") + end, false);
        mCustomData[i].setOrder(descending ? Order::Descending : Order::Ascending);
    }
    const int filters = settings.getInt("filter_flag" + end, kAllFilters);
    // Element e is read from bit e - 1 and tribe t from bit 4 + t. A stored 0x21 therefore
    // switches on element 1 (bit 0) and tribe 1 (bit 5) and switches the rest off.
    for (int e = 1; e <= kElementCount; ++e)
        mElementFilter[e - 1] = (filters >> (e - 1)) & 1;
    for (int t = 1; t <= kTribeCount; ++t)
        mTribeFilter[t - 1] = (filters >> (4 + t)) & 1;

    // The replacements come after the stored values have been read, since they rewrite them. In
    // picture-book mode just the active key is replaced, and a custom priority of Obtained stays.
    // With both modes on the friend rule wins, because it leaves no Obtained for the second test.
    checkCustomSettings();
    if (mFriendMode && getType() == Type::Obtained)
        setType(Type::Entry);
    if (mPictureBookMode && getType() == Type::Obtained)
        setType(Type::CharaOrder);
}

void MenuCharaSortData::saveData() {
    UserData& settings = UserData::getInstance();
    const std::string end = suffix();
    settings.setInt("sort_type" + end, static_cast<int>(getType()));
    settings.setBool("priority_flag" + end, getPriorityFlag());
    for (int i = 0; i < kPriorityCount; ++i)
        settings.setInt(priorityKey(i, "type") + end, static_cast<int>(mCustomData[i].getType()));
    for (int i = 0; i < kPriorityCount; ++i)
        settings.setBool(priorityKey(i, "is_ascending") + end,
                         mCustomData[i].getOrder() != Order::Ascending);
    // Packs the filters in the layout loadData unpacks: elements 1 and 3 with tribe 2 give 1 + 4 +
    // 64 = 69.
    int filters = 0;
    for (int e = 1; e <= kElementCount; ++e)
        filters |= mElementFilter[e - 1] ? 1 << (e - 1) : 0;
    for (int t = 1; t <= kTribeCount; ++t)
        filters |= mTribeFilter[t - 1] ? 1 << (4 + t) : 0;
    settings.setInt("filter_flag" + end, filters);

    // Obtained is written as it is; the friend lists know it as Entry from here on.
    if (mFriendMode && getType() == Type::Obtained)
        setType(Type::Entry);
    settings.saveLocalData();
}
