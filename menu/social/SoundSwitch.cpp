/*
 * Shows one stored sound setting as a button and turns it over on a click. The setting in UserData
 * is the state that counts: isOn reads it anew at each call, a click hands the opposite value to
 * SoundManager, and show redraws the label and the knob from the value it is given. init has to
 * set the kind and create both children before its first call of show.
 */
#include "menu/social/SoundSwitch.h"

#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

constexpr float kKnobSeconds = 1.0f / 6;
const engine::Color3B kOffColour(127, 127, 127);

const char* settingOf(SoundSwitch::Kind kind) {
    return kind == SoundSwitch::Kind::Music ? "play_bgm" : "play_se";
}

}  // namespace

SoundSwitch* SoundSwitch::create(Kind kind) {
    auto* button = new SoundSwitch();
    return engine::finishCreate(button, button->init(kind));
}

bool SoundSwitch::init(Kind kind) {
    if (!MyButton2::init())
        return false;
    // Set before the isOn call below, as the kind picks the setting that is read.
    mKind = kind;
    loadTextureNormal("mui000101_21.png", TextureResType::PLIST);
    setScale9Enabled(true);
    setCapInsets(engine::Rect(16, 16, 4, 20));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(140, 60));
    setZoomScale(0);

    mLabel = engine::Label::createWithTTF("", "scmarugo.ttf", 25);
    mLabel->setName(kLabelName);
    mLabel->setCascadeOpacityEnabled(true);
    mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mLabel->setPosition(70, 30);
    addChild(mLabel);
    auto* knob = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_20.png",
                                                                     engine::Rect(8, 8, 8, 43));
    // show relies on the knob, so init fails without its image.
    if (knob == nullptr)
        return false;
    knob->setName(kKnobName);
    knob->setCascadeOpacityEnabled(true);
    knob->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    knob->setContentSize(engine::Size(40, 60));
    mKnob = knob;
    addChild(mKnob);
    // Not animated, so the switch opens with its knob already at the stored position.
    show(isOn(), false);
    addClickEventListener([this](engine::Ref*) { onClicked(); });
    return true;
}

bool SoundSwitch::isOn() const {
    return UserData::getInstance().getBool(settingOf(mKind), true);
}

void SoundSwitch::onClicked() {
    SoundManager& sound = SoundManager::getInstance();
    // Worked out before the setter is called, because isOn reads the stored setting and not a copy
    // held by the switch.
    const bool on = !isOn();
    if (mKind == Kind::Music) {
        sound.setIsPlayBackGroundMusic(on);
        show(on, true);
        sound.playEffect("mn_m00");
    } else {
        // Heard only while the effects are still on.
        sound.playEffect("mn_m00");
        sound.setIsPlayEffect(on);
        show(on, true);
    }
}

void SoundSwitch::show(bool on, bool animated) {
    mLabel->setString(on ? "ON" : "OFF");
    mLabel->setColor(on ? engine::Color3B::WHITE : kOffColour);
    const engine::Size size = getContentSize();
    // At the size 140 × 60 set in init, the knob's centre lies at x 14 for on and x 126 for off,
    // both at y 30.
    const engine::Vec2 spot(size.width * (on ? 0.1f : 0.9f), size.height * 0.5f);
    // Ends a slide still under way, so that two quick clicks do not leave two moves pulling the
    // knob towards opposite ends.
    mKnob->stopAllActions();
    if (animated)
        mKnob->runAction(engine::MoveTo::create(kKnobSeconds, spot));
    else
        mKnob->setPosition(spot);
}
