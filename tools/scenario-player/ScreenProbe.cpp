#include "tools/scenario-player/ScreenProbe.h"

#include <algorithm>
#include <sstream>

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "battle/BattleChara.h"
#include "battle/BattleScene.h"
#include "data/CharaData.h"
#include "data/CharaOwnerType.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/extension/ScrollView.h"
#include "engine/ss/Player.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuScene.h"
#include "menu/MenuStateBase.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"
#include "menu/growth/MenuState_Chara_Evolution_Result.h"
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"
#include "menu/quest/MenuStateBase_ResultAnnouncement.h"
#include "menu/quest/MenuState_Result_Info.h"
#include "scenes/TitleScene_Title.h"
#include "tools/scenario-player/BattleProbe.h"
#include "tools/scenario-player/Finger.h"
#include "tools/scenario-player/ProbeNodes.h"
#include "tools/scenario-player/ScreenCovers.h"
#include "ui/ColorButton.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyButton2.h"
#include "ui/WindowBase.h"
#include "ui/WindowButtonBase.h"
#include "ui/WindowQueue.h"

namespace screen_probe {

namespace {

// Where a finger touches the node: the middle of the part of its box on the screen, or, when
// none of it is, the middle of the whole box (which no finger reaches).
engine::Vec2 tapPointOf(const engine::Node* node) {
    const engine::Rect box = worldBoxOf(node);
    const engine::Rect screen = screenRect();
    const float minX = std::max(box.getMinX(), screen.getMinX());
    const float maxX = std::min(box.getMaxX(), screen.getMaxX());
    const float minY = std::max(box.getMinY(), screen.getMinY());
    const float maxY = std::min(box.getMaxY(), screen.getMaxY());
    if (minX > maxX || minY > maxY)
        return engine::Vec2(box.getMidX(), box.getMidY());
    return engine::Vec2((minX + maxX) / 2, (minY + maxY) / 2);
}

// The widget that takes a touch at point on node: the node itself, or the first running,
// visible widget under it whose box holds the point.
engine::ui::Widget* widgetTaking(engine::Node* node, const engine::Vec2& point) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node))
        return widget;
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        auto* widget = dynamic_cast<engine::ui::Widget*>(child);
        if (widget != nullptr && widget->isRunning() && widget->hitTest(point))
            return widget;
        if (engine::ui::Widget* inner = widgetTaking(child, point))
            return inner;
    }
    return nullptr;
}

// Buttons under the game's one-button touch lock: they click only when the lock is free as
// their press begins.
bool takesPartInTouchLock(const engine::ui::Widget* widget) {
    return dynamic_cast<const MyButton2*>(widget) != nullptr ||
           dynamic_cast<const vlt::ColorButton*>(widget->getParent()) != nullptr;
}

std::string whyWidgetIgnores(const engine::ui::Widget* widget) {
    if (!widget->isEnabled())
        return "its button is disabled";
    if (!widget->isTouchEnabled())
        return "its button does not take touches";
    if (!widget->isAncestorsReachable())
        return "its button is inside a widget that is disabled or does not take touches";
    if (takesPartInTouchLock(widget) && GameManager::getInstance().getActiveButtonEnabled())
        return "its button would not click: another button holds the touch lock";
    return "";
}

