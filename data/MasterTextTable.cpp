#include "data/MasterTextTable.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <cassert>

MasterTextTable::MasterTextTable(std::vector<std::string> textColumns)
    : mColumns(std::move(textColumns)), mTexts(mColumns.size()) {}

void MasterTextTable::load(const std::string& fileName, const std::string& keyColumn) {
    const MasterTsvReader reader = MasterTsvReader::open(fileName);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        const int32_t key = row.getInt(keyColumn);
        for (size_t column = 0; column < mColumns.size(); ++column)
            mTexts[column][key] = row.getString(mColumns[column]);
    }
}

std::string MasterTextTable::getText(size_t column, int32_t key) {
    assert(column < mTexts.size());
    return mTexts[column][key];
}
