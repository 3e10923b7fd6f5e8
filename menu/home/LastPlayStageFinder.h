#pragma once

#include <cstdint>
#include <functional>

// The stages the last-play window names: the stage started last, the one shown as next, and
// the areas of both. Area IDs run 1, 2, ... without gaps and stage IDs run on across the areas
// in area order; an area exists while it has stages.
class LastPlayStageFinder {
public:
    // The number of stages of an area (0 for an area without stages).
    using StageCount = std::function<int32_t(int32_t areaID)>;

    struct Stages {
        int32_t last = 0;
        int32_t cleared = 0;
        int32_t next = 0;
        // 0 when "area_stage.tsv" has no row for the stage.
        int32_t areaOfLast = 0;
        int32_t areaOfNext = 0;
    };

    // last + 1, unless last lies in the last area: there it is last itself when last is the
    // final stage or is not cleared yet.
    static int32_t findNext(int32_t last, int32_t cleared, const StageCount& stageCount);
    // All of it from "area_stage.tsv".
    static Stages find(int32_t last, int32_t cleared);
};
