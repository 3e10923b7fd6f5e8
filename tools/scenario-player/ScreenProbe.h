#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

class WindowBase;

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
// The window on top of the screen: the window queue's, or one a screen puts on the scene by
// itself (the menu's retry window), whichever is drawn higher; null when none shows.
WindowBase* shownWindow();
// The shown window's name (its node name, else its class) and texts (labels and button
// labels), or empty.
std::string windowName();
std::vector<std::string> windowTexts();

// The text a label or multi-line label shows; "" for any other node.
std::string textOf(const engine::Node* node);
// Whether the texts of hidden nodes are read too: a player sees only the shown ones.
enum class HiddenTexts { Skipped, Included };
// Every text under node (itself included), in drawing order of the tree, the text of an edit
// box among them: the shown ones, or with Included those of hidden labels too.
std::vector<std::string> textsUnder(const engine::Node* node,
                                    HiddenTexts hidden = HiddenTexts::Skipped);

// Every text the running scene shows.
std::vector<std::string> screenTexts();

// What the person means to tap, for a step: the first control or cell of tappables() named so
// (its own name, else its class), else a named node holding a control, else the first showing
// text; null when none. The shown window is searched first, so that its buttons win over the
// screen behind it.
engine::Node* findTappable(const std::string& nameOrText);
// Why findTappable found nothing: "nothing shows it", or that what is named so takes no touches.
std::string whyNothingToTap(const std::string& nameOrText);
// The shown window's own control named or labelled label; null when none or no window shows.
engine::Node* findInShownWindow(const std::string& label);
// What could be tapped now, for a person choosing: the controls that take touches, the cells
// of lists and the character icons that screens hit-test, each once, in drawing order of the
// tree.
struct Tappable {
    engine::Node* node = nullptr;
    // The node's name, else its class.
    std::string name;
    // What it shows, its texts joined by blanks; "" when none.
    std::string text;
    // Where a tap on it lands, in world coordinates: the middle of its part on the screen.
    engine::Vec2 position;
    // A cell of a list outside the list's window: a tap scrolls it into view first.
    bool outsideItsList = false;
    // Wholly off the screen: no finger reaches it.
    bool outsideTheScreen = false;
};
std::vector<Tappable> tappables();
// Whether the screen is still coming: a request to the server has no answer yet, or the scene
// changes its sub-screen or menu screen.
bool isSettling();
// Whether an effect plays to its end, which may lead on (the doors that open before a quest's
// request); endless ones do not count.
bool playsEffect();
// The API name of the request the game has sent and has had no answer to yet; "" when none.
std::string requestInFlight();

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
// with every ancestor, and its centre must lie on the screen; the widget that takes the touch (the
// node or one under it) must be enabled and touchable, and find the touch lock free when it is
// under the lock; and the touch at the node's centre (of its content, or of its children's boxes
// when its content size is empty) must reach that widget, or, for a node that is no widget, be
// claimed by a screen's own listener or by a control beside or inside the node, rather than by a
// control drawn above. Otherwise the touch is cancelled, nothing is clicked and it returns false
// with why as a sentence ("it is hidden", "it lies outside the screen, at (x, y)", "its button is
// disabled", "the touch at (x, y) went to \"NAME\" drawn above it", "nothing took the touch at (x,
// y)").
bool tapNode(engine::Node* node, std::string& why);
// Whether a point (world coordinates) lies on the screen as the game lays it out: a finger
// reaches nothing beyond it.
bool isOnScreen(const engine::Vec2& point);
// Taps a point of the screen (world coordinates, y up); answers the name (else the class) of
// the node whose listener took the touch, "" when nothing did.
std::string tapPoint(const engine::Vec2& point);
// When node lies in a scroll view and its centre outside the view's window, scrolls the view
// (at once, as far as its ends allow) to bring the centre to the window's middle; true when it
// moved the view.
bool scrollIntoView(const engine::Node* node);
// Taps the first text field or edit box on screen (the shown window's first), types into its
// keyboard in place of what it held and presses return. False, with why, when none shows or its
// keyboard did not open.
bool typeText(const std::string& text, std::string& why);

}  // namespace screen_probe
