#include "tools/scenario-player/ScreenProbe.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "battle/BattleChara.h"
#include "battle/BattleScene.h"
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
#include "tools/scenario-player/BattleProbe.h"
#include "tools/scenario-player/Finger.h"
#include "ui/ColorButton.h"
#include "ui/MyButton2.h"
#include "ui/WindowBase.h"
#include "ui/WindowQueue.h"

namespace screen_probe {

namespace {

template <class T>
std::string classNameOf(const T* object) {
    if (object == nullptr)
        return "";
    const char* mangled = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

SceneBase* runningSceneBase() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* base = dynamic_cast<SceneBase*>(child))
            return base;
    }
    return nullptr;
}

// The box of what the node shows, in world space: its content box, or, for a node whose
// content size is empty (a colour button), the box around its children.
engine::Rect worldBoxOf(const engine::Node* node) {
    // The smallest box around the given rectangles' corners, each taken to world space.
    std::vector<engine::Rect> boxes;
    const engine::Size& size = node->getContentSize();
    if ((size.width != 0 || size.height != 0) || node->getChildren().empty()) {
        boxes.emplace_back(0, 0, size.width, size.height);
    } else {
        for (const engine::Node* child : node->getChildren())
            boxes.push_back(child->getBoundingBox());
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const engine::Rect& box : boxes) {
        for (const engine::Vec2& corner : {box.origin, engine::Vec2(box.getMaxX(), box.getMinY()),
                                           engine::Vec2(box.getMinX(), box.getMaxY()),
                                           engine::Vec2(box.getMaxX(), box.getMaxY())}) {
            const engine::Vec2 world = node->convertToWorldSpace(corner);
            minX = first ? world.x : std::min(minX, world.x);
            minY = first ? world.y : std::min(minY, world.y);
            maxX = first ? world.x : std::max(maxX, world.x);
            maxY = first ? world.y : std::max(maxY, world.y);
            first = false;
        }
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// The screen as the game lays it out, in world space.
engine::Rect screenRect() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return engine::Rect(origin.x, origin.y, size.width, size.height);
}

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

bool isAncestorOf(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

std::string nameOf(const engine::Node* node) {
    return node->getName().empty() ? classNameOf(node) : node->getName();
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

// The texts a control shows: its own, or, for a bare button laid over a frame that carries the
// label (a colour button), those of the frame when it holds no other control. A cell of a list
// or grid has only its own.
std::vector<std::string> textsOfControl(const engine::Node* control) {
    std::vector<std::string> texts = textsUnder(control);
    const engine::Node* parent = control->getParent();
    if (!texts.empty() || dynamic_cast<const engine::ui::Widget*>(control) == nullptr ||
        parent == nullptr || dynamic_cast<const engine::Scene*>(parent) != nullptr ||
        listHolding(parent) != nullptr)
        return texts;
    for (const engine::Node* sibling : parent->getChildren()) {
        if (sibling != control &&
            findOfType<engine::ui::Widget>(const_cast<engine::Node*>(sibling)))
            return texts;
    }
    return textsUnder(parent);
}

// A control's name for the list: its own, else its class; the touch area of a named colour
// button goes by the button's name ("menu_button_touch" rather than "ColorButton/button").
std::string listedName(const engine::Node* control) {
    const auto* holder = dynamic_cast<const vlt::ColorButton*>(control->getParent());
    return holder != nullptr && !holder->getName().empty() ? holder->getName() : nameOf(control);
}

// The character icons screens hit-test themselves (a team's cells, a draw's results) and the
// cells of lists, each once: an icon inside a list's cell is that cell.
bool isHitTestedCell(const engine::Node* node) {
    return listHolding(node->getParent()) != nullptr ||
           dynamic_cast<const MenuCharaSprite*>(node) != nullptr;
}

void collectTappable(engine::Node* root, bool insideCell, std::vector<Tappable>& found) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible())
            continue;
        auto* widget = dynamic_cast<engine::ui::Widget*>(child);
        const bool cell = !insideCell && isHitTestedCell(child);
        if ((widget != nullptr && whyWidgetIgnores(widget).empty()) || cell) {
            Tappable tappable;
            tappable.node = child;
            tappable.name = listedName(child);
            const std::vector<std::string> texts = textsOfControl(child);
            for (size_t i = 0; i < texts.size(); ++i)
                tappable.text += (i == 0 ? "" : " ") + texts[i];
            tappable.position = tapPointOf(child);
            const engine::extension::ScrollView* list = enclosingScrollView(child);
            tappable.outsideItsList =
                list != nullptr && !list->getViewRect().containsPoint(tappable.position);
            tappable.outsideTheScreen = !isOnScreen(tappable.position);
            found.push_back(tappable);
        }
        collectTappable(child, insideCell || cell, found);
    }
}

