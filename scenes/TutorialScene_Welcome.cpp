/*
 * Builds the tutorial's message screen, waits for it to end and turns the server's answer into the
 * first battle. initScene() lays out the picture and the text column and gives each label its own
 * timed action, so the timing lives in the actions and no timer or counter is kept. The skip
 * button and the action that closes the last label both ask the owning scene to leave. afterLoad()
 * then sends the step, and its answer handler replaces the running scene. destroy() releases
 * cached graphics and is independent of that request.
 */
#include "scenes/TutorialScene_Welcome.h"

#include "app/GameManager.h"
#include "battle/BattleScene.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Vector.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "json/Json.h"
#include "ui/MenuStandardButton.h"

namespace {

// A text key with its delay in seconds. The labels start their actions together, so a delay counts
// from the start and not from the previous message. The last entry must keep the longest delay,
// because its label also carries the action that ends the screen.
struct Message {
    const char* key;
    float delay;
};

// Each message fades in over kFadeTime after its delay from the screen's start.
constexpr Message kMessages[] = {
    {"tutorial/welcome/message1", 1.0f / 3},  {"tutorial/welcome/message2", 3},
    {"tutorial/welcome/message3", 17.0f / 3}, {"tutorial/welcome/message4", 25.0f / 3},
    {"tutorial/welcome/message5", 11},        {"tutorial/welcome/message6", 14},
};
constexpr float kFadeTime = 0.5f;
// After the last message has faded in.
constexpr float kLastPause = 2;
constexpr int32_t kTutorialBattle = 1;

}  // namespace

TutorialScene_Welcome* TutorialScene_Welcome::create(TutorialScene* scene) {
    auto* localScene = new TutorialScene_Welcome();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool TutorialScene_Welcome::init(TutorialScene* scene) {
    return LocalSceneBase::init(scene);
}

void TutorialScene_Welcome::initScene() {
    engine::Node* root = getScene()->getContentRoot();
    const engine::Size rootSize = root->getContentSize();
    engine::Sprite* picture = engine::Sprite::create("tut0001.png");
    // An empty sprite takes the place of a missing picture, so the dimming layer still has a
    // parent and the messages still appear.
    if (picture == nullptr) {
        engine::log("TutorialScene_Welcome: the picture \"tut0001.png\" is missing");
        picture = engine::Sprite::create();
    }
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setPosition(rootSize.width / 2, rootSize.height / 2);
    root->addChild(picture);

    if (MenuStandardButton* skip = MenuStandardButton::create("skip", [this] { onSkip(); })) {
        skip->setCascadeOpacityEnabled(true);
        skip->setPosition(0.8f * rootSize.width, 0.1f * rootSize.height);
        root->addChild(skip);
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* dimming = engine::Sprite::create();
    // No texture is set, so the rectangle alone gives this sprite its size and the colour below
    // its fill.
    dimming->setTextureRect(engine::Rect(0, 0, visible.width, visible.height));
    dimming->setColor(engine::Color3B::BLACK);
    dimming->setOpacity(70);
    const engine::Size pictureSize = picture->getContentSize();
    // The layer is the picture's child, so its centre is given in the picture's own coordinates,
    // and the scale set below applies to it too.
    dimming->setPosition(pictureSize.width / 2, pictureSize.height / 2);
    picture->addChild(dimming);
    // Only a picture shorter than the root is enlarged: 960 high in a root of 1136 gives a scale
    // of about 1.18. The test for zero keeps the division valid for the empty sprite.
    if (pictureSize.height > 0 && pictureSize.height < rootSize.height)
        picture->setScale(rootSize.height / pictureSize.height);

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(rootSize.width / 2, rootSize.height / 2 + 30);
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const size_t count = sizeof kMessages / sizeof kMessages[0];
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            column->addSprite(vlt::SpaceSprite::create(40), engine::Vec2::ZERO);
        vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(
            texts->get(kMessages[i].key), "scmarugo.ttf", 30, 40, engine::TextHAlignment::CENTER);
        // The label starts transparent because FadeTo begins at the current opacity; otherwise the
        // text would show during its delay.
        label->setOpacity(0);
        label->enableShadow();
        engine::Vector<engine::FiniteTimeAction*> steps;
        steps.pushBack(engine::DelayTime::create(kMessages[i].delay));
        steps.pushBack(engine::FadeTo::create(kFadeTime, 255));
        // Only the last label ends the screen: 14 s delay, 0.5 s fade and 2 s pause make 16.5 s.
        if (i + 1 == count) {
            steps.pushBack(engine::DelayTime::create(kLastPause));
            steps.pushBack(engine::CallFunc::create([this] { onMessagesEnd(); }));
        }
        label->runAction(engine::Sequence::create(steps));
        column->addSprite(label, engine::Vec2::ZERO);
    }
    root->addChild(column);
}

void TutorialScene_Welcome::onSkip() {
    getScene()->changeLocalScene(QueueFlag::Leave, 0);
}

void TutorialScene_Welcome::onMessagesEnd() {
    getScene()->changeLocalScene(QueueFlag::Leave, 0);
}

void TutorialScene_Welcome::afterLoad(QueueFlag, const std::function<void()>& continuation) {
    sendTutorialStep(
        json11::Json::object{{"tutorial_step", 3}}, 3,
        [](const json11::Json& answer) {
            // The selection goes into the shared manager and user data before the scene is made,
            // since createScene() is given only the answer and the mode.
            GameManager& manager = GameManager::getInstance();
            manager.setSelectedAreaID(kTutorialStageID);
            manager.setSelectedStageID(kTutorialStageID);
            UserData::getInstance().setSelectedBattleTeamIndex(0);
            engine::Director::getInstance()->replaceScene(
                BattleScene::createScene(answer, kTutorialBattle));
        },
        continuation);
}

void TutorialScene_Welcome::destroy(QueueFlag) {
    // The frames refer to the sheet's texture, so both caches must let go before its memory can be
    // freed.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("tutorial01.plist");
    engine::TextureCache::getInstance()->removeTextureForKey("tutorial01.png");
}
