/*
 * Builds the list cells and details bodies of the menu screens and ends their requests. For a
 * mission list, initMissionList hands the stored count and a cell builder to the scroll view;
 * createCellFrame tags each frame with its index, and openTouchedMission finds the frame again by
 * that tag before it changes the state. Cells and taps read their mission through missionAt at the
 * time of use, so an index that has dropped off the list is ignored. Helpers that cannot load a
 * picture log it and return null, and the code that goes on to use the result checks for that.
 */
#include "menu/home/HomeScreenParts.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/CharaOwnerType.h"
#include "data/MissionData.h"
#include "data/MissionNameList.h"
#include "data/UserData.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/MenuStateTemplate_ScrollView.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/home/HomeRules.h"
#include "ui/AlertWindow.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyScrollView.h"

namespace home_parts {

namespace {

constexpr float kCellX = 344;
constexpr float kCellPitch = kCellHeight + kCellGap;
constexpr int kCornerButtonZ = 10000;
constexpr float kBlinkSeconds = 2.0f / 3.0f;
constexpr float kTextFrameWidth = 545;
constexpr float kTextFrameHeight = 312;
// The mission details' holder: the window stands on the button row.
constexpr float kWindowBottom = 68;
constexpr float kRewardPictureY = 300;

// The lower edge of the title bar in the contents node; 0 without one.
float titleBarBottom(MenuScene* scene) {
    // The bar's position is read once, so the bar must be in the contents node before
    // createMissionDetails runs; the holder does not follow a later move.
    engine::Node* bar = scene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    return bar != nullptr ? bar->getBoundingBox().getMinY() : 0;
}

// The rewarded character's full icon; null when the master file has no row for it.
engine::Node* createRewardCharaIcon(int32_t charaID) {
    // The loader fills this record in place, so it has to exist first; when no row is found it
    // goes unused and the details show no reward picture.
    CharaData* chara = CharaData::create(charaID);
    if (!CharaDataLoader::loadInto(charaID, chara)) {
        engine::log("mission reward: no master row for chara ID %d", charaID);
        return nullptr;
    }
    return MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal);
}

}  // namespace

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

engine::Label* createLabel(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, kFont, size);
}

void setListHeaderAndFooter(MenuScene* scene) {
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
}

MenuStandardButton* addCornerButton(MenuScene* scene, const std::string& label,
                                    const std::function<void()>& callback) {
    MenuStandardButton* button = MenuStandardButton::create(label, engine::Size(140, 60), callback);
    button->setPosition(590, -38);
    // The call to addChild below gives no order, so the button's place above the list rests on
    // this value.
    button->setLocalZOrder(kCornerButtonZ);
    scene->getContentsSprite()->addChild(button);
    return button;
}

float slotTop(const engine::Node* container, int index, float topPadding) {
    // Slots run downwards from the container's top: with height 500 and padding 20, slot 0 has its
    // top at 480 and slot 2 at 500 - 20 - 240 = 240.
    return container->getContentSize().height - topPadding - index * kCellPitch;
}

engine::ui::Scale9Sprite* createCellFrame(const std::string& frameName, engine::Node* container,
                                          int index, float topPadding) {
    engine::ui::Scale9Sprite* frame =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frameName, engine::Rect(8, 8, 8, 8));
    if (frame == nullptr) {
        engine::log("list cell: no frame \"%s\"", frameName.c_str());
        return nullptr;
    }
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // Cascading lets a fade of the frame reach the labels and pictures that are added to it later.
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize(engine::Size(kCellWidth, kCellHeight));
    frame->setPosition(kCellX, slotTop(container, index, topPadding));
    // This tag is the only link from a list index back to its frame; builtCell searches for it, so
    // a different number here would break the taps.
    frame->setTag(index);
    container->addChild(frame);
    return frame;
}

void addNewMark(engine::Node* frame) {
    engine::Sprite* mark = addPicture(frame, "mui000101_13.png", engine::Vec2::ANCHOR_MIDDLE_LEFT,
                                      engine::Vec2(20, 100));
    if (mark == nullptr)
        return;
    // One blink takes 4/3 seconds, down to opacity 50 and back to 255, so the mark never vanishes.
    // The closing nullptr ends the argument list of Sequence::create and must stay last.
    mark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(kBlinkSeconds, 50),
                                 engine::FadeTo::create(kBlinkSeconds, 255), nullptr)));
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& frameName,
                           const engine::Vec2& anchor, const engine::Vec2& position) {
    // An empty name is the normal answer for a kind without a picture, so it is passed over
    // silently, while a name that fails to load is logged.
    if (frameName.empty())
        return nullptr;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);
    if (picture == nullptr) {
        engine::log("no picture \"%s\"", frameName.c_str());
        return nullptr;
    }
    picture->setAnchorPoint(anchor);
    picture->setCascadeOpacityEnabled(true);
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

