/*
 * Turns the rows of the exchange master files into maps and records keyed by exchange ID or
 * category ID, and joins them with the player's live offers. The loaders keep nothing between
 * calls, so the caller passes the result of loadOfferTables on to numberOffers and rewardLevels.
 * Both ask hasRows before they look an offer up, because they read the maps with at(), which
 * throws on a missing key. loadOfferDetails scans two of the same files for a single offer and
 * adds the materials and the count, which the tables leave out.
 */
#include "data/ExchangeMasterTables.h"

#include "data/CharaData.h"
#include "data/ExchangeRules.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "engine/Log.h"

namespace {

// The size comes from kMaxMaterials. Raising that constant without adding names here would leave
// null pointers at the end, and loadOfferDetails would pass them to getInt.
const char* const kMaterialColumns[ExchangeMasterTables::kMaxMaterials] = {
    "material1", "material2", "material3", "material4", "material5",
    "material6", "material7", "material8", "material9", "material10"};

MasterTsvReader::Rows rowsOf(const MasterTsvReader& reader) {
    return reader.rows(MasterFiles::kMinimumCells);
}

// format needs two %d conversions: the map key fills the first and the value the second.
void logMap(const char* format, const std::map<int32_t, int32_t>& values) {
    for (const auto& [exchangeID, value] : values)
        engine::logDebug(format, exchangeID, value);
}

}  // namespace

// itemIDMap needs no test of its own: loadOfferTables fills it from the same payment row as
// typeMap, so an ID in one is in the other. rewardLevels relies on this when it calls
// itemIDMap.at().
bool ExchangeMasterTables::OfferTables::hasRows(int32_t exchangeID) const {
    return typeMap.count(exchangeID) != 0 && levelMap.count(exchangeID) != 0 &&
           categoryMap.count(exchangeID) != 0;
}

int ExchangeMasterTables::loadCategories(std::map<int32_t, std::string>& filePaths,
                                         std::vector<int32_t>& categoryIDs) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kExchangeCategory);
    for (const MasterTsvRow& row : rowsOf(reader)) {
        const int32_t id = row.getInt("id");
        filePaths[id] = row.getString("file_path");
        // Keeps the file order, which the map loses because it sorts by ID.
        categoryIDs.push_back(id);
    }
    int count = 0;
    // Walks the whole map, not just the rows read above, so paths the caller already held are
    // counted too.
    for (const auto& [id, path] : filePaths) {
        engine::logDebug("exchange_categoryの中身:%d %s", id, path.c_str());
        if (!path.empty())
            ++count;
    }
    return count;
}

ExchangeMasterTables::OfferTables ExchangeMasterTables::loadOfferTables() {
    OfferTables tables;
    {
        // Each block destroys its reader before the next file is opened, so only one reader is
        // alive at a time.
        const MasterTsvReader payment = MasterTsvReader::open(MasterFiles::kExchangePayment);
        for (const MasterTsvRow& row : rowsOf(payment)) {
            const int32_t id = row.getInt("exchange_id");
            tables.typeMap[id] = row.getInt("type");
            tables.itemIDMap[id] = row.getInt("item_id");
        }
    }
    {
        const MasterTsvReader acceptance = MasterTsvReader::open(MasterFiles::kExchangeAcceptance);
        for (const MasterTsvRow& row : rowsOf(acceptance))
            tables.levelMap[row.getInt("exchange_id")] = row.getInt("level");
    }
    {
        const MasterTsvReader exchange = MasterTsvReader::open(MasterFiles::kExchange);
        for (const MasterTsvRow& row : rowsOf(exchange))
            tables.categoryMap[row.getInt("exchange_id")] = row.getInt("category");
    }
    logMap("exID:%d typeID:%d", tables.typeMap);
    logMap("exID:%d changedCharaID:%d", tables.itemIDMap);
    logMap("exID:%d charaLv:%d", tables.levelMap);
    return tables;
}

