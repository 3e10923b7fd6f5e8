#pragma once

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "framework/Singleton.h"

#include <cstdint>
#include <unordered_map>

// A master list of plain-value records keyed by the integer of one column. Record names its file
// and key column (kFileName, kKeyColumn) and fills itself with load(row). A record keeps its
// address for the life of the list: reloads overwrite it in place, and a lookup of a missing key
// adds an empty record without moving the others. Main thread only.
template <typename Record>
class MasterRecordList : public vlt::Singleton<MasterRecordList<Record>> {
public:
    // Reads every row of at least two cells: the record of the row's key is filled from the row.
    // Record::load sets every value of the record, so nothing of an earlier row of that key
    // survives, and a text loaded before keeps its buffer. Entries of keys the file lacks stay as
    // they were.
    void load() {
        const MasterTsvReader reader = MasterTsvReader::open(Record::kFileName);
        const MasterTsvColumn key = reader.getColumn(Record::kKeyColumn);
        for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells))
            mRecords[row.getInt(key)].load(row);
    }

    // The record of the key; an empty one, kept from then on, when the file had none. Never null.
    const Record* getData(int32_t key) { return &mRecords[key]; }

private:
    // Nodes of an unordered_map keep their addresses when it grows.
    std::unordered_map<int32_t, Record> mRecords;
};
