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
// " | window NAME: TEXT, TEXT" while a window shows, on one line (oneLine); "" before any scene
// runs.
std::string describe();
// The class name of the running scene base ("" when none), its sub-screen and its menu screen.
std::string sceneName();
std::string subScreenName();
std::string menuScreenName();
// The window or panel on top of the screen (ScreenCovers::top): the window queue's, one a screen
// puts on the scene by itself (the menu's retry window), or a modal panel of the menu's own,
// whichever is drawn highest. Its name (its node's name, else its class) and the texts it
// shows (labels and button labels, none empty), or empty when none shows.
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

// Every text the running scene shows, none empty.
std::vector<std::string> screenTexts();

// What could be tapped now, for a person choosing: the controls that take touches (curtains
// are none), the cells of lists and the character icons that screens hit-test, each once, in
// drawing order of the tree, each with what covers it; then the battle's cells and, on a screen
// that goes on at a touch anywhere off its controls (the title, the quest's result screens, the
// power-up's and evolution's results) while no window or panel covers it, that touch.
struct Tappable {
    // A control or cell of the screen, a character of the battle's grid (a tap is a route of
    // that one cell), or the screen's own touch anywhere.
    enum class Kind { Control, BattleCell, Anywhere };
    Kind kind = Kind::Control;
    // The control or cell; the character's sprite; the scene base that takes the touch.
    engine::Node* node = nullptr;
    // A name no other entry of the screen has, which tap takes: the node's own name (a colour
    // button's touch area goes by the button's), else, where it has none or only one its class
    // gives every node of it ("ColorButton", "WindowButtonBase/button"), its character's name or
    // its one label, else its class; a name several would share is numbered in screen order
    // ("MyButton2#2"), among the entries a touch reaches and apart from them among the covered
    // ones. A battle's cells are "cell 0" to "cell 8", a touch anywhere "anywhere".
    std::string name;
    // What it shows, on one line: its character's name, then its texts, joined by blanks; ""
    // when none.
    std::string text;
    // Where a tap on it lands, in world coordinates: the middle of its part on the screen.
    engine::Vec2 position;
    // A cell of a list outside the list's window: a tap scrolls it into view first.
    bool outsideItsList = false;
    // Wholly off the screen: no finger reaches it.
    bool outsideTheScreen = false;
    // Greyed by the screen: a tap does nothing, or only sounds a refusal.
    bool disabled = false;
    // The cell of the battle's grid (0 to 8) of a BattleCell; -1 for the others.
    int cell = -1;
    // What takes a touch at its point before it, as ScreenCovers::coverOver says it ("window
    // NAME", "curtain NAME"): it lies under an open window or panel or a blocker; "" when a touch
    // reaches it.
    std::string coveredBy;
};
std::vector<Tappable> tappables();
// What the person means to tap, for a step: the entry of tappables() of that name; else, in the
// shown window first and then the whole screen, the one control going by it as its own name or
// class, else the first control inside a node of that name (a frame around its button), else
// what shows that text (a label's whole text or one of its lines, line breaks left out): the
// control or cell holding it, or a character of that name. False, with why ("nothing shows it",
// the names of the several that go by it, or that what is named so takes no touches), when
// none is.
bool findTappable(const std::string& nameOrText, Tappable& found, std::string& why);
// The node findTappable finds; null when none.
engine::Node* findTappable(const std::string& nameOrText);
// Taps the entry as a player would: a control or cell with tapNode, a battle's cell as a route
// of that one cell, a touch anywhere at its point. False, with why, when the screen would not
// take it: "disabled" for what the screen greyed, a window's button while the window is still
// opening or closing, and tapNode's reasons.
bool tap(const Tappable& entry, std::string& why);
// The shown window's own control named or labelled label; null when none or no window shows.
engine::Node* findInShownWindow(const std::string& label);
// Whether the shown window is still opening or closing: neither it nor the screen behind it
// takes a touch until it stands.
bool isWindowMoving();
// The text on one line, each line break marked "⏎".
std::string oneLine(const std::string& text);
// Whether the screen is still coming: a request to the server has no answer yet, or the scene
// changes its sub-screen or menu screen.
bool isSettling();
// Whether the scene's touch blocker is up with no window or panel over it: the screen plays out
// what it lets no touch interrupt (the gacha's draw), and goes on by itself.
bool blocksTouches();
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
// keyboard in place of what it held and presses return; held is what the field kept of it (a
// field takes so many characters at most). False, with why, when none shows or its keyboard did
// not open.
bool typeText(const std::string& text, std::string& held, std::string& why);

}  // namespace screen_probe
