/*
 * Decides how one list icon looks by passing its facts through rules in a fixed order. Once a rule
 * sets marked, most later rules leave the icon alone, so moving a rule changes which label wins.
 * The new badge ignores marked.
 */
#include "menu/chara_view/MenuCharaCellMarkers.h"

#include "menu/chara_view/CharaScrollViewMode.h"

namespace {

// Whole mode values of the screens that mark in their own way.
constexpr int32_t kTeamEditPick = 0x14;
constexpr int32_t kMaterialSelection = 0x38;
constexpr int32_t kPowerUpBase = 0x402;
constexpr int32_t kEvolution = 0x802;
constexpr int32_t kBox = 0x1042;
// From this many chosen characters on, no other one can be chosen.
constexpr int32_t kMaxSelection = 10;

}  // namespace

void MenuCharaCellMarkers::greyAndMark(Marker marker) {
    shade = kGrey;
    marked = true;
    markers.push_back(marker);
}

MenuCharaCellMarkers MenuCharaCellMarkers::decide(const Facts& facts, TeamCost& teamCost) {
    MenuCharaCellMarkers result;
    const int32_t mode = facts.mode;

    if (mode == kTeamEditPick) {
        // adjusted makes the subtraction happen once, so the same TeamCost must be passed for
        // every icon of a list.
        if (teamCost.editedCellHoldsMember && !teamCost.adjusted) {
            teamCost.teamCost -= teamCost.editedCellCost;
            teamCost.adjusted = true;
        }
        // With a team sum of 50, an edited cell of 12 and a limit of 60, 38 remain: cost 22 fits,
        // 23 is greyed.
        if (teamCost.teamCost + facts.cost > teamCost.maxCost && !facts.inUse)
            result.greyAndMark(Marker::OverCost);
    }
    if (mode == kPowerUpBase && !result.marked) {
        if (facts.lv >= facts.maxLv) {
            // A full level with stock skill levels still to gain keeps its colour, but marked
            // holds back the later greying.
            if (facts.stockSkillLv < facts.stockSkillMaxLv) {
                result.marked = true;
            } else {
                result.shade = kGrey;
                result.marked = true;
                if (facts.stockSkillMaxLv != 0)
                    result.markers.push_back(Marker::LevelMax);
            }
        }
        if (facts.inUse) {
            result.marked = true;
            result.markers.push_back(Marker::NowUsing);
        }
    }
    if (mode == kEvolution && !result.marked) {
        // Dimming does not set marked, so a later rule can still turn it grey.
        if (facts.lv < facts.maxLv)
            result.shade = kDimmed;
        if (facts.inUse) {
            result.marked = true;
            result.markers.push_back(Marker::NowUsing);
        }
    }
    if (mode == kBox && facts.isNew)
        result.newBadge = true;
    if ((mode & (CharaScrollViewMode::MarkSelected | CharaScrollViewMode::PowerUpBase)) != 0 &&
        facts.selectedRecord && !result.marked &&
        (facts.selectedCellFilled || mode == kMaterialSelection))
        result.greyAndMark(Marker::NowSelect);
    if (facts.inUse && !result.marked && (mode & CharaScrollViewMode::BoxExtensionCell) == 0)
        result.greyAndMark(Marker::NowUsing);
    if (mode == kMaterialSelection && facts.locked && !result.marked)
        result.greyAndMark(Marker::Lock);
    if (facts.selectOrder != 0 && !result.marked) {
        result.shade = kGrey;
        result.orderBadge = facts.selectOrder;
    } else if ((mode & CharaScrollViewMode::MultipleSelect) != 0 &&
               facts.selectedCount >= kMaxSelection && !result.marked) {
        // At the limit the unchosen icons turn grey without a label or badge.
        result.shade = kGrey;
    }
    return result;
}