std::string describe(const engine::Vec2& point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

engine::Node* findNamedOrShowing(engine::Node* root, const std::string& nameOrText, bool byName) {
    for (engine::Node* child : root->getChildren()) {
        // By the name the list gives it: its own, else its class.
        const bool matches = byName ? nameOf(child) == nameOrText
                                    : ((dynamic_cast<engine::Label*>(child) != nullptr ||
                                        dynamic_cast<vlt::MultiLineLabel*>(child) != nullptr) &&
                                       textOf(child) == nameOrText);
        if (matches && whyNotTappable(child).empty())
            return child;
        if (engine::Node* found = findNamedOrShowing(child, nameOrText, byName))
            return found;
    }
    return nullptr;
}

engine::extension::ScrollView* enclosingScrollView(const engine::Node* node) {
    for (engine::Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (auto* view = dynamic_cast<engine::extension::ScrollView*>(up))
            return view;
    }
    return nullptr;
}

const engine::extension::ScrollView* listHolding(const engine::Node* container) {
    auto* view = container != nullptr
                     ? dynamic_cast<const engine::extension::ScrollView*>(container->getParent())
                     : nullptr;
    return view != nullptr && view->getContainer() == container ? view : nullptr;
}

// The nodes under node (itself included) that show a text, in drawing order of the tree:
// labels, multi-line labels (not the label inside them) and edit boxes holding a text.
void collectTextNodes(const engine::Node* node, HiddenTexts hidden,
                      std::vector<const engine::Node*>& found) {
    if (node == nullptr || (hidden == HiddenTexts::Skipped && !node->isVisible()))
        return;
    if (dynamic_cast<const vlt::MultiLineLabel*>(node) != nullptr) {
        found.push_back(node);
        return;
    }
    const auto* box = dynamic_cast<const engine::ui::EditBox*>(node);
    if (dynamic_cast<const engine::Label*>(node) != nullptr ||
        (box != nullptr && !box->getText().empty()))
        found.push_back(node);
    for (const engine::Node* child : node->getChildren())
        collectTextNodes(child, hidden, found);
}

std::string shownText(const engine::Node* node) {
    const auto* box = dynamic_cast<const engine::ui::EditBox*>(node);
    return box != nullptr ? box->getText() : textOf(node);
}

// The texts a player reads under node: the shown ones that are not empty.
std::vector<std::string> shownTextsUnder(const engine::Node* node) {
    std::vector<const engine::Node*> nodes;
    collectTextNodes(node, HiddenTexts::Skipped, nodes);
    std::vector<std::string> texts;
    for (const engine::Node* shown : nodes) {
        if (!shownText(shown).empty())
            texts.push_back(shownText(shown));
    }
    return texts;
}

// The nodes of the texts a control shows: its own, or, for a bare button laid over a frame that
// carries the label (a colour button), those of the frame when it holds no other control. A
// cell of a list or grid has only its own.
std::vector<const engine::Node*> textNodesOfControl(const engine::Node* control) {
    std::vector<const engine::Node*> nodes;
    collectTextNodes(control, HiddenTexts::Skipped, nodes);
    const engine::Node* parent = control->getParent();
    if (!nodes.empty() || dynamic_cast<const engine::ui::Widget*>(control) == nullptr ||
        parent == nullptr || dynamic_cast<const engine::Scene*>(parent) != nullptr ||
        listHolding(parent) != nullptr)
        return nodes;
    for (const engine::Node* sibling : parent->getChildren()) {
        if (sibling != control &&
            findOfType<engine::ui::Widget>(const_cast<engine::Node*>(sibling)))
            return nodes;
    }
    collectTextNodes(parent, HiddenTexts::Skipped, nodes);
    return nodes;
}

// The node whose name a control goes by: itself, or for the touch area of a named colour button
// the button ("menu_button_touch" rather than "ColorButton/button").
const engine::Node* namedNodeOf(const engine::Node* control) {
    const auto* holder = dynamic_cast<const vlt::ColorButton*>(control->getParent());
    return holder != nullptr && !holder->getName().empty() ? holder : control;
}

// What took a touch, as a player meets it: the window or panel it belongs to (a curtain counts
// as the one it guards), else the control by its name in quotes.
std::string takerName(const engine::Node* taker) {
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    if (const ScreenCovers::Dialog* dialog = covers.dialogOf(taker))
        return "window " + dialog->name;
    return (covers.isCurtain(taker) ? "curtain \"" : "\"") + nameOf(namedNodeOf(taker)) + "\"";
}

// A control's name or class, as a tap has always taken it: its own, else its class.
std::string listedName(const engine::Node* control) {
    return nameOf(namedNodeOf(control));
}

std::string withoutNamespace(const std::string& name) {
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Whether the node's name says only what it is: its class's (a colour button names itself
// "ColorButton"), or which part of its holder ("WindowButtonBase/button" under a
// "WindowButtonBase").
bool isGenericName(const engine::Node* node, const std::string& name) {
    if (name == withoutNamespace(classNameOf(node)))
        return true;
    if (node->getParent() == nullptr)
        return false;
    const std::string holder = withoutNamespace(nameOf(node->getParent()));
    return name.compare(0, holder.size() + 1, holder + "/") == 0;
}

// The name a control has of its own for the list; "" when it has none but a generic one.
std::string ownNameOf(const engine::Node* control) {
    const engine::Node* named = namedNodeOf(control);
    const std::string& name = named->getName();
    return name.empty() || isGenericName(named, name) ? "" : name;
}

// The character a cell of a character grid shows (the box, power-up, evolution, sale): the
// grid's icons stand for the player's own records, each tagged with its place in the screen's
// display order (friends are listed as panels, the picture book with icons of its own). ""
// for any other node.
std::string characterNameOf(const engine::Node* cell) {
    if (dynamic_cast<const MenuCharaSprite*>(cell) == nullptr ||
        listHolding(cell->getParent()) == nullptr)
        return "";
    auto* menu = dynamic_cast<MenuScene*>(runningSceneBase());
    const auto* grid =
        menu != nullptr ? dynamic_cast<MenuStateBase_CharaScrollView*>(menu->getMenuState().get())
                        : nullptr;
    if (grid == nullptr)
        return "";
    const int32_t index = grid->entryIndexAt(cell->getTag());
    UserData& user = UserData::getInstance();
    if (index < 0 || index >= user.getCharaCount(CharaOwnerType::Player))
        return "";
    const CharaData* chara = user.getChara(index, CharaOwnerType::Player);
    return chara != nullptr ? chara->getName() : "";
}

// The window button holding node; null when none does.
const WindowButtonBase* windowButtonHolding(const engine::Node* node) {
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (const auto* button = dynamic_cast<const WindowButtonBase*>(up))
            return button;
    }
    return nullptr;
}

// Whether the screen greyed the control: the engine's widget (or one holding it) disabled, or
// the game's own switch of a standard or window button, which take presses all the same.
bool isGreyed(const engine::ui::Widget* control) {
    for (const engine::Node* up = control; up != nullptr; up = up->getParent()) {
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(up);
        const auto* standard = dynamic_cast<const MenuStandardButton*>(up);
        const auto* windowButton = dynamic_cast<const WindowButtonBase*>(up);
        if ((widget != nullptr && !widget->isEnabled()) ||
            (standard != nullptr && !standard->getEnabled()) ||
            (windowButton != nullptr && !windowButton->getEnabled()))
            return true;
    }
    return false;
}

// Whether the widget is a control: it takes touches, and so does every widget holding it.
bool takesTouches(const engine::ui::Widget* widget) {
    for (const engine::Node* up = widget; up != nullptr; up = up->getParent()) {
        const auto* holder = dynamic_cast<const engine::ui::Widget*>(up);
        if (holder != nullptr && !holder->isTouchEnabled())
            return false;
    }
    return true;
}

// The character icons screens hit-test themselves (a team's cells, a draw's results) and the
// cells of lists, each once: an icon inside a list's cell is that cell.
bool isHitTestedCell(const engine::Node* node) {
    return listHolding(node->getParent()) != nullptr ||
           dynamic_cast<const MenuCharaSprite*>(node) != nullptr;
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : between) + words[i];
    return text;
}

// An entry of the list while it is made, with what else it goes by.
struct Candidate {
    Tappable entry;
    // The names and class a tap takes besides the list's.
    std::string listedName;
    // The character it shows, for a tap by that name.
    std::string character;
    // The nodes whose texts it shows.
    std::vector<const engine::Node*> textNodes;
    // Its name in the list before a number told it from others of that name.
    std::string unnumberedName;
};

// The controls and cells under root; a curtain (a window's shield, a blocker as large as the
// screen) is none.
void collectCandidates(engine::Node* root, bool insideCell, const ScreenCovers& covers,
                       std::vector<Candidate>& found) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible() || covers.isCurtain(child))
            continue;
        auto* widget = dynamic_cast<engine::ui::Widget*>(child);
        const bool cell = !insideCell && isHitTestedCell(child);
        if ((widget != nullptr && takesTouches(widget)) || cell) {
            Candidate candidate;
            Tappable& entry = candidate.entry;
            entry.node = child;
            candidate.listedName = listedName(child);
            candidate.character = characterNameOf(child);
            candidate.textNodes = textNodesOfControl(child);
            std::vector<std::string> words;
            if (!candidate.character.empty())
                words.push_back(candidate.character);
            for (const engine::Node* text : candidate.textNodes)
                words.push_back(shownText(text));
            entry.text = oneLine(joined(words, " "));
            // Its own name, else its character's or its one label, else its class.
            const std::string own = ownNameOf(child);
            const std::string label = !candidate.character.empty() ? candidate.character
                                      : candidate.textNodes.size() == 1
                                          ? shownText(candidate.textNodes.front())
                                          : "";
            entry.name = oneLine(!own.empty()     ? own
                                 : !label.empty() ? label
                                                  : candidate.listedName);
            entry.position = tapPointOf(child);
            const engine::extension::ScrollView* list = enclosingScrollView(child);
            entry.outsideItsList =
                list != nullptr && !list->getViewRect().containsPoint(entry.position);
            entry.outsideTheScreen = !isOnScreen(entry.position);
            entry.disabled = widget != nullptr && isGreyed(widget);
            entry.coveredBy = covers.coverOver(child, entry.position);
            found.push_back(candidate);
        }
        collectCandidates(child, insideCell || cell, covers, found);
    }
}

