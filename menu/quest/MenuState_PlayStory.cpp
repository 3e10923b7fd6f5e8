/*
 * Plays a story as timed text over a background picture and ends it once. init loads the story and
 * lays the picture, and has to succeed before play, which reads mStoryData. The last piece's
 * action sequence and the skip button both lead to endStory, where mEndFlag lets just the first of
 * them reach playEndFunc. Picture, text and button take their drawing levels from coverZOrder, a
 * little below the cover. closeDoors is a step for subclasses to use in their own ending.
 */
#include "menu/quest/MenuState_PlayStory.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "menu/quest/StoryTimeline.h"
#include "ui/MenuStandardButton.h"

#include <cstdio>

namespace {

constexpr float kPieceSpacing = 40;
constexpr float kButtonFadeSeconds = 1.0f / 6;
constexpr float kDoorFadeSeconds = 1.0f / 6;

}  // namespace

bool MenuState_PlayStory::init(MenuScene* scene, int32_t position) {
    if (!MenuStateBase::init(scene))
        return false;
    // Looked up before the header, footer, contents and music are changed below, so a missing
    // story fails without getting as far as these.
    StoryData* story = StoryData::create(GameManager::getInstance().getSelectedStageID(), position);
    if (story == nullptr)
        return false;
    mStoryData = story;
    mEndFlag = false;
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Hidden, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    SoundManager::getInstance().stopBackGroundMusic();

    char file[32];
    // Padded with zeros to five digits: ID 12 gives "st00012.png".
    std::snprintf(file, sizeof file, "st%05d.png", static_cast<int>(story->getBackgroundID()));
    const engine::Size size = contents->getContentSize();
    if (engine::Sprite* background = engine::Sprite::create(file)) {
        background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Inside the contents y runs from 0 at the top down to -height, so -height / 2 is the
        // middle.
        background->setPosition(size.width / 2, -size.height / 2);
        background->setGlobalZOrder(coverZOrder() - 1);
        contents->addChild(background);
    } else {
        // The change animations end on a node of the contents.
        contents->addChild(engine::Node::create());
    }
    return true;
}

void MenuState_PlayStory::play() {
    engine::Node* contents = mMenuScene->getContentsSprite();
    const engine::Size size = contents->getContentSize();
    vlt::GroupSprite* group = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    group->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    group->setPosition(360, -size.height / 2);
    group->setCascadeOpacityEnabled(true);
    // Between picture and cover: with the cover at 10, the picture lies at 9, the text at 9.1.
    group->setGlobalZOrder(coverZOrder() - 0.9f);

    const std::vector<std::string> pieces = StoryTimeline::splitPieces(mStoryData->getText());
    const int count = static_cast<int>(pieces.size());
    // Without pieces no timer is started, and the story ends by the skip button alone.
    for (int i = 0; i < count; ++i) {
        vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(
            pieces[static_cast<size_t>(i)], "scmarugo.ttf", 30, 40, engine::TextHAlignment::CENTER);
        label->enableShadow();
        label->setOpacity(0);
        label->setTag(i);
        // Of three pieces, 0 and 1 are followed by a spacer of 40; piece 2 gets the hold time and
        // the call that ends the story.
        const bool last = i == count - 1;
        engine::Vector<engine::FiniteTimeAction*> steps;
        steps.pushBack(engine::DelayTime::create(StoryTimeline::delayOf(i, count)));
        steps.pushBack(engine::FadeIn::create(StoryTimeline::kFadeSeconds));
        if (last) {
            steps.pushBack(engine::DelayTime::create(StoryTimeline::kLastHoldSeconds));
            steps.pushBack(engine::CallFunc::create([this] { endStory(); }));
        }
        label->runAction(engine::Sequence::create(steps));
        group->addSprite(label, engine::Vec2::ZERO);
        if (!last)
            group->addSprite(vlt::SpaceSprite::create(kPieceSpacing), engine::Vec2::ZERO);
    }
    contents->addChild(group);

    MenuStandardButton* skip = MenuStandardButton::create("skip", [this] { endStory(); });
    skip->setName(kSkipButtonName);
    skip->setCascadeOpacityEnabled(true);
    skip->setPosition(engine::Vec2(size.width - 140, 60 - size.height));
    skip->setGlobalZOrder(coverZOrder() - 1);
    skip->setOpacity(0);
    skip->runAction(engine::FadeIn::create(kButtonFadeSeconds));
    contents->addChild(skip);
}

void MenuState_PlayStory::endStory() {
    if (mEndFlag)
        return;
    playEndFunc();
    // Looked up by name because playEndFunc has already run and may have emptied the contents.
    if (engine::Node* skip = mMenuScene->getContentsSprite()->getChildByName(kSkipButtonName)) {
        if (auto* button = dynamic_cast<MenuStandardButton*>(skip))
            button->setTouchEnabled(false);
        // A tap within the first 1/6 second finds the fade-in still running; it must not work
        // against the fade-out.
        skip->stopAllActions();
        skip->runAction(engine::FadeOut::create(kButtonFadeSeconds));
    }
    // Set last, so getEndFlag still returns false while playEndFunc runs.
    mEndFlag = true;
}

void MenuState_PlayStory::closeDoors(const std::function<void()>& then) {
    MenuScene* scene = mMenuScene;
    // Each door's action holds its own copy of afterBoth, so the count is shared through a
    // pointer; the second arrival starts the music and calls then.
    const auto opened = std::make_shared<int>(0);
    auto afterBoth = [opened, then] {
        if (++*opened < 2)
            return;
        SoundManager::getInstance().playBackGroundMusic("bg_s00", true);
        then();
    };
    for (const int tag : {MenuScene::kLeftDoorTag, MenuScene::kRightDoorTag}) {
        engine::Node* door = scene->getChildByTag(tag);
        // A missing door counts as closed at once; with both missing, then runs before closeDoors
        // returns.
        if (door == nullptr) {
            afterBoth();
            continue;
        }
        door->stopAllActions();
        door->runAction(engine::Sequence::create(engine::FadeIn::create(kDoorFadeSeconds),
                                                 engine::CallFunc::create(afterBoth), nullptr));
    }
}

float MenuState_PlayStory::coverZOrder() const {
    engine::Node* cover = mMenuScene->getChildByTag(MenuScene::kCoverTag);
    return cover != nullptr ? cover->getGlobalZOrder() : 0;
}
