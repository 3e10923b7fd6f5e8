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
#include "data/CellPosition.h"
#include "data/CharaOwnerType.h"
#include "data/TeamData.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuScene.h"
#include "menu/MenuStateBase.h"
#include "ui/ColorButton.h"
#include "ui/MyButton2.h"
#include "ui/TextFieldWrapper.h"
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

// The centre of what the node shows, in world space: its content box, or, for a node whose
// content size is empty (a colour button), the box around its children.
engine::Vec2 tapPointOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    if ((size.width != 0 || size.height != 0) || node->getChildren().empty())
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::Rect box = node->getChildren().at(0)->getBoundingBox();
    float minX = box.getMinX(), minY = box.getMinY(), maxX = box.getMaxX(), maxY = box.getMaxY();
    for (const engine::Node* child : node->getChildren()) {
        box = child->getBoundingBox();
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
    }
    return node->convertToWorldSpace(engine::Vec2((minX + maxX) / 2, (minY + maxY) / 2));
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

void touch(engine::EventTouch::EventCode code, const engine::Vec2& worldPoint) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 inView = engine::Director::getInstance()->convertToUI(worldPoint);
    const engine::Rect& viewPort = view->getViewPortRect();
    view->handleTouch(code, 0,
                      engine::Vec2(inView.x * view->getScaleX() + viewPort.origin.x,
                                   inView.y * view->getScaleY() + viewPort.origin.y));
}

engine::Node* findNamedOrShowing(engine::Node* root, const std::string& nameOrText, bool byName) {
    for (engine::Node* child : root->getChildren()) {
        const bool matches = byName ? child->getName() == nameOrText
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

void collectTappable(const engine::Node* root, std::vector<std::string>& names) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible())
            continue;
        auto* widget = dynamic_cast<engine::ui::Widget*>(child);
        if (widget != nullptr && whyWidgetIgnores(widget).empty()) {
            const std::vector<std::string> texts = textsUnder(child);
            const std::string label = !child->getName().empty() ? child->getName()
                                      : texts.empty()           ? classNameOf(child)
                                                                : texts.front();
            names.push_back(label);
        }
        collectTappable(child, names);
    }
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
    WindowBase* window = WindowQueue::getInstance().getCurrentWindow();
    if (window == nullptr)
        return "";
    const std::string name = WindowQueue::getInstance().getCurrentWindowName();
    return name.empty() ? classNameOf(window) : name;
}

std::vector<std::string> windowTexts() {
    return textsUnder(WindowQueue::getInstance().getCurrentWindow());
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
    std::vector<engine::Node*> roots;
    if (WindowBase* window = WindowQueue::getInstance().getCurrentWindow())
        roots.push_back(window);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        roots.push_back(scene);
    for (bool byName : {true, false}) {
        for (engine::Node* root : roots) {
            if (engine::Node* found = findNamedOrShowing(root, nameOrText, byName))
                return found;
        }
    }
    return nullptr;
}

std::vector<std::string> tappableNames() {
    std::vector<std::string> names;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        collectTappable(scene, names);
    return names;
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
    engine::ui::Widget* widget = widgetTaking(node, point);
    if (widget == nullptr) {
        tapPoint(point);
        return true;
    }
    why = whyWidgetIgnores(widget);
    if (!why.empty())
        return false;
    // The widget's callbacks may remove it; it stays readable until the tap is over.
    widget->retain();
    touch(engine::EventTouch::EventCode::BEGAN, point);
    const bool reached = widget->isHighlighted();
    touch(reached ? engine::EventTouch::EventCode::ENDED : engine::EventTouch::EventCode::CANCELLED,
          point);
    widget->release();
    if (!reached)
        why = "the touch at " + describe(point) + " went to something drawn above it";
    return reached;
}

void tapPoint(const engine::Vec2& point) {
    touch(engine::EventTouch::EventCode::BEGAN, point);
    touch(engine::EventTouch::EventCode::ENDED, point);
}

bool traceRoute(const std::vector<int>& cells) {
    auto* battle = dynamic_cast<BattleScene*>(runningSceneBase());
    if (battle == nullptr || cells.empty())
        return false;
    std::vector<engine::Vec2> points;
    for (int cell : cells) {
        if (cell < 0 || cell > 8)
            return false;
        BattleChara* chara = battle->getPanel().getChara(CellPosition(cell));
        if (chara == nullptr || chara->getSprite() == nullptr)
            return false;
        // On the body, away from the element icon at the top.
        points.push_back(chara->getSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO) +
                         engine::Vec2(0, -40));
    }
    touch(engine::EventTouch::EventCode::BEGAN, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        touch(engine::EventTouch::EventCode::MOVED, points[i]);
    touch(engine::EventTouch::EventCode::ENDED, points.back());
    return true;
}

namespace {

void extendRoute(Panel& panel, std::vector<int>& route, std::vector<int>& best) {
    if (route.size() > best.size())
        best = route;
    BattleChara* chara = panel.getChara(CellPosition(route.back()));
    for (int32_t d = 0; d < BattleChara::kDirectionCount; ++d) {
        const auto direction = static_cast<BattleChara::Direction>(d);
        const BattleChara::CursorData* cursor = chara->getCursorData(direction);
        if (cursor == nullptr || !cursor->getExists())
            continue;
        const CellPosition from(route.back());
        const int x = from.x + BattleChara::getDirectionX(direction);
        const int y = from.y + BattleChara::getDirectionY(direction);
        if (x < 0 || x > 2 || y < 0 || y > 2)
            continue;
        const int next = y * 3 + x;
        if (std::find(route.begin(), route.end(), next) != route.end() ||
            panel.getChara(CellPosition(next)) == nullptr)
            continue;
        route.push_back(next);
        extendRoute(panel, route, best);
        route.pop_back();
    }
}

}  // namespace

std::vector<int> longestCursorRoute() {
    std::vector<int> best;
    auto* battle = dynamic_cast<BattleScene*>(runningSceneBase());
    if (battle == nullptr)
        return best;
    for (int cell = 0; cell < 9; ++cell) {
        // A route starts at the leader or the helper.
        const BattleChara* chara = battle->getPanel().getChara(CellPosition(cell));
        if (chara == nullptr || (chara->getType() != TeamData::Type::Leader &&
                                 chara->getOwnerType() != CharaOwnerType::Friend))
            continue;
        std::vector<int> route{cell};
        extendRoute(battle->getPanel(), route, best);
    }
    return best;
}

bool typeText(const std::string& text) {
    TextFieldWrapper* field =
        findOfType<TextFieldWrapper>(engine::Director::getInstance()->getRunningScene());
    if (field == nullptr || !whyNotTappable(field).empty())
        return false;
    std::string why;
    if (!tapNode(field, why))
        return false;
    field->getImpl()->typeText(text);
    field->getImpl()->pressReturn();
    return true;
}

}  // namespace screen_probe