// Whether the screen goes on at a touch anywhere off its controls, which a listener of its own
// takes: the title (to start), the quest's result screens, and the power-up's and evolution's
// results once their details show; while no window or panel covers it.
bool goesOnAtATouchAnywhere(const ScreenCovers& covers) {
    SceneBase* base = runningSceneBase();
    if (base == nullptr || covers.top() != nullptr)
        return false;
    if (dynamic_cast<TitleScene_Title*>(base->getLocalScene()) != nullptr)
        return true;
    auto* menu = dynamic_cast<MenuScene*>(base);
    MenuStateBase* screen = menu != nullptr ? menu->getMenuState().get() : nullptr;
    if (const auto* evolved = dynamic_cast<MenuState_Chara_Evolution_Result*>(screen))
        return evolved->isTapEnabled();
    if (const auto* poweredUp = dynamic_cast<MenuState_Chara_PowerUp_Result*>(screen))
        return poweredUp->isTapEnabled();
    return dynamic_cast<MenuState_Result_Info*>(screen) != nullptr ||
           dynamic_cast<MenuStateBase_ResultAnnouncement*>(screen) != nullptr;
}

// The point of the screen nearest its middle, on a grid of 40, that no listed control or cell
// covers; the middle when they cover all.
engine::Vec2 freePoint(const std::vector<Candidate>& listed) {
    std::vector<engine::Rect> boxes;
    for (const Candidate& candidate : listed)
        boxes.push_back(worldBoxOf(candidate.entry.node));
    const engine::Rect screen = screenRect();
    const engine::Vec2 middle(screen.getMidX(), screen.getMidY());
    constexpr float kStep = 40;
    const int across = static_cast<int>(screen.size.width / kStep / 2);
    const int down = static_cast<int>(screen.size.height / kStep / 2);
    engine::Vec2 best = middle;
    float bestDistance = -1;
    for (int column = -across; column <= across; ++column) {
        for (int row = -down; row <= down; ++row) {
            const engine::Vec2 point = middle + engine::Vec2(column * kStep, row * kStep);
            const bool covered =
                std::any_of(boxes.begin(), boxes.end(),
                            [&](const engine::Rect& box) { return box.containsPoint(point); });
            const float distance = point.distance(middle);
            if (!covered && isOnScreen(point) && (bestDistance < 0 || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The entries of the running scene's list, named each by a name of its own on the screen.
std::vector<Candidate> listScreen() {
    std::vector<Candidate> listed;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return listed;
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    collectCandidates(scene, false, covers, listed);
    // The battle's cells, which the battle hit-tests itself and a route of one cell taps.
    if (BattleScene* battle = runningBattle()) {
        for (int cell = 0; cell < 9; ++cell) {
            BattleChara* chara = characterAt(battle->getPanel(), cell);
            if (chara == nullptr || chara->getSprite() == nullptr)
                continue;
            Candidate candidate;
            Tappable& entry = candidate.entry;
            entry.kind = Tappable::Kind::BattleCell;
            entry.node = chara->getSprite();
            entry.name = "cell " + std::to_string(cell);
            entry.cell = cell;
            candidate.character = chara->getName();
            entry.text = oneLine(candidate.character);
            entry.position = tracePointOf(chara);
            entry.outsideTheScreen = !isOnScreen(entry.position);
            entry.coveredBy = covers.coverOver(entry.node, entry.position);
            listed.push_back(candidate);
        }
    }
    if (goesOnAtATouchAnywhere(covers)) {
        std::vector<Candidate> open;
        std::copy_if(listed.begin(), listed.end(), std::back_inserter(open),
                     [](const Candidate& candidate) { return candidate.entry.coveredBy.empty(); });
        Candidate candidate;
        candidate.entry.kind = Tappable::Kind::Anywhere;
        candidate.entry.node = runningSceneBase();
        candidate.entry.name = "anywhere";
        candidate.entry.position = freePoint(open);
        // A blocker over the whole screen takes that touch too.
        if (covers.coverOver(candidate.entry.node, candidate.entry.position).empty())
            listed.push_back(candidate);
    }
    // A name several entries would share is numbered, in the list's order: among those a touch
    // reaches, and apart from them among the covered ones.
    for (const bool covered : {false, true}) {
        std::map<std::string, int> sharing;
        for (const Candidate& candidate : listed) {
            if (candidate.entry.coveredBy.empty() != covered)
                ++sharing[candidate.entry.name];
        }
        std::map<std::string, int> numbered;
        for (Candidate& candidate : listed) {
            if (candidate.entry.coveredBy.empty() == covered)
                continue;
            std::string& name = candidate.entry.name;
            candidate.unnumberedName = name;
            if (sharing[name] > 1)
                name += "#" + std::to_string(++numbered[name]);
        }
    }
    return listed;
}

// The shown window first, so that its controls win over the screen behind it, then the scene.
std::vector<engine::Node*> searchRoots() {
    std::vector<engine::Node*> roots;
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    if (const ScreenCovers::Dialog* dialog = covers.top())
        roots.push_back(dialog->node);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        roots.push_back(scene);
    return roots;
}

}  // namespace

std::string sceneName() {
    return classNameOf(runningSceneBase());
}

std::string subScreenName() {
    SceneBase* base = runningSceneBase();
    return base != nullptr ? classNameOf(base->getLocalScene()) : "";
}

std::string menuScreenName() {
    auto* menu = dynamic_cast<MenuScene*>(runningSceneBase());
    return menu != nullptr ? classNameOf(menu->getMenuState().get()) : "";
}

std::string windowName() {
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    const ScreenCovers::Dialog* dialog = covers.top();
    return dialog == nullptr ? "" : dialog->name;
}

std::vector<std::string> windowTexts() {
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    const ScreenCovers::Dialog* dialog = covers.top();
    return dialog == nullptr ? std::vector<std::string>() : shownTextsUnder(dialog->node);
}

std::string describe() {
    std::string text = sceneName();
    for (const std::string& part : {subScreenName(), menuScreenName()}) {
        if (!part.empty())
            text += " / " + part;
    }
    // One reading of what covers the screen serves the window's name and its texts: this runs
    // after every frame.
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    if (const ScreenCovers::Dialog* dialog = covers.top()) {
        text += " | window " + dialog->name;
        const std::vector<std::string> texts = shownTextsUnder(dialog->node);
        for (size_t i = 0; i < texts.size(); ++i)
            text += (i == 0 ? ": " : ", ") + oneLine(texts[i]);
    }
    return text;
}

std::string textOf(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node))
        return label->getString();
    if (dynamic_cast<const vlt::MultiLineLabel*>(node) != nullptr) {
        const auto* inner = dynamic_cast<const engine::Label*>(node->getChildByName("label"));
        return inner == nullptr ? "" : inner->getString();
    }
    return "";
}

std::vector<std::string> textsUnder(const engine::Node* node, HiddenTexts hidden) {
    std::vector<const engine::Node*> nodes;
    collectTextNodes(node, hidden, nodes);
    std::vector<std::string> texts;
    for (const engine::Node* shown : nodes)
        texts.push_back(shownText(shown));
    return texts;
}

std::vector<std::string> screenTexts() {
    return shownTextsUnder(engine::Director::getInstance()->getRunningScene());
}

std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text)
        line += c == '\n' ? std::string("⏎") : std::string(1, c);
    return line;
}

