#pragma once

#include <cstdint>
#include <vector>

// What one icon of a character list shows for its record: greyed or dimmed, the marker labels,
// the new badge and the selection-order badge. The list's team-cost state goes through it,
// since the pick of team editing takes the edited cell's cost off once per generation.
class MenuCharaCellMarkers {
public:
    enum class Marker {
        OverCost,
        LevelMax,
        NowUsing,
        NowSelect,
        Lock,
    };

    // The facts of the entry and its record that the markers depend on.
    struct Facts {
        int32_t mode = 0;
        bool inUse = false;
        int32_t selectOrder = 0;
        // The entry is the player's record the scene has selected.
        bool selectedRecord = false;
        // The selected team's cell at the scene's selected position is not empty.
        bool selectedCellFilled = false;
        int32_t cost = 0;
        int32_t lv = 0;
        int32_t maxLv = 0;
        int32_t stockSkillLv = 0;
        int32_t stockSkillMaxLv = 0;
        bool isNew = false;
        bool locked = false;
        // Characters in the scene's multiple selection.
        int32_t selectedCount = 0;
    };

    // The list's team cost (the edited team's sum), once the edited cell's cost is taken off.
    struct TeamCost {
        int32_t teamCost = 0;
        int32_t maxCost = 0;
        bool adjusted = false;
        // The edited cell is a leader or member cell, and the cost of its record.
        bool editedCellHoldsMember = false;
        int32_t editedCellCost = 0;
    };

    static constexpr int32_t kPlain = 255;
    static constexpr int32_t kGrey = 127;
    static constexpr int32_t kDimmed = 165;

    // The icon's colour (each channel), kPlain when untouched.
    int32_t shade = kPlain;
    bool marked = false;
    std::vector<Marker> markers;
    bool newBadge = false;
    // The selection-order badge's number, 0 for none.
    int32_t orderBadge = 0;

    // The markers of one icon, in the list's fixed order of rules.
    static MenuCharaCellMarkers decide(const Facts& facts, TeamCost& teamCost);

private:
    void greyAndMark(Marker marker);
};
