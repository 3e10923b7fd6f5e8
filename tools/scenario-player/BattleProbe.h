#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

class BattleChara;
class BattleScene;
class Panel;

// The battle's part of the screen probe: what the battle's screen shows of its state, and routes
// traced over its grid (cells 0 to 8, row by row) as a finger traces them, each step taken only
// where the battle itself takes it now. Main thread only, between frames.
namespace screen_probe {

// The battle running as the scene's layer; null when none runs.
BattleScene* runningBattle();
bool battleRuns();
// The character of a cell; null for an empty one, or one whose record the master data does not
// hold (no picture, no name).
BattleChara* characterAt(Panel& panel, int cell);
// Where a finger touches a character of the grid: on its body, away from the element icon at
// the top.
engine::Vec2 tracePointOf(const BattleChara* chara);

// What the battle's screen shows of its state, a line each: the wave (or that the last one is
// cleared), turn and party HP; each enemy's HP and the turns until it attacks; each character's
// cell (the leader and a friend's or a guest's helper marked) and the cells a route may step to
// from it now; whether the battle takes a route now. Empty when no battle runs.
std::vector<std::string> battleState();
// Whether the battle waits for the player's route (no window, no attack under way).
bool battleWaitsForRoute();
// Whether the battle plays on by itself: a route's attack, the enemies' turn, a wave coming in,
// the end of the battle on its way, with no window waiting for the player.
bool battlePlaysOn();
// Traces a route as a finger does: down on the first cell's character, over the others, lifting
// on the last; one cell is a tap on it. Nothing is touched when no battle runs, a cell holds no
// character, or a route of two cells or more does not start where the battle starts one or its
// first step follows no cursor. Before each later step the battle says whether it takes it now
// (the cursors the route used are gone, those it gave back on the way count); one it refuses
// ends the route on the cell before, which the battle then takes. True when the battle took
// every cell; otherwise false, with why ("cell 0 has no cursor to 3 (its cursors: to 1)").
bool traceRoute(const std::vector<int>& cells, std::string* why = nullptr);
// The longest route the battle takes now by the cursors as they stand: from the leader or a
// friend's helper, each step one the battle allows, to a cell not yet on the route; empty when
// no battle runs.
std::vector<int> longestCursorRoute();
// Traces the longest route as a fight's turn: longestCursorRoute, and on from its last cell as
// far as the cursors the battle gave back on the way lead to cells not yet on it. The cells the
// battle took; empty, with nothing touched, when no route of two cells or more starts.
std::vector<int> traceLongestRoute();

}  // namespace screen_probe