namespace {

// The text without its line breaks and their marks.
std::string unbroken(const std::string& text) {
    std::string joinedText;
    const std::string mark = "⏎";
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, mark.size(), mark) == 0)
            at += mark.size() - 1;
        else if (text[at] != '\n')
            joinedText += text[at];
    }
    return joinedText;
}

enum class TextMatch { Whole, Line };

// Whether a label showing shown shows typed: all of it, or with Line one of its lines, line
// breaks left out.
bool shows(const std::string& shown, const std::string& typed, TextMatch match) {
    const std::string wanted = unbroken(typed);
    if (match == TextMatch::Whole)
        return unbroken(shown) == wanted;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        if (line == wanted)
            return true;
    }
    return false;
}

// The first label or multi-line label under root that a player could tap showing text.
const engine::Node* labelShowing(const engine::Node* root, const std::string& text,
                                 TextMatch match) {
    std::vector<const engine::Node*> nodes;
    collectTextNodes(root, HiddenTexts::Skipped, nodes);
    for (const engine::Node* node : nodes) {
        if (dynamic_cast<const engine::ui::EditBox*>(node) == nullptr &&
            shows(textOf(node), text, match) && whyNotTappable(node).empty())
            return node;
    }
    return nullptr;
}

// The one of several entries that goes by nameOrText; false, with why naming them, when
// several do.
bool theOneOf(const std::vector<const Candidate*>& going, Tappable& found, std::string& why) {
    std::vector<std::string> names;
    for (const Candidate* candidate : going)
        names.push_back(candidate->entry.name);
    if (going.size() > 1)
        why = std::to_string(going.size()) + " controls go by that name: " + joined(names, ", ");
    else if (going.size() == 1)
        found = going.front()->entry;
    return going.size() == 1;
}

