/*
 * Computes positions for the team editor: page spacing, dots with their touch zones, and the cell
 * under a dropped icon.
 */
#include "menu/team/MenuTeamEditLayout.h"

#include "data/CellPosition.h"
#include "menu/chara_view/MenuCharaPanel.h"

namespace {

constexpr float kDropDistanceSquared = 3600;
constexpr float kZoneY = -16;
constexpr float kZoneHeight = 96;

}  // namespace

int MenuTeamEditLayout::interval(float visibleWidth) {
    // Half of the width beyond 632 is taken off: 720 gives 720 - 44 = 676.
    return static_cast<int>(visibleWidth - (visibleWidth - 632) / 2);
}

float MenuTeamEditLayout::dotX(int team, int teamCount) {
    // Centres the row on 360: five teams get 296, 328, 360, 392 and 424.
    return 360.0f + 32.0f * static_cast<float>(team) - 16.0f * static_cast<float>(teamCount - 1);
}

engine::Rect MenuTeamEditLayout::dotZone(int team, int teamCount) {
    // The end zones are 16 wider on the outside; with five teams they cover 264 to 312 and 408 to
    // 456.
    if (team == 0)
        return engine::Rect(264, kZoneY, 48, kZoneHeight);
    const float width = team == teamCount - 1 ? 48 : 32;
    return engine::Rect(280.0f + 32.0f * static_cast<float>(team), kZoneY, width, kZoneHeight);
}

int MenuTeamEditLayout::dropTarget(const engine::Vec2& pointInPanel) {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const engine::Vec2 centre = restPosition(x, y);
            const float dx = pointInPanel.x - centre.x;
            const float dy = pointInPanel.y - centre.y;
            // Within 60 units of the centre; exactly 60 is a miss.
            if (dx * dx + dy * dy < kDropDistanceSquared)
                return CellPosition::getIndex(x, y);
        }
    }
    return -1;
}

engine::Vec2 MenuTeamEditLayout::restPosition(int x, int y) {
    return MenuCharaPanel::cellCentre(x, y);
}
