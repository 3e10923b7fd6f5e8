/*
 * Holds an episode's numbers and flag from its "episode.tsv" line, and fetches texts from the file
 * on demand.
 */
#include "data/EpisodeData.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

EpisodeData::~EpisodeData() = default;

bool EpisodeData::init(const MasterTsvRow& row) {
    mEpisodeID = row.getInt("episode_id");
    mAreaID = row.getInt("area_id");
    mImplementedFlag = row.getInt("implemented") != 0;
    mCondisionCategory = row.getInt("condision_category");
    mCondisionValue = row.getInt("condision_value");
    mPriority = row.getInt("priority");
    mImplementedID = row.getInt("implemented_id");
    return true;
}

// Depends on the ID that init stored. Each call opens the file and scans from the top, so reading
// several texts repeats the whole search.
std::string EpisodeData::getText(const std::string& columnName) const {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kEpisode);
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kEveryRow)) {
        if (row.getInt("episode_id") == mEpisodeID)
            return row.getString(columnName);
    }
    return "";
}
