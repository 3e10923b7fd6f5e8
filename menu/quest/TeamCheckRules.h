#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

// The rules of the team check that need no scene: the item kinds a stage can drop, whether the
// stage counts as cleared, and the arithmetic of the ring of team pages.
class TeamCheckRules {
public:
    // The kind (0 to 4) of an item ID; -1 for an ID of no kind.
    static int32_t itemKind(int32_t itemID);
    // The kinds marked by the rows of "stage_item2.tsv" of the stage, ascending: "id1" to "id10"
    // with a weight above 0, "item1" to "item4" with no weight test.
    static std::set<int32_t> dropKinds(int32_t stageID);

    // Whether the stage counts as cleared, by the category of the area the player chose:
    // 1 the main story's progress, 2 the episode's clear list (keyed by the episode's area),
    // 3 the event stage record of the stage's own area; no episode or other categories: not.
    static bool isStageCleared(int32_t category, int32_t stageID, int32_t stageAreaID,
                               const int32_t* episodeAreaID);

    // The distance between two team pages for a visible width (676 at 720).
    static int32_t pageInterval(float visibleWidth);
    // The x of page j in the container.
    static float pageX(int32_t interval, int32_t page) {
        return static_cast<float>(interval * page + 300);
    }

    // The ring of pages, left to right, as page numbers with their x positions.
    struct Page {
        int32_t number;
        float x;
    };
    // The first view of index of count pages: at index 0 the last page moves before the first,
    // at the last index the first after the last. A single page stays where it is.
    static void arrangeRing(std::deque<Page>& ring, int32_t index, int32_t interval);
    // One step to the next team: the leftmost page goes to the right end.
    static void rotateToNext(std::deque<Page>& ring, int32_t interval);
    // One step to the previous team: the rightmost page goes to the left end.
    static void rotateToPrevious(std::deque<Page>& ring, int32_t interval);
};