// The first entry inside the first node of that name under root that holds one.
const Candidate* heldByNodeNamed(engine::Node* root, const std::string& name,
                                 const std::vector<const Candidate*>& inside) {
    for (engine::Node* child : root->getChildren()) {
        if (nameOf(child) == name && whyNotTappable(child).empty()) {
            for (const Candidate* candidate : inside) {
                if (isAncestorOf(child, candidate->entry.node))
                    return candidate;
            }
        }
        if (const Candidate* found = heldByNodeNamed(child, name, inside))
            return found;
    }
    return nullptr;
}

// What root holds that goes by nameOrText; false, with why, when it holds several of that name.
bool findUnder(engine::Node* root, const std::vector<Candidate>& listed,
               const std::string& nameOrText, Tappable& found, std::string& why) {
    std::vector<const Candidate*> inside;
    for (const Candidate& candidate : listed) {
        if (isAncestorOf(root, candidate.entry.node))
            inside.push_back(&candidate);
    }
    std::vector<const Candidate*> named;
    for (const Candidate* candidate : inside) {
        if (candidate->entry.kind == Tappable::Kind::Control &&
            candidate->listedName == nameOrText)
            named.push_back(candidate);
    }
    if (!named.empty())
        return theOneOf(named, found, why);
    // A name the list numbers goes by none of them bare; those a touch reaches come first.
    for (const bool covered : {false, true}) {
        std::vector<const Candidate*> numbered;
        for (const Candidate* candidate : inside) {
            if (candidate->unnumberedName == nameOrText &&
                candidate->entry.coveredBy.empty() != covered)
                numbered.push_back(candidate);
        }
        if (!numbered.empty())
            return theOneOf(numbered, found, why);
    }
    if (const Candidate* held = heldByNodeNamed(root, nameOrText, inside)) {
        found = held->entry;
        return true;
    }
    for (const TextMatch match : {TextMatch::Whole, TextMatch::Line}) {
        const engine::Node* label = labelShowing(root, nameOrText, match);
        if (label == nullptr)
            continue;
        // The innermost entry showing it, else the label itself, which a screen hit-tests.
        found = Tappable();
        found.node = const_cast<engine::Node*>(label);
        found.name = nameOrText;
        found.position = tapPointOf(label);
        for (const Candidate* candidate : inside) {
            if (std::find(candidate->textNodes.begin(), candidate->textNodes.end(), label) !=
                candidate->textNodes.end())
                found = candidate->entry;
        }
        return true;
    }
    for (const Candidate* candidate : inside) {
        if (!candidate->character.empty() && candidate->character == nameOrText) {
            found = candidate->entry;
            return true;
        }
    }
    return false;
}

}  // namespace

