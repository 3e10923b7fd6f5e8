#pragma once

#include "data/GachaData.h"
#include "engine/Vector.h"
#include "framework/Singleton.h"
#include "json/Json.h"

#include <cstdint>
#include <map>

// The client's copy of the gachas on offer, one list per category, each sorted by show value
// (highest first). Every "gacha_info" block is merged into it by category and ID and the whole
// is stored enciphered under "gacha_info"; finished offers are dropped by the removal pass that
// follows every response. Main thread only.
class GachaInfo : public vlt::Singleton<GachaInfo> {
public:
    void initData();
    // Rebuilds the offers from the stored form, sorts and stores them again.
    void loadData();
    void saveData();
    // Merges response["result"]["gacha_info"]: elements already ended at the response's
    // "server_time" are skipped, the others update the offer of their ID in their own category
    // or are added; then sorts and saves. Offers the block does not name stay.
    void updateData(json11::Json response);
    // Appends the offer to its category's list, which retains it.
    void addData(GachaData* gacha);
    void sortList();
    // Removes the offers ended at the server time, used up (play limit 0) or deletable without a
    // draw left. Does not save.
    void checkFinishedAndRemove(int32_t serverTime);

    // The offer at the index of the category's list (the index must be below getCount); null
    // when the category has no list.
    GachaData* getData(GachaData::Category category, int index) const;
    bool hasData(GachaData::Category category) const;
    int getCount(GachaData::Category category) const;
    // Whether some offer of the category is in its period now.
    bool isExist(GachaData::Category category) const;

private:
    GachaData* findData(GachaData::Category category, int32_t gachaID) const;

    std::map<GachaData::Category, engine::Vector<GachaData*>> mLists;
};
