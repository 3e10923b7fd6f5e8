/*
 * Builds frames, labels and confirmation panels for the growth screens and works out the tap area
 * of a details view. The three add functions create a node, place it and hand it to the given
 * parent, then return it so the caller can adjust it further. They keep no record of what they
 * built; the parent holds the nodes.
 */
#include "menu/growth/GrowthNodes.h"

#include "app/GameManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuConfirmPanel.h"
#include "menu/MenuScene.h"
#include "ui/MenuAlertWindow.h"

engine::Node* GrowthNodes::addFrame(engine::Node* parent, const std::string& frame,
                                    const engine::Rect& insets, const engine::Size& size,
                                    const engine::Vec2& position) {
    engine::Node* node = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    // The plain node gets the same size, anchor and position as the frame would, so children laid
    // out inside it keep their places and the caller needs no separate path for a missing picture.
    if (node == nullptr) {
        engine::log("GrowthNodes: no frame %s", frame.c_str());
        node = engine::Node::create();
    }
    node->setContentSize(size);
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    node->setPosition(position);
    node->setCascadeOpacityEnabled(true);
    parent->addChild(node);
    return node;
}

engine::Label* GrowthNodes::addLabel(engine::Node* parent, const std::string& shown, float size,
                                     const engine::Vec2& anchor, const engine::Vec2& position,
                                     const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(shown, "scmarugo.ttf", size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

MenuAlertWindow* GrowthNodes::addHiddenPanel(MenuScene* scene, engine::Node* parent,
                                             const std::vector<std::string>& lines,
                                             const std::function<void()>& onYes,
                                             const std::function<void()>& beforeBack) {
    MenuAlertWindow* panel = MenuConfirmPanel::create(scene, lines, onYes, beforeBack);
    // Unlike addFrame there is no substitute here: nothing is added to the parent, and the caller
    // has to be ready for null.
    if (panel == nullptr)
        return nullptr;
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(360, 200);
    panel->setVisible(false);
    parent->addChild(panel);
    return panel;
}

engine::Rect GrowthNodes::detailsTapArea(const MenuScene& scene, const engine::Node& details) {
    const engine::Rect box = details.getBoundingBox();
    const float height = GameManager::getInstance().getSize().height;
    // The width is the box's right edge, not its width.
    return engine::Rect(box.getMinX(),
                        box.getMinY() + static_cast<float>(scene.getHeaderHeight()) + 100,
                        box.getMaxX(), height - static_cast<float>(scene.getFooterHeight()));
}
