#pragma once

#include "engine/Types.h"

// Where the team editor puts its pages, page dots and dot zones, and which panel cell a drop
// lands on. Coordinates in points of the 720-point design, in the parent spaces the editor uses.
class MenuTeamEditLayout {
public:
    // The distance between two pages: the integer part of W − (W − 632) / 2.
    static int interval(float visibleWidth);
    // The x of the dot of team k among n teams: centred on 360.
    static float dotX(int team, int teamCount);
    // The touch zone of team l's dot, bottom-left corner and size. The zones are laid out from
    // x 280 whatever the count is (the first starts at 264, 48 wide; the last is 48 wide; the
    // others 32), so they lie under their dots only with five teams.
    static engine::Rect dotZone(int team, int teamCount);
    // The first cell, column by column (x 0 to 2, rows y 0 to 2 in each), whose icon centre lies
    // nearer than 60 points to point (in the panel's space); −1 when none does.
    static int dropTarget(const engine::Vec2& pointInPanel);
    // The centre of the icon of cell (x, y) in the panel at rest.
    static engine::Vec2 restPosition(int x, int y);
};