bool findTappable(const std::string& nameOrText, Tappable& found, std::string& why) {
    why.clear();
    const std::vector<Candidate> listed = listScreen();
    // A covered entry may share its name with one a touch reaches, which comes first.
    for (const bool covered : {false, true}) {
        for (const Candidate& candidate : listed) {
            if (candidate.entry.name == nameOrText &&
                candidate.entry.coveredBy.empty() != covered) {
                found = candidate.entry;
                return true;
            }
        }
    }
    for (engine::Node* root : searchRoots()) {
        if (findUnder(root, listed, nameOrText, found, why))
            return true;
        if (!why.empty())
            return false;
    }
    why = "nothing shows it";
    for (engine::Node* root : searchRoots()) {
        if (findNamedOrShowing(root, nameOrText, true) != nullptr)
            why = "what is named so takes no touches: neither a control nor a cell of a list";
    }
    return false;
}

engine::Node* findTappable(const std::string& nameOrText) {
    Tappable found;
    std::string why;
    return findTappable(nameOrText, found, why) ? found.node : nullptr;
}

bool tap(const Tappable& entry, std::string& why) {
    if (entry.kind == Tappable::Kind::BattleCell) {
        why = battleWaitsForRoute() ? "" : "the battle takes no route now";
        return why.empty() && traceRoute({entry.cell});
    }
    if (!entry.coveredBy.empty()) {
        why = "it lies under " + entry.coveredBy + ", which takes the touch";
        return false;
    }
    if (entry.kind == Tappable::Kind::Anywhere) {
        Finger finger(entry.position);
        const std::vector<engine::Node*> takers = finger.claimers();
        // The scene base, or another listener of the screen's own (no control) takes it.
        const bool reached =
            std::find(takers.begin(), takers.end(), entry.node) != takers.end() ||
            (!takers.empty() && dynamic_cast<engine::ui::Widget*>(takers.front()) == nullptr);
        if (!reached)
            why = takers.empty() ? "nothing took the touch at " + describe(entry.position)
                                 : "the touch at " + describe(entry.position) + " went to " +
                                       takerName(takers.front()) + " drawn above it";
        finger.lift(reached ? engine::EventTouch::EventCode::ENDED
                            : engine::EventTouch::EventCode::CANCELLED);
        return reached;
    }
    if (entry.disabled) {
        why = "disabled";
        return false;
    }
    const WindowButtonBase* button = windowButtonHolding(entry.node);
    if (button != nullptr && !button->getTouchable()) {
        why = "its window is still opening or closing";
        return false;
    }
    return tapNode(entry.node, why);
}

