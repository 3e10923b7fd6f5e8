#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}

// Reads and taps the running game as a player meets it: what scene, sub-screen, menu screen and
// window are up, what texts and tappable things show, and taps through the engine's touch input.
// Main thread only, between frames.
namespace screen_probe {

// "TitleScene", "TitleScene / TitleScene_Title", "MenuScene / MenuState_Home", each followed by
// " | window NAME: TEXT, TEXT" while a window shows; "" before any scene runs.
std::string describe();
// The class name of the running scene base ("" when none), its sub-screen and its menu screen.
std::string sceneName();
std::string subScreenName();
std::string menuScreenName();
// The shown window's name and texts (labels and button labels), or empty.
std::string windowName();
std::vector<std::string> windowTexts();

// The text a label or multi-line label shows; "" for any other node.
std::string textOf(const engine::Node* node);
// Every text shown under node (itself included), in drawing order of the tree.
std::vector<std::string> textsUnder(const engine::Node* node);

// Every text the running scene shows.
std::vector<std::string> screenTexts();

// The first running, visible node named name, else the first showing text; null when none.
// The shown window is searched first, so that its buttons win over the screen behind it.
engine::Node* findTappable(const std::string& nameOrText);
// The names and texts of what could be tapped now, for a person choosing.
std::vector<std::string> tappableNames();

// Why a player could not tap node now; "" when they could.
std::string whyNotTappable(const engine::Node* node);
// Taps node at the centre of what it shows. False, with a reason, when a player could not.
bool tapNode(engine::Node* node, std::string& why);
// Taps a point of the screen (world coordinates, y up).
void tapPoint(const engine::Vec2& point);
// Traces a route over the battle's grid: the finger goes down on the first cell's character,
// moves over the others and lifts on the last (cells 0 to 8, row by row). False when no battle
// runs or a cell holds no character.
bool traceRoute(const std::vector<int>& cells);
// The longest route the cursors of the battle's characters allow now: from the leader or the
// helper, each step the way a cursor of the cell before points, to a cell not yet on the route;
// empty when no battle runs.
std::vector<int> longestCursorRoute();
// Types into the first text field on screen and presses return. False when there is none.
bool typeText(const std::string& text);

}  // namespace screen_probe
