/*
 * Supplies the frame, labels and buttons that the sort windows share, and the steps between
 * windows lying over each other. openOver puts the next window in the same parent and hides the
 * current one, and closeWithSortWindow later runs the close callbacks of both.
 */
#include "menu/chara_view/MenuCharaSortWindowBase.h"

#include "engine/Label.h"
#include "framework/AutoreleaseObject.h"
#include "framework/LocalizeString.h"
#include "ui/MenuStandardButton.h"

bool MenuCharaSortWindowBase::initFrame() {
    if (!initWithSpriteFrameName("mui000101_17.png", engine::Rect(21, 21, 14, 14)))
        return false;
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(kSize, kSize));
    return true;
}

void MenuCharaSortWindowBase::addTitle(const std::string& text) {
    addLabel(text, 25, engine::Vec2(0.5f, 0.5f), engine::Vec2(kSize / 2, kSize - 45));
}

engine::Node* MenuCharaSortWindowBase::addLabel(const std::string& text, float fontSize,
                                                const engine::Vec2& anchor,
                                                const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", fontSize);
    label->setAnchorPoint(anchor);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(position);
    addChild(label);
    return label;
}

void MenuCharaSortWindowBase::openOver(MenuCharaSortWindowBase* window) {
    if (window == nullptr || getParent() == nullptr)
        return;
    // The new window copies this one's anchor and position, so both must be set before a button
    // here can open another.
    window->setAnchorPoint(getAnchorPoint());
    window->setPosition(getPosition());
    window->setCascadeOpacityEnabled(true);
    getParent()->addChild(window);
    // Hidden but still in the parent, so its close callback remains available to
    // closeWithSortWindow.
    setVisible(false);
}

void MenuCharaSortWindowBase::addOkAndResetButtons(const std::function<void()>& onOk,
                                                   const std::function<void()>& onReset) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    MenuStandardButton* ok = MenuStandardButton::create(texts->get("ok"), onOk);
    ok->setAnchorPoint(engine::Vec2(0, 0));
    ok->setPosition(40, 30);
    addChild(ok);
    MenuStandardButton* reset = MenuStandardButton::create(texts->get("reset"), onReset);
    reset->setAnchorPoint(engine::Vec2(1, 0));
    // Anchored at its right edge, which ends at 520 and leaves the same 40-point margin as the
    // "ok" button has on the left.
    reset->setPosition(kSize - 40, 30);
    addChild(reset);
}

void MenuCharaSortWindowBase::closeWithSortWindow(MenuCharaSortWindowBase* sortWindow) {
    AutoreleaseObject<MenuCharaSortWindowBase*> keep;
    keep = this;
    // The getter returns a copy, so the function being run survives even if the call clears the
    // member. An empty callback is skipped. sortWindow is not kept alive here, so this first
    // callback must not destroy it.
    if (const std::function<void()> close = getCloseCallback())
        close();
    if (const std::function<void()> closeSort = sortWindow->getCloseCallback())
        closeSort();
}
