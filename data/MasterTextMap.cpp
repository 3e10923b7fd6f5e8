/*
 * Fills the table from one file, looking both columns up by name in each row; a key cell without
 * digits lands under 0.
 */
#include "data/MasterTextMap.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void MasterTextMap::load(const std::string& fileName, const std::string& keyColumn,
                         const std::string& textColumn) {
    const MasterTsvReader reader = MasterTsvReader::open(fileName);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells))
        mTexts[row.getInt(keyColumn)] = row.getString(textColumn);
}
