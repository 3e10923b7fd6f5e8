/*
 * Assembles a window in layers and runs its opening and closing animations. The init overloads
 * form a chain: the text form builds a content column, the next one fills in default sounds, and
 * the last one does the assembly. Opening and closing share the animation flag and the buttons'
 * touchable state, which are set before an animation starts. WindowQueue drives both and reads the
 * flags kept here, so init has to come first, then any disabler settings, then open.
 */
#include "ui/WindowBase.h"

#include "app/SoundManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "framework/GroupSprite.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "ui/DrawingLevel.h"
#include "ui/TransparentButton.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr float kMargin = 60;
constexpr float kMinimumWidth = 552;
constexpr float kMaximumWidth = 630;
constexpr float kGap = 30;
// Tags the pop-in, which a close stops.
constexpr int kPopInActionTag = 0x504f5049;

}  // namespace

bool WindowBase::init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback,
                      const std::string& frame, const engine::Rect& capInsets,
                      const ButtonFactory& factory, int32_t option) {
    const float contentLevel = levelAbove(z, 0.2);
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    // An empty title drops its gap too, so the text starts at the top of the column.
    if (!title.empty()) {
        engine::Label* titleLabel = engine::Label::createWithTTF(title, "scmarugo.ttf", 30);
        titleLabel->setGlobalZOrder(contentLevel);
        column->addSprite(titleLabel, engine::Vec2::ZERO);
        column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
    }
    vlt::MultiLineLabel* textLabel =
        vlt::MultiLineLabel::create(text, "scmarugo.ttf", 20, 30, engine::TextHAlignment::CENTER);
    textLabel->setName("WindowBase/group/label");
    textLabel->setGlobalZOrder(contentLevel);
    column->addSprite(textLabel, engine::Vec2::ZERO);
    return init(column, labels, z, callback, frame, capInsets, factory, option);
}

bool WindowBase::init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback, const std::string& frame,
                      const engine::Rect& capInsets, const ButtonFactory& factory, int32_t option) {
    const std::vector<std::string> sounds(labels.size(), "mn_m00");
    return init(content, labels, sounds, z, callback, frame, capInsets, factory, option);
}

