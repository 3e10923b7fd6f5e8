/*
 * Keeps the offers in one list per category and moves them between server responses and the store.
 * loadData and updateData both sort before they save, so offers are stored in display order within
 * each category. checkFinishedAndRemove changes only the lists, so a removed offer stays in the
 * store until the next saveData.
 */
#include "data/GachaInfo.h"

#include "data/SortRefList.h"
#include "data/StoredJson.h"
#include "framework/TimeUtils.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr const char* kGachaKey = "gacha_info";

bool isFinished(const GachaData* gacha, int32_t serverTime) {
    if (vlt::TimeUtils::isEnded(gacha->getEndDateTime(), serverTime))
        return true;
    if (gacha->getPlayLimit() == 0)
        return true;
    // A deletable offer stays while it has a draw left: a limit count of 1 keeps it, 0 removes it.
    return gacha->getIsDelete() && gacha->getLimitCnt() < 1;
}

}  // namespace

void GachaInfo::initData() {
    mLists.clear();
}

void GachaInfo::loadData() {
    // addData does not look for an existing ID, so loading onto filled lists would double their
    // offers.
    initData();
    const json11::Json stored = StoredJson::load(kGachaKey);
    for (const json11::Json& element : stored["data"].array_items())
        addData(GachaData::create(element, element["last_modify"].int_value()));
    sortList();
    saveData();
}

void GachaInfo::saveData() {
    json11::Json::array data;
    for (const auto& [category, list] : mLists) {
        for (const GachaData* gacha : list)
            data.push_back(gacha->getJsonData());
    }
    StoredJson::save(kGachaKey, json11::Json::object{{"data", data}});
}

void GachaInfo::updateData(json11::Json response) {
    const int32_t serverTime = response["server_time"].int_value();
    for (const json11::Json& element : response["result"]["gacha_info"].array_items()) {
        // Skipped before the lookup, so a copy already held is neither updated nor removed here;
        // removal is left to checkFinishedAndRemove.
        if (vlt::TimeUtils::isEnded(element["end_date_time"].string_value(), serverTime))
            continue;
        const auto category = static_cast<GachaData::Category>(element["category"].int_value());
        // Offers are added at once, so a repeated ID later in the same block and category updates
        // the one just added.
        if (GachaData* gacha = findData(category, element["id"].int_value()))
            gacha->upadateData(element, serverTime);
        else
            addData(GachaData::create(element, serverTime));
    }
    sortList();
    saveData();
}

// gacha must not be null, as its category picks the list. The first offer of a category creates
// that list.
void GachaInfo::addData(GachaData* gacha) {
    mLists[gacha->getCategory()].pushBack(gacha);
}

void GachaInfo::sortList() {
    for (auto& [category, list] : mLists)
        sortRefList(list, GachaData::LessHeight);
}

// A list that loses its last offer stays in the map, empty. getCount then gives 0, but getData
// asserts on its index instead of returning null, so callers should check the count first.
void GachaInfo::checkFinishedAndRemove(int32_t serverTime) {
    for (auto& [category, list] : mLists) {
        for (auto it = list.begin(); it != list.end();) {
            if (isFinished(*it, serverTime))
                it = list.erase(it);
            else
                ++it;
        }
    }
}

GachaData* GachaInfo::getData(GachaData::Category category, int index) const {
    const auto found = mLists.find(category);
    if (found == mLists.end())
        return nullptr;
    assert(index >= 0 && index < getCount(category));
    return found->second.at(static_cast<size_t>(index));
}

bool GachaInfo::hasData(GachaData::Category category) const {
    return getCount(category) > 0;
}

int GachaInfo::getCount(GachaData::Category category) const {
    const auto found = mLists.find(category);
    return found == mLists.end() ? 0 : static_cast<int>(found->second.size());
}

// Unlike isFinished, this passes no server time; inSession gets only the two dates and finds the
// current time itself.
bool GachaInfo::isExist(GachaData::Category category) const {
    const auto found = mLists.find(category);
    if (found == mLists.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(), [](const GachaData* gacha) {
        return vlt::TimeUtils::inSession(gacha->getStartDateTime(), gacha->getEndDateTime());
    });
}

// Searches one category only, so the same ID can be held in two categories as separate offers.
GachaData* GachaInfo::findData(GachaData::Category category, int32_t gachaID) const {
    const auto found = mLists.find(category);
    if (found == mLists.end())
        return nullptr;
    for (GachaData* gacha : found->second) {
        if (gacha->getID() == gachaID)
            return gacha;
    }
    return nullptr;
}