engine::Node* findInShownWindow(const std::string& label) {
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    const ScreenCovers::Dialog* dialog = covers.top();
    if (dialog == nullptr)
        return nullptr;
    for (bool byName : {true, false}) {
        if (engine::Node* found = findNamedOrShowing(dialog->node, label, byName))
            return found;
    }
    return nullptr;
}

std::vector<Tappable> tappables() {
    std::vector<Tappable> entries;
    for (const Candidate& candidate : listScreen())
        entries.push_back(candidate.entry);
    return entries;
}

bool isWindowMoving() {
    return ScreenCovers::ofRunningScene().isTopMoving();
}

namespace {

// Whether an animation player under node plays a counted number of loops: the game goes on
// when it ends, where an endless one only decorates.
bool playsEffectToItsEnd(const engine::Node* node) {
    if (const auto* player = dynamic_cast<const ss::Player*>(node);
        player != nullptr && player->isRunning() && player->isPlaying() && player->getLoop() > 0)
        return true;
    for (const engine::Node* child : node->getChildren()) {
        if (playsEffectToItsEnd(child))
            return true;
    }
    return false;
}

}  // namespace

bool isSettling() {
    SceneBase* base = runningSceneBase();
    return !GameManager::getInstance().getAPIName().empty() ||
           (base != nullptr && base->getChangingSceneFlag());
}

bool blocksTouches() {
    SceneBase* base = runningSceneBase();
    return base != nullptr && base->getChildByName(SceneBase::kDisablerName) != nullptr &&
           ScreenCovers::ofRunningScene().top() == nullptr;
}

bool playsEffect() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && playsEffectToItsEnd(scene);
}

std::string requestInFlight() {
    GameManager& manager = GameManager::getInstance();
    return manager.getAPIClient().IsResponseData() ? "" : manager.getAPIName();
}

std::string whyNotTappable(const engine::Node* node) {
    if (!node->isRunning())
        return "is not in the running scene";
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (!up->isVisible())
            return up == node ? "is hidden" : "is inside hidden \"" + up->getName() + "\"";
    }
    return "";
}

