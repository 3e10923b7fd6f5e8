/*
 * Builds a framed text button whose enabled state lives in mEnabled and in its tint, not in the
 * engine widget. A click passes MyButton2's touch lock, then the scene check in onClick, and only
 * then leads to the callback or the refusal sound.
 */
#include "ui/MenuStandardButton.h"

#include "app/SceneBase.h"
#include "app/SoundManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// The running scene's layer, when it is a scene base that is not changing sub-screens.
bool isSceneSettled() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The layer is child 1, so with fewer than two children at(1) would be out of range.
    if (scene == nullptr || scene->getChildrenCount() < 2)
        return false;
    auto* sceneBase = dynamic_cast<SceneBase*>(scene->getChildren().at(1));
    return sceneBase != nullptr && !sceneBase->getChangingSceneFlag();
}

}  // namespace

MenuStandardButton* MenuStandardButton::create(const std::string& label, const Callback& callback) {
    return create(label, engine::Size(168, 64), callback);
}

MenuStandardButton* MenuStandardButton::create(const std::string& label, const engine::Size& size,
                                               const Callback& callback) {
    auto* button = new MenuStandardButton();
    return engine::finishCreate(button, button->init(label, size, callback));
}

bool MenuStandardButton::init(const std::string& label, const engine::Size& size,
                              const Callback& callback) {
    if (!MyButton2::init())
        return false;
    mEnabled = true;
    loadTextureNormal("mui000101_02.png", TextureResType::PLIST);
    setCapInsets(engine::Rect(17, 17, 6, 6));
    // The grey of a disabled button reaches the text through this.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setScale9Enabled(true);
    setContentSize(size);
    // A zoom of 0 keeps the button from growing while pressed.
    setZoomScale(0);
    setName(label);
    // The listener keeps its own copy of callback. With an empty callback none is added, so a
    // press gives neither action nor sound.
    if (callback)
        addClickEventListener([this, callback](engine::Ref*) { onClick(callback); });

    engine::Label* text = engine::Label::createWithTTF(label, "scmarugo.ttf", 22);
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    text->setPosition(size.width / 2, size.height / 2);
    text->setName("label");
    addChild(text);
    return true;
}

void MenuStandardButton::onClick(const Callback& callback) {
    if (!isSceneSettled())
        return;
    if (mEnabled) {
        callback();
        SoundManager::getInstance().playEffect("mn_m00");
    } else if (getColor() != engine::Color3B::WHITE) {
        SoundManager::getInstance().playEffect("mn_m03");
    }
}

// The base version is not called, so presses on a disabled button still reach onClick.
void MenuStandardButton::setEnabled(bool enabled) {
    mEnabled = enabled;
    setColor(enabled ? engine::Color3B::WHITE : engine::Color3B(127, 127, 127));
}
