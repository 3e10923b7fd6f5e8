#include "tools/scenario-player/ScreenCovers.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "tools/scenario-player/ProbeNodes.h"
#include "ui/ColorButton.h"
#include "ui/MenuAlertWindow.h"
#include "ui/WindowBase.h"

namespace screen_probe {

namespace {

// The colour button node is or belongs to (its touch area); null for any other node.
const vlt::ColorButton* colourButtonOf(const engine::Node* node) {
    if (node == nullptr)
        return nullptr;
    if (const auto* button = dynamic_cast<const vlt::ColorButton*>(node))
        return button;
    return dynamic_cast<const vlt::ColorButton*>(node->getParent());
}

// Whether the box takes in the whole screen (a point's give for rounding).
bool coversTheScreen(const engine::Rect& box, const engine::Rect& screen) {
    return box.getMinX() <= screen.getMinX() + 1 && box.getMinY() <= screen.getMinY() + 1 &&
           box.getMaxX() >= screen.getMaxX() - 1 && box.getMaxY() >= screen.getMaxY() - 1;
}

// The shown controls under node: the widgets that take touches, with every widget holding them.
void collectControls(const engine::Node* node, std::vector<const engine::Node*>& found,
                     bool takesTouches = true) {
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(child);
        const bool takes = takesTouches && (widget == nullptr || widget->isTouchEnabled());
        if (widget != nullptr && takes)
            found.push_back(child);
        collectControls(child, found, takes);
    }
}

bool isInsideWidget(const engine::Node* node) {
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (dynamic_cast<const engine::ui::Widget*>(up) != nullptr)
            return true;
    }
    return false;
}

// Whether a panel still grows, shrinks or fades in or out: it stands at full size and
// opacity once its action is over.
bool isPanelMoving(const engine::Node* panel) {
    return panel->getNumberOfRunningActions() > 0 &&
           (panel->getScaleX() != 1 || panel->getScaleY() != 1 || panel->getOpacity() != 255);
}

}  // namespace

bool ScreenCovers::Rank::isAbove(const Rank& other) const {
    return globalZ != other.globalZ ? globalZ > other.globalZ : visit > other.visit;
}

ScreenCovers ScreenCovers::ofRunningScene() {
    ScreenCovers covers;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return covers;
    covers.mScreen = screenRect();
    covers.rankTree(scene);
    covers.findDialogs(scene);
    covers.findCurtains(scene);
    // The frames a screen shows over a curtain of its own are its dialogs.
    const std::vector<Cover> curtains = covers.mCovers;
    for (const Cover& curtain : curtains) {
        if (curtain.scope == nullptr && !covers.isWindowShield(curtain.node))
            covers.findPanelsAbove(scene, curtain);
    }
    std::sort(covers.mDialogs.begin(), covers.mDialogs.end(),
              [&covers](const Dialog& a, const Dialog& b) {
                  return covers.topRankOf(a.node).isAbove(covers.topRankOf(b.node));
              });
    // A curtain guards the lowest dialog drawn above it; a panel's own cover is that panel.
    for (Cover& cover : covers.mCovers) {
        cover.dialog = -1;
        for (size_t i = 0; i < covers.mDialogs.size(); ++i) {
            const engine::Node* dialog = covers.mDialogs[i].node;
            if (isAncestorOf(dialog, cover.node) ||
                covers.topRankOf(dialog).isAbove(covers.rankOf(cover.node)))
                cover.dialog = static_cast<int>(i);
            if (isAncestorOf(dialog, cover.node))
                break;
        }
    }
    return covers;
}

void ScreenCovers::rankTree(const engine::Node* root) {
    // The dispatcher's order: children with negative local z, the node, the other children.
    size_t visit = 0;
    std::vector<std::pair<const engine::Node*, bool>> stack{{root, false}};
    while (!stack.empty()) {
        const auto [node, childrenDone] = stack.back();
        stack.pop_back();
        if (childrenDone) {
            mRanks[node] = Rank{node->getGlobalZOrder(), visit++};
            continue;
        }
        const auto& children = node->getChildren().data();
        size_t split = 0;
        while (split < children.size() && children[split]->getLocalZOrder() < 0)
            ++split;
        for (size_t i = children.size(); i > split; --i)
            stack.push_back({children[i - 1], false});
        stack.push_back({node, true});
        for (size_t i = split; i > 0; --i)
            stack.push_back({children[i - 1], false});
    }
}

void ScreenCovers::findDialogs(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible() || !child->isRunning())
            continue;
        if (dynamic_cast<WindowBase*>(child) != nullptr) {
            mDialogs.push_back(Dialog{Dialog::Kind::Window, child, nameOf(child)});
        } else if (dynamic_cast<MenuAlertWindow*>(child) != nullptr) {
            // A confirmation of the screen's own: the screen ignores its other nodes meanwhile.
            mDialogs.push_back(Dialog{Dialog::Kind::Panel, child, nameOf(child)});
            mCovers.push_back(Cover{child, mScreen, node, -1});
        } else {
            findDialogs(child);
        }
    }
}