bool tapNode(engine::Node* node, std::string& why) {
    if (node == nullptr) {
        why = "it does not exist";
        return false;
    }
    why = whyNotTappable(node);
    if (!why.empty()) {
        why = "it " + why;
        return false;
    }
    const engine::Vec2 point = tapPointOf(node);
    if (!isOnScreen(point)) {
        why = "it lies outside the screen, at " + describe(point);
        return false;
    }
    engine::ui::Widget* widget = widgetTaking(node, point);
    if (widget != nullptr) {
        why = whyWidgetIgnores(widget);
        if (!why.empty())
            return false;
    }
    // The callbacks may remove what was tapped; it stays readable until the tap is over.
    engine::Node* target = widget != nullptr ? widget : node;
    target->retain();
    Finger finger(point);
    engine::Node* taker = finger.claimer();
    // A widget takes the touch when it lights up. Anything else (a label on a button, a cell of
    // a list) is reached when a screen's own listener claims the touch, as screens hit-test what
    // they show, or a control beside or inside it (the button under a label) does; not when a
    // control drawn above takes it (the blocker of a screen coming in, a window's curtain).
    const bool reached =
        widget != nullptr
            ? widget->isHighlighted()
            : taker != nullptr && (dynamic_cast<engine::ui::Widget*>(taker) == nullptr ||
                                   isAncestorOf(node->getParent(), taker));
    if (!reached) {
        why = taker == nullptr || taker == widget
                  ? "nothing took the touch at " + describe(point)
                  : "the touch at " + describe(point) + " went to " + takerName(taker) +
                        " drawn above it";
    }
    finger.lift(reached ? engine::EventTouch::EventCode::ENDED
                        : engine::EventTouch::EventCode::CANCELLED);
    target->release();
    return reached;
}

bool isOnScreen(const engine::Vec2& point) {
    const engine::Rect screen = screenRect();
    return point.x >= screen.getMinX() && point.y >= screen.getMinY() &&
           point.x < screen.getMaxX() && point.y < screen.getMaxY();
}

std::string tapPoint(const engine::Vec2& point) {
    Finger finger(point);
    const engine::Node* taker = finger.claimer();
    const std::string name = taker == nullptr ? "" : nameOf(taker);
    finger.lift(engine::EventTouch::EventCode::ENDED);
    return name;
}

bool scrollIntoView(const engine::Node* node) {
    engine::extension::ScrollView* view = enclosingScrollView(node);
    if (view == nullptr)
        return false;
    const engine::Vec2 point = tapPointOf(node);
    if (view->getViewRect().containsPoint(point))
        return false;
    // The node's centre to the middle of the window, as far as the list's ends allow.
    const engine::Size& viewSize = view->getViewSize();
    const engine::Vec2 inView = view->convertToNodeSpace(point);
    const engine::Vec2 now = view->getContentOffset();
    engine::Vec2 wanted = now;
    const auto direction = view->getDirection();
    using Direction = engine::extension::ScrollView::Direction;
    if (direction != Direction::VERTICAL)
        wanted.x += viewSize.width / 2 - inView.x;
    if (direction != Direction::HORIZONTAL)
        wanted.y += viewSize.height / 2 - inView.y;
    const engine::Vec2 lowest = view->minContainerOffset();
    const engine::Vec2 highest = view->maxContainerOffset();
    wanted.x = std::clamp(wanted.x, std::min(lowest.x, highest.x), std::max(lowest.x, highest.x));
    wanted.y = std::clamp(wanted.y, std::min(lowest.y, highest.y), std::max(lowest.y, highest.y));
    if (wanted.x == now.x && wanted.y == now.y)
        return false;
    view->setContentOffset(wanted, false);
    return true;
}

namespace {

// The first edit box under root that a player could tap; null when none.
engine::ui::EditBox* shownEditBox(engine::Node* root) {
    if (auto* box = dynamic_cast<engine::ui::EditBox*>(root);
        box != nullptr && whyNotTappable(box).empty())
        return box;
    for (engine::Node* child : root->getChildren()) {
        if (engine::ui::EditBox* box = shownEditBox(child))
            return box;
    }
    return nullptr;
}

}  // namespace

bool typeText(const std::string& text, std::string& held, std::string& why) {
    engine::ui::EditBox* box = nullptr;
    for (engine::Node* root : searchRoots()) {
        if (box == nullptr)
            box = shownEditBox(root);
    }
    if (box == nullptr) {
        why = "no text field or edit box shows";
        return false;
    }
    if (!tapNode(box, why))
        return false;
    // The tap opened the keyboard, unless the box opens none.
    if (!box->getImpl()->isKeyboardOpen()) {
        why = "its keyboard did not open";
        return false;
    }
    // The person clears the field first: what they type replaces what it held.
    box->setText("");
    box->getImpl()->typeText(text);
    held = box->getText();
    box->getImpl()->pressReturn();
    return true;
}

}  // namespace screen_probe