engine::Node* builtCell(MyScrollView* view, int index) {
    // Negative indexes are turned away before the tag search, since no slot carries such a tag.
    if (view == nullptr || index < 0)
        return nullptr;
    return view->getContainer()->getChildByTag(index);
}

bool endsInside(const engine::Node* cell, engine::Touch* touch) {
    // The bounding box is given in the parent's coordinates, so the touch is converted to the
    // parent's space and not the cell's own; this also accounts for how far the list has scrolled.
    const engine::Vec2 point = cell->getParent()->convertToNodeSpace(touch->getLocation());
    return cell->getBoundingBox().containsPoint(point);
}

engine::ui::Scale9Sprite* createTextFrame() {
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_03.png", engine::Rect(16, 16, 8, 8));
    if (frame == nullptr) {
        engine::log("details: no text frame");
        return nullptr;
    }
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize(engine::Size(kTextFrameWidth, kTextFrameHeight));
    return frame;
}

void finishRequest(MenuScene* scene, vlt::Task* task) {
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    // The task goes last, and nothing may use it afterwards, because its parent may have held the
    // last reference to it.
    task->removeFromParent();
}

// Ask this before sending the request: a true answer means the player has already been shown the
// window, and no request is there to be finished.
bool refuseWhenBoxIsFull(MenuScene* scene) {
    const UserData& user = UserData::getInstance();
    if (home_rules::hasRoomForCharacter(user.getCharaCount(CharaOwnerType::Player),
                                        user.getCharaBoxSize()))
        return false;
    scene->createBoxMaxAlertWindow();
    return true;
}

void offerRetry(MenuScene* scene, vlt::Task* task, const std::function<void()>& onNo) {
    // The window answers after this function has returned, so onNo is captured as a copy; a
    // reference could dangle by then. The scene and the task are plain pointers and must both
    // still exist when the player chooses. The caller's onNo runs first, while the task is still
    // in place.
    scene->createAndAddRetryYesNoWindow([scene, task, onNo] {
        onNo();
        finishRequest(scene, task);
    });
}

const MissionData* missionAt(const MissionList& list, int index) {
    const UserData& user = UserData::getInstance();
    const int count = list.received ? user.getMission2Count() : user.getMission1Count();
    // The count comes from the same list as the lookup below, so both must switch on the same
    // flag. An index equal to the count is already past the end.
    if (index < 0 || index >= count)
        return nullptr;
    return list.received ? user.getMission2(index) : user.getMission1(index);
}

bool initMissionList(MenuStateTemplate_ScrollView* screen, MenuScene* scene,
                     const MissionList& list,
                     const std::function<void(engine::Node*, int, float)>& cellBuilder) {
    // The base is built first, and if that fails the header, footer and contents node are left as
    // they were.
    if (!screen->init(scene, text(list.titleKey)))
        return false;
    setListHeaderAndFooter(scene);
    // Only the target is copied into the callback, because list is a reference that may be gone by
    // the time the button is pressed. The switch replaces the current state, whereas a tap on a
    // cell pushes the details on top.
    const MenuState target = list.switchTarget;
    addCornerButton(scene, text(list.switchKey),
                    [scene, target] { scene->changeState(MenuStateHistory::Replace, target); });
    const UserData& user = UserData::getInstance();
    const int count = list.received ? user.getMission2Count() : user.getMission1Count();
    screen->setScrollView(count, kCellHeight, kCellGap, cellBuilder);
    return true;
}

void createMissionCell(engine::Node* container, int index, float topPadding,
                       const MissionList& list) {
    const MissionData* mission = missionAt(list, index);
    if (mission == nullptr)
        return;
    engine::ui::Scale9Sprite* frame =
        createCellFrame("mui010404_01.png", container, index, topPadding);
    // Without a frame no node carries this index, so the slot stays empty and openTouchedMission
    // ignores taps on it.
    if (frame == nullptr)
        return;
    engine::Label* title =
        createLabel(MissionNameList::getInstance().getTitle(mission->getMissionId()), 20);
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    title->setPosition(22, 70);
    frame->addChild(title);

    if (mission->getFlag())
        addNewMark(frame);
    if (home_rules::showsAchievedStamp(mission->getType(), list.received))
        addPicture(frame, "mui010404_02.png", engine::Vec2::ANCHOR_MIDDLE_RIGHT,
                   engine::Vec2(544, 52));

    engine::Label* caption = createLabel(text("menu/home/mission/reward"), 20);
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    caption->setPosition(22, 30);
    frame->addChild(caption);
    addPicture(frame, home_rules::rewardIconFrame(mission->getItem_type()),
               engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(130, 30));
    // For a character reward this text is empty and the label shows nothing; the count must not
    // appear as an amount there, because it holds the character's ID.
    engine::Label* amount = createLabel(
        home_rules::missionRewardAmount(mission->getItem_type(), mission->getItem_count()), 20);
    amount->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    amount->setPosition(170, 30);
    frame->addChild(amount);
}

