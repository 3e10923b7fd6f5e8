/*
 * Answers the team check's questions from a master table, the player's data and plain arithmetic,
 * keeping no state of its own. The drop lookup passes each item ID through the kind table and
 * collects the results in a set. The cleared test picks one of three progress records by category.
 * The ring methods move a page from one end of the deque to the other and place it one interval
 * beyond its new neighbour, so deque order stays left-to-right order.
 */
#include "menu/quest/TeamCheckRules.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "data/UserData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWeightedItems = 10;
constexpr int kFixedItems = 4;

bool contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The cell of column name + i; a column the header lacks reads 0.
int32_t cellOf(const MasterTsvRow& row, const char* name, int i) {
    const std::string column = name + std::to_string(i);
    return row.hasColumn(column) ? row.getInt(column) : 0;
}

}  // namespace

int32_t TeamCheckRules::itemKind(int32_t itemID) {
    if (itemID == 1 || itemID == 2)
        return 0;
    if (itemID >= 3 && itemID <= 8)
        return 1;
    if (itemID == 9 || itemID == 10)
        return 2;
    if (itemID == 11 || itemID == 12)
        return 3;
    if (itemID == 13 || itemID == 14)
        return 4;
    return -1;
}

std::set<int32_t> TeamCheckRules::dropKinds(int32_t stageID) {
    std::set<int32_t> kinds;
    const auto mark = [&kinds](int32_t itemID) {
        const int32_t kind = itemKind(itemID);
        // An ID of no kind gives -1 and must not enter the set as a kind.
        if (kind >= 0)
            kinds.insert(kind);
    };
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStageItem);
    for (const MasterTsvRow& row : reader.getRows(2)) {
        // The loop goes on after a match, so the kinds of several rows of one stage merge.
        if (row.getInt("stageID") != stageID)
            continue;
        for (int i = 1; i <= kWeightedItems; ++i) {
            const int32_t itemID = cellOf(row, "id", i);
            if (itemID != 0 && cellOf(row, "weight", i) > 0)
                mark(itemID);
        }
        for (int i = 1; i <= kFixedItems; ++i) {
            const int32_t itemID = cellOf(row, "item", i);
            if (itemID != 0)
                mark(itemID);
        }
    }
    return kinds;
}

bool TeamCheckRules::isStageCleared(int32_t category, int32_t stageID, int32_t stageAreaID,
                                    const int32_t* episodeAreaID) {
    UserData& user = UserData::getInstance();
    switch (category) {
        case 1:
            return stageID <= user.getClearedStage();
        case 2: {
            if (episodeAreaID == nullptr)
                return false;
            auto info = user.mEpisodeMap.find(*episodeAreaID);
            return info != user.mEpisodeMap.end() && contains(info->second.clear_stage, stageID);
        }
        case 3: {
            // Held in a local so that the iterator found in it stays valid until the return.
            const std::map<int32_t, UserData::EventStage> stages = user.getEventStageData();
            auto stage = stages.find(stageAreaID);
            return stage != stages.end() && contains(stage->second.clear_stage, stageID);
        }
        default:
            return false;
    }
}

int32_t TeamCheckRules::pageInterval(float visibleWidth) {
    // Half of visibleWidth + 632, cut to a whole number: 721 gives 676.5, hence 676.
    return static_cast<int32_t>(std::trunc(visibleWidth - (visibleWidth - 632.0f) / 2.0f));
}

void TeamCheckRules::arrangeRing(std::deque<Page>& ring, int32_t index, int32_t interval) {
    const int32_t count = static_cast<int32_t>(ring.size());
    if (count < 2)
        return;
    // A middle page already has a neighbour on both sides. With pages at 300, 976 and 1652 and
    // interval 676, index 0 moves the last one to -376.
    if (index == 0) {
        rotateToPrevious(ring, interval);
    } else if (index == count - 1) {
        rotateToNext(ring, interval);
    }
}

void TeamCheckRules::rotateToNext(std::deque<Page>& ring, int32_t interval) {
    if (ring.size() < 2)
        return;
    // Copied first, because the pop destroys the element.
    Page first = ring.front();
    first.x = ring.back().x + static_cast<float>(interval);
    ring.pop_front();
    ring.push_back(first);
}

void TeamCheckRules::rotateToPrevious(std::deque<Page>& ring, int32_t interval) {
    if (ring.size() < 2)
        return;
    Page last = ring.back();
    last.x = ring.front().x - static_cast<float>(interval);
    ring.pop_back();
    ring.push_front(last);
}