// The windows under node that a player sees (shown with every ancestor), in drawing order of the
// tree; a window inside a window is part of it.
void collectShownWindows(engine::Node* node, std::vector<WindowBase*>& found) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible() || !child->isRunning())
            continue;
        if (auto* window = dynamic_cast<WindowBase*>(child))
            found.push_back(window);
        else
            collectShownWindows(child, found);
    }
}

// The shown window first, so that its controls win over the screen behind it, then the scene.
std::vector<engine::Node*> searchRoots() {
    std::vector<engine::Node*> roots;
    if (WindowBase* window = shownWindow())
        roots.push_back(window);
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

WindowBase* shownWindow() {
    WindowBase* shown = WindowQueue::getInstance().getCurrentWindow();
    std::vector<WindowBase*> windows;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectShownWindows(scene, windows);
    for (WindowBase* window : windows) {
        if (shown == nullptr || window->getGlobalZOrder() > shown->getGlobalZOrder())
            shown = window;
    }
    return shown;
}

std::string windowName() {
    WindowBase* window = shownWindow();
    return window == nullptr ? "" : nameOf(window);
}

std::vector<std::string> windowTexts() {
    return textsUnder(shownWindow());
}

std::string describe() {
    std::string text = sceneName();
    for (const std::string& part : {subScreenName(), menuScreenName()}) {
        if (!part.empty())
            text += " / " + part;
    }
    const std::string window = windowName();
    if (!window.empty()) {
        text += " | window " + window;
        const std::vector<std::string> texts = windowTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            text += (i == 0 ? ": " : ", ") + texts[i];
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
    std::vector<std::string> found;
    if (node == nullptr || (hidden == HiddenTexts::Skipped && !node->isVisible()))
        return found;
    if (dynamic_cast<const vlt::MultiLineLabel*>(node) != nullptr) {
        found.push_back(textOf(node));
        return found;
    }
    if (dynamic_cast<const engine::Label*>(node) != nullptr)
        found.push_back(textOf(node));
    if (const auto* box = dynamic_cast<const engine::ui::EditBox*>(node);
        box != nullptr && !box->getText().empty())
        found.push_back(box->getText());
    for (const engine::Node* child : node->getChildren()) {
        const std::vector<std::string> inner = textsUnder(child, hidden);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

std::vector<std::string> screenTexts() {
    return textsUnder(engine::Director::getInstance()->getRunningScene());
}

engine::Node* findTappable(const std::string& nameOrText) {
    // A control or cell by the name the list gives it; a named node that holds a control (a
    // frame around its button); a text that shows.
    for (engine::Node* root : searchRoots()) {
        std::vector<Tappable> found;
        collectTappable(root, false, found);
        for (const Tappable& tappable : found) {
            if (tappable.name == nameOrText && whyNotTappable(tappable.node).empty())
                return tappable.node;
        }
    }
    for (bool byName : {true, false}) {
        for (engine::Node* root : searchRoots()) {
            engine::Node* node = findNamedOrShowing(root, nameOrText, byName);
            if (node != nullptr && (!byName || findOfType<engine::ui::Widget>(node) != nullptr))
                return node;
        }
    }
    return nullptr;
}

std::string whyNothingToTap(const std::string& nameOrText) {
    for (engine::Node* root : searchRoots()) {
        if (findNamedOrShowing(root, nameOrText, true) != nullptr)
            return "what is named so takes no touches: neither a control nor a cell of a list";
    }
    return "nothing shows it";
}

engine::Node* findInShownWindow(const std::string& label) {
    WindowBase* window = shownWindow();
    if (window == nullptr)
        return nullptr;
    for (bool byName : {true, false}) {
        if (engine::Node* found = findNamedOrShowing(window, label, byName))
            return found;
    }
    return nullptr;
}

std::vector<Tappable> tappables() {
    std::vector<Tappable> found;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectTappable(scene, false, found);
    // The battle's cells, which the battle hit-tests itself and trace reaches.
    if (BattleScene* battle = runningBattle()) {
        for (int cell = 0; cell < 9; ++cell) {
            BattleChara* chara = characterAt(battle->getPanel(), cell);
            if (chara == nullptr || chara->getSprite() == nullptr)
                continue;
            Tappable tappable;
            tappable.node = chara->getSprite();
            tappable.name = "cell " + std::to_string(cell);
            tappable.text = chara->getName();
            tappable.position = tracePointOf(chara);
            tappable.outsideTheScreen = !isOnScreen(tappable.position);
            found.push_back(tappable);
        }
    }
    return found;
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
                  : "the touch at " + describe(point) + " went to \"" + nameOf(taker) +
                        "\" drawn above it";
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

bool typeText(const std::string& text, std::string& why) {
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
    box->getImpl()->pressReturn();
    return true;
}

}  // namespace screen_probe
