/*
 * Puts a nine-slice frame around a content node and makes that node its child. Both init forms
 * differ only in frame and caps and meet in framePanel, which is static and public so that other
 * panel classes can share the layout.
 */
#include "ui/MenuStandardWindow.h"

MenuStandardWindow* MenuStandardWindow::create(engine::Node* content) {
    auto* panel = new MenuStandardWindow();
    return engine::finishCreate(panel, panel->init(content));
}

MenuStandardWindow* MenuStandardWindow::create(engine::Node* content,
                                               const std::string& frameName) {
    auto* panel = new MenuStandardWindow();
    return engine::finishCreate(panel, panel->init(content, frameName));
}

bool MenuStandardWindow::init(engine::Node* content) {
    return framePanel(this, content, "mui000101_10.png", engine::Rect(4, 4, 8, 8));
}

bool MenuStandardWindow::init(engine::Node* content, const std::string& frameName) {
    return framePanel(this, content, frameName, engine::Rect(21, 21, 14, 14));
}

bool MenuStandardWindow::framePanel(engine::ui::Scale9Sprite* panel, engine::Node* content,
                                    const std::string& frameName, const engine::Rect& capInsets) {
    // On failure content is left untouched, without a new position or parent.
    if (!panel->initWithSpriteFrameName(frameName, capInsets))
        return false;
    panel->setCascadeOpacityEnabled(true);
    // Content 400 tall gives a panel of 600 × 460 with the content's centre at (300, 230). The
    // content's height must therefore be final before this call; later growth does not resize the
    // panel.
    panel->setContentSize(engine::Size(600, content->getContentSize().height + 60));
    content->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    content->setPosition(300, panel->getContentSize().height / 2);
    panel->addChild(content);
    return true;
}
