/*
 * Keeps the texts of all keys in one flat vector, a block of one text per column for each key;
 * load() and getText() both find a block through firstTextOf().
 */
#include "data/MasterTextTable.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <cassert>

MasterTextTable::MasterTextTable(std::vector<std::string> textColumns)
    : mColumns(std::move(textColumns)) {}

size_t MasterTextTable::firstTextOf(int32_t key) {
    // The old size is the new key's start, so it is taken before the resize: with two columns and
    // three keys held, a fourth starts at 6 and mTexts grows to 8.
    const auto [entry, added] = mFirstTexts.try_emplace(key, mTexts.size());
    if (added)
        mTexts.resize(mTexts.size() + mColumns.size());
    return entry->second;
}

void MasterTextTable::load(const std::string& fileName, const std::string& keyColumn) {
    const MasterTsvReader reader = MasterTsvReader::open(fileName);
    const MasterTsvColumn key = reader.getColumn(keyColumn);
    std::vector<MasterTsvColumn> columns;
    columns.reserve(mColumns.size());
    for (const std::string& name : mColumns)
        columns.push_back(reader.getColumn(name));
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        // An index, unlike a reference, outlives the resize a later key causes.
        const size_t first = firstTextOf(row.getInt(key));
        // Assigned in place: a text of a key loaded before keeps its buffer.
        for (size_t column = 0; column < columns.size(); ++column)
            mTexts[first + column].assign(row.getText(columns[column]));
    }
}

std::string MasterTextTable::getText(size_t column, int32_t key) {
    assert(column < mColumns.size());
    return mTexts[firstTextOf(key) + column];
}
