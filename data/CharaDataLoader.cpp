#include "data/CharaDataLoader.h"

#include "data/CharaData.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <algorithm>

void CharaDataLoader::load(const std::vector<int32_t>& charaIDs, const Callback& callback) {
    if (charaIDs.empty())
        return;
    // A sorted copy answers the membership test of each row in log time: a whole box of
    // thousands of IDs against a file of thousands of rows.
    std::vector<int32_t> wanted(charaIDs);
    std::sort(wanted.begin(), wanted.end());
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kCharaData);
    const MasterTsvColumn charaColumn = reader.getColumn("charaID");
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        const int32_t charaID = row.getInt(charaColumn);
        if (std::binary_search(wanted.begin(), wanted.end(), charaID))
            callback(charaID, row);
    }
}

bool CharaDataLoader::loadInto(int32_t charaID, CharaData* chara) {
    bool found = false;
    load({charaID}, [chara, &found](int32_t, const MasterTsvRow& row) {
        chara->load(row);
        found = true;
    });
    return found;
}