void ScreenCovers::findCurtains(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible() || !child->isRunning())
            continue;
        if (dynamic_cast<vlt::ColorButton*>(child) != nullptr) {
            const engine::Rect box = worldBoxOf(child);
            if (isWindowShield(child) || coversTheScreen(box, mScreen))
                mCovers.push_back(Cover{child, box, nullptr, -1});
            continue;
        }
        findCurtains(child);
    }
}

void ScreenCovers::findPanelsAbove(engine::Node* node, const Cover& curtain) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible() || !child->isRunning() || child == curtain.node)
            continue;
        const bool known = std::any_of(mDialogs.begin(), mDialogs.end(), [child](const Dialog& d) {
            return isAncestorOf(d.node, child);
        });
        // A curtain above the curtain (the scene's touch blocker over a screen's own) only guards:
        // it asks nothing of the player, so it is no panel.
        if (known || isCurtain(child))
            continue;
        // A control above the curtain is one, not a panel; the outermost node whose controls
        // are all drawn above it (a frame, the pause menu's column, whose own level is only
        // given to its parts) is the panel.
        if (isInsideWidget(child))
            continue;
        std::vector<const engine::Node*> controls;
        collectControls(child, controls);
        const Rank curtainRank = rankOf(curtain.node);
        const bool allAbove = std::all_of(controls.begin(), controls.end(),
                                          [&](const engine::Node* control) {
                                              return rankOf(control).isAbove(curtainRank);
                                          });
        if (!isAncestorOf(child, curtain.node) && !controls.empty() && allAbove) {
            mDialogs.push_back(Dialog{Dialog::Kind::Panel, child, nameOf(child)});
            continue;
        }
        findPanelsAbove(child, curtain);
    }
}

ScreenCovers::Rank ScreenCovers::rankOf(const engine::Node* node) const {
    const auto found = mRanks.find(node);
    return found == mRanks.end() ? Rank() : found->second;
}

ScreenCovers::Rank ScreenCovers::topRankOf(const engine::Node* node) const {
    Rank top = rankOf(node);
    for (const engine::Node* child : node->getChildren()) {
        const Rank inner = topRankOf(child);
        if (inner.isAbove(top))
            top = inner;
    }
    return top;
}

bool ScreenCovers::isWindowShield(const engine::Node* node) const {
    return dynamic_cast<const vlt::ColorButton*>(node) != nullptr &&
           dynamic_cast<const WindowBase*>(node->getParent()) != nullptr;
}

const ScreenCovers::Dialog* ScreenCovers::top() const {
    return mDialogs.empty() ? nullptr : &mDialogs.front();
}

bool ScreenCovers::isTopMoving() const {
    const Dialog* dialog = top();
    if (dialog == nullptr)
        return false;
    if (const auto* window = dynamic_cast<const WindowBase*>(dialog->node))
        return window->getAnimationFlag();
    return isPanelMoving(dialog->node);
}

bool ScreenCovers::isCurtain(const engine::Node* node) const {
    const vlt::ColorButton* button = colourButtonOf(node);
    return button != nullptr && std::any_of(mCovers.begin(), mCovers.end(),
                                            [button](const Cover& c) { return c.node == button; });
}

std::string ScreenCovers::coverOver(const engine::Node* node, const engine::Vec2& point) const {
    if (mRanks.find(node) == mRanks.end())
        return "";
    const Rank rank = rankOf(node);
    const Cover* topmost = nullptr;
    for (const Cover& cover : mCovers) {
        if (isAncestorOf(cover.node, node) || !rankOf(cover.node).isAbove(rank) ||
            !cover.area.containsPoint(point) ||
            (cover.scope != nullptr && !isAncestorOf(cover.scope, node)))
            continue;
        if (topmost == nullptr || rankOf(cover.node).isAbove(rankOf(topmost->node)))
            topmost = &cover;
    }
    return topmost == nullptr ? "" : describe(*topmost);
}

const ScreenCovers::Dialog* ScreenCovers::dialogOf(const engine::Node* node) const {
    for (const Dialog& dialog : mDialogs) {
        if (isAncestorOf(dialog.node, node))
            return &dialog;
    }
    const vlt::ColorButton* button = colourButtonOf(node);
    for (const Cover& cover : mCovers) {
        if (button != nullptr && cover.node == button && cover.dialog >= 0)
            return &mDialogs[static_cast<size_t>(cover.dialog)];
    }
    return nullptr;
}

std::string ScreenCovers::describe(const Cover& cover) const {
    if (cover.dialog >= 0)
        return "window " + mDialogs[static_cast<size_t>(cover.dialog)].name;
    return "curtain " + nameOf(cover.node);
}

}  // namespace screen_probe