void openTouchedMission(MenuScene* scene, MyScrollView* view, int index, engine::Touch* touch,
                        const MissionList& list) {
    engine::Node* cell = builtCell(view, index);
    // The order matters: endsInside dereferences the cell, so the null test must come before it.
    // The mission is looked up again because the list may have become shorter since the cell was
    // built.
    if (cell == nullptr || missionAt(list, index) == nullptr || !endsInside(cell, touch))
        return;
    // The index is stored before the state changes, so it is in place by the time the details
    // screen is built.
    scene->setSelectedItemIndex(index);
    scene->changeState(MenuStateHistory::Push, list.tapTarget);
    SoundManager::getInstance().playEffect("mn_m00");
}

engine::Node* createMissionDetails(MenuScene* scene, const MissionData& mission,
                                   bool receivedScreen) {
    engine::Node* contents = scene->getContentsSprite();
    engine::Node* holder = engine::Node::create();
    holder->setCascadeOpacityEnabled(true);
    contents->addChild(holder);

    MissionNameList& names = MissionNameList::getInstance();
    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    // The column takes its parts in the order they are added: title, a gap of 24, then the text
    // frame.
    column->addSprite(createLabel(names.getTitle(mission.getMissionId()), 30), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    // If the frame cannot be made, the description and the note are left out with it, and the
    // window holds just the title and the gap.
    if (engine::ui::Scale9Sprite* frame = createTextFrame()) {
        const engine::Size size = frame->getContentSize();
        vlt::MultiLineLabel* detail = vlt::MultiLineLabel::create(
            names.getDetail(mission.getMissionId()), kFont, 20, 30, engine::TextHAlignment::CENTER);
        detail->setColor(engine::Color3B::BLACK);
        // Both anchors share the point 312 - 208 = 104 above the frame's bottom. A text 60 high
        // hangs from 104 to 44 on the open screen and spans 134 to 74 on the received one.
        detail->setAnchorPoint(receivedScreen ? engine::Vec2::ANCHOR_MIDDLE
                                              : engine::Vec2::ANCHOR_MIDDLE_TOP);
        detail->setPosition(size.width / 2, size.height - 208);
        frame->addChild(detail);
        if (receivedScreen) {
            engine::Label* note =
                createLabel(text("menu/home/mission_received/received_already"), 16);
            note->setColor(engine::Color3B::BLACK);
            note->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
            // The note's top right corner lands at x 545 - 32 = 513 and y 312 - 280 = 32.
            note->setPosition(size.width - 32, size.height - 280);
            frame->addChild(note);
        }
        column->addSprite(frame, engine::Vec2::ZERO);
    }
    MenuStandardWindow* window = MenuStandardWindow::create(column);
    // This stays 0 when no window could be made, so the placement at the end still has a valid
    // height.
    float windowHeight = 0;
    if (window != nullptr) {
        window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        window->setPosition(360, kWindowBottom);
        holder->addChild(window);
        windowHeight = window->getContentSize().height;
    }

    engine::Node* picture = nullptr;
    if (mission.getItem_type() == home_rules::kRewardChara) {
        // For this kind the count field carries the character's ID, not a number of items.
        picture = createRewardCharaIcon(mission.getItem_count());
        if (picture != nullptr) {
            picture->setCascadeOpacityEnabled(true);
            picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            picture->setPosition(360, kRewardPictureY);
            // The icon joins the holder after the window, at the same order, and is therefore
            // drawn over it.
            holder->addChild(picture);
        }
    } else {
        addPicture(holder, home_rules::missionRewardPicture(mission.getItem_type()),
                   engine::Vec2::ANCHOR_MIDDLE, engine::Vec2(360, kRewardPictureY));
    }

    const float height = contents->getContentSize().height;
    // The block being centred reaches from the holder's origin to the window's top, button row
    // included, and y runs from 0 at the top of the contents node into the negative. With height
    // 1000, bar bottom at -100 and a window of 400, the holder goes to -(1000 + 100 + 68 + 400) /
    // 2 = -784. The block then spans -784 to -316, and its middle, -550, is also the middle
    // between -100 and -1000.
    holder->setPosition(0, -(height - titleBarBottom(scene) + kWindowBottom + windowHeight) / 2);
    return holder;
}

}  // namespace home_parts