ExchangeMasterTables::OfferDetails ExchangeMasterTables::loadOfferDetails(int32_t exchangeID) {
    OfferDetails details;
    {
        const MasterTsvReader payment = MasterTsvReader::open(MasterFiles::kExchangePayment);
        // The scan runs to the end of the file instead of stopping at a match, which is how the
        // last of several rows for the offer wins.
        for (const MasterTsvRow& row : rowsOf(payment)) {
            if (row.getInt("exchange_id") != exchangeID)
                continue;
            details.type = row.getInt("type");
            details.itemID = row.getInt("item_id");
            // A repeated row replaces the earlier one whole.
            details.materialList.clear();
            for (const char* column : kMaterialColumns) {
                const int32_t charaID = row.getInt(column);
                // Skipped cells leave no gap: columns holding 101, 0 and 103 give a list of 101
                // and 103, so an index in the list need not match the column number.
                if (charaID > 0)
                    details.materialList.push_back(charaID);
            }
        }
    }
    {
        const MasterTsvReader acceptance = MasterTsvReader::open(MasterFiles::kExchangeAcceptance);
        for (const MasterTsvRow& row : rowsOf(acceptance)) {
            if (row.getInt("exchange_id") != exchangeID)
                continue;
            // Read apart from the payment row: an offer with only a payment row keeps count and
            // level at 0.
            details.count = row.getInt("count");
            details.level = row.getInt("level");
        }
    }
    for (int32_t charaID : details.materialList)
        engine::logDebug("mMaterialList:%d", charaID);
    engine::logDebug("mCount:%d", details.count);
    engine::logDebug("mLevel:%d", details.level);
    return details;
}

bool ExchangeMasterTables::eraseEndedOffers(std::map<int32_t, UserData::ExchangeData>& offers,
                                            time_t now) {
    bool erased = false;
    for (auto entry = offers.begin(); entry != offers.end();) {
        // An end time equal to now already counts as ended: with now at 1000, an offer ending at
        // 1000 goes and one ending at 1001 stays.
        if (ExchangeRules::hasEndedForList(entry->second.end_time, now)) {
            // erase hands back the entry after the removed one. The removed iterator is invalid
            // from here on, so only the other branch may advance it.
            entry = offers.erase(entry);
            erased = true;
        } else {
            ++entry;
        }
    }
    return erased;
}

std::map<int, int32_t> ExchangeMasterTables::numberOffers(
    const std::map<int32_t, UserData::ExchangeData>& offers, const OfferTables& tables,
    int32_t category) {
    std::map<int, int32_t> positions;
    for (const auto& [exchangeID, offer] : offers) {
        if (!tables.hasRows(exchangeID)) {
            engine::log("ExchangeMasterTables: offer %d lacks master rows and is not listed",
                        exchangeID);
            continue;
        }
        // The size is taken before the new entry goes in, so positions have no gaps: of offers 5,
        // 8 and 9, with 8 in another category, 5 gets position 1 and 9 gets position 2.
        if (tables.categoryMap.at(exchangeID) == category)
            positions[static_cast<int>(positions.size()) + 1] = exchangeID;
    }
    return positions;
}

std::map<int32_t, int32_t> ExchangeMasterTables::rewardLevels(
    const std::map<int32_t, UserData::ExchangeData>& offers, const OfferTables& tables) {
    std::map<int32_t, int32_t> levels;
    for (const auto& [exchangeID, offer] : offers) {
        // Offers without rows are passed over without a log line here. If offers 3 and 7 both give
        // character 50, at levels 10 and 20, the later assignment leaves 20.
        if (tables.hasRows(exchangeID))
            levels[tables.itemIDMap.at(exchangeID)] = tables.levelMap.at(exchangeID);
    }
    return levels;
}

// The exp has to be set before updateLv runs, so that the level update works from the new value. A
// level of 0 or below is raised to 1 before getRequireExp is asked.
void ExchangeMasterTables::setRewardLevel(CharaData& record, int32_t level) {
    record.setExp(record.getRequireExp(level > 1 ? level : 1));
    record.updateLv();
}
