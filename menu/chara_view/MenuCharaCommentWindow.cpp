/*
 * Shows a character's two descriptions on a stretched frame, the second in its own colour. Opacity
 * cascades through both window and frame, so fading the window fades the texts as well.
 */
#include "menu/chara_view/MenuCharaCommentWindow.h"

#include "data/CharaData.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::Vec2;

constexpr float kWidth = 600;
constexpr float kHeight = 215;
constexpr const char* kHiddenText = "？？？？？？？？？？？？？？？？？？？？";

// A description line of the frame; a text of at most one byte adds nothing.
void addDescription(engine::Node* frame, const std::string& description, bool hidden,
                    const engine::Color3B& colour, const Vec2& position) {
    // The size is in bytes, so a single full-width character in UTF-8, at 3 bytes, is still shown.
    if (description.size() <= 1)
        return;
    engine::Label* label = engine::Label::createWithTTF(
        hidden ? kHiddenText : description, "scmarugo.ttf", 24, engine::Size::ZERO,
        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Starting at x 60, a line wraps by 540 and leaves the same margin of 60 on the right.
    label->setMaxLineWidth(480);
    label->setLineHeight(30);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    label->setColor(colour);
    label->setPosition(position);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    frame->addChild(label);
}

}  // namespace

MenuCharaCommentWindow* MenuCharaCommentWindow::create(CharaData* data, int mode) {
    auto* window = new MenuCharaCommentWindow();
    return engine::finishCreate(window, window->init(data, mode));
}

bool MenuCharaCommentWindow::init(CharaData* data, int mode) {
    if (!engine::Node::init() || data == nullptr)
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(kWidth, kHeight));

    auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_10.png",
                                                                      engine::Rect(4, 4, 8, 8));
    // Without the picture the window is still valid but empty, and a lookup by kFrameTag finds
    // nothing.
    if (frame == nullptr)
        return true;
    frame->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    frame->setPosition(Vec2::ZERO);
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize(engine::Size(kWidth, kHeight));
    addChild(frame, 0, kFrameTag);

    const bool hidden = mode == 1;
    // Positions count from the frame's bottom left corner, so the first text, at 140, stands above
    // the second, at 68.
    addDescription(frame, data->getDetailOne(), hidden, engine::Color3B::WHITE, Vec2(60, 140));
    addDescription(frame, data->getDetailTwo(), hidden, engine::Color3B(90, 255, 255),
                   Vec2(60, 68));
    return true;
}
