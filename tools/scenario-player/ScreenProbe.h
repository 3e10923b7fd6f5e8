#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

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
// Whether the texts of hidden nodes are read too: a player sees only the shown ones.
enum class HiddenTexts { Skipped, Included };
// Every text under node (itself included), in drawing order of the tree: the shown ones, or
// with Included those of hidden labels too.
std::vector<std::string> textsUnder(const engine::Node* node,
                                    HiddenTexts hidden = HiddenTexts::Skipped);

// Every text the running scene shows.
std::vector<std::string> screenTexts();

// The first running, visible node named name, else the first showing text; null when none.
// The shown window is searched first, so that its buttons win over the screen behind it.
engine::Node* findTappable(const std::string& nameOrText);
// The names and texts of what could be tapped now, for a person choosing.
std::vector<std::string> tappableNames();

// The first node of type T under root (root itself included), depth first in children order;
// null when none or root is null.
template <class T>
T* findOfType(engine::Node* root) {
    if (root == nullptr)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(root))
        return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* inner = findOfType<T>(child))
            return inner;
    }
    return nullptr;
}

// Why a player could not tap node now, said of the node ("is hidden", "is inside hidden
// \"panel\"", "is not in the running scene"); "" when they could.
std::string whyNotTappable(const engine::Node* node);
// Taps node as a player would, and only when a player could: it must be running and visible
// with every ancestor; the widget that takes the touch (the node or one under it) must be
// enabled and touchable, and find the touch lock free when it is under the lock; and the touch
// at the node's centre (of its content, or of its children's boxes when its content size is
// empty) must reach that widget rather than anything drawn above. Otherwise nothing is clicked
// and it returns false with why as a sentence ("it is hidden", "its button is disabled", "the
// touch at (x, y) went to something drawn above it").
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
