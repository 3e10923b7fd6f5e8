/*
 * Runs the swipeable strip of partner pictures and keeps the selected partner in step with it. The
 * strip's x position is the source of truth: touches and page buttons only move the strip, and
 * updateSelection works out the selected page from it on each tick and writes it to the scene. The
 * info panel doubles as the sign that the strip is at rest: dragging or pressing a page button
 * removes it, the end of a page move rebuilds it, and the buttons do nothing without it. Nodes are
 * found by tag, and pictures and buttons by child index, so child order must match page order.
 */
#include "scenes/TutorialScene_PartnerSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/SoundManager.h"
#include "data/CharaDataLoader.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpriteUtils.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyButton.h"

namespace {

// The partners' chara IDs in page order; only the first kPageCount have a page.
constexpr int32_t kPartnerCharaIDs[] = {1, 5, 9, 13, 17};
// Must not exceed the number of IDs above, because initScene reads mCharaList by page.
constexpr int32_t kPageCount = 3;
// The info message's colour by page.
const engine::Color3B kMessageColors[] = {
    {246, 97, 97}, {88, 220, 240}, {164, 237, 84}, {238, 225, 90}, {188, 88, 240}};
// The x of the design's centre line.
constexpr float kCentreX = 360;
// Half a page, 160: the distance from the centre line at which the neighbouring page takes over.
constexpr float kHalfPitch = TutorialScene_PartnerSelect::kPagePitch / 2;
constexpr float kOtherPictureScale = 0.8f;
constexpr float kOtherButtonScale = 0.6f;
// Swipes at least this fast (points per second) move a page on.
constexpr float kFastSwipe = 500;
constexpr float kInfoFadeTime = 1.0f / 3;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// The pattern must take exactly one int. "ch%07d.png" with 5 gives "ch0000005.png"; results longer
// than 95 characters are cut off.
std::string formatted(const char* pattern, int value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

int32_t clampPage(int32_t page) {
    return std::clamp(page, 0, kPageCount - 1);
}

// A sprite of the frame, or an empty one (logged) when the frame is missing, so that the pages
// keep their places among the children.
engine::Sprite* frameSprite(const std::string& frame) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    engine::log("TutorialScene_PartnerSelect: the picture \"%s\" is missing", frame.c_str());
    return engine::Sprite::create();
}

// A plate of the info panel sliding in from one side while it fades in.
void addPlate(engine::Node* panel, const std::string& frame, const engine::Vec2& from,
              const engine::Vec2& to) {
    engine::Sprite* plate = frameSprite(frame);
    plate->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    plate->setOpacity(0);
    plate->setPosition(from);
    // Fade and move run side by side under one easing, so both end after a third of a second.
    plate->runAction(engine::EaseQuadraticActionOut::create(engine::Spawn::create(
        engine::FadeTo::create(kInfoFadeTime, 255), engine::MoveTo::create(kInfoFadeTime, to))));
    panel->addChild(plate);
}

}  // namespace

