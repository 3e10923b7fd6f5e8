#pragma once

#include "data/EpisodeData.h"
#include "engine/Vector.h"
#include "framework/Singleton.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

// Every episode of "episode.tsv" in file order, one per line after the header, short and blank
// lines included. A load empties the list first. Main thread only.
class EpisodeList : public vlt::Singleton<EpisodeList> {
public:
    void load();
    // position must be below getDataQuantity().
    EpisodeData* getData(int32_t position) const {
        assert(position >= 0 && position < getDataQuantity());
        return mEpisodes.at(static_cast<size_t>(position));
    }
    // The first episode in list order of that area, or null.
    EpisodeData* getDataFromAreaID(int32_t areaID) const;
    // A copy that holds its own reference on every record, so they outlive a reload.
    engine::Vector<EpisodeData*> getDataList() const { return mEpisodes; }
    int32_t getDataQuantity() const { return static_cast<int32_t>(mEpisodes.size()); }

private:
    engine::Vector<EpisodeData*> mEpisodes;
};
