/*
 * Builds the frame the result screens stand in and moves their parts into place. create gets the
 * bare frame from createFrame, which also prepares the scene, and then hangs the picture, the
 * names and the inner panel in it as children; addTitle and slideIn work on nodes the caller
 * passes in. Once added, the frame hangs on the contents node, so the next emptying of that node
 * takes it off the screen with all its children. Heights are reckoned from the frame's own size,
 * so the layout follows the height of the contents node.
 */
#include "menu/quest/ResultPanel.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/StageData.h"
#include "data/StageNameList.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/SpriteUtils.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kFrameWidth = 608;
constexpr float kFrameMargin = 32;
constexpr float kPictureX = 107;
// The FromTop values are distances below the frame's upper edge. As y grows upwards, each is
// subtracted from the frame height before use.
constexpr float kHeadFromTop = 101;
constexpr float kNameX = 178;
constexpr float kNameGap = 10;
constexpr float kNameSize = 33;
constexpr float kPanelFromTop = 184;
constexpr float kPanelWidth = 552;
constexpr float kPanelBottom = 30;
constexpr float kTitleFromTop = 243;
constexpr float kSlideSeconds = 1.0f / 6;

// The insets mark the part of the picture that stretches, so the size is set on the finished
// sprite and the corners keep their shape. A missing picture gives null, which each caller checks.
engine::ui::Scale9Sprite* createPlate(const std::string& frame, const engine::Rect& insets,
                                      const engine::Size& size) {
    engine::ui::Scale9Sprite* plate =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (plate == nullptr)
        return nullptr;
    plate->setContentSize(size);
    return plate;
}

// The anchor decides to which side of y the text grows. The area name stands on its bottom edge 10
// above the head line and the stage name hangs from its top edge 10 below it, so the gap of 20
// between them stays whatever the height of the text.
void addName(engine::Node* frame, const std::string& name, const engine::Vec2& anchor, float y) {
    if (name.empty())
        return;
    engine::Label* label = engine::Label::createWithTTF(name, kFont, kNameSize);
    label->setAnchorPoint(anchor);
    label->setPosition(kNameX, y);
    frame->addChild(label);
}

}  // namespace

// The header, the footer and the contents are changed before the frame is tried, so a null result
// still leaves the contents node emptied.
engine::Node* ResultPanel::createFrame(MenuScene* scene) {
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    scene->getContentsSprite()->removeAllChildren();
    engine::Node* contents = scene->getContentsSprite();
    const engine::Size contentsSize = contents->getContentSize();
    engine::ui::Scale9Sprite* frame =
        createPlate("mui020101_01.png", engine::Rect(21, 21, 14, 30),
                    engine::Size(kFrameWidth, contentsSize.height - kFrameMargin));
    if (frame == nullptr)
        return nullptr;
    frame->setCascadeOpacityEnabled(true);
    // The contents node's children lie below its y = 0, hence the negative centre. With contents
    // 800 high the frame is 768 high, its centre is at -400 and it reaches from -16 down to -784.
    frame->setPosition(contentsSize.width / 2, -contentsSize.height / 2);
    frame->setTag(kFrameTag);
    contents->addChild(frame);
    return frame;
}

engine::Node* ResultPanel::create(MenuScene* scene) {
    engine::Node* frame = createFrame(scene);
    if (frame == nullptr)
        return nullptr;
    const engine::Size size = frame->getContentSize();
    const float headY = size.height - kHeadFromTop;

    const GameManager& manager = GameManager::getInstance();
    if (const AreaData* area = AreaList::getInstance().getData(manager.getSelectedAreaID())) {
        // The icon ID is padded to four digits: 12 asks for di0012.png. When there is no such
        // picture the area name is still added.
        if (engine::Sprite* picture = engine::Sprite::create(
                vlt::StringUtils::format("di%04d.png", {area->getIconID()}))) {
            picture->setPosition(kPictureX, headY);
            frame->addChild(picture);
        }
        addName(frame, AreaNameList::getInstance().getName(area->getAreaNameID()),
                engine::Vec2::ANCHOR_BOTTOM_LEFT, headY + kNameGap);
    }
    const StageData* stage = StageData::create(manager.getSelectedStageID());
    addName(frame, StageNameList::getInstance().getName(stage->getStageNameID()),
            engine::Vec2::ANCHOR_TOP_LEFT, headY - kNameGap);

    // The panel hangs from its top edge and ends 30 above the frame's bottom. In a frame 768 high
    // its top is at 584 and its height 554.
    const float panelTop = size.height - kPanelFromTop;
    if (engine::ui::Scale9Sprite* panel =
            createPlate("mui040201_01.png", engine::Rect(27, 25, 202, 14),
                        engine::Size(kPanelWidth, panelTop - kPanelBottom))) {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        panel->setPosition(size.width / 2, panelTop);
        frame->addChild(panel);
    }
    return frame;
}

engine::Node* ResultPanel::addTitle(engine::Node* frame, const std::string& frameName, int tag) {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(frameName);
    if (title == nullptr)
        return nullptr;
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    title->setPosition(frame->getContentSize().width / 2,
                       frame->getContentSize().height - kTitleFromTop);
    // Placing by the top edge needs no knowledge of the picture's height. This call then moves the
    // anchor without shifting the picture, which a plain setAnchorPoint would do.
    vlt::SpriteUtils::changeAnchorPoint(title, engine::Vec2::ANCHOR_MIDDLE);
    title->setTag(tag);
    frame->addChild(title);
    return title;
}

// The move is relative, so node must already wait kSlideDistance to the right of its place, and a
// second call would carry it past that place. An instant call runs the same steps with zero
// durations, so the sound and then still come, in the same order.
void ResultPanel::slideIn(engine::Node* node, float delay, bool instant, bool withSound,
                          const std::function<void()>& then) {
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(instant ? 0 : delay), engine::Show::create(),
        engine::EaseQuadraticActionOut::create(
            engine::MoveBy::create(instant ? 0 : kSlideSeconds, engine::Vec2(-kSlideDistance, 0))),
        engine::CallFunc::create([withSound, then] {
            if (withSound)
                SoundManager::getInstance().playEffect("mn_m02");
            if (then)
                then();
        }),
        nullptr));
}