bool WindowBase::init(engine::Node* content, const std::vector<std::string>& labels,
                      const std::vector<std::string>& sounds, float z, const Callback& callback,
                      const std::string& frame, const engine::Rect& capInsets,
                      const ButtonFactory& factory, int32_t option) {
    // The loop below reads sounds[i] with the label's index, so both lists need the same length.
    assert(sounds.size() == labels.size());
    if (!engine::ui::Scale9Sprite::initWithSpriteFrameName(frame, capInsets))
        return false;

    // The window's layers are told apart by global Z order. With z = 10 the shield is at 10, the
    // frame at 10.1 and the content at 10.2; a WindowButtonBase given the frame level puts itself
    // 0.3 higher, at 10.4, above the content.
    const float frameLevel = levelAbove(z, 0.1);
    const float contentLevel = levelAbove(z, 0.2);
    // Opacity has to cascade at each step from the window down to the content and buttons. A node
    // without it would stay fully opaque while the window fades.
    content->setCascadeOpacityEnabled(true);
    content->setGlobalZOrder(contentLevel);

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(content, engine::Vec2::ZERO);
    column->setGlobalZOrder(contentLevel);

    // These are plain pointers that are not retained here; the buttons live as children of the
    // row.
    mButtons.clear();
    if (!labels.empty()) {
        column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
        vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
        row->setCascadeOpacityEnabled(true);
        for (size_t i = 0; i < labels.size(); ++i) {
            if (i > 0)
                row->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
            const int index = static_cast<int>(i);
            const std::string sound = sounds[i];
            // The index and sound are captured by value because the click comes long after this
            // loop has ended. Without a callback the press still plays its sound.
            WindowButtonBase* button =
                factory(labels[i], frameLevel, [this, callback, index, sound] {
                    if (callback)
                        callback(this, index);
                    SoundManager::getInstance().playEffect(sound);
                });
            row->addSprite(button, engine::Vec2::ZERO);
            mButtons.push_back(button);
        }
        column->addSprite(row, engine::Vec2::ZERO);
    }

    setCascadeOpacityEnabled(true);
    const engine::Size& columnSize = column->getContentSize();
    // The margin is the total for both sides, 30 on each. A column 400 wide gives 460, raised to
    // 552; one 600 wide gives 660, cut to 630. The height has no limits.
    setContentSize(
        engine::Size(std::clamp(columnSize.width + kMargin, kMinimumWidth, kMaximumWidth),
                     columnSize.height + kMargin));
    setGlobalZOrder(frameLevel);
    setName("WindowBase");

    mOption = option;
    // Matters until open is called, which sets opacity and scale to 0 in any case.
    if ((option & kOptionStartHidden) != 0) {
        setOpacity(0);
        setScale(0);
    }

    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setCascadeOpacityEnabled(true);
    // Uses the window's size, so this has to follow setContentSize.
    column->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(column);

    // Swallows the taps on the window's area that no button takes.
    vlt::TransparentButton* shield = vlt::TransparentButton::create(getContentSize());
    shield->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    shield->setPosition(engine::Vec2::ZERO);
    // z itself is the lowest level in the window, which keeps the shield beneath the frame and
    // buttons.
    shield->setGlobalZOrder(z);
    shield->setName("WindowBase/disabler");
    addChild(shield);

    // Clears the disabler settings, so enableGlayOut has to be called after init.
    mDisablerFlag = false;
    mGlayOutFlag = false;
    mDisablerGlobalZOrder = 0;
    mAnimationFlag = false;
    return true;
}

WindowButtonBase* WindowBase::getButton(int index) const {
    assert(index >= 0 && index < getButtonCount());
    return mButtons[static_cast<size_t>(index)];
}

// WindowQueue reads these values as it shows the window, and add may show it at once, so call this
// before queueing. With the first flag alone the disabler is present but stays at opacity 0.
void WindowBase::enableGlayOut(float z) {
    mDisablerFlag = true;
    mGlayOutFlag = true;
    mDisablerGlobalZOrder = z;
}

void WindowBase::setButtonsTouchable(bool touchable) {
    for (WindowButtonBase* button : mButtons)
        button->setTouchable(touchable);
}

void WindowBase::open() {
    setOpacity(0);
    setScale(0);
    // A close ends by hiding the window, and an interrupted window is opened again later.
    setVisible(true);
    setButtonsTouchable(false);
    mAnimationFlag = true;
    engine::Action* popIn = engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.1f, 255), engine::ScaleTo::create(0.1f, 1)),
        engine::CallFunc::create([this] {
            // Cleared before the callback, which therefore sees a window that no longer counts as
            // animating; the buttons come alive after it.
            mAnimationFlag = false;
            if (mOpenCallBack)
                mOpenCallBack(this);
            setButtonsTouchable(true);
        }));
    popIn->setTag(kPopInActionTag);
    runAction(popIn);
}

void WindowBase::close(const DoneCallback& done) {
    assert(done);
    // A pop-in left running would make the closing window touchable again at its end.
    stopActionByTag(kPopInActionTag);
    setButtonsTouchable(false);
    mAnimationFlag = true;
    // The spawn lasts as long as its longer part, the fade of about 0.133 s, so the window is
    // hidden after both have finished. The buttons stay off until another open.
    runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeTo::create(2.0f / 15, 0),
                                                       engine::ScaleTo::create(0.1f, 1, 0.7f)),
                                 engine::Hide::create(), engine::CallFunc::create([this, done] {
                                     mAnimationFlag = false;
                                     // Comes last because done may give the window up, as
                                     // WindowQueue does when it releases and removes it.
                                     done(this);
                                 })));
}
