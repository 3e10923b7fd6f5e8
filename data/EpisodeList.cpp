/*
 * Rebuilds the episode list from "episode.tsv" and searches it by area.
 */
#include "data/EpisodeList.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

void EpisodeList::load() {
    // Rows are appended below, so a second load would otherwise duplicate every episode.
    mEpisodes.clear();
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kEpisode);
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kEveryRow))
        mEpisodes.pushBack(EpisodeData::create(row));
}

// The first match in file order wins.
EpisodeData* EpisodeList::getDataFromAreaID(int32_t areaID) const {
    for (EpisodeData* episode : mEpisodes) {
        if (episode->getAreaID() == areaID)
            return episode;
    }
    return nullptr;
}