TutorialScene_PartnerSelect* TutorialScene_PartnerSelect::create(TutorialScene* scene) {
    auto* localScene = new TutorialScene_PartnerSelect();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool TutorialScene_PartnerSelect::init(TutorialScene* scene) {
    return LocalSceneBase::init(scene);
}

// Looked up afresh on each call rather than kept in a member, so no pointer is left over once the
// content root has been emptied. The result can be null, and callers check for that.
engine::Node* TutorialScene_PartnerSelect::container() const {
    return getScene()->getContentRoot()->getChildByTag(kContainerTag);
}

engine::Node* TutorialScene_PartnerSelect::charaLayer() const {
    engine::Node* box = container();
    return box != nullptr ? box->getChildByTag(kCharaLayerTag) : nullptr;
}

engine::Node* TutorialScene_PartnerSelect::buttonLayer() const {
    engine::Node* box = container();
    return box != nullptr ? box->getChildByTag(kButtonLayerTag) : nullptr;
}

void TutorialScene_PartnerSelect::initScene() {
    SoundManager::getInstance().playBackGroundMusic("bg_s00", true);
    TutorialScene* scene = getScene();
    engine::Node* root = scene->getContentRoot();
    scene->createAndAddTitleWindow(text("tutorial/partner_select/title"), nullptr);
    const engine::Node* title = scene->getTitleWindow();
    const float titleHeight = title != nullptr ? title->getContentSize().height : 0;

    engine::Node* box = engine::Node::create();
    box->setTag(kContainerTag);
    // Centres a block 850 high in the room below the title bar. With a root of 1280 and a bar of
    // 80 it starts at (1280 - 850 - 80) / 2 = 175.
    box->setPosition(0, (root->getContentSize().height - 850 - titleHeight) / 2);
    root->addChild(box);

    engine::Sprite* stand = frameSprite("mui100101_02.png");
    stand->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    stand->setPosition(kCentreX, 110);
    box->addChild(stand);
    if (MenuStandardButton* decision = MenuStandardButton::create(text("decision"), nullptr)) {
        decision->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        decision->setPosition(kCentreX, 0);
        decision->addClickEventListener([this](engine::Ref*) { onDecision(); });
        box->addChild(decision);
    }
    if (MenuStandardWindow* message = MenuStandardWindow::create(
            vlt::MultiLineLabel::create(text("tutorial/partner_select/message"), "scmarugo.ttf", 20,
                                        30, engine::TextHAlignment::CENTER))) {
        message->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        message->setPosition(kCentreX, 740);
        box->addChild(message);
    }

    // The list is read by page index, so records left from an earlier build must not stay in
    // front.
    mCharaList.clear();
    std::vector<int32_t> ids;
    for (const int32_t id : kPartnerCharaIDs) {
        mCharaList.pushBack(CharaData::create(id));
        ids.push_back(id);
    }
    // Rows are matched to records by ID, so their order does not matter. The page loop below asks
    // for image IDs straight away, which requires the rows to have been delivered by the time load
    // returns.
    CharaDataLoader::load(ids, [this](int32_t charaID, const MasterTsvRow& row) {
        for (CharaData* chara : mCharaList) {
            if (chara->getCharaID() == charaID)
                chara->load(row);
        }
    });

    // Starts at the scene's remembered partner, so a return from the terms page shows the same
    // choice. For page 2 the strip sits at -640, and its picture at 1000 lands on 1000 - 640 =
    // 360, the centre line.
    const int32_t selected = scene->getSelectedCharaIndex();
    engine::Node* pictures = engine::Node::create();
    pictures->setTag(kCharaLayerTag);
    pictures->setPosition(-kPagePitch * static_cast<float>(selected), 0);
    box->addChild(pictures);
    engine::Node* buttons = engine::Node::create();
    buttons->setTag(kButtonLayerTag);
    box->addChild(buttons);
    for (int32_t page = 0; page < kPageCount; ++page) {
        const std::string file = formatted("ch%07d.png", mCharaList.at(page)->getImageID());
        engine::Sprite* picture = engine::Sprite::create(file);
        if (picture == nullptr) {
            engine::log("TutorialScene_PartnerSelect: the picture \"%s\" is missing", file.c_str());
            // An empty sprite takes the place of a missing picture, since updateSelection finds
            // pictures by child index. The button layer does the same below.
            picture = engine::Sprite::create();
        }
        picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        picture->setPosition(kPagePitch * static_cast<float>(page) + kCentreX, 390);
        picture->setScale(page == selected ? 1.0f : kOtherPictureScale);
        pictures->addChild(picture);

        MyButton* button =
            MyButton::createWithSpriteFrameName(formatted("tui000101_%02d.png", page + 1), 88);
        if (button == nullptr) {
            engine::log("TutorialScene_PartnerSelect: page button %d is missing", page + 1);
            buttons->addChild(engine::Sprite::create());
            continue;
        }
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Gives x 210, 360 and 510, symmetrical about the centre line.
        button->setPosition(150 * static_cast<float>(page) + 210, 130);
        button->setScale(page == selected ? 1.0f : kOtherButtonScale);
        button->addClickEventListener([this, page](engine::Ref*) { onPartnerButton(page); });
        buttons->addChild(button);
    }
    createAndAddCharaInfo();
    // Hung on the content root, so the task ends when the root is emptied for another sub-screen.
    root->addChild(
        vlt::Task::create([this](vlt::Task* task, float dt) { updateSelection(task, dt); }));
}

void TutorialScene_PartnerSelect::updateSelection(vlt::Task*, float dt) {
    // Counts on between touches too; onTouchBegan sets it to zero, so at release it holds the
    // length of the touch.
    mTouchTime += dt;
    engine::Node* pictures = charaLayer();
    engine::Node* buttons = buttonLayer();
    if (pictures == nullptr || buttons == nullptr)
        return;
    for (engine::Node* picture : pictures->getChildren())
        picture->setScale(kOtherPictureScale);
    for (engine::Node* button : buttons->getChildren())
        button->setScale(kOtherButtonScale);

    const float x = pictures->getPositionX();
    // Adding half a page before truncating gives the nearest page. At x -200 it is (160 + 200) /
    // 320 = 1.125, so page 1. A strip dragged past either end is clamped to the first or last
    // page.
    const int32_t selected =
        clampPage(static_cast<int32_t>(std::trunc((kHalfPitch - x) / kPagePitch)));
    getScene()->setSelectedCharaIndex(selected);
    if (static_cast<size_t>(selected) < pictures->getChildren().size()) {
        engine::Node* picture = pictures->getChildren().at(selected);
        const float distance =
            std::clamp(picture->getPositionX() + x - kCentreX, -kHalfPitch, kHalfPitch);
        // Grows the picture from 0.8 at half a page away to 0.8 * 1.25 = 1.0 on the centre line.
        // At x -200 page 1 is 120 off centre, giving 0.8 * (1 + 40 / 640) = 0.85. The clamped
        // distance keeps the scale from falling below 0.8 beyond the end pages.
        picture->setScale(kOtherPictureScale *
                          (1 + (kHalfPitch - std::fabs(distance)) / (2 * kPagePitch)));
    }
    if (static_cast<size_t>(selected) < buttons->getChildren().size())
        buttons->getChildren().at(selected)->setScale(1.0f);
}

bool TutorialScene_PartnerSelect::onTouchBegan(engine::Touch*) {
    if (engine::Node* pictures = charaLayer()) {
        // This also drops the pending call that rebuilds the info panel, so after an interrupted
        // move the panel returns only when a later move has finished.
        pictures->stopAllActions();
        mLayerStartPosition = pictures->getPosition();
    }
    mTouchTime = 0;
    return true;
}

void TutorialScene_PartnerSelect::onTouchMoved(engine::Touch* touch) {
    engine::Node* box = container();
    engine::Node* pictures = charaLayer();
    if (box == nullptr || pictures == nullptr)
        return;
    // With the panel gone, the page buttons and the decision are blocked until the strip has
    // settled again.
    vlt::SpriteUtils::removeFromParent(box->getChildByTag(kCharaInfoTag));
    // Measured from the touch's start rather than added up step by step, so rounding cannot build
    // up. There is no limit at the ends; the release brings the strip back to a page.
    pictures->setPosition(
        mLayerStartPosition.x + touch->getLocation().x - touch->getStartLocation().x,
        mLayerStartPosition.y);
}

void TutorialScene_PartnerSelect::onTouchEnded(engine::Touch* touch) {
    engine::Node* pictures = charaLayer();
    // Guards the division below: if no tick has passed since the touch began, the time is still
    // zero.
    if (mTouchTime <= 0 || pictures == nullptr)
        return;
    const float speed = (touch->getStartLocation().x - touch->getLocation().x) / mTouchTime;
    // The bounds match those in targetPage. The sound marks the fast swipe itself, so it also
    // plays at an end page where clamping leaves nowhere further to go.
    if (speed >= kFastSwipe || speed < -kFastSwipe)
        SoundManager::getInstance().playEffect("mn_m02");
    moveToPage(targetPage(pictures->getPositionX(), speed), mLayerStartPosition.x);
}

int32_t TutorialScene_PartnerSelect::targetPage(float layerX, float speed) {
    // Computed in floats and only then truncated toward zero.
    float page = 0;
    if (speed >= kFastSwipe) {
        page = -layerX / kPagePitch + 1 + (speed - kFastSwipe) / 1500;
    } else if (speed < -kFastSwipe) {
        page = -layerX / kPagePitch + (speed + kFastSwipe) / 1500;
    } else {
        page = (kHalfPitch - layerX) / kPagePitch;
    }
    return clampPage(static_cast<int32_t>(std::trunc(page)));
}

// Page p rests at x -320 * p, so the sum is the distance still to go. A full page takes (3.2 + 10)
// / 30 = 0.44 seconds, and no distance at all still takes a third of a second.
float TutorialScene_PartnerSelect::moveDuration(float fromX, int32_t page) {
    return (std::fabs(fromX + kPagePitch * static_cast<float>(page)) / 100 + 10) / 30;
}

// Here fromX sets only the duration, while the move itself starts wherever the strip is. After a
// swipe it is the x at which the touch began, after a button press the current x.
void TutorialScene_PartnerSelect::moveToPage(int32_t page, float fromX) {
    engine::Node* pictures = charaLayer();
    if (pictures == nullptr)
        return;
    pictures->runAction(engine::Sequence::create(
        engine::EaseCubicActionOut::create(engine::MoveTo::create(
            moveDuration(fromX, page), engine::Vec2(-kPagePitch * static_cast<float>(page), 0))),
        engine::CallFunc::create([this] { createAndAddCharaInfo(); })));
}

void TutorialScene_PartnerSelect::onPartnerButton(int32_t page) {
    engine::Node* box = container();
    engine::Node* pictures = charaLayer();
    if (box == nullptr || pictures == nullptr || box->getChildByTag(kCharaInfoTag) == nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m02");
    // Removing the panel first makes further presses do nothing until the move's final callback
    // builds a new one.
    box->removeChildByTag(kCharaInfoTag);
    moveToPage(page, pictures->getPositionX());
}

void TutorialScene_PartnerSelect::onDecision() {
    engine::Node* box = container();
    // Waiting for the panel means the terms page is opened with a settled partner, not one the
    // strip is just passing.
    if (box == nullptr || box->getChildByTag(kCharaInfoTag) == nullptr)
        return;
    getScene()->changeLocalScene(QueueFlag::Push, TutorialScene::kTermsScene);
    SoundManager::getInstance().playEffect("mn_m00");
}

void TutorialScene_PartnerSelect::createAndAddCharaInfo() {
    engine::Node* box = container();
    if (box == nullptr)
        return;
    const int32_t index = getScene()->getSelectedCharaIndex();
    // A tap without a drag leaves the old panel standing while the move runs, so it is removed
    // here before its tag is used again.
    vlt::SpriteUtils::removeFromParent(box->getChildByTag(kCharaInfoTag));
    engine::Node* panel = engine::Node::create();
    panel->setTag(kCharaInfoTag);
    box->addChild(panel);

    // Picture names count from 1 but the text keys below from 0: index 0 uses "tui000102_01.png"
    // and "chara_0/message".
    addPlate(panel, formatted("tui000102_%02d.png", index + 1), engine::Vec2(-160, 485),
             engine::Vec2(40, 485));
    addPlate(panel, formatted("tui000103_%02d.png", index + 1), engine::Vec2(500, 655),
             engine::Vec2(300, 655));

    vlt::MultiLineLabel* message = vlt::MultiLineLabel::create(
        text(formatted("tutorial/partner_select/chara_%d/message", index)), "scmarugo.ttf", 20, 30,
        engine::TextHAlignment::LEFT);
    message->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    const size_t colorCount = sizeof kMessageColors / sizeof kMessageColors[0];
    // The index is raised to 0 before the cast, as a negative one would become a huge unsigned
    // number and pick the last colour.
    message->setColor(kMessageColors[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0,
                                                        colorCount - 1)]);
    message->setOpacity(0);
    message->setPosition(320, 645);
    // The panel appears in three beats of a third of a second: plates first, then this text, then
    // the balloon.
    message->runAction(engine::Sequence::create(engine::DelayTime::create(kInfoFadeTime),
                                                engine::FadeTo::create(kInfoFadeTime, 255)));
    panel->addChild(message);

    engine::ui::Scale9Sprite* balloon = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000301_02.png", engine::Rect(103, 30, 37, 102));
    if (balloon == nullptr) {
        engine::log("TutorialScene_PartnerSelect: the speech balloon is missing");
        // The panel is already tagged and attached, so the buttons still work without the balloon.
        return;
    }
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    balloon->setContentSize(engine::Size(323, 116));
    balloon->setPosition(340, 426);
    balloon->setVisible(false);
    balloon->runAction(engine::Sequence::create(engine::DelayTime::create(2 * kInfoFadeTime),
                                                engine::Show::create()));
    vlt::MultiLineLabel* serif = vlt::MultiLineLabel::create(
        text(formatted("tutorial/partner_select/chara_%d/serif", index)), "scmarugo.ttf", 20, 30,
        engine::TextHAlignment::LEFT);
    serif->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    serif->setColor(engine::Color3B::BLACK);
    serif->setPosition(20, 95);
    balloon->addChild(serif);
    panel->addChild(balloon);
}

void TutorialScene_PartnerSelect::afterLoad(QueueFlag, const std::function<void()>& continuation) {
    // sendTutorialStep stores the step on success, so leaving again after a return from the terms
    // page goes straight on without a second request.
    if (UserData::getInstance().getInt("send_tutorial_step", 0) > 0) {
        continuation();
        return;
    }
    sendTutorialStep(json11::Json::object{{"tutorial_step", 1}}, 1, nullptr, continuation);
}
